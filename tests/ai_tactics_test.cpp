// The computer ships' special tactics: the automatic warhead switch, the
// stasis field of the two time ships and the time ship's fire inside it, the
// fighters' collision course and the blow of a ram on each facing, the allies'
// calls for help, the cloak with its detection time, fading, break-away and
// decloak, the warbird's constant fading, and the decisions an escaped enemy
// shuts out.
#include "ships/ai_tactics.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/ship_ai.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

using TacticsRig = k2test::ComputerDuelRig;
using k2test::make_computer_ship;

// Two launchers of two tubes in the fore arc.
void give_launchers(Tlod& s) {
  k2::TorpedoArc& a = s.TorpedoArc[1];
  s.HasTorpedoes = 1;
  a.TorpedoFacingPresent = 1;
  a.TorpedoLauncherCount = 2;
  a.TorpedoTubeCount[1] = a.TorpedoTubeCount[2] = 2;
}

int armed(const Tlod& s) {
  int n = 0;
  for (const auto& launcher : s.TorpedoArc[1].TubeArmed)
    for (const uint8_t t : launcher) n += t;
  return n;
}

TEST(AiTactics, TheOtherWarheadsAreLoadedOnceATypeIsUsedUp) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t stock1, stock2;
    bool one_tube_armed;
    uint8_t type_after;
    int armed_after;
    int32_t stock1_after, stock2_after;
  };
  const Case cases[] = {
      {"the first type used up: the second", 1, 0, 3, false, 2, 3, 1, 3},
      {"the second used up: the first, as many tubes as it has", 2, 9, 0, false, 1, 4, 9, 1},
      {"neither left: nothing armed", 1, 0, 0, false, 1, 0, 1, 0},
      {"a tube still armed: no switch", 1, 0, 3, true, 1, 1, 0, 3},
  };
  for (const Case& c : cases) {
    TacticsRig r("ait-warheads");
    Tlod& s = r.ship();
    give_launchers(s);
    s.WarheadType = c.type;
    s.WarheadStock[1] = c.stock1;
    s.WarheadStock[2] = c.stock2;
    // A half-loaded tube gives its warhead back to the type it was loading.
    s.TorpedoArc[1].TorpedoTubeProgress[1][1] = 12;
    s.TorpedoArc[1].TubeLoaded[2][2] = 1;
    if (c.one_tube_armed) s.TorpedoArc[1].TubeArmed[2][1] = 1;
    r.think();
    EXPECT_EQ(s.WarheadType, c.type_after) << c.what;
    EXPECT_EQ(armed(s), c.armed_after) << c.what;
    EXPECT_EQ(s.WarheadStock[1], c.stock1_after) << c.what;
    EXPECT_EQ(s.WarheadStock[2], c.stock2_after) << c.what << ": the stores themselves are not lowered";
    if (!c.one_tube_armed) {
      EXPECT_EQ(s.TorpedoArc[1].TorpedoTubeProgress[1][1], 0) << c.what;
      EXPECT_EQ(s.TorpedoArc[1].TubeLoaded[2][2], 0) << c.what;
    }
  }
  EXPECT_EQ(TacticsRig("ait-warheads-quiet").g.PendingMessage, "") << "no report for a computer ship";
}

// Ship 2 of the enemy carries the field; ship 3 is a time ship of the player's
// side, ship 4 an ally wreck.
struct StasisRig : TacticsRig {
  explicit StasisRig(const char* name) : TacticsRig(name) {
    Tlod wells = make_computer_ship(1, g.ScreenCentreX - 300, g.ScreenCentreY, 2);
    wells.ClassName = k2::kWellsClass;
    wells.Speed = 6;
    k2test::add_ship(g, wells);
    Tlod wreck = make_computer_ship(1, g.ScreenCentreX - 300, g.ScreenCentreY + 300, 2);
    wreck.Hull = 0;
    wreck.Speed = 2;
    wreck.TractorActive = 1;
    k2test::add_ship(g, wreck);
    flagship().Speed = 6;
    flagship().TractorActive = 1;
  }
};

