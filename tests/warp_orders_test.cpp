// The flagship's warp, stasis and cloak orders: warp out and leave warp with
// their guards, the pursuit of a fleeing ship, the emergency warp with the
// crew's objections and the captain's confirmation, the temporal stasis field,
// the cloak with its fade and detection time, and the decloak forced by a
// failed device.
#include "ships/warp_orders.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "ships/ai_tactics.hpp"
#include "ships/message_log.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Key;
using k2::Tlod;

// A lone flagship of faction 1 at the centre, heading 0 with MaxSpeed 6,
// aiming at a still enemy far to its right; the battle runs, sound on.
struct WarpOrdersRig {
  k2test::DuelRig duel;
  Game& g;
  explicit WarpOrdersRig(const char* name) : duel(name, 5000, 0), g(duel.g) {
    f().MaxSpeed = 6;
    f().BaseMaxSpeed = 6;
    f().TurnRate = 4;
    f().EnergyReserve = 1000;
    g.SoundOn = 1;
    g.SoundAttenuation = 1000;
  }
  Tlod& f() { return g.Ship(1); }
  Tlod& enemy() { return g.Ship(2); }
  int add(uint8_t side, double dx) {
    Tlod s = k2test::make_ship(side, g.ScreenCentreX + dx, g.ScreenCentreY + 400);
    s.TargetIndex = side == 1 ? 2 : 1;
    return k2test::add_ship(g, s);
  }
  void down(Key k) { duel.rig.backend.Schedule({k2::InputEvent::KeyDown, duel.rig.backend.Tick(), k}); }
  void up(Key k) { duel.rig.backend.Schedule({k2::InputEvent::KeyUp, duel.rig.backend.Tick(), k}); }
  // The orders step alone, as the first step of a frame.
  void orders(int n = 1) {
    for (int i = 0; i < n; ++i) f().ProcessPlayerOrders(g);
  }
  // Whole battle frames.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) g.TimerTimer();
  }
  // A cloaking device, the flagship in full sight.
  void fit_cloak() {
    f().HasCloak = 1;
    f().Visibility = 255;
  }
  // Frames run until the flagship is at warp, counted on from `frames_so_far`
  // (the frame of the order is frame 1); the count it is reached in.
  int frames_until_at_warp(int frames_so_far) {
    int frame = frames_so_far;
    while (f().AtWarp == 0 && frame < 400) {
      frames();
      ++frame;
    }
    return frame;
  }
  // The key goes down for one orders step, or one whole frame, and is let go
  // before the next.
  void tap(Key k) {
    down(k);
    orders();
    let_go(k);
  }
  void press(Key k) {
    down(k);
    frames();
    let_go(k);
  }
  void let_go(Key k) {
    up(k);
    g.Input.Update();
  }
  std::vector<std::string> played() const {
    std::vector<std::string> v;
    for (const k2::SoundLogEntry& e : duel.rig.backend.SoundLog())
      if (e.what == "play") v.push_back(k2::ascii_lower(e.name) + " " + std::to_string(e.volume));
    return v;
  }
};

TEST(WarpOrders, NumPad0WarpsOutInTheSeventyNinthFrameAndLeavesWarpAgain) {
  WarpOrdersRig r("orders-warp-out");
  r.f().Heading = 40;
  r.press(Key::Kp0);
  EXPECT_EQ(r.f().WarpingOut, 1);
  EXPECT_EQ(r.f().WarpCourse, 40);
  EXPECT_EQ(r.f().WarpOutTimer, 79) << "set to 80 and counted once in the same frame";
  EXPECT_EQ(r.g.MessageLine1, k2::kSettingCourse);

  // A press while warming up changes nothing but the key's counter.
  r.frames(30);
  r.press(Key::Kp0);
  EXPECT_EQ(r.f().WarpOutTimer, 48);
  EXPECT_EQ(r.g.KeyDelays.NumPad0, 20);

  EXPECT_EQ(r.frames_until_at_warp(32), 79);
  EXPECT_DOUBLE_EQ(r.f().Speed, 80);

  // At warp NumPad0 asks to leave once; a second press does not start the count again.
  r.press(Key::Kp0);
  EXPECT_EQ(r.f().LeaveWarpRequested, 1);
  EXPECT_EQ(r.f().LeaveWarpTimer, 49);
  EXPECT_EQ(r.g.MessageLine1, k2::kLeavingWarp);
  r.frames(25);
  r.press(Key::Kp0);
  EXPECT_EQ(r.f().LeaveWarpTimer, 23);
  r.frames(22);
  EXPECT_EQ(r.f().AtWarp, 0) << "out of warp in the 49th frame of the order";
  EXPECT_EQ(r.f().WarpingOut, 0);
  EXPECT_DOUBLE_EQ(r.f().Speed, r.f().MaxSpeed);
}

