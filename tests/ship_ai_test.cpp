// The computer ships' behaviour: the fire cycle, the manoeuvre choice and its
// draws, steering by state, power and speed by range and threat, the shield
// score, reinforcement, the tractor timing, the subsystem chain, crippled
// ships and wrecks, the nearest-enemy search; and whole battles: one short
// battle whose random sequence is pinned, and long battles between two full
// fleets that end with either side destroyed.
#include "ships/ship_ai.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_loop.hpp"
#include "battle/battle_setup.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "platform/random.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Game;
using k2::Tlod;

// The flagship at the centre aims at ship 2, a computer ship of the enemy
// 600 pixels to its right that faces it and aims back; its manoeuvre has 250
// frames to run.
struct AiRig {
  k2test::GameRig rig;
  Game& g;
  explicit AiRig(const char* name, double dx = 600, double dy = 0) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    k2test::start_duel(g, computer_ship(2, g.ScreenCentreX + dx, g.ScreenCentreY + dy, 1));
  }
  static Tlod computer_ship(uint8_t side, double x, double y, uint8_t target) {
    Tlod s = k2test::make_computer_ship(side, x, y, target);
    s.WeaponPower = 4;
    s.ShieldPower = 3;
    s.EnginePower = 3;
    return s;
  }
  Tlod& ship() { return g.Ship(2); }
  void think() { ship().RunShipAI(g, 2); }
};

TEST(ShipAI, TheBearingFormAndTheTurns) {
  const double north = std::asin(1.0) * 100 / 2.453125;  // a little over 64
  struct Bearing {
    double dx, dy, bearing;
  };
  const Bearing bearings[] = {
      {100, 0, 0},
      {0, 100, north},
      {-100, 0, 128},
      {0, -100, 256 - north},
      {0, 0, 0},
      {100, 100, north / 2},
      {-100, 100, 128 - north / 2},
      {-100, -100, 128 + north / 2},
      {100, -100, 256 - north / 2},
  };
  for (const Bearing& b : bearings)
    EXPECT_NEAR(k2::ai_bearing(10, 20, 10 + b.dx, 20 + b.dy), b.bearing, 1e-9) << b.dx << "," << b.dy;
  EXPECT_DOUBLE_EQ(k2::ai_relative_bearing(10, 20), 246);
  EXPECT_DOUBLE_EQ(k2::ai_relative_bearing(250, 0), 250);

  struct Turn {
    double r;
    int toward, away;
  };
  const Turn turns[] = {{0, 0, 0},   {2, 0, -3},   {4, 0, -3},   {4.5, 3, -3}, {123, 3, -3},   {124, 3, 0},
                        {128, 0, 0}, {130, -3, 0}, {132, -3, 0}, {133, -3, 3}, {251.5, -3, 3}, {252, 0, 3}};
  for (const Turn& t : turns) {
    Tlod s;
    s.TurnRate = 3;
    s.Heading = 100;
    s.HitFlashAngle = 100;
    k2::ai_turn_toward(s, t.r);
    EXPECT_EQ(s.Heading, 100 + t.toward) << "toward " << t.r;
    EXPECT_EQ(s.HitFlashAngle, 100 + t.toward) << "the hit flash turns with the ship";
    s.Heading = 100;
    k2::ai_turn_away(s, t.r);
    EXPECT_EQ(s.Heading, 100 + t.away) << "away " << t.r;
  }
}

TEST(ShipAI, AHealthyShipInRangeOrdersFireInFrames15And45And75) {
  AiRig r("ai-cycle");
  Game& g = r.g;
  k2test::add_ship(g, AiRig::computer_ship(2, g.ScreenCentreX + 700, g.ScreenCentreY + 200, 1));
  std::vector<int> fired2, fired3;
  for (int frame = 1; frame <= 80; ++frame) {
    g.TimerTimer();
    if (g.Ship(2).TorpedoFireAll == 1) fired2.push_back(frame);
    if (g.Ship(3).TorpedoFireAll == 1) fired3.push_back(frame);
    EXPECT_EQ(g.Ship(2).PulseFireOrder, g.Ship(2).TorpedoFireAll);
    EXPECT_EQ(g.Ship(2).BeamFireOrder, g.Ship(2).TorpedoFireAll);
  }
  EXPECT_EQ(fired2, (std::vector<int>{15, 45, 75}));
  EXPECT_EQ(fired3, fired2) << "every computer ship fires in the same frames";
}

