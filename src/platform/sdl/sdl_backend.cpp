/*
 * Implements the backend on SDL: a window, a renderer, a streaming texture for the game's picture,
 * controllers, and sound through SDL_mixer. Present copies the frame into the texture, Show scales
 * it to the window in one or two steps, and PumpEvents maps pointer positions back through the
 * same ScreenFit. The key, focus and quit flags change only while PumpEvents runs, so the query
 * methods answer as of its last call. The constructor makes window, renderer, texture, controller
 * and sound in that order, and the destructor lets them go in reverse.
 */
#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/screen_fit.hpp"

namespace k2 {

namespace {

constexpr int kChannels = 64;

// Sound through SDL_mixer. Each mixing channel applies its own gain in a
// mixer effect, ramped across a buffer so volume changes make no steps.
class SdlAudio : public AudioOut {
 public:
  // On either failure open_ stays false: Load still hands out numbers and Start returns 0, so
  // callers need no separate path for a silent game.
  SdlAudio() {
    // No sound device is no reason to refuse the game: it plays silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "korrath2: no sound: %s\n", SDL_GetError());
      return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      std::fprintf(stderr, "korrath2: no sound: %s\n", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    for (int c = 0; c < kChannels; ++c) {
      target_[size_t(c)].store(1.0f);
      current_[size_t(c)].store(1.0f);
      Mix_RegisterEffect(c, &SdlAudio::Effect, nullptr, this);
    }
  }
  ~SdlAudio() override {
    if (!open_) return;
    // Playing channels read the chunks' memory from the mixing thread, so they are halted before
    // any chunk is freed.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The result is the index Start takes as buffer. Without a device a null entry is stored, so the
  // numbering is the same either way. If the conversion throws, nothing is appended.
  int Load(const SoundData& d, const std::string& name) override {
    chunks_.push_back(open_ ? MakeChunk(d, name) : nullptr);
    return int(chunks_.size()) - 1;
  }
  // Returns the id of the new voice, or 0 when nothing was started. Ids begin at 1, so 0 can also
  // mark a channel without a voice.
  uint64_t Start(int buffer, double gain, bool loop) override {
    if (!open_ || buffer < 0 || size_t(buffer) >= chunks_.size() || !chunks_[size_t(buffer)]) return 0;
    // The gain is in place before the channel starts, so its first buffer
    // already plays at this sound's volume; starting the channel takes the
    // mixer's lock, which hands the values to the mixing thread.
    const int ch = Mix_GroupAvailable(-1);
    // With all channels busy the new sound is dropped; none that is playing gets cut off.
    if (ch < 0 || ch >= kChannels) return 0;
    target_[size_t(ch)].store(float(gain));
    current_[size_t(ch)].store(float(gain));
    if (Mix_PlayChannel(ch, chunks_[size_t(buffer)], loop ? -1 : 0) != ch) return 0;
    // The new id overwrites the channel's former one, so a caller still holding the id of an
    // earlier sound cannot stop or change its successor.
    uint64_t id = ++last_;
    voice_[size_t(ch)] = id;
    return id;
  }
  // An id stays in voice_ after its sound has ended by itself, until Stop clears it or the channel
  // is reused. Finding a channel therefore does not mean it is sounding, and Playing asks the
  // mixer as well.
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
  // Sets the target alone; Effect moves the current gain towards it over a buffer.
  void SetGain(uint64_t v, double gain) override {
    int c = ChannelOf(v);
    if (c >= 0) target_[size_t(c)].store(float(gain));
  }

 private:
  // SDL_mixer calls this on its mixing thread while the game's thread may be setting gains, hence
  // the atomics. udata is the object given at registration.
  static void Effect(int chan, void* stream, int len, void* udata) {
    auto* self = static_cast<SdlAudio*>(udata);
    if (chan < 0 || chan >= kChannels) return;
    auto* s = static_cast<int16_t*>(stream);
    int n = len / 2;
    float from = self->current_[size_t(chan)].load();
    float to = self->target_[size_t(chan)].load();
    // From gain 1.0 to 0.5 over 2048 samples, sample 1024 is scaled by 0.75. The ramp stops just
    // short of the target, and the next buffer begins exactly on it.
    for (int i = 0; i < n; ++i) {
      float g = from + (to - from) * float(i) / float(std::max(1, n));
      float v = float(s[i]) * g;
      // A gain above 1 can push a sample out of the 16-bit range, and converting such a float to
      // int16_t is undefined.
      s[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
    self->current_[size_t(chan)].store(to);
  }

  // The decoded samples converted once to the device's format.
  Mix_Chunk* MakeChunk(const SoundData& d, const std::string& name) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    SDL_AudioCVT cvt;
    const Uint32 bytes = Uint32(d.samples.size() * sizeof(int16_t));
    // The device may run at another rate or format than was asked for, so the actual one is
    // queried. SDL_BuildAudioCVT gives 0 when no conversion is needed; only a negative result is a
    // failure.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(d.channels), d.rate, format, Uint8(channels), rate) < 0)
      throw FileError("sound " + name + ": cannot be converted for the sound device: " + SDL_GetError());
    cvt.len = int(bytes);
    // SDL_ConvertAudio works in place and its steps may need up to len * len_mult bytes. The extra
    // byte keeps the request above zero for a sound without samples.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(bytes) * size_t(std::max(1, cvt.len_mult)) + 1));
    // Both blocks come from SDL_malloc because Mix_FreeChunk releases them with SDL_free.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // Either allocation may have failed alone; SDL_free accepts null, so both are passed to it.
    if (!cvt.buf || !chunk) {
      SDL_free(cvt.buf);
      SDL_free(chunk);
      throw FileError("sound " + name + ": out of memory");
    }
    if (bytes) SDL_memcpy(cvt.buf, d.samples.data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(cvt.buf);
      SDL_free(chunk);
      throw FileError("sound " + name + ": cannot be converted for the sound device: " + SDL_GetError());
    }
    // Owned by the chunk: Mix_FreeChunk frees both.
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    // Conversion can change the length, so the mixer is given the converted byte count, not the
    // size of the larger working buffer.
    chunk->alen = Uint32(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
  }

  bool open_ = false;
  // Indexed by the numbers Load returned. Entries are never removed, so a number holds for the
  // object's life.
  std::vector<Mix_Chunk*> chunks_;
  // The id last started on each channel, 0 for none.
  std::array<uint64_t, kChannels> voice_{};
  // The gain asked for; current_ below is the gain the last mixed buffer ended on.
  std::array<std::atomic<float>, kChannels> target_;
  std::array<std::atomic<float>, kChannels> current_;
  uint64_t last_ = 0;
};

// The video drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool invisible_driver(const char* name) {
  return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

bool named_in_setting(const char* name) {
  const char* setting = SDL_getenv("SDL_VIDEODRIVER");
  if (!setting || !name) return false;
  std::string list = setting;
  // For "x11,dummy" the pieces are "x11" and "dummy"; then from becomes 10, past the length of 9,
  // and the loop ends. Whole names are compared, ignoring case.
  for (size_t from = 0; from <= list.size();) {
    size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    if (SDL_strcasecmp(list.substr(from, comma - from).c_str(), name) == 0) return true;
    from = comma + 1;
  }
  return false;
}

struct PadButtonOf {
  SDL_GameControllerButton button;
  PadControl control;
};
// Triggers and the right stick are missing here because SDL reports them as axes; Joystick turns
// them into controls itself.
constexpr PadButtonOf kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadControl::A},
    {SDL_CONTROLLER_BUTTON_B, PadControl::B},
    {SDL_CONTROLLER_BUTTON_X, PadControl::X},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadControl::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadControl::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadControl::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DpadRight},
};

const char* const kNoDisplay =
    "no display: the game opens its window on a graphical desktop, and none could be reached (DISPLAY and "
    "WAYLAND_DISPLAY are unset or name no desktop that accepts this user)";

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // the game's picture at its own size
  SDL_Texture* scaled = nullptr;   // the picture enlarged by a whole factor
  // The factor scaled was made for, 0 while there is no such texture.
  int scaled_factor = 0;
  bool targets = false;  // the renderer draws into textures
  bool native565 = true;
  // The game's own size, not the window's; fit below is in output pixels.
  int w = 1024, h = 768;
  ScreenFit fit;
  // Indexed by SDL scancode.
  std::bitset<kKeyCount> keys;
  bool focus = true;
  bool quit = false;
  SDL_GameController* pad = nullptr;
  SDL_Joystick* stick = nullptr;
  std::unique_ptr<AudioOut> audio;
  Surface frame;
  // Last pointer position in game pixels, kept for wheel events.
  int mouse_x = 0, mouse_y = 0;

