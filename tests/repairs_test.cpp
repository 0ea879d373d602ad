// Repairs and the warp core breach: every component comes back a step at a
// time at its crew's pace, the engines and the tractor share one crew, the
// core gives its rebuilt units to the power split, shields and sensors come
// back as they were, the hull mends, and a breach counts down with the crew's
// calls to the end of the ship.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// The flagship and one enemy as the battle setup leaves them, with the
// setup's hull regeneration interval and breach countdown.
struct RepairRig {
  // The reference g is bound from rig.game, so rig has to stay declared before it: members are
  // initialised in declaration order.
  k2test::GameRig rig;
  Game& g;
  explicit RepairRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    k2test::start_duel(g, k2test::make_ship(2, g.ScreenCentreX + 500, g.ScreenCentreY));
    // The values are set by hand on both ships because the tests count calls against them: an
    // interval of 100 makes the hull mend on the 101st call, and a countdown of 310 ends on the
    // 310th.
    for (int k = 1; k <= 2; ++k) {
      g.Ship(k).HullRegenInterval = 100;
      g.Ship(k).CoreBreachTimer = 310;
    }
  }
  Tlod& flagship() { return g.Ship(1); }
  Tlod& enemy() { return g.Ship(2); }
};

// A component's damage state and its repair timer.
struct Part {
  // Both accessors return references, so one table entry lets a test set a component as well as
  // read it. In these tests state 1 is intact, 2 and 3 are damage that can be repaired, and 4 is
  // destroyed.
  const char* what;
  std::function<uint8_t&(Tlod&)> state;
  std::function<int32_t&(Tlod&)> timer;
};
// One sample slot stands for each kind of component. The lambdas spell out their reference return
// types, since a deduced type would give a copy that a test could not write through. The tractor
// entry deliberately names the engine timer, as it has none of its own.
const std::vector<Part>& parts() {
  static const std::vector<Part> list = {
      {"torpedo launcher", [](Tlod& s) -> uint8_t& { return s.TorpedoArc[2].TorpedoLauncherState[5]; },
       [](Tlod& s) -> int32_t& { return s.TorpedoArc[2].LauncherRepairTimer[5]; }},
      {"pulse mount", [](Tlod& s) -> uint8_t& { return s.PulseArc[4].PulseMountState[12]; },
       [](Tlod& s) -> int32_t& { return s.PulseArc[4].PulseMountRepairTimer[12]; }},
      {"beam emitter", [](Tlod& s) -> uint8_t& { return s.BeamState[20]; },
       [](Tlod& s) -> int32_t& { return s.BeamRepairTimer[20]; }},
      {"engines", [](Tlod& s) -> uint8_t& { return s.EngineState; },
       [](Tlod& s) -> int32_t& { return s.EngineRepairTimer; }},
      {"shield emitter", [](Tlod& s) -> uint8_t& { return s.ShieldEmitterState[3]; },
       [](Tlod& s) -> int32_t& { return s.ShieldEmitterRepairTimer[3]; }},
      {"tractor emitter", [](Tlod& s) -> uint8_t& { return s.TractorState; },
       [](Tlod& s) -> int32_t& { return s.EngineRepairTimer; }},
      {"sensors", [](Tlod& s) -> uint8_t& { return s.SensorState; },
       [](Tlod& s) -> int32_t& { return s.SensorRepairTimer; }},
      {"cloaking device", [](Tlod& s) -> uint8_t& { return s.CloakDeviceState; },
       [](Tlod& s) -> int32_t& { return s.CloakRepairTimer; }},
  };
  return list;
}

// Calls until the state changes (at most `limit`); 0 when it never does.
int calls_to_change(Game& g, Tlod& s, const Part& p, int limit) {
  // The starting state is copied, not referenced, so it can be compared after the calls. Any
  // change ends the count, for better or worse, which is why callers also check the state reached
  // when it matters.
  const uint8_t from = p.state(s);
  for (int n = 1; n <= limit; ++n) {
    s.UpdateRepairs(g);
    if (p.state(s) != from) return n;
  }
  return 0;
}