TEST(ShipAI, FireOrdersAtTheCrippledEdgeAndUnderStasis) {
  struct Case {
    double hull;  // of 1000, unit 10
    uint8_t frozen;
    uint8_t orders;  // after a call outside the firing frame, orders standing at 1
  };
  const Case cases[] = {
      {1000, 0, 0}, {106, 0, 0},  // 10.6 % rounds to 11: orders set anew
      {104, 0, 1},  {100, 0, 1},  // rounding to 10: the orders of the last call stand
      {94, 0, 0},                 // below 10: cleared
      {1000, 1, 1},               // a frozen side gives no new orders
  };
  for (const Case& c : cases) {
    AiRig r("ai-edge");
    Tlod& s = r.ship();
    s.Hull = c.hull;
    s.TorpedoFireAll = s.PulseFireOrder = s.BeamFireOrder = 1;
    s.AiFireCycle = 3;
    r.g.StasisSide2 = c.frozen;
    r.think();
    EXPECT_EQ(s.TorpedoFireAll, c.orders) << c.hull;
    EXPECT_EQ(s.PulseFireOrder, c.orders) << c.hull;
    EXPECT_EQ(s.BeamFireOrder, c.orders) << c.hull;
    EXPECT_EQ(s.AiFireCycle, 4);
  }
  AiRig r("ai-wrap");
  r.ship().AiFireCycle = 29;
  r.think();
  EXPECT_EQ(r.ship().AiFireCycle, 0);
}

TEST(ShipAI, PowerAndSpeedByRangeAndThreat) {
  struct Step {
    double distance;
    uint8_t weapons, shields, engines;
    double max_speed;
  };
  struct Case {
    const char* name;
    const char* class_name;
    bool targeted;  // the flagship aims at the ship
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"closing in under fire",
       "",
       true,
       {{5000, 0, 0, 10, 10}, {3990, 0, 0, 3, 6}, {1900, 0, 0, 3, 6}, {900, 4, 3, 3, 6}}},
      {"closing in unseen", "", false, {{5000, 0, 0, 10, 10}, {3990, 7, 0, 3, 6}, {900, 7, 0, 3, 6}}},
      {"a station", k2::kStationClass, true, {{5000, 4, 3, 3, 6}, {900, 4, 6, 0, 6}}},
      {"an unseen station", k2::kStationClass, false, {{3990, 10, 0, 0, 6}}},
  };
  for (const Case& c : cases) {
    AiRig r("ai-power");
    Game& g = r.g;
    Tlod& s = r.ship();
    s.ClassName = c.class_name;
    if (!c.targeted) {
      k2test::add_ship(g, AiRig::computer_ship(2, 0, 0, 1));
      g.Ship(1).TargetIndex = 3;
    }
    for (const Step& st : c.steps) {
      s.X = g.Ship(1).X + st.distance;
      r.think();
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(st.distance));
      EXPECT_EQ(s.IsTargeted, c.targeted ? 1 : 0);
      EXPECT_EQ(s.WeaponPower, st.weapons);
      EXPECT_EQ(s.ShieldPower, st.shields);
      EXPECT_EQ(s.EnginePower, st.engines);
      EXPECT_DOUBLE_EQ(s.MaxSpeed, st.max_speed);
      if (c.class_name[0] == '\0') {
        EXPECT_DOUBLE_EQ(s.Speed, st.max_speed);
      }
      EXPECT_EQ(s.SparePower, 0);
    }
  }
  // At zoom 2 the ranges halve and the sprint adds 2.
  AiRig r("ai-power-zoom");
  r.g.Zoom = 2;
  r.ship().BaseMaxSpeed = 3;
  r.ship().X = r.g.Ship(1).X + 2010;
  r.think();
  EXPECT_EQ(r.ship().EnginePower, 10);
  EXPECT_DOUBLE_EQ(r.ship().Speed, 5);
}