  void MakeTexture() {
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, native565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, w, h);
    // The fallback is lasting: native565 stays false, and Present reads it to decide whether to
    // convert the pixels.
    if (!texture && native565) {
      native565 = false;
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    if (!texture) throw FileError(std::string("cannot create the screen texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The enlarged texture was made for the old size and format, so it goes too; Show makes
    // another when it needs one.
    DropScaled();
    Refit();
  }
  void DropScaled() {
    if (scaled) SDL_DestroyTexture(scaled);
    scaled = nullptr;
    scaled_factor = 0;
  }
  // The placement on the window's real pixels.
  void Refit() {
    int ow = 0, oh = 0;
    // If the output size cannot be read, the previous placement stays in force.
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0) fit = fit_screen(ow, oh, w, h);
  }
  // Sharp scaling: the picture enlarged by the largest whole factor without
  // blur, then brought to its final size with linear filtering; where the
  // whole factor already fills the place, or the output is smaller than the
  // game, one copy does.
  void Show() {
    // Measured anew for each frame, so a resized window is followed without handling resize
    // events. Pointer positions use this placement until the next frame.
    Refit();
    SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    // The copy below covers only dst; clearing paints the bars around it black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // On 2048 x 1536 a 1024 x 768 game has factor 2 and fits exactly, so one copy is enough. On
    // 3840 x 2160 the factor is also 2 but the place is 2880 x 2160: the picture is first enlarged
    // to 2048 x 1536, then stretched.
    const bool exact = fit.w == w * fit.factor && fit.h == h * fit.factor;
    if (exact || !targets || fit.w < w || fit.h < h) {
      SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
      return;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // An enlargement by 1 would equal the picture itself, so the single filtered copy at the end
    // is used.
    if (fit.factor == 1) {
      DropScaled();
    } else if (fit.factor != scaled_factor) {
      DropScaled();
      scaled = SDL_CreateTexture(renderer, native565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_TARGET, w * fit.factor, h * fit.factor);
      // After a failure scaled_factor stays 0, so the next frame tries again, and this one takes
      // the single filtered copy.
      if (scaled) {
        SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
        scaled_factor = fit.factor;
      }
    }
    if (scaled && SDL_SetRenderTarget(renderer, scaled) == 0) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      // Drawing must return to the window before the second copy, or the enlarged texture would be
      // drawn into itself.
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, scaled, nullptr, &dst);
    } else {
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
    }
  }
  // A pointer position in window coordinates as a point of the game's picture.
  void ToGame(int wx, int wy, int& gx, int& gy) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // On high-density screens the output has more pixels than the window has coordinates. With
    // 2048 output pixels across a 1024-wide window, wx = 10 becomes (10 + 0.5) * 2 = 21, which
    // maps to game pixel 10. The half aims at the middle of the coordinate.
    const double sx = ww > 0 ? double(ow) / ww : 1.0, sy = wh > 0 ? double(oh) / wh : 1.0;
    output_to_game(fit, w, h, (wx + 0.5) * sx, (wy + 0.5) * sy, gx, gy);
  }
  SDL_JoystickID OpenId() const {
    if (pad) return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (stick) return SDL_JoystickInstanceID(stick);
    // SDL's instance ids are not negative, so -1 matches no removal event.
    return -1;
  }
  // May be called with nothing open. The pointers are cleared because OpenController opens a
  // device only where they are null.
  void CloseController() {
    if (pad) SDL_GameControllerClose(pad);
    if (stick) SDL_JoystickClose(stick);
    pad = nullptr;
    stick = nullptr;
  }
  // The first game controller attached, else the first joystick.
  void OpenController() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    // Reached with pad still null when no controller could be opened, so at most one of pad and
    // stick is ever held. A device that fails to open is passed over for the next.
    for (int i = 0; i < SDL_NumJoysticks() && !pad && !stick; ++i) stick = SDL_JoystickOpen(i);
  }
};

