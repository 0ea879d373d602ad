// The SDL backend on SDL's dummy video driver: the window and its picture,
// keys and the pointer through the sharp scaling, the game controller table
// with unplug and replug, and the refusal to run where nothing can be seen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files.hpp"
#include "platform/sdl/sdl_backend.hpp"

using namespace k2;

namespace {

struct Pointer : PointerSink {
  int x = -1, y = -1, button = 0;
  void OnMouseDown(int b, int px, int py) override {
    button = b;
    x = px;
    y = py;
  }
  void OnMouseMove(int px, int py) override {
    x = px;
    y = py;
  }
  void OnMouseWheel(int, int, int) override {}
};

// Every test runs on SDL's dummy video and sound drivers, named as a player
// would name them.
class SdlSmoke : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

void push_key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

TEST_F(SdlSmoke, WindowPictureKeysAndPointer) {
  SdlBackend b("smoke", true);
  EditBoxGroup boxes;
  FontSystem fonts;
  Pointer sink;
  Surface s(1024, 768);
  s.Fill(to565(0x00FF00));
  b.Present(s, boxes, fonts);

  push_key(SDL_KEYDOWN, SDL_SCANCODE_X);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_KP_8);
  b.PumpEvents(&sink, boxes);
  EXPECT_TRUE(b.Keys()[size_t(Key::X)]);
  EXPECT_TRUE(b.Keys()[size_t(Key::Kp8)]);
  push_key(SDL_KEYUP, SDL_SCANCODE_X);
  b.PumpEvents(&sink, boxes);
  EXPECT_FALSE(b.Keys()[size_t(Key::X)]);
  EXPECT_TRUE(b.Keys()[size_t(Key::Kp8)]);

  // Losing the focus lets go of every key.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  b.PumpEvents(&sink, boxes);
  EXPECT_FALSE(b.HasFocus());
  EXPECT_FALSE(b.Keys().any());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  b.PumpEvents(&sink, boxes);
  EXPECT_TRUE(b.HasFocus());

  // The pointer reaches the game in the picture's own pixels, also when the
  // picture is smaller than the window: at 800x600 in a 1024x768 window the
  // window's centre is the picture's centre and its far corner the last pixel.
  b.SetMode(800, 600);
  Surface small(800, 600);
  b.Present(small, boxes, fonts);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &ww, &wh);
  ASSERT_EQ(ww * 3, wh * 4) << ww << "x" << wh;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = ww / 2;
  move.motion.y = wh / 2;
  SDL_PushEvent(&move);
  b.PumpEvents(&sink, boxes);
  EXPECT_EQ(sink.x, 400);
  EXPECT_EQ(sink.y, 300);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = ww - 1;
  click.button.y = wh - 1;
  SDL_PushEvent(&click);
  b.PumpEvents(&sink, boxes);
  EXPECT_EQ(sink.button, 2);
  EXPECT_EQ(sink.x, 799);
  EXPECT_EQ(sink.y, 599);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  b.PumpEvents(&sink, boxes);
  EXPECT_TRUE(b.QuitRequested());
}

int attach_pad() {
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  d.name = "smoke pad";
  return SDL_JoystickAttachVirtualEx(&d);
}

TEST_F(SdlSmoke, TheControllerFeedsThePadTableAndSurvivesUnplugAndReplug) {
  // The dummy driver's window never has the keyboard focus that SDL asks of
  // controller input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SdlBackend b("smoke", true);
  EditBoxGroup boxes;
  EXPECT_FALSE(b.Joystick().present);

  for (int plug = 0; plug < 2; ++plug) {
    SCOPED_TRACE(plug == 0 ? "plugged in" : "plugged in again");
    const int index = attach_pad();
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    b.PumpEvents(nullptr, boxes);
    SDL_Joystick* hand = SDL_JoystickOpen(index);
    ASSERT_NE(hand, nullptr);
    SDL_JoystickSetVirtualButton(hand, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(hand, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(hand, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    SDL_JoystickSetVirtualAxis(hand, SDL_CONTROLLER_AXIS_RIGHTX, -30000);
    SDL_JoystickSetVirtualAxis(hand, SDL_CONTROLLER_AXIS_RIGHTY, 20000);
    SDL_JoystickSetVirtualAxis(hand, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    b.PumpEvents(nullptr, boxes);
    const JoystickState j = b.Joystick();
    ASSERT_TRUE(j.present);
    EXPECT_EQ(j.x, 1000);
    EXPECT_TRUE(j.pad[size_t(PadControl::Start)]);
    EXPECT_TRUE(j.pad[size_t(PadControl::LeftShoulder)]);
    EXPECT_TRUE(j.pad[size_t(PadControl::RightTrigger)]);
    EXPECT_FALSE(j.pad[size_t(PadControl::LeftTrigger)]);
    // The right stick by its stronger direction only.
    EXPECT_TRUE(j.pad[size_t(PadControl::RightStickLeft)]);
    EXPECT_FALSE(j.pad[size_t(PadControl::RightStickDown)]);
    EXPECT_FALSE(j.pad[size_t(PadControl::A)]);
    EXPECT_TRUE(j.buttons.none());

    SDL_JoystickClose(hand);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    b.PumpEvents(nullptr, boxes);
    EXPECT_FALSE(b.Joystick().present);
  }
}

TEST_F(SdlSmoke, ADriverThatShowsNothingIsRefusedUnlessNamed) {
  // SDL picking its offscreen driver by itself, as it does without a desktop.
  unsetenv("SDL_VIDEODRIVER");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  try {
    SdlBackend b("smoke", true);
    ADD_FAILURE() << "the game opened on an invisible driver";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("no display: ", 0), 0u) << e.what();
  }
  // Named, such a driver runs, as the dummy driver does in the tests above.
}

}  // namespace
