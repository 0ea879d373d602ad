// Sound list, key table, input states, timers and the random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/files.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/mathx.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

// Checks sounds, keys, joystick, timers and arithmetic helpers without real devices. The headless
// backend supplies scheduled input and a virtual clock that SleepMs moves on, so sounds end and
// timers fire at exact times. Events are queued first and show up in the input states at the next
// Update, and the application loop runs until a timer callback terminates it.
SoundData sound_of(int samples) { return decode_wav(k2test::wav16(samples), "t.wav"); }

TEST(Sounds, FoundByNameWithoutRegardToCase) {
  NullAudio a;
  SoundList l(a);
  l.Add("Phaser", sound_of(100), false, 3);
  l.Add("tractor", sound_of(100), true, 0);
  EXPECT_EQ(l.Find("phaser"), 0);
  EXPECT_EQ(l.Find("TRACTOR"), 1);
  // The -1 for an unknown name can go straight into Play, as it does below.
  EXPECT_EQ(l.Find("Exploze"), -1);
  l.Play(-1);  // a sound that is not there is left alone
  l.Stop(5);
  EXPECT_THROW(decode_wav("RIFF....WAVE", "bad.wav"), FileError);
}

TEST(Sounds, AFileCutShortIsRefusedByName) {
  const std::string whole = k2test::wav16(100);
  EXPECT_EQ(decode_wav(whole, "whole.wav").samples.size(), 100u);
  struct Case {
    size_t keep;
    const char* why;
  } cases[] = {{whole.size() - 1, "sound data cut short"}, {44, "sound data cut short"}, {30, "file cut short"}};
  for (const Case& c : cases) {
    try {
      decode_wav(whole.substr(0, c.keep), "cut.wav");
      ADD_FAILURE() << c.keep << " bytes read as a sound";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("cut.wav: not a sound this game plays (") + c.why + ")");
    }
  }
}

TEST(Sounds, VolumeInHundredthsOfADecibel) {
  EXPECT_DOUBLE_EQ(volume_to_gain(0), 1.0);
  // The gain is 10 to the power of volume / 2000, so -2000 gives 0.1 and -600 gives 10^-0.3. At
  // -10000 and below it is exactly 0 and not the 0.00001 of the formula, and above 0 it stays at
  // 1.
  EXPECT_NEAR(volume_to_gain(-2000), 0.1, 1e-12);
  EXPECT_NEAR(volume_to_gain(-600), std::pow(10.0, -0.3), 1e-12);
  EXPECT_EQ(volume_to_gain(-10000), 0.0);
  EXPECT_EQ(volume_to_gain(-20000), 0.0);
  EXPECT_DOUBLE_EQ(volume_to_gain(500), 1.0);
  // One hundredth of a decibel changes the gain by far less than SDL_mixer's 1/128 step.
  EXPECT_LT(volume_to_gain(0) - volume_to_gain(-1), 0.002);
}

TEST(Sounds, LimitsLoopsAndStopsInVirtualTime) {
  HeadlessBackend b;
  SoundList l(b.Audio(), &b);
  int phaser = l.Add("Phaser", sound_of(22050), false, 3);  // one second
  int tractor = l.Add("tractor", sound_of(2205), true, 0);
  int boom = l.Add("Exploze", sound_of(2205), false, 0);
  for (int i = 0; i < 5; ++i) l.Play(phaser);
  EXPECT_EQ(l.PlayingCount(phaser), 3);  // at the limit the oldest makes room
  for (int i = 0; i < 6; ++i) l.Play(boom);
  EXPECT_EQ(l.PlayingCount(boom), 6);  // no limit
  l.Play(tractor);
  b.SleepMs(5000);
  EXPECT_EQ(l.PlayingCount(phaser), 0);
  EXPECT_EQ(l.PlayingCount(boom), 0);
  EXPECT_EQ(l.PlayingCount(tractor), 1);  // a looped sound plays until stopped
  l.SetVolume(tractor, -1500);
  l.Stop(tractor);
  EXPECT_EQ(l.PlayingCount(tractor), 0);
  ASSERT_GE(b.SoundLog().size(), 3u);
  const auto& last = b.SoundLog().back();
  EXPECT_EQ(last.what, "stop");
  EXPECT_EQ(last.name, "tractor");
  EXPECT_EQ(last.volume, -1500);
  // Stopping what is not playing (again, or a sound that has ended) is not
  // logged, so a stop asked for every frame does not grow the log.
  const size_t logged = b.SoundLog().size();
  l.Stop(tractor);
  l.Stop(phaser);
  EXPECT_EQ(b.SoundLog().size(), logged);
}