// The guard of the warp keys, the same for NumPad0 and the emergency warp.
TEST(WarpOrders, TheWarpKeysNeedAWorkingDriveAMovingShipAndNoStasis) {
  struct Case {
    const char* what;
    double hull;  // of 1000, 10 a percent
    uint8_t engines;
    const char* class_name;
    uint8_t side1_frozen;
    bool warps;
  };
  const Case cases[] = {
      {"10.5 % hull, not rounded", 105, 1, "", 0, true},
      {"10 % hull", 100, 1, "", 0, false},
      {"engines destroyed", 800, 4, "", 0, false},
      {"engines out of action", 800, 3, "", 0, true},
      {"a station", 800, 1, "SB", 0, false},
      {"a turret", 800, 1, "TU", 0, false},
      {"side 1 frozen", 800, 1, "", 1, false},
      {"the time ship frozen", 800, 1, k2::kWellsClass, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Key key : {Key::Kp0, Key::Kp1}) {
      WarpOrdersRig r("orders-warp-guard");
      r.f().Hull = c.hull;
      r.f().EngineState = c.engines;
      r.f().ClassName = c.class_name;
      r.g.StasisSide1 = c.side1_frozen;
      r.f().Faction = 3;  // alone below 60 % it flees at once, above it asks: both count as acting
      r.tap(key);
      const bool acted = r.f().WarpingOut == 1 || r.g.PendingMessage == k2::kRunAwayQuestion;
      EXPECT_EQ(acted, c.warps) << (key == Key::Kp0 ? "NumPad0" : "NumPad1");
    }
  }
}

TEST(WarpOrders, TheWarpOrdersAreGivenWhilePausedAndCountedOnceTheBattleRuns) {
  WarpOrdersRig r("orders-warp-paused");
  r.g.Paused = 1;
  r.g.QuoteScreen = 1;
  r.press(Key::Kp0);
  EXPECT_EQ(r.f().WarpingOut, 1);
  EXPECT_EQ(r.f().WarpOutTimer, 80);
  r.g.Paused = 0;
  r.g.QuoteScreen = 0;
  r.frames(78);
  EXPECT_EQ(r.f().AtWarp, 0);
  r.frames();
  EXPECT_EQ(r.f().AtWarp, 1) << "in the 79th running frame";
}

TEST(WarpOrders, NumPad1PursuesOnlyATargetFleeingAtWarpAndLeavesWarp) {
  WarpOrdersRig r("orders-pursuit");
  r.enemy().AtWarp = 1;
  r.enemy().AiState = 3;
  r.tap(Key::Kp1);
  EXPECT_EQ(r.f().Pursuing, 0) << "a target at warp that does not flee is not pursued";
  EXPECT_EQ(r.g.PendingMessage, k2::kRunAwayQuestion) << "the emergency warp is asked for instead";

  r.orders();  // the key up: its counter runs out
  r.g.PendingMessage.clear();
  r.enemy().AiState = 6;
  r.enemy().LeftBattle = 1;
  r.tap(Key::Kp1);
  EXPECT_EQ(r.f().Pursuing, 0) << "a ship that has left the battle is not pursued";
  EXPECT_EQ(r.g.PendingMessage, "") << "nor does one fleeing let the flagship run";

  r.enemy().LeftBattle = 0;
  r.f().LeaveWarpRequested = 1;
  r.tap(Key::Kp1);
  EXPECT_EQ(r.f().Pursuing, 1);
  EXPECT_EQ(r.f().PursuitTimer, 70);
  EXPECT_EQ(r.f().LeaveWarpRequested, 0);
  EXPECT_EQ(r.g.PendingMessage, k2::kSettingPursuit);
  EXPECT_EQ(r.g.KeyDelays.NumPad1, 20);

  // At warp NumPad1 leaves, and a second press starts the count again.
  r.f().AtWarp = 1;
  r.g.KeyDelays.NumPad1 = 0;
  r.tap(Key::Kp1);
  EXPECT_EQ(r.f().LeaveWarpRequested, 1);
  EXPECT_EQ(r.f().LeaveWarpTimer, 50);
  EXPECT_EQ(r.g.PendingMessage, k2::kLeavingWarp);
  r.f().LeaveWarpTimer = 20;
  r.orders();
  r.tap(Key::Kp1);
  EXPECT_EQ(r.f().LeaveWarpTimer, 50);
}