TEST(ShipAI, ACrippledShipSpinsAndDriftsOnItsLastCourse) {
  struct Case {
    double hull;
    uint8_t engines;
    const char* class_name;
    bool course_follows;  // the course takes the heading before the spin
    bool spins;
  };
  const Case cases[] = {
      {100, 1, "", true, true},               // exactly 10 %: the course still follows
      {90, 1, "", false, true},               // 9 %: it keeps its last course
      {90, 1, k2::kCubeClass, false, false},  // a cube does not spin
      {1000, 4, "", false, true},             // engines destroyed
  };
  for (const Case& c : cases) {
    AiRig r("ai-cripple", 300, 300);
    r.g.Zoom = 2;
    Tlod& s = r.ship();
    s.Hull = c.hull;
    s.EngineState = c.engines;
    s.ClassName = c.class_name;
    s.Heading = 40;
    s.Course = 30;
    s.AiState = 1;
    for (int call = 1; call <= 3; ++call) {
      const uint8_t before = s.Heading;
      r.think();
      SCOPED_TRACE(std::to_string(c.hull) + " call " + std::to_string(call));
      EXPECT_EQ(s.Heading, c.spins ? uint8_t(before + 2) : before) << "no steering, only the spin";
      EXPECT_EQ(s.Course, c.course_follows ? before : 30);
      EXPECT_DOUBLE_EQ(s.Speed, 1) << "2 / Zoom";
      EXPECT_EQ(s.AiState, 3);
      EXPECT_EQ(s.AiTimer, 299);
    }
    // In the next frame the world motion carries it on along that course
    // (at its full speed when the engines are gone).
    const double x = s.X, y = s.Y;
    const int course = s.Course;
    r.g.TimerTimer();
    const double v = c.engines == 4 ? 1 : 1.0 / c.engines;
    EXPECT_NEAR(s.X, x + k2::Cos256(course) * v, 1e-9) << c.hull;
    EXPECT_NEAR(s.Y, y + k2::Sin256(course) * v, 1e-9) << c.hull;
  }
  // Held by a tractor beam it stays where it is.
  AiRig r("ai-cripple-held");
  r.ship().Hull = 90;
  r.ship().SpeedHold = 1;
  r.ship().Speed = 0;
  r.think();
  EXPECT_EQ(r.ship().Speed, 0);
}

TEST(ShipAI, TheManoeuvreChoiceDrawsInItsOrder) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    for (const char* class_name : {"", "Endgame Voyager"}) {
      AiRig r("ai-choice");
      Game& g = r.g;
      Tlod& s = r.ship();
      s.ClassName = class_name;
      s.AiTimer = 0;
      g.Rng.seed(seed);
      k2::RandomGenerator copy(seed);
      int subsystem = copy.Random(10);
      const int state = 3 + copy.Random(2);
      const int timer = 150 + copy.Random(300) - 1;
      const int cloak = copy.Random(20);
      if (class_name[0] != '\0') subsystem = 5;
      // The target has no weapons and no cloak to aim at: on to the engines.
      if (subsystem >= 1 && subsystem <= 3) subsystem = 4;
      if (subsystem == 9) subsystem = 0;
      r.think();
      SCOPED_TRACE(std::to_string(seed) + " " + class_name);
      EXPECT_EQ(s.TargetSubsystem, subsystem);
      EXPECT_EQ(s.AiState, state);
      EXPECT_EQ(s.AiTimer, timer);
      EXPECT_EQ(s.AiCloakChance, cloak);
      EXPECT_EQ(g.Rng.state(), copy.state()) << "four draws, the fixed choice too";
    }
  }
}

TEST(ShipAI, TheManoeuvreChoiceForcedByShieldsAndByAWeakTarget) {
  struct Case {
    double fore, aft;      // shield percent
    double target_hull;    // of 1000
    uint8_t shield_units;  // 0: the class has no shields
    int state;             // 0: the drawn one
  };
  const Case cases[] = {
      {100, 100, 1000, 4, 0}, {9, 100, 1000, 4, 3}, {100, 9, 1000, 4, 3}, {9, 100, 100, 4, 4}, {9, 9, 1000, 0, 0}};
  for (const Case& c : cases) {
    AiRig r("ai-forced");
    Tlod& s = r.ship();
    for (int f = 1; f <= 4; ++f) s.ShieldPercentUnit[f] = c.shield_units;
    s.Shield[1] = c.fore * c.shield_units;
    s.Shield[4] = c.aft * c.shield_units;
    r.g.Ship(1).Hull = c.target_hull;
    s.AiTimer = 0;
    k2::RandomGenerator copy = r.g.Rng;
    copy.Random(10);
    const int drawn = 3 + copy.Random(2);
    r.think();
    EXPECT_EQ(s.AiState, c.state == 0 ? drawn : c.state) << c.fore << " " << c.aft << " " << c.target_hull;
  }
}