TEST(AiTactics, TheTimeShipsFreezeTheOtherSide) {
  struct Case {
    const char* what;
    const char* class_name;
    int32_t energy;
    bool draw_hits;
    uint8_t already_frozen;
    bool raised;
    int32_t energy_after;
  };
  const Case cases[] = {
      {"Premonition pays 270", k2::kPremonitionClass, 271, true, 0, true, 1},
      {"Wells pays 170", k2::kWellsClass, 271, true, 0, true, 101},
      {"270 is not enough", k2::kPremonitionClass, 270, true, 0, false, 270},
      {"the draw misses", k2::kWellsClass, 900, false, 0, false, 900},
      {"the other side is frozen already", k2::kPremonitionClass, 900, true, 1, false, 900},
      {"any other class never raises it", "Akira class", 900, true, 0, false, 900},
  };
  for (const Case& c : cases) {
    StasisRig r("ait-stasis");
    Game& g = r.g;
    Tlod& s = r.ship();
    s.ClassName = c.class_name;
    s.EnergyReserve = c.energy;
    g.StasisSide1 = c.already_frozen;
    g.StasisTimer = c.already_frozen ? 77 : 0;
    r.next_draw(s.ClassName == k2::kWellsClass ? 500 : 100, 50, c.draw_hits);
    r.think();
    EXPECT_EQ(g.StasisSide1, c.raised || c.already_frozen ? 1 : 0) << c.what;
    EXPECT_EQ(g.StasisSide2, 0) << c.what;
    EXPECT_EQ(g.StasisTimer, c.raised ? 600 : c.already_frozen ? 77 : 0) << c.what;
    EXPECT_EQ(s.EnergyReserve, c.energy_after) << c.what;
    EXPECT_EQ(g.PendingMessage, c.raised ? "TEMPORAL STASIS FIELD DETECTED!!" : "") << c.what;
    // Every ship of the frozen side stops and lets go, wrecks too; its time ship does not.
    EXPECT_DOUBLE_EQ(g.Ship(1).Speed, c.raised ? 0 : 6) << c.what;
    EXPECT_EQ(g.Ship(1).TractorActive, c.raised ? 0 : 1) << c.what;
    EXPECT_DOUBLE_EQ(g.Ship(4).Speed, c.raised ? 0 : 2) << c.what;
    EXPECT_DOUBLE_EQ(g.Ship(3).Speed, 6) << c.what;
  }
}

// Inside the field the frozen side's ships miss their behaviour step for 600
// frames; the time ship of that side, never frozen, goes on firing on its
// cycle.
TEST(AiTactics, TheFieldHolds600FramesAndTheTimeShipFiresOnInIt) {
  StasisRig r("ait-stasis-frames");
  Game& g = r.g;
  Tlod ally = make_computer_ship(1, g.ScreenCentreX - 300, g.ScreenCentreY - 300, 2);
  k2test::add_ship(g, ally);  // ship 5
  Tlod& s = r.ship();
  s.ClassName = k2::kPremonitionClass;
  r.next_draw(100, 50);
  r.think();
  ASSERT_EQ(g.StasisSide1, 1);
  s.ClassName = "Akira class";  // no second field from it
  g.Ship(3).EnergyReserve = 0;  // nor from the player's time ship

  std::vector<int> wells_fired, ally_fired;
  int lifted = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    g.TimerTimer();
    if (g.Ship(3).TorpedoFireAll == 1) wells_fired.push_back(frame);
    if (g.Ship(5).TorpedoFireAll == 1) ally_fired.push_back(frame);
    if (g.StasisSide1 == 0 && lifted == 0) lifted = frame;
  }
  EXPECT_EQ(lifted, 600);
  EXPECT_EQ(g.Ship(5).AiFireCycle, 1) << "the frozen ally thought only in the frame that lifted the field";
  EXPECT_TRUE(ally_fired.empty());
  EXPECT_EQ(wells_fired, (std::vector<int>{15,  45,  75,  105, 135, 165, 195, 225, 255, 285,
                                           315, 345, 375, 405, 435, 465, 495, 525, 555, 585}));
}

