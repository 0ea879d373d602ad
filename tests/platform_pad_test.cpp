// The game controller: its table reaches every battle key, keys are chosen at
// the press, and Start leaves the quote screen of a real battle.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/pad.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

PadButtons pressed(std::initializer_list<PadControl> controls) {
  PadButtons b;
  for (PadControl c : controls) b[size_t(c)] = true;
  return b;
}

TEST(Pad, TheTableReachesEveryBattleKeyOnceInEachLayer) {
  std::set<Key> reached;
  for (bool with_back : {false, true}) {
    std::map<Key, int> uses;
    for (const PadBinding& b : pad_table()) {
      const Key k = with_back ? b.with_back : b.plain;
      if (k == Key::None) continue;
      reached.insert(k);
      EXPECT_EQ(++uses[k], 1) << pad_control_name(b.control) << " repeats a key of its layer";
    }
  }
  for (size_t i = 0; i < pad_table().size(); ++i) EXPECT_EQ(size_t(pad_table()[i].control), i);
  // Start gives Enter and Esc by the screen.
  reached.insert(Key::Enter);
  reached.insert(Key::Escape);
  const Key battle_keys[] = {Key::Kp8,  Key::Kp2, Key::Kp4,    Key::Kp6,      Key::Kp7,     Key::Kp9,       Key::Kp5,
                             Key::X,    Key::C,   Key::V,      Key::Space,    Key::H,       Key::LeftShift, Key::S,
                             Key::A,    Key::Up,  Key::Down,   Key::Left,     Key::Right,   Key::Insert,    Key::Delete,
                             Key::Home, Key::End, Key::PageUp, Key::PageDown, Key::T,       Key::N,         Key::U,
                             Key::Kp0,  Key::Kp1, Key::Tab,    Key::LeftCtrl, Key::LeftAlt, Key::F5,        Key::F6,
                             Key::F7,   Key::F1,  Key::F2,     Key::Escape,   Key::Q,       Key::Enter};
  for (Key k : battle_keys) EXPECT_TRUE(reached.count(k)) << key_name(k);
}

TEST(Pad, AControlKeepsTheKeyItWasPressedAsUntilItComesUp) {
  PadKeys p;
  p.Update(pressed({PadControl::B}), false);
  EXPECT_TRUE(p.Keys()[size_t(Key::X)]);
  // Back held later does not turn a held B into S; a fresh press with Back does.
  p.Update(pressed({PadControl::B, PadControl::Back}), false);
  EXPECT_TRUE(p.Keys()[size_t(Key::X)]);
  EXPECT_FALSE(p.Keys()[size_t(Key::S)]);
  p.Update(pressed({PadControl::Back}), false);
  EXPECT_FALSE(p.Keys().any());
  p.Update(pressed({PadControl::B, PadControl::Back}), false);
  EXPECT_TRUE(p.Keys()[size_t(Key::S)]);

  // Start: Enter on the quote screen, held as Enter after it; Esc on the next press.
  p.Update(pressed({PadControl::Start}), true);
  EXPECT_TRUE(p.Keys()[size_t(Key::Enter)]);
  p.Update(pressed({PadControl::Start}), false);
  EXPECT_TRUE(p.Keys()[size_t(Key::Enter)]);
  EXPECT_FALSE(p.Keys()[size_t(Key::Escape)]);
  p.Update({}, false);
  p.Update(pressed({PadControl::Start}), false);
  EXPECT_TRUE(p.Keys()[size_t(Key::Escape)]);
  EXPECT_FALSE(p.Keys()[size_t(Key::Enter)]);
  // Unplugged: the pad reads as nothing held, and every key is let go.
  p.Update({}, false);
  EXPECT_FALSE(p.Keys().any());
}

TEST(Pad, StartLeavesTheQuoteScreenAndHeldOnDoesNotPause) {
  k2test::GameRig rig("pad-quote");
  Game& g = *rig.game;
  k2test::start_battle(g);
  k2test::add_ship(g, k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY));
  k2test::add_ship(g, k2test::make_ship(2, g.ScreenCentreX + 300, g.ScreenCentreY));
  g.Ship(1).TargetIndex = 2;
  g.Ship(2).TargetIndex = 1;
  g.Paused = 1;
  g.QuoteScreen = 1;
  JoystickState j;
  j.present = true;
  j.pad = pressed({PadControl::Start});
  rig.backend.SetJoystick(j);
  g.TimerTimer();
  EXPECT_EQ(g.QuoteScreen, 0);
  EXPECT_EQ(g.Paused, 0);
  g.TimerTimer();
  g.TimerTimer();
  EXPECT_EQ(g.Paused, 0);
  EXPECT_TRUE(g.Timer.Enabled);
  // The right stick pushed up reinforces the fore shield as the Up arrow does.
  j.pad = pressed({PadControl::RightStickUp});
  rig.backend.SetJoystick(j);
  g.Input.Update();
  EXPECT_TRUE(g.Input.Is(isButton18));
  EXPECT_TRUE(g.Input.PhysicalKeyDown(Key::Up));
}

}  // namespace