TEST(Repairs, EveryComponentComesBackAStepAtATimeAtItsCrewsPace) {
  for (uint8_t faction : {1, 5}) {
    // A step falls on the call after the timer has reached its limit: 600 counted calls and then
    // the 601st, or 200 and then the 201st for faction 5.
    const int step = faction == 5 ? 201 : 601;
    for (const Part& p : parts()) {
      // A new rig for each combination keeps timers and damage of one component from reaching the
      // next.
      RepairRig r("repairs_steps");
      Tlod& s = r.enemy();
      s.Faction = faction;
      p.state(s) = 3;
      EXPECT_EQ(calls_to_change(r.g, s, p, 2000), step) << p.what << " faction " << int(faction);
      EXPECT_EQ(p.state(s), 2) << p.what;
      // The timer has to be back at 0 here, or the second step would come sooner than the first.
      EXPECT_EQ(p.timer(s), 0) << p.what;
      EXPECT_EQ(calls_to_change(r.g, s, p, 2000), step) << p.what << " faction " << int(faction);
      EXPECT_EQ(p.state(s), 1) << p.what;
      // Intact stays intact and its timer still.
      s.UpdateRepairs(r.g);
      EXPECT_EQ(p.timer(s), 0) << p.what;
    }
  }
}

TEST(Repairs, WhatIsDestroyedStaysDestroyedAndAKeptCountGoesOn) {
  for (const Part& p : parts()) {
    RepairRig r("repairs_destroyed");
    Tlod& s = r.enemy();
    p.state(s) = 4;
    p.timer(s) = 33;
    // 1300 calls are more than two full steps of 601, so a repair that was merely slow would still
    // show.
    EXPECT_EQ(calls_to_change(r.g, s, p, 1300), 0) << p.what;
    EXPECT_EQ(p.timer(s), 33) << p.what;
    // A hit that raises a damaged component leaves its count as it was.
    p.state(s) = 2;
    p.timer(s) = 590;
    // The count resumes from 590 and the step is due at 601, hence 11 calls; a count started
    // afresh would not finish within the limit of 20.
    EXPECT_EQ(calls_to_change(r.g, s, p, 20), 11) << p.what;
  }
}

TEST(Repairs, EnginesAndTractorShareOneCrew) {
  RepairRig r("repairs_shared");
  Tlod& s = r.enemy();
  s.EngineState = 2;
  s.TractorState = 2;
  int engines = 0, tractor = 0;
  // The loop ends once both repairs are recorded; the bound of 2000 turns a repair that never
  // comes into a failed check instead of a hang.
  for (int n = 1; n <= 2000 && (engines == 0 || tractor == 0); ++n) {
    s.UpdateRepairs(r.g);
    if (engines == 0 && s.EngineState == 1) engines = n;
    if (tractor == 0 && s.TractorState == 1) tractor = n;
  }
  EXPECT_EQ(engines, 301) << "the timer runs twice as fast while both are damaged";
  // Both crews' counts bring the timer to 600 in 300 calls, and call 301 repairs the engines and
  // resets it. The tractor's own count in that call comes after the reset, so 600 more calls
  // complete its 601: 301 + 600 = 901.
  EXPECT_EQ(tractor, 901) << "the engines' repair started the count again";
}

// A core from 2 to 9 gains one unit per step, and the unit goes to the first of weapons, shields,
// engines and spare that is below 10. With the core at 2 and weapons at 10, the core becomes 3 and
// shields go from 3 to 4. When all four are at 10 the core still grows and no power changes.
TEST(Repairs, ARebuiltCoreUnitGoesToTheFirstPowerWithRoom) {
  struct Case {
    const char* what;
    uint8_t core;
    uint8_t weapons, shields, engines, spare;
    uint8_t core_after;
    uint8_t weapons_after, shields_after, engines_after, spare_after;
  } cases[] = {
      {"weapons first", 5, 3, 3, 3, 3, 6, 4, 3, 3, 3},
      {"then shields", 2, 10, 3, 3, 3, 3, 10, 4, 3, 3},
      {"then engines", 9, 10, 10, 0, 0, 10, 10, 10, 1, 0},
      {"then the spare", 9, 10, 10, 10, 9, 10, 10, 10, 10, 10},
      {"no room anywhere", 9, 10, 10, 10, 10, 10, 10, 10, 10, 10},
      {"a whole core is left alone", 10, 3, 3, 3, 3, 10, 3, 3, 3, 3},
      {"a core at 1 cannot be rebuilt", 1, 3, 3, 3, 3, 1, 3, 3, 3, 3},
      {"nor one at 0", 0, 3, 3, 3, 3, 0, 3, 3, 3, 3},
  };
  for (const Case& c : cases) {
    RepairRig r("repairs_core");
    Tlod& s = r.enemy();
    s.WarpCore = c.core;
    s.WeaponPower = c.weapons;
    s.ShieldPower = c.shields;
    s.EnginePower = c.engines;
    s.SparePower = c.spare;
    // Stopping at 600 calls and making the next one separately pins the change to that very call.
    for (int n = 1; n <= 600; ++n) s.UpdateRepairs(r.g);
    EXPECT_EQ(s.WarpCore, c.core) << c.what << ": not before the 601st call";
    s.UpdateRepairs(r.g);
    EXPECT_EQ(s.WarpCore, c.core_after) << c.what;
    EXPECT_EQ(s.WeaponPower, c.weapons_after) << c.what;
    EXPECT_EQ(s.ShieldPower, c.shields_after) << c.what;
    EXPECT_EQ(s.EnginePower, c.engines_after) << c.what;
    EXPECT_EQ(s.SparePower, c.spare_after) << c.what;
  }
}