TEST(AiTactics, AFighterOnACollisionCourseRamsThroughShieldArmourAndHull) {
  // The decision: a dominion fighter between 11 and 40 % hull, on a draw of 50.
  struct Decision {
    const char* what;
    double hull;
    uint8_t faction, target_detected;
    bool hits;
  };
  const Decision decisions[] = {
      {"rams", 300, 6, 1, true},
      {"11 % is too sound", 110, 6, 1, false},
      {"40 % is too sound", 400, 6, 1, false},
      {"only the dominion", 300, 1, 1, false},
      {"an undetected target", 300, 6, 0, false},
  };
  for (const Decision& c : decisions) {
    TacticsRig r("ait-collision", 800, 0);
    Tlod& s = r.ship();
    s.ClassName = k2::kFighterClass;
    s.Faction = c.faction;
    s.Hull = c.hull;
    r.flagship().Detected = c.target_detected;
    r.next_draw(1000, 49);
    r.think();
    EXPECT_EQ(s.AiState == 9, c.hits) << c.what;
    EXPECT_EQ(r.g.PendingMessage, c.hits ? "THEY ARE ON COLLISION COURSE!!" : "") << c.what;
  }

  // The ram: the target's heading puts the rammer (straight to its right) at
  // r' on its bow; the boundaries go to the fore and aft facings.
  struct Ram {
    uint8_t target_heading;
    int facing;
  };
  const Ram rams[] = {{0, 1}, {224, 1}, {200, 2}, {160, 4}, {128, 4}, {96, 4}, {64, 3}, {32, 1}, {16, 1}, {192, 2}};
  for (const Ram& c : rams) {
    TacticsRig r("ait-ram", 50, 0);
    Tlod& f = r.flagship();
    Tlod& s = r.ship();
    f.Heading = c.target_heading;
    s.AiState = 9;
    s.AiTimer = 10000;
    s.WarheadStock[1] = 3;  // 810
    r.think();
    EXPECT_EQ(s.Hull, 0) << "the rammer dies";
    for (int k = 1; k <= 4; ++k)
      EXPECT_DOUBLE_EQ(f.Shield[k], k == c.facing ? 0 : 400) << "heading " << int(c.target_heading) << " facing " << k;
    EXPECT_DOUBLE_EQ(f.Armour, 90);
    EXPECT_DOUBLE_EQ(f.Hull, 1000);
  }

  // Enough warheads reach the hull; none do nothing, yet the rammer dies.
  struct Blow {
    int32_t warheads;
    double armour, hull;
  };
  for (const Blow c : {Blow{5, 0, 550}, Blow{1, 500, 1000}, Blow{0, 500, 1000}}) {
    TacticsRig r("ait-ram-blow", 50, 0);
    Tlod& s = r.ship();
    s.AiState = 9;
    s.AiTimer = 10000;
    s.WarheadStock[1] = c.warheads;
    r.think();
    EXPECT_EQ(s.Hull, 0) << c.warheads;
    EXPECT_DOUBLE_EQ(r.flagship().Armour, c.armour) << c.warheads;
    EXPECT_DOUBLE_EQ(r.flagship().Hull, c.hull) << c.warheads;
    EXPECT_DOUBLE_EQ(r.flagship().Shield[1], c.warheads == 1 ? 130 : c.warheads == 0 ? 400 : 0) << c.warheads;
  }
}

TEST(AiTactics, AnAllyCallsForHelpOnceAndForSeriousDamageOnce) {
  TacticsRig r("ait-help");
  Game& g = r.g;
  Tlod ally = make_computer_ship(1, g.ScreenCentreX + 300, g.ScreenCentreY + 300, 2);
  ally.ShipName = "USS Tarrow";
  k2test::add_ship(g, ally);
  Tlod& a = g.Ship(3);
  const std::string help = "This is USS Tarrow. We could use some assistance.";
  const std::string distress =
      "THIS IS USS Tarrow. WE HAVE SUSTAINED SERIOUS DAMAGE AND REQUESTING IMMEDIATE ASSISTANCE!";

  a.Hull = 800;  // 80 %: no call yet
  r.think(3);
  EXPECT_EQ(a.HelpCallSent, 0);
  a.Hull = 500;
  g.MessageLine2 = help;  // still in the log: the call waits
  r.think(3);
  EXPECT_EQ(a.HelpCallSent, 0);
  EXPECT_EQ(g.PendingMessage, "");
  g.MessageLine2 = "";
  r.think(3);
  EXPECT_EQ(a.HelpCallSent, 1);
  EXPECT_EQ(a.BlinkTimer, 200);
  EXPECT_EQ(g.PendingMessage, help);
  g.PendingMessage = "";
  r.think(3);
  EXPECT_EQ(g.PendingMessage, "") << "once a battle";

  a.Hull = 150;
  r.think(3);
  EXPECT_EQ(a.DistressCallSent, 1);
  EXPECT_EQ(a.BlinkTimer, 400);
  EXPECT_EQ(g.PendingMessage, distress);

  // An enemy never calls.
  r.ship().Hull = 150;
  g.PendingMessage = "";
  r.think(2);
  EXPECT_EQ(r.ship().HelpCallSent, 0);
  EXPECT_EQ(g.PendingMessage, "");
}

