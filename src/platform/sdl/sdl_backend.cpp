#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.hpp"

namespace k2 {

namespace {

constexpr int kChannels = 64;

// Sound through SDL_mixer. Each mixing channel applies its own gain in a
// mixer effect, ramped across a buffer so volume changes make no steps.
class SdlAudio : public AudioOut {
 public:
  SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    for (int c = 0; c < kChannels; ++c) {
      target_[size_t(c)].store(1.0f);
      current_[size_t(c)] = 1.0f;
      Mix_RegisterEffect(c, &SdlAudio::Effect, nullptr, this);
    }
  }
  ~SdlAudio() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Load(const SoundData& d, const std::string&) override {
    Mix_Chunk* c = nullptr;
    if (open_) c = Mix_LoadWAV_RW(SDL_RWFromConstMem(d.bytes.data(), int(d.bytes.size())), 1);
    chunks_.push_back(c);
    return int(chunks_.size()) - 1;
  }
  uint64_t Start(int buffer, double gain, bool loop) override {
    if (!open_ || buffer < 0 || size_t(buffer) >= chunks_.size() || !chunks_[size_t(buffer)]) return 0;
    int ch = Mix_PlayChannel(-1, chunks_[size_t(buffer)], loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    uint64_t id = ++last_;
    voice_[size_t(ch)] = id;
    target_[size_t(ch)].store(float(gain));
    current_[size_t(ch)] = float(gain);
    return id;
  }
  int ChannelOf(uint64_t v) const {
    for (int c = 0; c < kChannels; ++c)
      if (voice_[size_t(c)] == v) return c;
    return -1;
  }
  void Stop(uint64_t v) override {
    int c = ChannelOf(v);
    if (c >= 0) {
      Mix_HaltChannel(c);
      voice_[size_t(c)] = 0;
    }
  }
  bool Playing(uint64_t v) override {
    int c = ChannelOf(v);
    return c >= 0 && Mix_Playing(c);
  }
  void SetGain(uint64_t v, double gain) override {
    int c = ChannelOf(v);
    if (c >= 0) target_[size_t(c)].store(float(gain));
  }

 private:
  static void Effect(int chan, void* stream, int len, void* udata) {
    auto* self = static_cast<SdlAudio*>(udata);
    if (chan < 0 || chan >= kChannels) return;
    auto* s = static_cast<int16_t*>(stream);
    int n = len / 2;
    float from = self->current_[size_t(chan)];
    float to = self->target_[size_t(chan)].load();
    for (int i = 0; i < n; ++i) {
      float g = from + (to - from) * float(i) / float(std::max(1, n));
      float v = float(s[i]) * g;
      s[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
    self->current_[size_t(chan)] = to;
  }

  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;
  std::array<uint64_t, kChannels> voice_{};
  std::array<std::atomic<float>, kChannels> target_;
  std::array<float, kChannels> current_{};
  uint64_t last_ = 0;
};

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool native565 = true;
  int w = 1024, h = 768;
  std::bitset<kKeyCount> keys;
  bool focus = true;
  bool quit = false;
  SDL_GameController* pad = nullptr;
  SDL_Joystick* stick = nullptr;
  std::unique_ptr<AudioOut> audio;
  Surface frame;
  int mouse_x = 0, mouse_y = 0;

  void MakeTexture() {
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, native565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture && native565) {
      native565 = false;
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    if (!texture) throw FileError(std::string("cannot create the screen texture: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer, w, h);
  }
  void OpenController() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad && !stick; ++i) {
      if (SDL_IsGameController(i))
        pad = SDL_GameControllerOpen(i);
      else
        stick = SDL_JoystickOpen(i);
    }
  }
};

SdlBackend::SdlBackend(const std::string& caption, bool windowed) : impl_(std::make_unique<Impl>()) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    throw FileError(std::string("cannot open the display: ") + SDL_GetError());
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = windowed ? SDL_WINDOW_RESIZABLE : (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 1024, h = 768;
  SDL_DisplayMode desktop;
  if (!windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Cover the whole desktop from the start, also where no window manager resizes us.
    x = y = 0;
    w = desktop.w;
    h = desktop.h;
  }
  impl_->window = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
  if (!impl_->window) throw FileError(std::string("cannot open the game window: ") + SDL_GetError());
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) throw FileError(std::string("cannot draw into the game window: ") + SDL_GetError());
  SDL_RendererInfo info;
  impl_->native565 = false;
  if (SDL_GetRendererInfo(impl_->renderer, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) impl_->native565 = true;
  impl_->MakeTexture();
  impl_->OpenController();
  impl_->audio = std::make_unique<SdlAudio>();
  SDL_StartTextInput();
}

SdlBackend::~SdlBackend() {
  impl_->audio.reset();
  if (impl_->pad) SDL_GameControllerClose(impl_->pad);
  if (impl_->stick) SDL_JoystickClose(impl_->stick);
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

void SdlBackend::SetMode(int width, int height) {
  // The monitor keeps its mode: only the texture and the logical size change.
  if (width == impl_->w && height == impl_->h && impl_->texture) return;
  impl_->w = width;
  impl_->h = height;
  impl_->MakeTexture();
}

void SdlBackend::Present(const Surface& s, EditBoxGroup& boxes, FontSystem& fonts) {
  Impl& m = *impl_;
  // The edit boxes are drawn over a copy of the frame; without a visible box
  // the frame itself is shown.
  const Surface* shown = &s;
  const auto& all = boxes.Boxes();
  if (std::any_of(all.begin(), all.end(), [](const EditBox* b) { return b->Visible; })) {
    m.frame = s;
    boxes.DrawAll(m.frame, fonts, (SDL_GetTicks64() / 500) % 2 == 0);
    shown = &m.frame;
  }
  // Converted once, straight into the streaming texture.
  const int w = std::min(m.w, shown->Width()), h = std::min(m.h, shown->Height());
  SDL_Rect area{0, 0, w, h};
  void* texels = nullptr;
  int pitch = 0;
  if (w > 0 && h > 0 && SDL_LockTexture(m.texture, &area, &texels, &pitch) == 0) {
    for (int y = 0; y < h; ++y) {
      const uint16_t* src = shown->Pixels().data() + size_t(y) * size_t(shown->Width());
      char* row = static_cast<char*>(texels) + size_t(y) * size_t(pitch);
      if (m.native565) {
        std::memcpy(row, src, size_t(w) * sizeof(uint16_t));
      } else {
        uint32_t* dst = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < w; ++x) dst[x] = 0xFF000000u | from565(src[x]);
      }
    }
    SDL_UnlockTexture(m.texture);
  }
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
  SDL_RenderPresent(m.renderer);
}

void SdlBackend::ShowCursor(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

void SdlBackend::PumpEvents(PointerSink* sink, EditBoxGroup& boxes) {
  Impl& m = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        m.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m.focus = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          m.focus = false;
          m.keys.reset();
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode < kKeyCount) {
          m.keys[size_t(e.key.keysym.scancode)] = true;
          boxes.KeyDown(Key(uint16_t(e.key.keysym.scancode)));
        }
        break;
      case SDL_KEYUP:
        if (e.key.keysym.scancode < kKeyCount) m.keys[size_t(e.key.keysym.scancode)] = false;
        break;
      case SDL_TEXTINPUT: {
        std::string_view t(e.text.text);
        for (size_t i = 0; i < t.size();) boxes.TypeCharacter(next_codepoint(t, i));
        break;
      }
      case SDL_MOUSEMOTION:
        m.mouse_x = e.motion.x;
        m.mouse_y = e.motion.y;
        if (sink) sink->OnMouseMove(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
        m.mouse_x = e.button.x;
        m.mouse_y = e.button.y;
        if (!boxes.Click(e.button.x, e.button.y) && sink) sink->OnMouseDown(b, e.button.x, e.button.y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (y != 0 && sink) sink->OnMouseWheel(y * 120, m.mouse_x, m.mouse_y);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_JOYDEVICEADDED:
        if (!m.pad && !m.stick) m.OpenController();
        break;
      default:
        break;
    }
  }
}

const std::bitset<kKeyCount>& SdlBackend::Keys() const { return impl_->keys; }

JoystickState SdlBackend::Joystick() {
  JoystickState j;
  auto scale = [](int v) { return int(std::lround(double(v) * 1000.0 / 32767.0)); };
  if (impl_->pad) {
    j.present = true;
    j.x = scale(SDL_GameControllerGetAxis(impl_->pad, SDL_CONTROLLER_AXIS_LEFTX));
    j.y = scale(SDL_GameControllerGetAxis(impl_->pad, SDL_CONTROLLER_AXIS_LEFTY));
    if (SDL_GameControllerGetButton(impl_->pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) j.x = -1000;
    if (SDL_GameControllerGetButton(impl_->pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) j.x = 1000;
    if (SDL_GameControllerGetButton(impl_->pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) j.y = -1000;
    if (SDL_GameControllerGetButton(impl_->pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) j.y = 1000;
    const SDL_GameControllerButton order[] = {SDL_CONTROLLER_BUTTON_A,
                                              SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_BACK,
                                              SDL_CONTROLLER_BUTTON_START,
                                              SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                              SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                              SDL_CONTROLLER_BUTTON_GUIDE};
    for (size_t i = 0; i < std::size(order); ++i)
      if (SDL_GameControllerGetButton(impl_->pad, order[i])) j.buttons[i] = true;
  } else if (impl_->stick) {
    j.present = true;
    j.x = scale(SDL_JoystickGetAxis(impl_->stick, 0));
    j.y = scale(SDL_JoystickGetAxis(impl_->stick, 1));
    int n = std::min(32, SDL_JoystickNumButtons(impl_->stick));
    for (int i = 0; i < n; ++i)
      if (SDL_JoystickGetButton(impl_->stick, i)) j.buttons[size_t(i)] = true;
  }
  return j;
}

bool SdlBackend::HasFocus() const { return impl_->focus; }
bool SdlBackend::QuitRequested() const { return impl_->quit; }
uint64_t SdlBackend::NowMs() { return SDL_GetTicks64(); }
void SdlBackend::SleepMs(uint32_t ms) { SDL_Delay(ms); }

void SdlBackend::WaitUntil(uint64_t ms) {
  uint64_t now = SDL_GetTicks64();
  if (ms > now) SDL_Delay(Uint32(std::min<uint64_t>(ms - now, 5)));
}

AudioOut& SdlBackend::Audio() { return *impl_->audio; }

void SdlBackend::ShowFatal(const std::string& message) {
  std::fprintf(stderr, "korrath2: %s\n", message.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Halvern : Korrath 2", message.c_str(), impl_->window);
}

}  // namespace k2