SdlBackend::SdlBackend(const std::string& caption, bool windowed) : impl_(std::make_unique<Impl>()) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    throw FileError(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  // Without a desktop SDL falls back to drivers that draw nowhere; the game
  // would run on unseen. Those run only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (invisible_driver(driver) && !named_in_setting(driver)) {
    SDL_Quit();
    throw FileError(kNoDisplay);
  }
  // The result is not checked: without controller support the game still starts.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                       (windowed ? SDL_WINDOW_RESIZABLE : (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS));
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = impl_->w, h = impl_->h;
  SDL_DisplayMode desktop;
  SDL_Rect usable{0, 0, 0, 0};
  // A window: the largest whole multiple of the game's size that fits the
  // usable desktop, centred on it (by our own sums: the window manager may
  // not have taken a new size yet when asked to centre it).
  auto place = [&](int frame_w, int frame_h) {
    // A usable area of 1920 x 1040 without a frame gives 1024 x 768 at x = (1920 - 1024) / 2 =
    // 448, y = (1040 - 768) / 2 = 136. x and y are the corner of the frame, not of the picture.
    const WindowSize size = window_size_for(usable.w - frame_w, usable.h - frame_h, impl_->w, impl_->h);
    w = size.w;
    h = size.h;
    x = usable.x + std::max(0, (usable.w - frame_w - w) / 2);
    y = usable.y + std::max(0, (usable.h - frame_h - h) / 2);
  };
  const bool fit_window = windowed && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (fit_window) {
    place(0, 0);
  } else if (!windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Cover the whole desktop from the start, also where no window manager resizes us.
    x = y = 0;
    w = desktop.w;
    h = desktop.h;
  }
  impl_->window = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
  if (!impl_->window) throw FileError(std::string("cannot open the game window: ") + SDL_GetError());
  SDL_ShowWindow(impl_->window);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (fit_window && SDL_GetWindowBordersSize(impl_->window, &top, &left, &bottom, &right) == 0 &&
      top + left + bottom + right > 0) {
    // Shown, the window has its frame: the frame must fit the desktop too.
    const int old_w = w;
    place(left + right, top + bottom);
    // A usable height of 790 holds 768 rows, but a frame 40 high leaves 750, and the window
    // shrinks to 1000 x 750. The shape is fixed, so comparing widths is enough.
    if (w != old_w) {
      SDL_SetWindowSize(impl_->window, w, h);
      // SDL positions the window's inner area, so the frame's left and top are added to the outer
      // corner.
      SDL_SetWindowPosition(impl_->window, x + left, y + top);
    }
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Where no accelerated renderer can be had, SDL's software one takes over.
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) throw FileError(std::string("cannot draw into the game window: ") + SDL_GetError());
  SDL_RendererInfo info;
  // Assumed absent until the renderer lists the format. If its description cannot be read, pixels
  // are converted to 32 bits and Show uses a single copy.
  impl_->native565 = false;
  if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) {
    impl_->targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) impl_->native565 = true;
  }
  // Needs the renderer, and native565 settled, to choose the texture's format.
  impl_->MakeTexture();
  impl_->OpenController();
  impl_->audio = std::make_unique<SdlAudio>();
  // SDL sends the text events that feed the edit boxes only while text input is on.
  SDL_StartTextInput();
}