TEST(ShipAI, SteeringByState) {
  struct Case {
    int32_t state;
    uint8_t heading;  // the target lies at bearing 128, 600 away
    double target_speed;
    uint8_t engines;
    int shield;  // facing with the most shield, 0 for even shields
    int turn;    // heading change
    int32_t state_after;
    double speed;
  };
  const Case cases[] = {
      {1, 120, 0, 1, 0, 3, 1, 6},   // toward: the target 8 to the right
      {1, 136, 0, 1, 0, -3, 1, 6},  // and 8 to the left
      {1, 126, 0, 1, 0, 0, 1, 6},   // within 4 of dead ahead
      {1, 0, 0, 1, 0, 0, 1, 6},     // dead astern
      {1, 126, 2, 1, 0, 0, 3, 6},   // a moving target ahead, facing us: not head on
      {2, 120, 0, 1, 0, -3, 2, 6},  // away
      {3, 120, 0, 1, 0, 3, 3, 6},   // even shields: the bow first
      {3, 120, 0, 1, 4, -3, 3, 6},  // the stern turned to the target
      {3, 48, 0, 1, 3, -3, 3, 6},   // the left side: r = 80
      {3, 48, 0, 1, 2, 3, 3, 6},    // the right side
      {4, 120, 0, 1, 0, 0, 4, 6},   // an attack run within 1000 runs past
      {5, 120, 0, 1, 0, 0, 5, 0},   // holding still
      {1, 120, 0, 4, 0, 0, 3, 2},   // engines gone: crippled, no steering, a wreck's drift
  };
  for (const Case& c : cases) {
    AiRig r("ai-steer");
    Tlod& s = r.ship();
    Tlod& t = r.g.Ship(1);
    t.Heading = 0;  // the ship lies ahead of the target's bow
    t.Speed = c.target_speed;
    s.AiState = c.state;
    s.Heading = c.heading;
    s.EngineState = c.engines;
    if (c.shield != 0) s.Shield[c.shield] = 450;
    r.think();
    SCOPED_TRACE("state " + std::to_string(c.state) + " heading " + std::to_string(c.heading));
    EXPECT_EQ(s.Heading, uint8_t(c.heading + c.turn + (c.engines == 4 ? 2 : 0)));
    EXPECT_EQ(s.AiState, c.state_after);
    EXPECT_DOUBLE_EQ(s.Speed, c.speed);
    if (c.state == 1 && c.state_after == 3 && c.engines == 1) {
      EXPECT_EQ(s.AiTimer, 100);
    }
  }
  // An attack run farther out still turns in; a target beyond 1000 is approached.
  AiRig r("ai-steer-far", 1200);
  r.ship().AiState = 4;
  r.ship().Heading = 120;
  r.think();
  EXPECT_EQ(r.ship().AiState, 1);
  EXPECT_EQ(r.ship().AiTimer, 150);
  EXPECT_EQ(r.ship().Heading, 123);
  // Too close ahead: break away for 30 frames.
  AiRig close("ai-steer-close", 100);
  close.ship().AiState = 3;
  close.ship().Heading = 128;
  close.think();
  EXPECT_EQ(close.ship().AiState, 2);
  EXPECT_EQ(close.ship().AiTimer, 30);
  // A chase after a discharge does not break away, and turns in at full speed.
  AiRig chase("ai-steer-chase", 100);
  chase.ship().AiState = 10;
  chase.ship().AiTimer = 150;
  chase.ship().Heading = 120;
  chase.think();
  EXPECT_EQ(chase.ship().AiState, 10);
  EXPECT_EQ(chase.ship().AiTimer, 149);
  EXPECT_EQ(chase.ship().Heading, 123);
  EXPECT_DOUBLE_EQ(chase.ship().Speed, chase.ship().BaseMaxSpeed);
}