TEST(AiTactics, TheDetectionTimeComesFromTheOtherSidesStrongestSensor) {
  struct Case {
    const char* what;
    std::vector<uint8_t> enemy_sensors;  // ships 3.. of the player's side
    std::vector<bool> living;
    int32_t time;
  };
  const Case cases[] = {
      {"the strongest", {60, 80}, {true, true}, 600},
      {"a wreck's sensor is no sensor", {60, 80}, {true, false}, 1200},
      {"exactly 100 gives nothing and is passed over", {100, 40}, {true, true}, 1800},
      {"only 100: found at once", {100}, {true}, 0},
      {"only a wreck: found at once", {50}, {false}, 0},
  };
  for (const Case& c : cases) {
    TacticsRig r("ait-sensors");
    Game& g = r.g;
    r.flagship().SensorStrength = 100;
    r.ship().SensorStrength = 99;  // its own side does not count
    for (size_t i = 0; i < c.enemy_sensors.size(); ++i) {
      Tlod s = make_computer_ship(1, 100.0 * double(i), 0, 2);
      s.SensorStrength = c.enemy_sensors[i];
      if (!c.living[i]) s.Hull = 0;
      k2test::add_ship(g, s);
    }
    EXPECT_EQ(k2::cloak_detection_time(g, r.ship()), c.time) << c.what;
  }

  // A ship that cloaks where no sensor can find it is found at once, whatever
  // its countdown held from an earlier cloak.
  TacticsRig r("ait-sensors-none");
  r.flagship().SensorStrength = 100;
  Tlod& s = r.ship();
  s.HasCloak = 1;
  s.AiCloakChance = 1;
  s.CloakTimer = 900;
  r.think();
  ASSERT_EQ(s.CloakEngaged, 1);
  EXPECT_EQ(s.CloakTimer, 0);
}

TEST(AiTactics, CloakingFadingBreakingAwayAndDecloaking) {
  TacticsRig r("ait-cloak", 2500, 0);
  Game& g = r.g;
  g.SoundOn = 1;
  g.SoundAttenuation = 200;
  Tlod& s = r.ship();
  s.HasCloak = 1;
  s.AiCloakChance = 1;
  s.TractorActive = 1;
  r.flagship().SensorStrength = 60;
  k2::play_sound(g, "tractor");  // its lock is heard
  r.next_draw(800, 500);
  r.think();
  EXPECT_EQ(s.CloakEngaged, 1);
  EXPECT_EQ(s.Detected, 0);
  EXPECT_EQ(s.AiCloakTime, 600);
  EXPECT_EQ(s.CloakTimer, 1200);
  EXPECT_EQ(s.TractorOrder, 0) << "the lock's release is ordered, then cleared by the manoeuvres";
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"play tractor", "stop tractor", "play cloakdisengaged"}));
  EXPECT_EQ(s.Visibility, 251) << "255, faded by 4 in the same call";

  for (int call = 1; call <= 10; ++call) r.think();
  EXPECT_EQ(s.Visibility, 211);
  EXPECT_EQ(s.AiCloakTime, 590);
  EXPECT_EQ(s.AiState, 1) << "far from its target it closes in";

  // Close in with time to spare it breaks away; with 30 frames or fewer it turns in.
  s.X = r.flagship().X + 900;
  r.think();
  EXPECT_EQ(s.AiState, 2);
  EXPECT_EQ(s.AiTimer, 5);
  s.AiCloakTime = 31;
  r.think();
  EXPECT_EQ(s.AiState, 1);
  EXPECT_EQ(s.AiTimer, 50);

  // Found (its countdown run out below 0), it keeps the cloak at most 60 more frames.
  s.AiCloakTime = 500;
  s.CloakTimer = -3;
  r.think();
  EXPECT_EQ(s.AiCloakTime, 60);

  // It drops the cloak once faded below 95 and out of time.
  s.Visibility = 94;
  s.AiCloakTime = 1;
  r.next_draw(20, 7);
  r.think();
  EXPECT_EQ(s.CloakEngaged, 0);
  EXPECT_EQ(s.Detected, 1);
  EXPECT_EQ(s.AiCloakChance, 7);
  EXPECT_EQ(s.Visibility, 98);
  EXPECT_EQ(r.sounds().back(), "play cloakengaged");
}