TEST(WarpOrders, TheCrewObjectsToAnEmergencyWarpByFactionAndAllies) {
  constexpr const char* kAllies = "It is not a good idea to abandon our allies and leave.";
  constexpr const char* kWarriors =
      "It is not honourable to flee from the fight!! You are not a truly warrior if you can not accept it!!";
  constexpr const char* kAssimilation = "Unacceptable request. Continue assimilation.";
  constexpr const char* kDominion =
      "Victory is life! We\xC2\xB4ll win this fight, or we\xC2\xB4ll die for the Dominion!";
  struct Case {
    uint8_t faction;
    const char* class_name;
    bool ally;
    double hull;  // percent
    const char* reply;
    bool goes;
  };
  const Case cases[] = {
      {1, "", false, 80, k2::kRunAwayQuestion, false},
      {1, "", false, 60, k2::kSettingEmergencyCourse, true},
      {4, "", false, 10.5, k2::kSettingEmergencyCourse, true},
      {3, "", true, 80, k2::kRunAwayQuestion, false},
      {4, "", true, 50, kAllies, false},
      {2, "", false, 30, kWarriors, false},
      {2, k2::kWellsClass, false, 80, k2::kSettingEmergencyCourse, true},
      {2, k2::kWellsClass, true, 80, kAllies, false},
      {5, "", true, 80, kAssimilation, false},
      {6, "", false, 30, kDominion, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.faction) + " " + c.class_name + (c.ally ? " with an ally " : " alone ") +
                 std::to_string(c.hull));
    WarpOrdersRig r("orders-emergency");
    r.f().Faction = c.faction;
    r.f().ClassName = c.class_name;
    r.f().Hull = c.hull * 10;
    if (c.ally) r.add(1, -300);
    r.add(1, 300);
    r.g.Ship(r.g.ShipCount).Hull = 0;  // a lost ally does not count
    r.tap(Key::Kp1);
    EXPECT_EQ(r.g.PendingMessage, c.reply);
    EXPECT_EQ(r.f().Alone, c.ally ? 0 : 1);
    EXPECT_EQ(r.f().WarpingOut, c.goes ? 1 : 0);
    EXPECT_EQ(r.f().EmergencyWarp, c.goes ? 1 : 0);
    if (c.goes) {
      EXPECT_EQ(r.f().WarpOutTimer, 160);
      EXPECT_LE(r.f().EscapeRoll, 2);
    }
  }
}

TEST(WarpOrders, ALoneShipAsksOnceAndGoesOnTheSecondPressWhileTheQuestionIsOnTop) {
  WarpOrdersRig r("orders-emergency-confirm");
  r.press(Key::Kp1);
  EXPECT_EQ(r.g.MessageLine1, k2::kRunAwayQuestion);
  EXPECT_EQ(r.f().WarpingOut, 0);
  r.frames();
  r.press(Key::Kp1);
  EXPECT_EQ(r.f().EmergencyWarp, 1);
  EXPECT_EQ(r.f().WarpOutTimer, 159);
  EXPECT_EQ(r.g.MessageLine1, k2::kSettingEmergencyCourse);
  EXPECT_EQ(r.g.MessageLine2, k2::kRunAwayQuestion);
  EXPECT_EQ(r.frames_until_at_warp(1), 159);
  EXPECT_EQ(r.f().EmergencyWarp, 1);
  EXPECT_DOUBLE_EQ(r.f().Speed, 80);

  // Once another message has pushed the question down, a press neither goes
  // nor asks again while the question is still in the log.
  WarpOrdersRig s("orders-emergency-pushed");
  s.press(Key::Kp1);
  k2::post_message_always(s.g, "They are reinforcing their shields");
  s.frames();
  s.press(Key::Kp1);
  EXPECT_EQ(s.f().WarpingOut, 0);
  EXPECT_NE(s.g.MessageLine1, k2::kRunAwayQuestion);
  EXPECT_EQ(s.g.MessageLine2, k2::kRunAwayQuestion);
}

TEST(WarpOrders, TheWarriorsTimeShipGoesAtEveryPressAndStartsItsCountdownAgain) {
  WarpOrdersRig r("orders-emergency-wells");
  r.f().Faction = 2;
  r.f().ClassName = k2::kWellsClass;
  r.press(Key::Kp1);
  EXPECT_EQ(r.f().WarpOutTimer, 159);
  r.frames(40);
  r.press(Key::Kp1);
  EXPECT_EQ(r.f().WarpOutTimer, 159);
  EXPECT_EQ(r.f().EmergencyWarp, 1);
}