TEST(ShipAI, ShieldScoreReinforcementAndTheTractorsTiming) {
  struct Score {
    double percent[4];
    int score;
  };
  const Score scores[] = {
      {{100, 100, 100, 100}, 20}, {{69, 100, 100, 100}, 19}, {{9, 100, 100, 100}, 16},
      {{9, 9, 9, 9}, 4},          {{100, 100, 100, 3}, 16},  // aft is not toward the target
      {{3, 100, 100, 100}, 2},                               // the bow faces the target
  };
  for (const Score& sc : scores) {
    AiRig r("ai-score");
    Tlod& s = r.ship();
    for (int f = 1; f <= 4; ++f) s.Shield[f] = sc.percent[f - 1] * 4;
    s.EnergyReserve = 0;  // no reinforcement
    r.think();
    EXPECT_EQ(s.AiShieldScore, sc.score) << sc.percent[0] << " " << sc.percent[3];
  }

  // Reinforcement when the timer is at a multiple of 100; the crew hears of it
  // while this is the flagship's target.
  for (const int32_t timer : {201, 202}) {
    AiRig r("ai-reinforce");
    Tlod& s = r.ship();
    s.Shield[2] = 16;  // 4 %
    s.Shield[3] = 16;
    s.ShieldEmitterState[3] = 3;
    s.AiTimer = timer;
    r.think();
    const bool now = timer == 201;
    EXPECT_EQ(s.Shield[2], now ? 516 : 16);
    EXPECT_EQ(s.Shield[3], 16) << "an emitter out of action takes nothing";
    EXPECT_EQ(s.EnergyReserve, now ? 450 : 500);
    EXPECT_EQ(r.g.PendingMessage, now ? "They are reinforcing their shields" : "");
  }

  // Every 400 frames a try to lock on a moving target, and the lock let go at 0.
  AiRig r("ai-tractor");
  Tlod& s = r.ship();
  r.g.Ship(1).Speed = 1;
  r.g.Ship(1).Heading = 128;  // not facing the ship, so it is not turned off by the bow rule
  s.AiTimer = 401;
  s.AiState = 3;
  r.think();
  EXPECT_EQ(s.TractorOrder, 1);
  EXPECT_EQ(s.AiState, 1);
  r.think();
  EXPECT_EQ(s.TractorOrder, 0);
  s.TractorActive = 1;
  s.AiTimer = 1;
  r.think();
  EXPECT_EQ(s.TractorOrder, 1);
}

TEST(ShipAI, TheSubsystemChainPassesOverWhatTheTargetLacks) {
  struct Case {
    uint8_t chosen;
    const char* target_class;
    bool torpedoes, pulses, beams, cloak;
    uint8_t aimed;
  };
  const Case cases[] = {
      {1, "", false, false, false, false, 4}, {1, k2::kStationClass, false, false, false, false, 5},
      {1, "", true, false, false, false, 1},  {2, "", true, false, true, false, 3},
      {9, "", false, false, false, false, 0}, {9, "", false, false, false, true, 9},
      {4, "TU", true, true, true, true, 5},
  };
  for (const Case& c : cases) {
    AiRig r("ai-chain");
    Tlod& t = r.g.Ship(1);
    t.ClassName = c.target_class;
    t.TorpedoArc[3].TorpedoFacingPresent = c.torpedoes;
    t.PulseArc[4].PulseFacingPresent = c.pulses;
    t.HasBeams = c.beams;
    t.HasCloak = c.cloak;
    r.ship().TargetSubsystem = c.chosen;
    r.think();
    EXPECT_EQ(r.ship().TargetSubsystem, c.aimed) << int(c.chosen) << " " << c.target_class;
  }
}

// Ships of the given sides at the given places around ship `self` of side 2;
// hull 0 makes a wreck.
struct Place {
  uint8_t side;
  double x, y, hull;
};