TEST(AiTactics, WhatKeepsAShipFromCloakingAndWhatEndsTheCloak) {
  struct Cloak {
    const char* what;
    void (*set)(Tlod&);
  };
  const Cloak refusals[] = {
      {"a trail shows", [](Tlod& s) { s.TrailAge[2] = 199; }},
      {"30 % hull", [](Tlod& s) { s.Hull = 300; }},
      {"the device is out of action", [](Tlod& s) { s.CloakDeviceState = 3; }},
      {"not yet visible enough", [](Tlod& s) { s.Visibility = 245; }},
      {"the draw was not 1", [](Tlod& s) { s.AiCloakChance = 2; }},
      {"the warbird never cloaks", [](Tlod& s) { s.ClassName = k2::kScimitarClass; }},
  };
  for (const Cloak& c : refusals) {
    TacticsRig r("ait-no-cloak");
    Tlod& s = r.ship();
    s.HasCloak = 1;
    s.AiCloakChance = 1;
    c.set(s);
    r.think();
    EXPECT_EQ(s.CloakEngaged, 0) << c.what;
  }

  const Cloak decloaks[] = {
      {"a trail shows", [](Tlod& s) { s.TrailAge[3] = 199; }},
      {"the device is destroyed", [](Tlod& s) { s.CloakDeviceState = 4; }},
      {"the time is up", [](Tlod& s) { s.AiCloakTime = 1; }},
  };
  for (const Cloak& c : decloaks) {
    TacticsRig r("ait-decloak", 3000, 0);
    Tlod& s = r.ship();
    s.HasCloak = 1;
    s.CloakEngaged = 1;
    s.Detected = 0;
    s.CloakTimer = 500;
    s.AiCloakTime = 300;
    s.Visibility = 90;
    c.set(s);
    r.think();
    EXPECT_EQ(s.CloakEngaged, 0) << c.what;
    EXPECT_EQ(s.Detected, 1) << c.what;
  }
}

TEST(AiTactics, TheWarbirdFadesToNearlyNothing) {
  TacticsRig r("ait-scimitar");
  Tlod& s = r.ship();
  s.ClassName = k2::kScimitarClass;
  s.Visibility = 255;
  r.think();
  EXPECT_EQ(s.Visibility, 245) << "less 10; nothing brings it back above 250";
  r.think();
  EXPECT_EQ(s.Visibility, 239) << "back by 4 below 250, less 10";
  for (int call = 0; call < 40; ++call) r.think();
  for (int call = 0; call < 20; ++call) {
    r.think();
    ASSERT_LE(s.Visibility, 14) << "it stays nearly invisible";
  }
}

// Once an enemy has escaped, no other computer ship starts a retreat, a
// pursuit or a collision course, even on the draws that would start them.
TEST(AiTactics, AnEscapedEnemyShutsOutRetreatPursuitAndCollision) {
  for (const uint8_t escaped : {0, 1}) {
    TacticsRig retreat("ait-escaped-retreat");
    retreat.ship().Faction = 3;
    retreat.ship().Hull = 300;
    retreat.g.SideStrength[1] = 1500;
    retreat.g.SideStrength[2] = 800;
    retreat.g.EnemyEscaped = escaped;
    retreat.next_draw(1000, 49);
    retreat.think();
    EXPECT_EQ(retreat.ship().AiState == 6, escaped == 0) << "retreat " << int(escaped);

    TacticsRig follow("ait-escaped-follow");
    follow.flagship().AtWarp = 1;
    follow.flagship().EscapeRoll = 2;
    follow.ship().Faction = 5;
    follow.g.EnemyEscaped = escaped;
    follow.think();
    EXPECT_EQ(follow.ship().AiState == 7, escaped == 0) << "pursuit " << int(escaped);

    TacticsRig ram("ait-escaped-ram", 800, 0);
    ram.ship().ClassName = k2::kFighterClass;
    ram.ship().Faction = 6;
    ram.ship().Hull = 300;
    ram.g.EnemyEscaped = escaped;
    ram.next_draw(1000, 49);
    ram.think();
    EXPECT_EQ(ram.ship().AiState == 9, escaped == 0) << "collision " << int(escaped);
  }
}

}  // namespace