TEST(Input, KeyTableAndStates) {
  const auto& t = key_table();
  ASSERT_EQ(t.size(), 36u);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(int(t[size_t(i)].state), i);
  EXPECT_EQ(t[isButton24].key, Key::Enter);
  EXPECT_EQ(t[isButton26].key, Key::Escape);
  EXPECT_EQ(t[isUp].key, Key::Kp8);
  EXPECT_EQ(t[isButton32].key, Key::F2);
  EXPECT_EQ(key_by_name("numpad8"), Key::Kp8);
  EXPECT_EQ(key_by_name("Up arrow"), Key::Up);
  EXPECT_EQ(key_by_name("esc"), Key::Escape);
  EXPECT_EQ(key_by_name("F12"), Key::F12);
  EXPECT_FALSE(key_by_name("F13"));
  // Only "F" and one or two digits: a long number does not wrap round to a key.
  EXPECT_EQ(key_by_name("f09"), Key::F9);
  for (const char* bad : {"F4294967307", "F0", "F011", "F00000000001", "F-1", "F1x"})
    EXPECT_FALSE(key_by_name(bad)) << bad;

  HeadlessBackend b;
  EditBoxGroup boxes;
  k2::Input in(b, boxes);
  b.Schedule({InputEvent::KeyDown, 0, Key::X});
  b.Schedule({InputEvent::KeyDown, 0, Key::RightShift});
  b.Schedule({InputEvent::KeyDown, 0, Key::Num7});
  b.Schedule({InputEvent::KeyDown, 0, Key::RightCtrl});
  in.Update();
  EXPECT_TRUE(in.Is(isButton2));
  EXPECT_TRUE(in.Is(isButton8));  // either Shift
  EXPECT_TRUE(in.KeyDown(55));    // the number row's 7 asked directly
  EXPECT_TRUE(in.KeyDown(17));    // Ctrl
  EXPECT_FALSE(in.KeyDown(18));
  JoystickState j;
  j.present = true;
  j.x = 51;
  j.y = -50;
  j.buttons[23] = true;
  b.SetJoystick(j);
  in.Update();
  EXPECT_TRUE(in.Is(isRight));
  EXPECT_FALSE(in.Is(isUp));  // inside the dead zone
  EXPECT_TRUE(in.Is(isButton24));
  b.Schedule({InputEvent::Focus, 0, Key::None, 0, 0, 1, 0, "", false});
  in.Update();
  EXPECT_FALSE(in.States().any());  // all up without focus
  EXPECT_FALSE(in.KeyDown(17));
}

TEST(Timers, OnlyEnabledTimersFireOnTheirBeatWithoutCatchUp) {
  HeadlessBackend b;
  EditBoxGroup boxes;
  k2::Input in(b, boxes);
  Application app(b);
  FrameTimer battle, menu;
  menu.RunsWhenInactive = true;
  int battle_frames = 0, menu_frames = 0;
  std::vector<uint64_t> at;
  battle.OnTimer = [&] { ++battle_frames; };
  menu.OnTimer = [&] {
    ++menu_frames;
    // The time is noted before the slow frame sleeps, so the 200 ms fall between at[2] and at[3].
    at.push_back(b.NowMs());
    if (menu_frames == 3) b.SleepMs(200);  // a slow frame
    if (menu_frames == 6) app.Terminate();
  };
  app.AddTimer(&battle);
  app.AddTimer(&menu);
  app.Enable(menu, true);
  app.Run(in);
  // The battle timer was added but not enabled, so it may not fire at all.
  EXPECT_EQ(battle_frames, 0);
  ASSERT_EQ(at.size(), 6u);
  EXPECT_EQ(at[1] - at[0], 33u);
  EXPECT_EQ(at[2] - at[1], 33u);
  EXPECT_GE(at[3] - at[2], 200u);  // late: fired once, not three times at once
  EXPECT_LE(at[4] - at[3], 34u);   // a fresh interval from the late frame
  EXPECT_EQ(at[5] - at[4], 33u);
}