TEST(Repairs, ShieldsAndSensorsComeBackAsTheyWere) {
  RepairRig r("repairs_restore");
  Tlod& s = r.enemy();
  s.ShieldEmitterState[2] = 3;
  s.ShieldSaved[2] = 300;
  s.Shield[2] = 0;
  s.SensorState = 3;
  s.BaseSensorStrength = 90;
  s.SensorStrength = 20;
  // Shield emitter and sensors have separate timers, so the same 601 calls carry both from 3 to 2.
  for (int n = 1; n <= 601; ++n) s.UpdateRepairs(r.g);
  EXPECT_EQ(s.ShieldEmitterState[2], 2);
  EXPECT_EQ(s.Shield[2], 300) << "what the facing held when it went out";
  EXPECT_EQ(s.SensorState, 2);
  EXPECT_EQ(s.SensorStrength, 20) << "full strength only once whole";
  // The strength and the saved value now differ, so a second restore would show as 400 instead of
  // 120.
  s.Shield[2] = 120;
  s.ShieldSaved[2] = 400;
  for (int n = 1; n <= 601; ++n) s.UpdateRepairs(r.g);
  EXPECT_EQ(s.ShieldEmitterState[2], 1);
  EXPECT_EQ(s.Shield[2], 120) << "the last step gives nothing back";
  EXPECT_EQ(s.SensorState, 1);
  EXPECT_EQ(s.SensorStrength, 90);
  EXPECT_EQ(s.PulseManualTargeting, 0);

  // Blind for good: the pulse mounts keep firing along their arcs.
  s.SensorState = 4;
  for (int n = 1; n <= 3; ++n) {
    // Clearing the flag before the call proves that each update sets it again while the sensors
    // are destroyed.
    s.PulseManualTargeting = 0;
    s.UpdateRepairs(r.g);
    EXPECT_EQ(s.PulseManualTargeting, 1) << n;
  }
}

TEST(Repairs, AWorkingCloakIsReportedOnTheFlagshipOnly) {
  const std::string back = "Cloakig device is functional again.";
  struct Case {
    const char* what;
    int ship;
    int line;  // the log line already holding the report, 0 none
    bool posted;
  } cases[] = {
      {"flagship", 1, 0, true},
      {"already on the third line", 1, 3, false},
      {"already on the newest line", 1, 1, false},
      {"another ship", 2, 0, false},
  };
  for (const Case& c : cases) {
    RepairRig r("repairs_cloak");
    Game& g = r.g;
    Tlod& s = g.Ship(c.ship);
    s.CloakDeviceState = 3;
    // With the timer at 600 a single call takes the repair step, so no long loop is needed.
    s.CloakRepairTimer = 600;
    s.CloakFailReported = 1;
    if (c.line == 1) g.MessageLine1 = back;
    if (c.line == 3) g.MessageLine3 = back;
    s.UpdateRepairs(g);
    EXPECT_EQ(s.CloakDeviceState, 2) << c.what;
    // The flag is cleared on the step from 3 to 2 even when no message is posted, whether the log
    // already holds it or the ship is not the flagship.
    EXPECT_EQ(s.CloakFailReported, 0) << c.what;
    EXPECT_EQ(g.PendingMessage, c.posted ? back : "") << c.what;
    // The last step is silent.
    g.PendingMessage.clear();
    s.CloakFailReported = 1;
    s.CloakRepairTimer = 600;
    s.UpdateRepairs(g);
    EXPECT_EQ(s.CloakDeviceState, 1) << c.what;
    EXPECT_EQ(s.CloakFailReported, 1) << c.what;
    EXPECT_EQ(g.PendingMessage, "") << c.what;
  }
}