SdlBackend::~SdlBackend() {
  // impl_ itself is destroyed after this body, which would be after SDL_Quit; the sound has to
  // close its device before that.
  impl_->audio.reset();
  impl_->CloseController();
  impl_->DropScaled();
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

void SdlBackend::SetMode(int width, int height) {
  // The monitor keeps its mode: only the texture and the placement change.
  if (width == impl_->w && height == impl_->h && impl_->texture) return;
  // MakeTexture reads the size from these fields, so they are set first.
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
    // The last argument alternates every half second: true for ticks 0 to 499, false for 500 to
    // 999.
    boxes.DrawAll(m.frame, fonts, (SDL_GetTicks64() / 500) % 2 == 0);
    shown = &m.frame;
  }
  // Converted once, straight into the streaming texture.
  const int w = std::min(m.w, shown->Width()), h = std::min(m.h, shown->Height());
  // Limited to what surface and texture share, so neither is overrun when their sizes differ.
  SDL_Rect area{0, 0, w, h};
  void* texels = nullptr;
  int pitch = 0;
  // The texture's rows may be padded, so rows are copied one by one with its pitch, while source
  // rows step by the surface's full width. If the lock fails, Show still runs with what the
  // texture holds.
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
  m.Show();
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
          // The key-up events of keys held now will go to another window; without this they would
          // stay down after the focus returns.
          m.keys.reset();
        }
        break;
      case SDL_KEYDOWN:
        // SDL repeats this event while a key is held: the bit merely stays set, but the edit boxes
        // receive each repeat. Scancodes beyond the table are ignored.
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
        // One event can carry several UTF-8 characters; next_codepoint moves i forward past the
        // one it reads.
        for (size_t i = 0; i < t.size();) boxes.TypeCharacter(next_codepoint(t, i));
        break;
      }
      case SDL_MOUSEMOTION:
        m.ToGame(e.motion.x, e.motion.y, m.mouse_x, m.mouse_y);
        if (sink) sink->OnMouseMove(m.mouse_x, m.mouse_y);
        break;
      case SDL_MOUSEBUTTONDOWN: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
        m.ToGame(e.button.x, e.button.y, m.mouse_x, m.mouse_y);
        // Edit boxes get the click first, and the sink hears of it only if they did not take it.
        // Buttons are numbered 1 left, 2 right, 3 any other.
        if (!boxes.Click(m.mouse_x, m.mouse_y) && sink) sink->OnMouseDown(b, m.mouse_x, m.mouse_y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its direction negated, so the sign is turned back. One step of y
        // gives the sink 120.
        int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (y != 0 && sink) sink->OnMouseWheel(y * 120, m.mouse_x, m.mouse_y);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_JOYDEVICEADDED:
        // A game controller plugged in takes over from a plain joystick.
        if (!m.pad) {
          m.CloseController();
          m.OpenController();
        }
        break;
      // Both events hold the instance id in the same place, so jdevice serves for either. A game
      // controller sends both; after the first its id is no longer the open one, so the second
      // does nothing.
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_JOYDEVICEREMOVED:
        // Unplugged: let go of it and take the next one attached, if any.
        if (e.jdevice.which == m.OpenId()) {
          m.CloseController();
          m.OpenController();
        }
        break;
      // The device has lost its textures. The new one gets its picture at the next Present.
      case SDL_RENDER_DEVICE_RESET:
        m.MakeTexture();
        break;
      default:
        break;
    }
  }
}