TEST(Timers, TheBattleTimerWaitsForFocus) {
  HeadlessBackend b;
  EditBoxGroup boxes;
  k2::Input in(b, boxes);
  Application app(b);
  FrameTimer battle, menu;
  menu.RunsWhenInactive = true;
  int battle_frames = 0, menu_frames = 0;
  battle.OnTimer = [&] { ++battle_frames; };
  menu.OnTimer = [&] {
    if (++menu_frames == 20) app.Terminate();
  };
  app.AddTimer(&battle);
  app.AddTimer(&menu);
  app.Enable(battle, true);
  app.Enable(menu, true);
  // Queued before Run, so that no battle frame can slip in while the focus is still there. Both
  // timers are enabled, and RunsWhenInactive is what tells them apart.
  b.Schedule({InputEvent::Focus, 0, Key::None, 0, 0, 1, 0, "", false});
  app.Run(in);
  EXPECT_EQ(battle_frames, 0);
  EXPECT_EQ(menu_frames, 20);
}

TEST(Helpers, RandomSequenceIsPinned) {
  RandomGenerator r(12345);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(r.Random(100));
  // seed := seed * 134775813 + 1; Random(n) = seed * n >> 32
  uint32_t s = 12345;
  std::vector<int> want;
  for (int i = 0; i < 6; ++i) {
    // The seed must wrap at 32 bits, hence the unsigned arithmetic.
    s = s * 134775813u + 1u;
    // The upper half of the 64-bit product lies between 0 and n - 1, here 0 to 99, without a
    // division.
    want.push_back(int((uint64_t(s) * 100u) >> 32));
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(got, (std::vector<int>{got[0], got[1], got[2], got[3], got[4], got[5]}));
  RandomGenerator z(0);
  EXPECT_EQ(z.Random(0), 0);
  EXPECT_EQ(z.state(), 0u);  // Random(0) does not draw
  // A draw happens even where 0 is the sole possible result: 0 * 134775813 + 1 leaves the state at
  // 1.
  EXPECT_EQ(z.Random(1), 0);
  EXPECT_EQ(z.state(), 1u);
}

TEST(Helpers, RoundingHalfToEvenAndTrigTables) {
  struct {
    double v;
    int64_t r;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-1.5, -2}, {-2.5, -2}, {10.5, 10}, {0.49999, 0}, {-0.5, 0}, {7.0, 7}, {-3.7, -4}};
  for (auto c : cases) EXPECT_EQ(round_half_even(c.v), c.r) << c.v;
  // Beyond the range of the result the rounding holds at its ends, where a plain
  // conversion would be undefined; NaN gives 0.
  struct {
    double v;
    int64_t r64;
    int32_t r32;
  } ends[] = {{1e300, INT64_MAX, INT32_MAX},
              {-1e300, INT64_MIN, INT32_MIN},
              {9223372036854775807.0, INT64_MAX, INT32_MAX},
              {-9223372036854775808.0, INT64_MIN, INT32_MIN},
              {3e9, 3000000000, INT32_MAX},
              {-3e9, -3000000000, INT32_MIN},
              {2147483647.4, 2147483647, INT32_MAX},
              {std::numeric_limits<double>::infinity(), INT64_MAX, INT32_MAX},
              {std::nan(""), 0, 0}};
  for (auto c : ends) {
    EXPECT_EQ(round_half_even(c.v), c.r64) << c.v;
    EXPECT_EQ(round32(c.v), c.r32) << c.v;
  }
  EXPECT_EQ(Cos256(0), 1.0);
  EXPECT_EQ(Cos256(64), 0.0);
  EXPECT_EQ(Sin256(64), 1.0);  // a quarter turn clockwise points down the screen
  EXPECT_EQ(Sin256(128), 0.0);
  EXPECT_DOUBLE_EQ(Cos256(256 + 32), Cos256(32));
  EXPECT_EQ(div_trunc(-7, 2), -3);
}

}  // namespace