TEST(ShipAI, TheNearestEnemyAndTheTieThatUsedToHang) {
  struct Case {
    const char* name;
    std::vector<Place> ships;
    int self;
    uint8_t target_before;
    uint8_t target;
  };
  const Case cases[] = {
      // The only living enemy shares its rounded distance with a wreck
      // numbered above it: one pass finds nothing, and the living one is taken.
      {"living and wreck at one distance", {{1, 500, 0, 1000}, {2, 0, 0, 1000}, {1, 0, 500.3, 0}}, 2, 3, 1},
      {"two living below the wreck: the higher one",
       {{1, 500, 0, 1000}, {2, 0, 0, 1000}, {1, -500, 0, 1000}, {1, 0, 500, 0}},
       2,
       4,
       3},
      {"two at one distance: the higher number", {{2, 0, 0, 1000}, {1, 300, 0, 1000}, {1, 0, 300.2, 1000}}, 1, 2, 3},
      {"a nearer wreck is passed over", {{2, 0, 0, 1000}, {1, 100, 0, 0}, {1, 900, 0, 1000}}, 1, 2, 3},
      // A living enemy target stands when the nearest ship is a friend.
      {"the nearest is a friend", {{2, 0, 0, 1000}, {2, 50, 0, 1000}, {1, 900, 0, 1000}, {1, 300, 0, 1000}}, 1, 3, 3},
      {"a wreck between friend and enemy",
       {{2, 0, 0, 1000}, {2, 50, 0, 1000}, {1, 60, 0, 0}, {1, 300, 0, 1000}},
       1,
       3,
       4},
      {"no living enemy: the target stays", {{2, 0, 0, 1000}, {1, 100, 0, 0}}, 1, 2, 2},
  };
  for (const Case& c : cases) {
    k2test::GameRig rig("ai-nearest");
    Game& g = *rig.game;
    k2test::start_battle(g);
    for (const Place& p : c.ships) {
      Tlod s = k2test::make_ship(p.side, p.x, p.y);
      s.Hull = p.hull;
      k2test::add_ship(g, s);
    }
    Tlod& self = g.Ship(c.self);
    self.TargetIndex = c.target_before;
    self.SelectNearestEnemy(g);
    EXPECT_EQ(self.TargetIndex, c.target) << c.name;
  }
}

// --- Whole battles

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  return h;
}

// What the battle's random draws decide, ship by ship.
std::string battle_state(const Game& g) {
  std::string out = "rng " + std::to_string(g.Rng.state()) + "\n";
  char line[512];
  for (int k = 1; k <= g.ShipCount; ++k) {
    const Tlod& s = g.Ship(k);
    int flying = 0;
    for (const k2::TorpedoArc& a : s.TorpedoArc)
      for (const auto& launcher : a.TubeInFlight)
        for (const uint8_t f : launcher) flying += f;
    std::snprintf(line, sizeof line,
                  "%d x %.4f y %.4f h %d c %d v %.4f hull %.4f arm %.4f sh %.1f %.1f %.1f %.1f state %d timer %d "
                  "sub %d cloak %d target %d stock %d fly %d engines %d\n",
                  k, s.X, s.Y, s.Heading, s.Course, s.Speed, s.Hull, s.Armour, s.Shield[1], s.Shield[2], s.Shield[3],
                  s.Shield[4], s.AiState, s.AiTimer, s.TargetSubsystem, s.AiCloakChance, s.TargetIndex,
                  s.WarheadStock[1], flying, s.EngineState);
    out += line;
  }
  return out;
}

// A fixture warship: six launchers of two tubes, fore and aft, that reload
// in 40 frames and hit hard.
Tlod warship(uint8_t side, double x, double y, uint8_t target) {
  Tlod s = AiRig::computer_ship(side, x, y, target);
  s.AiTimer = 0;  // the first call chooses a manoeuvre
  s.HasTorpedoes = 1;
  s.WarheadType = 1;
  s.WarheadStock[1] = 60;
  s.TorpedoLifetime = 200;
  for (const int arc : {1, 3}) {
    k2::TorpedoArc& a = s.TorpedoArc[arc];
    a.TorpedoFacingPresent = 1;
    a.TorpedoLauncherCount = 3;
    a.TorpedoSpeed = 12;
    a.TorpedoDamage[1] = 90;
    for (int j = 1; j <= 3; ++j) {
      a.TorpedoLauncherState[j] = 1;
      a.TorpedoTubeCount[j] = 2;
      a.LauncherDistance[j] = 10;
      a.LauncherAngle[j] = static_cast<uint8_t>(arc == 1 ? 0 : 128);
      for (int t = 1; t <= 2; ++t) {
        a.TorpedoReloadTime[1][j][t] = 40;
        a.TubeArmed[j][t] = 1;
      }
    }
  }
  return s;
}

