// The battle frame: still frames, the quote screen's keys, the running frame's
// own steps, retargeting and the panel.
#include "battle/battle_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// Writes the whole game state as one JSON string, so a test can prove that a frame changed nothing
// by comparing two dumps; only values that Dump lists are covered.
std::string dump(Game& g) {
  k2::FlatJson j;
  g.Dump(j);
  return j.Finish();
}

// A battle of a flagship at the centre, an enemy to its right and one further
// out, on the quote screen as a battle starts.
struct LoopRig {
  // rig must stay declared before g: members are initialised in declaration order, and g is bound
  // to the game that rig holds.
  k2test::GameRig rig;
  Game& g;
  explicit LoopRig(const char* name, int ships = 3) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    // Ship 1 is the flagship of side 1 at the centre; the others are side 2, spaced 300 pixels
    // apart to the right, so ship 3 stands at the centre + 600.
    for (int k = 1; k <= ships; ++k) {
      Tlod s = k2test::make_ship(k == 1 ? 1 : 2, k == 1 ? g.ScreenCentreX : g.ScreenCentreX + 300.0 * (k - 1),
                                 g.ScreenCentreY);
      s.TargetIndex = k == 1 ? 2 : 1;
      k2test::add_ship(g, s);
    }
    // A rig starts still, as a real battle does. A test that wants a running frame has to clear
    // both Paused and QuoteScreen.
    g.Paused = 1;
    g.QuoteScreen = 1;
    k2test::write_file(rig.dir.path() / "data/settings/prestigetemp.dat", "0\n0\n0\n0\n");
    std::string stats;
    for (int line = 1; line <= 13; ++line) stats += "0\n";
    k2test::write_file(rig.dir.path() / "data/settings/stats.dat", stats);
  }
  // Schedules a key press at the backend's current tick, so the next frame sees it. No release
  // follows by itself: the key counts as held in later frames.
  void press(k2::Key k) { rig.backend.Schedule({k2::InputEvent::KeyDown, rig.backend.Tick(), k}); }
  void release(k2::Key k) { rig.backend.Schedule({k2::InputEvent::KeyUp, rig.backend.Tick(), k}); }
};

// Joins position and wording of each presented text into one string, such as "10,20 text", so that
// a single comparison checks both.
std::vector<std::string> texts(const Game& g) {
  std::vector<std::string> v;
  for (const k2::TextRecord& t : g.Draw.PresentedTexts())
    v.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
  return v;
}

TEST(BattleLoop, QuoteAndPausedFramesChangeNothing) {
  LoopRig r("loop-still");
  Game& g = r.g;
  // Ship 2 gets a speed and running timers, values that a running frame would change; with
  // everything at rest, equal dumps would prove little.
  g.Ship(2).Speed = 3;
  g.Ship(2).Detected = 0;
  g.Ship(2).CloakTimer = 5;
  g.StasisTimer = 4;
  g.StasisSide2 = 1;
  const std::string before = dump(g);
  const long presents = g.Draw.Presents();
  for (int i = 0; i < 3; ++i) g.TimerTimer();
  EXPECT_EQ(dump(g), before) << "quote screen";
  g.QuoteScreen = 0;
  // A second baseline is needed because clearing QuoteScreen is itself a change of the state.
  const std::string paused = dump(g);
  for (int i = 0; i < 3; ++i) g.TimerTimer();
  EXPECT_EQ(dump(g), paused) << "paused";
  // Three quote frames and three paused ones: still frames leave the state alone but are presented
  // all the same.
  EXPECT_EQ(g.Draw.Presents(), presents + 6);
}

TEST(BattleLoop, EnterAndQTogetherOnTheQuoteScreenStartTheBattle) {
  LoopRig r("loop-enter-q");
  Game& g = r.g;
  // Both keys arrive in the same frame and Enter wins. Q alone would end the battle, as the next
  // test shows.
  r.press(k2::Key::Enter);
  r.press(k2::Key::Q);
  g.TimerTimer();
  EXPECT_EQ(g.QuoteScreen, 0);
  EXPECT_EQ(g.Paused, 0);
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_FALSE(g.menutimer.Enabled);
  ASSERT_TRUE(g.HasShip(1));
  // With both keys still held, the battle runs on.
  g.TimerTimer();
  EXPECT_TRUE(g.Timer.Enabled);
  // Two enemies worth 1500 each, which shows that the second frame really ran as a battle frame.
  EXPECT_EQ(g.SideStrength[2], 3000);
}