const std::bitset<kKeyCount>& SdlBackend::Keys() const { return impl_->keys; }

JoystickState SdlBackend::Joystick() {
  JoystickState j;
  // Maps SDL's axis range to -1000..1000: 16384 gives 500, and -32768 rounds to -1000.
  auto scale = [](int v) { return int(std::lround(double(v) * 1000.0 / 32767.0)); };
  if (impl_->pad) {
    SDL_GameController* p = impl_->pad;
    j.present = true;
    j.x = scale(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX));
    j.y = scale(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY));
    // A game controller's buttons go into j.pad, which Input turns into keys; a plain joystick's
    // go into j.buttons as numbered states.
    for (const PadButtonOf& b : kPadButtons)
      if (SDL_GameControllerGetButton(p, b.button)) j.pad[size_t(b.control)] = true;
    // Triggers and the right stick count past half their travel; the stick
    // by its stronger direction only.
    constexpr int kHalf = 16384;
    if (SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kHalf)
      j.pad[size_t(PadControl::LeftTrigger)] = true;
    if (SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kHalf)
      j.pad[size_t(PadControl::RightTrigger)] = true;
    const int rx = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_RIGHTX);
    const int ry = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_RIGHTY);
    if (std::abs(rx) > kHalf || std::abs(ry) > kHalf) {
      // rx = 20000 with ry = -25000 counts as up alone. On a tie the vertical direction wins.
      if (std::abs(rx) > std::abs(ry))
        j.pad[size_t(rx < 0 ? PadControl::RightStickLeft : PadControl::RightStickRight)] = true;
      else
        j.pad[size_t(ry < 0 ? PadControl::RightStickUp : PadControl::RightStickDown)] = true;
    }
  } else if (impl_->stick) {
    j.present = true;
    j.x = scale(SDL_JoystickGetAxis(impl_->stick, 0));
    j.y = scale(SDL_JoystickGetAxis(impl_->stick, 1));
    // j.buttons is filled for at most 32 buttons, the number Input::Update reads. A negative
    // count, SDL's error result, skips the loop.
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
  // Sleeps 5 ms at most and may return well before ms. Application::Run simply goes round again,
  // so input is still read every few milliseconds during a long wait.
  if (ms > now) SDL_Delay(Uint32(std::min<uint64_t>(ms - now, 5)));
}

AudioOut& SdlBackend::Audio() { return *impl_->audio; }

void SdlBackend::ShowFatal(const std::string& message) {
  // Printed first, so the message is not lost if the box cannot be shown. SDL accepts a null
  // parent window for the box.
  std::fprintf(stderr, "korrath2: %s\n", message.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Halvern : Korrath 2", message.c_str(), impl_->window);
}

}  // namespace k2