TEST(Repairs, TheHullMendsFivePointsEveryHundredAndOneCalls) {
  struct Case {
    double hull;  // of 1000
    double after;
  } cases[] = {{500, 505}, {990, 995}, {999.9, 1004.9}, {1000, 1000}, {1003, 1003}};
  for (const Case& c : cases) {
    RepairRig r("repairs_hull");
    Tlod& s = r.enemy();
    s.Hull = c.hull;
    for (int n = 1; n <= 100; ++n) s.UpdateRepairs(r.g);
    EXPECT_EQ(s.Hull, c.hull) << c.hull;
    EXPECT_EQ(s.HullRegenTimer, 100);
    s.UpdateRepairs(r.g);
    EXPECT_DOUBLE_EQ(s.Hull, c.after) << c.hull;
    EXPECT_EQ(s.HullRegenTimer, 0);
  }
}

TEST(Repairs, ABreachIsCalledOutEverySecondAndEndsTheShip) {
  // The first number is the call that posts the text. Calls are 30 apart: call 10 leaves 300 on
  // the countdown and announces 10 seconds, call 40 leaves 270 and announces 9, and call 310
  // leaves 0.
  const std::vector<std::pair<int, std::string>> calls = {
      {10, "WARNING! WARP CORE BREACH IN 10 SECONDS!!"},
      {40, "WARP CORE BREACH IN 9 SECONDS!!"},
      {70, "WARP CORE BREACH IN 8 SECONDS!!"},
      {100, "WARP CORE BREACH IN 7 SECONDS!!"},
      {130, "WARP CORE BREACH IN 6 SECONDS!!"},
      {160, "WARNING! WARP CORE BREACH IN 5 SECONDS!!"},
      {190, "WARP CORE BREACH IN 4 SECONDS!!"},
      {220, "WARP CORE BREACH IN 3 SECONDS!!"},
      {250, "WARP CORE BREACH IN 2 SECONDS!!"},
      {280, "WARP CORE BREACH IN 1 SECONDS!!"},
      {310, "WARP CORE BREACH!!"},
  };
  for (int ship : {1, 2}) {
    RepairRig r("repairs_breach");
    Game& g = r.g;
    Tlod& s = g.Ship(ship);
    s.WarpCore = 0;
    s.CoreBreachActive = 1;
    // The crew would mend the hull in the very call the core goes.
    s.HullRegenTimer = 101 - 310 % 101;
    // The timer above starts at 101 - 7 = 94, so mending falls due on calls 7, 108, 209 and 310,
    // the last together with the breach. A hull above 0 afterwards would mean the repair ran after
    // the loss.
    s.Hull = 500;
    std::vector<std::pair<int, std::string>> heard;
    int n = 0;
    while (s.Hull > 0 && n < 400) {
      ++n;
      // Emptying the pending message first ties whatever is found afterwards to this call.
      g.PendingMessage.clear();
      s.UpdateRepairs(g);
      if (!g.PendingMessage.empty()) heard.emplace_back(n, g.PendingMessage);
    }
    EXPECT_EQ(n, 310) << ship;
    EXPECT_EQ(s.Hull, 0) << ship << ": nothing mends a ship whose core has gone";
    EXPECT_EQ(s.WarpCore, 0);
    if (ship == 1)
      EXPECT_EQ(heard, calls);
    else
      EXPECT_TRUE(heard.empty());
  }

  // A call already on the newest line is not repeated; one on an older line is.
  for (int line : {1, 2, 3}) {
    RepairRig r("repairs_breach_log");
    Game& g = r.g;
    Tlod& s = r.flagship();
    s.CoreBreachActive = 1;
    // One call takes the countdown from 271 to 270, where the nine second text is due.
    s.CoreBreachTimer = 271;
    const std::string nine = "WARP CORE BREACH IN 9 SECONDS!!";
    (line == 1 ? g.MessageLine1 : line == 2 ? g.MessageLine2 : g.MessageLine3) = nine;
    s.UpdateRepairs(g);
    EXPECT_EQ(s.CoreBreachTimer, 270);
    // Only the newest line holds back a repeat here, unlike the cloak report, which a copy on the
    // third line also suppresses.
    EXPECT_EQ(g.PendingMessage, line == 1 ? "" : nine) << line;
  }

  // Without a breach the countdown stands.
  RepairRig r("repairs_no_breach");
  r.enemy().UpdateRepairs(r.g);
  EXPECT_EQ(r.enemy().CoreBreachTimer, 310);
}

}  // namespace