TEST(BattleLoop, QAloneOnTheQuoteScreenEndsTheBattle) {
  LoopRig r("loop-q");
  Game& g = r.g;
  r.press(k2::Key::Q);
  // Ending the battle hands control from the battle timer to the menu timer and drops the ships
  // and their pictures; Paused is cleared too.
  g.TimerTimer();
  EXPECT_FALSE(g.Timer.Enabled);
  EXPECT_TRUE(g.menutimer.Enabled);
  EXPECT_EQ(g.Paused, 0);
  EXPECT_FALSE(g.HasShip(1));
  EXPECT_EQ(g.ImageListShips.Count(), 0);
}

TEST(BattleLoop, QInARunningBattleDoesNothing) {
  LoopRig r("loop-q-running");
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  r.press(k2::Key::Q);
  // The second frame checks that a Q held down has no effect either, not just a fresh press.
  g.TimerTimer();
  g.TimerTimer();
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_TRUE(g.HasShip(1));
}

TEST(BattleLoop, RunningFrameKeepsTheBattleWideValues) {
  LoopRig r("loop-running");
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  Tlod& f = g.Ship(1);
  // SpeedHold lasts for one frame: set here, it must be back at 0 after the step.
  f.SpeedHold = 1;
  f.Heading = 10;
  f.Course = 0;
  f.Speed = 2;
  f.MaxSpeed = 2;      // within its limit, so the helm keeps it
  g.Ship(3).Hull = 0;  // a wreck counts for nobody
  // Strength is hull plus armour, rounded once: 1234.4 + 0.3 = 1234.7 gives 1235. Rounding each
  // part first would give 1234 + 0 = 1234.
  g.Ship(2).Hull = 1234.4;
  g.Ship(2).Armour = 0.3;
  g.Ship(2).Detected = 0;
  // A cloak timer of 1 runs out in this frame and makes ship 2 detected, while the 7 of ship 3
  // only falls to 6.
  g.Ship(2).CloakTimer = 1;
  g.Ship(3).Detected = 0;
  g.Ship(3).CloakTimer = 7;
  g.StasisTimer = 1;
  g.StasisSide1 = 1;
  g.StasisSide2 = 1;
  const double x2 = g.Ship(2).X;
  g.TimerTimer();
  EXPECT_EQ(g.SideStrength[1], 1500);
  EXPECT_EQ(g.SideStrength[2], 1235);
  EXPECT_EQ(f.SpeedHold, 0);
  EXPECT_EQ(f.Course, 10) << "a working flagship moves the way it faces";
  // The full 2 means that the scroll used the course of 0 the frame began with. Along heading 10,
  // with 256 steps to a circle, it would be about -1.94, so the course is brought to the heading
  // after the scroll is worked out.
  EXPECT_DOUBLE_EQ(g.ScrollDX, -2);
  EXPECT_DOUBLE_EQ(g.Ship(2).X, x2 - 2) << "the world moved past the flagship";
  EXPECT_EQ(g.Ship(2).Detected, 1);
  // Ship 3 is a wreck, yet its cloak timer still counts down; what a dead ship misses is the frame
  // step that sets BeamReady.
  EXPECT_EQ(g.Ship(3).CloakTimer, 6);
  // The last tick of the stasis timer also releases both sides.
  EXPECT_EQ(g.StasisTimer, 0);
  EXPECT_EQ(g.StasisSide1, 0);
  EXPECT_EQ(g.StasisSide2, 0);
  EXPECT_EQ(g.EnemySideDestroyed, 0);
  EXPECT_EQ(g.OwnSideDestroyed, 0);
  EXPECT_EQ(g.Ship(2).BeamReady, 1);
  EXPECT_EQ(g.Ship(2).BeamFirstPass, 0);
  EXPECT_EQ(g.Ship(3).BeamReady, 0) << "dead ships take no step";

  g.Ship(2).Hull = 0;
  g.TimerTimer();
  EXPECT_EQ(g.EnemySideDestroyed, 1);
  EXPECT_EQ(g.SideStrength[2], 0);
  EXPECT_EQ(f.TargetIndex, 2) << "with no enemy left the target stays on the dead ship";
}