TEST(WarpOrders, TheTimeShipsRaiseOneStasisFieldOverTheEnemyForSixHundredFrames) {
  WarpOrdersRig r("orders-stasis");
  r.f().ClassName = k2::kPremonitionClass;
  r.f().EnergyReserve = 271;
  r.enemy().Speed = 3;
  r.enemy().TractorActive = 1;
  r.add(2, 800);
  r.g.Ship(3).Hull = 0;
  r.g.Ship(3).Speed = 2;
  r.down(Key::Tab);
  r.orders();
  EXPECT_EQ(r.g.StasisSide2, 1);
  EXPECT_EQ(r.g.StasisTimer, 600);
  EXPECT_EQ(r.f().EnergyReserve, 1);
  EXPECT_EQ(r.g.PendingMessage, k2::kStasisFieldCreated);
  EXPECT_EQ(r.enemy().Speed, 0);
  EXPECT_EQ(r.enemy().TractorActive, 0);
  EXPECT_EQ(r.g.Ship(3).Speed, 0) << "wrecks too";

  // Held Tab raises no second field while this one stands, whatever the energy.
  r.f().EnergyReserve = 1000;
  r.orders(5);
  EXPECT_EQ(r.f().EnergyReserve, 1000);
  r.up(Key::Tab);
  r.frames(599);
  EXPECT_EQ(r.g.StasisSide2, 1);
  r.frames();
  EXPECT_EQ(r.g.StasisSide2, 0) << "the frame lifts the field when its count runs out";

  struct Case {
    const char* class_name;
    int32_t energy;
    uint8_t side1_frozen;
    bool raised;
  };
  const Case cases[] = {
      {k2::kPremonitionClass, 270, 0, false},
      {k2::kPremonitionClass, 300, 1, false},
      {k2::kWellsClass, 101, 1, true},
      {k2::kWellsClass, 100, 0, false},
      {"", 1000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_name) + " " + std::to_string(c.energy));
    WarpOrdersRig t("orders-stasis-guard");
    t.f().ClassName = c.class_name;
    t.f().EnergyReserve = c.energy;
    t.g.StasisSide1 = c.side1_frozen;
    t.tap(Key::Tab);
    EXPECT_EQ(t.g.StasisSide2, c.raised ? 1 : 0);
    EXPECT_EQ(t.f().EnergyReserve, c.raised ? 1 : c.energy);
  }
}

TEST(WarpOrders, TheCloakFadesOutAndBackAndEachChangeIsHeard) {
  WarpOrdersRig r("orders-cloak");
  r.fit_cloak();
  r.enemy().SensorStrength = 60;
  r.tap(Key::Tab);
  EXPECT_EQ(r.f().CloakEngaged, 1);
  EXPECT_EQ(r.f().Detected, 0);
  EXPECT_EQ(r.f().CloakTimer, 1200);
  EXPECT_EQ(r.played(), std::vector<std::string>{"cloakdisengaged -1000"});
  int steps = 1;
  while (r.f().Visibility > 45 && steps < 200) {
    r.orders();
    ++steps;
  }
  EXPECT_EQ(steps, 70) << "255 to 45";
  r.orders(3);
  EXPECT_EQ(r.f().Visibility, 45);

  r.tap(Key::Tab);
  EXPECT_EQ(r.f().CloakEngaged, 0);
  EXPECT_EQ(r.f().Detected, 1);
  EXPECT_EQ(r.played().back(), "cloakengaged -1000");
  steps = 1;
  while (r.f().Visibility < 250 && steps < 200) {
    r.orders();
    ++steps;
  }
  EXPECT_EQ(steps, 69);
  EXPECT_EQ(r.f().Visibility, 252);

  // Without a counter a held Tab drops the cloak again as soon as the ship has faded below 95.
  r.down(Key::Tab);
  steps = 0;
  do {
    r.orders();
    ++steps;
  } while (r.f().CloakEngaged == 1 || steps == 1);
  EXPECT_EQ(steps, 54);
  EXPECT_EQ(r.played().size(), 4u);
}