// Three against three on fixture ships, the flagship holding its fire key
// down; the battle's state after 600 frames is pinned, so that a change in
// the order or number of the draws any step makes shows here. A deliberate
// change to a step that draws from the generator means pinning the new value
// (the failure prints the state it digests).
TEST(ShipAI, AShortBattleKeepsItsRandomSequence) {
  k2test::GameRig rig("ai-pinned");
  Game& g = *rig.game;
  k2test::start_battle(g);
  g.Rng.seed(2024);
  const double cx = g.ScreenCentreX, cy = g.ScreenCentreY;
  k2test::add_ship(g, warship(1, cx, cy, 4));
  k2test::add_ship(g, warship(1, cx - 400, cy - 300, 5));
  k2test::add_ship(g, warship(1, cx - 400, cy + 300, 6));
  k2test::add_ship(g, warship(2, cx + 900, cy + 1, 1));
  k2test::add_ship(g, warship(2, cx + 1300, cy - 301, 2));
  k2test::add_ship(g, warship(2, cx + 1300, cy + 301, 3));
  g.EffectsLevel = 3;  // hull hits seed smoke
  g.Paused = 0;
  g.QuoteScreen = 0;
  rig.backend.Schedule({k2::InputEvent::KeyDown, rig.backend.Tick(), k2::Key::C});
  for (int frame = 1; frame <= 600; ++frame) g.TimerTimer();
  const std::string state = battle_state(g);
  bool hull_hit = false;
  for (int k = 1; k <= g.ShipCount; ++k) hull_hit = hull_hit || g.Ship(k).Hull < 1000;
  EXPECT_TRUE(hull_hit) << "the battle reached the hulls, and so the subsystem draws\n" << state;
  EXPECT_EQ(fnv1a(state), 7137176438892177487u) << state;
}

// A battle between two full fleets of ten ships as the fleet editor starts
// it, the flagship holding its fire key down, run until one side is
// destroyed; returns the frames it took (0 when it did not end).
int battle_to_the_end(const char* name, const std::vector<int32_t>& player, const std::vector<int32_t>& enemy,
                      uint32_t seed) {
  k2test::TempDir dir(name);
  k2::HeadlessBackend backend;
  Game g(backend, k2test::generated_root(dir), seed);
  g.FormCreate();
  k2::FleetChoice choice;
  choice.PlayerTypes = player;
  choice.EnemyTypes = enemy;
  for (size_t t = 0; t < player.size(); ++t) choice.PlayerTargets.push_back(int32_t(t % enemy.size()) + 1);
  EXPECT_EQ(k2::FleetChoiceFault(choice), "");
  k2::PutFleetSetup(g, choice);
  g.vytvorlodezacnihru();
  g.App.Enable(g.menutimer, false);
  g.App.Enable(g.Timer, true);
  g.EffectsLevel = 0;
  g.Paused = 0;
  g.QuoteScreen = 0;
  backend.Schedule({k2::InputEvent::KeyDown, backend.Tick(), k2::Key::C});
  for (int frame = 1; frame <= 4000; ++frame) {
    g.TimerTimer();
    if (g.EnemySideDestroyed == 1 || g.OwnSideDestroyed == 1) {
      EXPECT_NE(g.EnemySideDestroyed, g.OwnSideDestroyed);
      return g.EnemySideDestroyed == 1 ? frame : -frame;
    }
  }
  return 0;
}

TEST(ShipAI, TwoFullFleetsFightToAnEndEitherWay) {
  // Battleships against frigates, then the other way round.
  const std::vector<int32_t> strong = {18, 77, 69, 72, 17};
  const std::vector<int32_t> weak = {13, 16, 30, 33, 25};
  EXPECT_GT(battle_to_the_end("ai-battle-won", strong, weak, 3), 0) << "the enemy side is destroyed";
  EXPECT_LT(battle_to_the_end("ai-battle-lost", weak, strong, 4), 0) << "the player's side is destroyed";
}

}  // namespace