TEST(BattleLoop, ACrippledFlagshipSpinsUnlessItIsACubeOrAtWarp) {
  struct Case {
    double hull;  // of 1000, unit 10
    uint8_t engines;
    const char* class_name;
    uint8_t at_warp;
    // A spin turns the heading by 2 and sets the speed to 1; steering copies the heading into the
    // course. No row has both, and the cube and the ship at warp have neither at 9 %.
    bool spins;
    bool steers;
  };
  const Case cases[] = {
      {100, 1, "Galaxy class", 0, false, false},  // exactly 10 %: neither rule
      {90, 1, "Galaxy class", 0, true, false},    // 9 %
      {104, 1, "Galaxy class", 0, false, false},  // 10.4 % rounds to 10
      {106, 1, "Galaxy class", 0, false, true},   // 10.6 % rounds to 11
      {500, 4, "Galaxy class", 0, true, false},   // engines destroyed
      {90, 1, k2::kCubeClass, 0, false, false},  {90, 1, "Galaxy class", 1, false, false},
  };
  for (const Case& c : cases) {
    LoopRig r("loop-spin");
    Game& g = r.g;
    g.Paused = 0;
    g.QuoteScreen = 0;
    g.Zoom = 2;
    Tlod& f = g.Ship(1);
    // The percentage is hull / 10, rounded before it is compared with 10: 104 gives 10.4 and
    // counts as 10, so no rule applies; 106 gives 10.6, counts as 11 and steers.
    f.Hull = c.hull;
    f.EngineState = c.engines;
    f.ClassName = c.class_name;
    f.AtWarp = c.at_warp;
    // Heading and course start apart so that each rule leaves its own mark: 40 to 42 for a spin,
    // 30 to 40 for steering.
    f.Heading = 40;
    f.Course = 30;
    f.Speed = 0;
    g.TimerTimer();
    EXPECT_EQ(f.Heading, c.spins ? 42 : 40) << c.hull << " " << c.class_name;
    EXPECT_EQ(f.Speed, c.spins ? 1.0 : 0.0) << c.hull;
    EXPECT_EQ(f.Course, c.steers ? 40 : 30) << c.hull;
  }
}

TEST(BattleLoop, AFrozenShipIsSteppedButDoesNotActUnlessItIsTheWellsClass) {
  struct Case {
    uint8_t side1, side2;
    const char* class_name;
    bool acts;
  };
  const Case cases[] = {
      {0, 1, "Galaxy class", false},  // its side is held
      {0, 1, k2::kWellsClass, true},  // never held
      {1, 0, "Galaxy class", true},   // the other side is held
  };
  for (const Case& c : cases) {
    LoopRig r("loop-stasis", 2);
    Game& g = r.g;
    g.Paused = 0;
    g.QuoteScreen = 0;
    g.StasisTimer = 50;
    g.StasisSide1 = c.side1;
    g.StasisSide2 = c.side2;
    Tlod& s = g.Ship(2);
    s.ClassName = c.class_name;
    // The fire cycle steps from 0 to 1 only if the ship acts, while BeamReady is set by the frame
    // step, so the two values tell a held ship from one that was skipped.
    s.AiFireCycle = 0;
    g.TimerTimer();
    EXPECT_EQ(s.AiFireCycle, c.acts ? 1 : 0) << c.class_name << " " << int(c.side2);
    EXPECT_EQ(s.BeamReady, 1) << "a held ship still takes its frame step";
    EXPECT_EQ(g.StasisTimer, 49);
  }
}

TEST(BattleLoop, AStationAmongItsOwnShipsWithOnlyFarEnemiesTakesTheNearestEnemy) {
  // The flagship is the only enemy and lies beyond 6000; a second ship of the
  // station's side sits beside it. Stepping by number never reaches a target.
  for (int zoom : {1, 2}) {
    LoopRig r("loop-station");
    Game& g = r.g;
    g.Paused = 0;
    g.QuoteScreen = 0;
    g.Zoom = uint8_t(zoom);
    Tlod& station = g.Ship(2);
    station.ClassName = k2::kStationClass;
    // Dividing by the zoom keeps the real distance at 7000 for both zooms: 3500 pixels at zoom 2
    // are still beyond the 6000 limit.
    station.X = g.ScreenCentreX + 7000.0 / zoom;
    station.TargetIndex = 1;
    // The target is ship 1 before and after, so the cleared beam is the visible sign that the
    // target was chosen anew.
    station.BeamFiring[3] = 1;
    station.AiTimer = 0;  // its timer lets it look for another target
    g.Ship(3).X = station.X + 50;
    g.Ship(3).TargetIndex = 1;
    g.RetargetOtherShips();  // the frame's retargeting step on its own
    EXPECT_EQ(station.TargetIndex, 1) << zoom;
    EXPECT_EQ(station.BeamFiring[3], 0);
  }
}