TEST(WarpOrders, TheCloakHidesForTheKeenestEnemySensorsThatGiveATime) {
  struct Sensor {
    uint8_t side;
    uint8_t strength;
    bool living;
  };
  struct Case {
    std::vector<Sensor> others;
    int32_t time;
  };
  const Case cases[] = {
      {{{2, 60, true}}, 1200},
      {{{2, 60, true}, {2, 80, true}}, 600},
      {{{2, 100, true}}, 0},
      {{{2, 100, true}, {2, 70, true}}, 900},
      {{{2, 90, false}, {2, 50, true}}, 1500},
      {{{1, 90, true}, {2, 50, true}}, 1500},
      {{{2, 120, true}}, -600},
  };
  for (const Case& c : cases) {
    WarpOrdersRig r("orders-cloak-sensors");
    r.enemy().Hull = 0;
    r.enemy().SensorStrength = 10;
    for (const Sensor& s : c.others) {
      const int k = r.add(s.side, 200);
      r.g.Ship(k).SensorStrength = s.strength;
      if (!s.living) r.g.Ship(k).Hull = 0;
    }
    EXPECT_EQ(k2::cloak_detection_time(r.g, r.f()), c.time) << c.others.size() << " " << int(c.others[0].strength);
  }

  // Every living enemy at exactly 100: the cloaked flagship is seen at once.
  WarpOrdersRig r("orders-cloak-seen");
  r.fit_cloak();
  r.enemy().SensorStrength = 100;
  r.down(Key::Tab);
  r.frames();
  EXPECT_EQ(r.f().CloakEngaged, 1);
  EXPECT_EQ(r.f().CloakTimer, -1);
  EXPECT_EQ(r.f().Detected, 1);
}

TEST(WarpOrders, ADamagedCloakCannotEngageAndAFailingOneGivesTheShipAway) {
  WarpOrdersRig r("orders-cloak-damaged");
  r.fit_cloak();
  r.f().CloakDeviceState = 3;
  r.tap(Key::Tab);
  EXPECT_EQ(r.f().CloakEngaged, 0);

  // The device fails while cloaked: the ship shows itself once it has faded
  // below 95, even while the battle is paused.
  r.f().CloakDeviceState = 1;
  r.f().Visibility = 255;
  r.tap(Key::Tab);
  ASSERT_EQ(r.f().CloakEngaged, 1);
  r.f().CloakDeviceState = 4;
  r.g.Paused = 1;
  r.f().Visibility = 95;
  r.orders();
  EXPECT_EQ(r.f().CloakEngaged, 1);
  r.f().Visibility = 94;
  r.orders();
  EXPECT_EQ(r.f().CloakEngaged, 0);
  EXPECT_EQ(r.f().Detected, 1);
  EXPECT_EQ(r.played().back(), "cloakengaged -1000");
}

// The seeded scripted battle of tests/fixtures/orders: a lone flagship asks,
// then flees by emergency warp, reaches warp in the 159th frame of the order
// and, once the enemy gives up the chase, shows that the player escaped.
TEST(WarpOrders, ALoneFlagshipEscapesByEmergencyWarpInAScriptedBattle) {
  k2test::TempDir dir("orders-escape-script");
  k2::RunnerOptions o;
  o.root = k2test::generated_root(dir);
  o.script = std::filesystem::path(K2_SOURCE_DIR) / "tests/fixtures/orders/emergency_escape.k2s";
  o.out = dir.path();
  o.seed = 1;
  ASSERT_EQ(k2::run_headless(o), 0);
  auto dump = [&](const char* file) { return k2test::read_file(dir.path() / file); };
  auto has = [](const std::string& json, const std::string& key_value) {
    EXPECT_NE(json.find(key_value), std::string::npos) << key_value;
  };

  const std::string asked = dump("asked.json");
  has(asked, "\"MessageLine1\": \"Sir, are you sure you want to run away from the fight?\",");
  has(asked, "\"Ships[1].WarpingOut\": 0,");
  const std::string going = dump("going.json");
  has(going, "\"MessageLine1\": \"Aye aye, sir. Setting course for emergency warp.\",");
  has(going, "\"Ships[1].EmergencyWarp\": 1,");
  has(going, "\"Ships[1].WarpOutTimer\": 158,");
  const std::string warp = dump("warp.json");
  has(warp, "\"Ships[1].AtWarp\": 1,");
  has(warp, "\"Ships[1].Speed\": 80,");

  // Beyond the enemy's reach it gives up the chase, and the battle shows that
  // the player escaped.
  const std::string escaped = dump("escaped.json");
  has(escaped, "\"PlayerEscaped\": 1,");
  has(escaped, "\"EnemyEscaped\": 0,");
  has(escaped, "\"Ships[1].LeftBattle\": 1,");
  has(escaped, "\"MessageLine1\": \"They are not following us.\",");
  EXPECT_NE(dump("escaped.txt").find("\tMISSION NOT COMPLETED"), std::string::npos);

  // The engines are heard coming up with 60 frames of the countdown left.
  const std::string sounds = dump("sounds.txt");
  EXPECT_NE(sounds.find("\n160 play WarpIn -2000\n"), std::string::npos) << sounds;
}

}  // namespace