TEST(BattleLoop, RetargetingByNumberAfterATargetDies) {
  LoopRig r("loop-retarget", 5);
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  // Ships 2 to 5 are enemies; ship 4 is a friend of the flagship.
  g.Ship(4).Side = 1;
  // Ship 4 now fights for side 1, so it loses its target as the flagship does, and ship 5 has a
  // living enemy in it.
  g.Ship(4).TargetIndex = 2;
  g.Ship(1).TargetIndex = 2;
  g.Ship(1).BeamFiring[1] = 1;
  g.Ship(5).TargetIndex = 4;
  // From dead target 2 the search goes on by number: 3 is dead, 4 is on the flagship's own side, 5
  // is taken.
  g.Ship(2).Hull = 0;
  g.Ship(3).Hull = 0;
  g.TimerTimer();
  EXPECT_EQ(g.Ship(1).TargetIndex, 5) << "the next living enemy by number, past dead ships and friends";
  EXPECT_EQ(g.Ship(1).BeamFiring[1], 0);
  EXPECT_EQ(g.Ship(4).TargetIndex, 5);
  EXPECT_EQ(g.Ship(5).TargetIndex, 4) << "a living target is kept";
}

TEST(BattleLoop, TractorAndBeamSoundUpkeep) {
  LoopRig r("loop-upkeep");
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  g.SoundOn = 1;
  g.Ship(2).TractorActive = 1;
  // Ship 2 holds the flagship in its tractor beam, and one frame brings the held ship's speed from
  // 4 to 0.
  g.Ship(2).TractorHeldIndex = 1;
  g.Ship(2).TargetIndex = 1;
  g.Ship(1).Speed = 4;
  g.Ship(3).Faction = 4;
  g.Ship(3).BeamCount = 2;
  // The sound flags are indexed by faction: one firing beam of a faction 4 ship sets entry 4,
  // while ship 2's silent beam sets nothing.
  g.Ship(3).BeamFiring[2] = 1;
  g.Ship(2).BeamCount = 1;
  g.Ship(2).BeamFiring[1] = 0;
  g.TimerTimer();
  EXPECT_EQ(g.Ship(1).Speed, 0);
  EXPECT_EQ(g.BeamSoundInUse[4], 1);
  EXPECT_EQ(g.BeamSoundInUse[1], 0);
}

TEST(BattleLoop, ThePanelShowsArmourAndHullWithoutDividingByNothing) {
  LoopRig r("loop-panel");
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  g.ArmourTextX = 10;
  g.ArmourTextY = 4;
  g.HullTextX = 50;
  g.HullTextY = 4;
  Tlod& f = g.Ship(1);
  f.Armour = 0;
  // With a unit of 0 the percentage would be 0 / 0; the panel must show 0% instead.
  f.ArmourPercentUnit = 0;  // a class without armour
  g.TimerTimer();
  const std::vector<std::string> t = texts(g);
  // A one-digit percentage stands 6 pixels right of its layout position, 10 + 6 = 16, while the
  // three-digit hull value starts exactly at 50.
  const std::string armour = std::to_string(g.PanelX + 16) + "," + std::to_string(g.PanelY + 4) + " 0%";
  const std::string hull = std::to_string(g.PanelX + 50) + "," + std::to_string(g.PanelY + 4) + " 100%";
  EXPECT_NE(std::find(t.begin(), t.end(), armour), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), hull), t.end());

  // The first creator sees the frame rate.
  g.UserEdit.SetText("KELVASHOR740");
  g.TimerTimer();
  const std::vector<std::string> t2 = texts(g);
  // The frame rate varies from run to run, so only the position at the start of the string is
  // compared.
  EXPECT_NE(std::find_if(t2.begin(), t2.end(), [](const std::string& s) { return s.rfind("10,20 ", 0) == 0; }),
            t2.end());
}

TEST(BattleLoop, TheDumpListsEveryShipFieldByShipNumber) {
  LoopRig r("loop-dump", 2);
  const std::string d = dump(r.g);
  for (const char* key : {"\"Ships[1].Hull\"", "\"Ships[2].TorpedoArc[4].TorpedoHeading[12][5]\"",
                          "\"Ships[2].PulseArc[1].BoltY[1][1]\"", "\"ShipCount\": 2", "\"ScreenCentreX\"",
                          "\"MapObjectX[21]\"", "\"NearStarX[399]\"", "\"CreatorLogins[1].UserName\""})
    EXPECT_NE(d.find(key), std::string::npos) << key;
  // The opening quote and the dot make this match any field of a third ship, so an empty slot must
  // add no line at all.
  EXPECT_EQ(d.find("\"Ships[3]."), std::string::npos);
}

}  // namespace
