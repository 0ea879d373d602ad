// Torpedoes: the target's bearing and arcs, the two fire orders with their key
// repeat counters, reloading from each warhead store, aim, flight, homing,
// hits, lifetime, stasis, launches at warp and the warhead switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;
using k2::TorpedoArc;

// The flagship at the centre facing right, aiming at ship 2, an enemy 500
// pixels to its right that faces it.
struct TorpedoRig : k2test::DuelRig {
  using DuelRig::DuelRig;
  // One frame of the ship's torpedo work, as the battle frame runs it.
  void step(Tlod& s) {
    s.UpdateTargetArcs(g);
    s.FireTorpedoes(g);
  }
};

// Gives a ship torpedoes in one arc: `launchers` launchers of `tubes` tubes,
// reloading in `reload1` frames with warheads of type 1 and `reload2` with
// type 2; stores of 20 and 10; torpedoes at 10 pixels a frame, 100 frames.
TorpedoArc& give_arc(Tlod& s, int arc, int launchers, int tubes, double reload1 = 50, double reload2 = 80) {
  s.HasTorpedoes = 1;
  s.WarheadType = 1;
  s.WarheadStock[1] = 20;
  s.WarheadStock[2] = 10;
  s.WarheadSprite[1] = 0;
  s.WarheadSprite[2] = 1;
  s.TorpedoLifetime = 100;
  TorpedoArc& a = s.TorpedoArc[arc];
  a.TorpedoFacingPresent = 1;
  a.TorpedoLauncherCount = static_cast<uint8_t>(launchers);
  a.TorpedoSpeed = 10;
  a.TorpedoDamage[1] = 50;
  a.TorpedoDamage[2] = 80;
  for (int j = 1; j <= launchers; ++j) {
    a.TorpedoLauncherState[j] = 1;
    a.TorpedoTubeCount[j] = static_cast<uint8_t>(tubes);
    for (int t = 1; t <= tubes; ++t) {
      a.TorpedoReloadTime[1][j][t] = reload1;
      a.TorpedoReloadTime[2][j][t] = reload2;
    }
  }
  return a;
}

// Every tube of the arc loaded and its warhead taken from the store.
void load_all(Tlod& s, int arc) {
  TorpedoArc& a = s.TorpedoArc[arc];
  for (int j = 1; j <= a.TorpedoLauncherCount; ++j)
    for (int t = 1; t <= a.TorpedoTubeCount[j]; ++t) {
      a.TubeLoaded[j][t] = 1;
      a.TubeArmed[j][t] = 1;
      a.TorpedoTubeProgress[j][t] = static_cast<int32_t>(a.TorpedoReloadTime[s.WarheadType][j][t]);
    }
}

int in_flight(const TorpedoArc& a) {
  int n = 0;
  for (int j = 1; j <= 12; ++j)
    for (int t = 1; t <= 5; ++t) n += a.TubeInFlight[j][t];
  return n;
}

TEST(Torpedoes, TheTargetsBearingPlacesItInAtMostOneArc) {
  struct Case {
    uint8_t heading;
    double dx, dy;
    int bearing;
    int arc;  // 0: in none
  };
  const Case cases[] = {
      {0, 500, 0, 0, 1},   {0, 0, 500, 64, 2}, {0, -500, 0, 128, 3}, {0, 0, -500, 192, 4},
      {31, 500, 0, 0, 1},  {32, 500, 0, 0, 0},  // exactly 32 off the fore arc and the left arc: in neither
      {33, 500, 0, 0, 4},  {96, 500, 0, 0, 0}, {97, 500, 0, 0, 3},   {0, 0, 0, 0, 1},  // no distance
      {0, 1000, -1, 0, 1},  // 255.96 rounds to 256, which is 0
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-arcs", c.dx, c.dy);
    Tlod& f = r.flagship();
    f.Heading = c.heading;
    f.TargetInArc[1] = 1;  // left from an earlier frame
    f.UpdateTargetArcs(r.g);
    SCOPED_TRACE(std::to_string(c.heading) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(f.TargetBearing, c.bearing);
    for (int arc = 1; arc <= 4; ++arc) {
      const int centre = (c.heading + 64 * (arc - 1)) & 255;
      EXPECT_EQ(f.ArcEdgeDistanceA[arc], (centre - c.bearing) & 255);
      EXPECT_EQ(f.ArcEdgeDistanceB[arc], (c.bearing - centre) & 255);
      EXPECT_EQ(f.TargetInArc[arc], arc == c.arc ? 1 : 0) << "arc " << arc;
    }
  }
}

TEST(Torpedoes, TheAllOrderFiresEveryLauncherOnceAndArmsFromTheStockAtTheStart) {
  TorpedoRig r("torp-all");
  Tlod& f = r.flagship();
  TorpedoArc& a = give_arc(f, 1, 6, 2);
  load_all(f, 1);
  a.TubeLoaded[2][2] = 0;                        // launcher 2 fires its lower tube
  a.TorpedoLauncherState[5] = 3;                 // out of action: keeps its torpedoes
  a.TorpedoLauncherState[6] = 7;                 // past destroyed: set back to destroyed
  f.TorpedoArc[3].TorpedoLauncherState[12] = 9;  // and so in every arc
  f.WarheadStock[1] = 2;
  f.TorpedoFireAll = 1;
  r.step(f);

  const int fired[][2] = {{1, 2}, {2, 1}, {3, 2}, {4, 2}};
  for (const auto& lt : fired) {
    EXPECT_EQ(a.TubeInFlight[lt[0]][lt[1]], 1) << lt[0];
    EXPECT_EQ(a.TubeLoaded[lt[0]][lt[1]], 0) << lt[0];
    EXPECT_EQ(a.TubeTarget[lt[0]][lt[1]], 2);
    EXPECT_EQ(a.TubeWarhead[lt[0]][lt[1]], 1);
  }
  EXPECT_EQ(in_flight(a), 4);
  EXPECT_EQ(a.TubeLoaded[1][1], 1) << "one torpedo per launcher and frame";
  EXPECT_EQ(a.TubeLoaded[5][2], 1);
  EXPECT_EQ(a.TorpedoLauncherState[6], 4);
  EXPECT_EQ(f.TorpedoArc[3].TorpedoLauncherState[12], 4);
  // Two warheads for four launches: the first two tubes are armed again.
  EXPECT_EQ(a.TubeArmed[1][2], 1);
  EXPECT_EQ(a.TubeArmed[2][1], 1);
  EXPECT_EQ(a.TubeArmed[3][2], 0);
  EXPECT_EQ(a.TubeArmed[4][2], 0);
  EXPECT_EQ(f.WarheadStock[1], 0) << "the two armed tubes started to reload";
  EXPECT_EQ(f.TorpedoesFired, 4);
  EXPECT_EQ(f.ShotsAtShip, 0);
  EXPECT_EQ(r.g.KeyDelays.C, 10);
  EXPECT_EQ(r.g.KeyDelays.X, 0);
}

TEST(Torpedoes, TheSequentialOrderTakesTheLaunchersInTurn) {
  TorpedoRig r("torp-seq");
  Tlod& f = r.flagship();
  TorpedoArc& a = give_arc(f, 1, 3, 1, 1, 1);  // a launched tube is loaded again in its own frame
  a.TorpedoLauncherState[3] = 4;
  for (int j = 1; j <= 3; ++j) a.TubeArmed[j][1] = 1;
  f.TorpedoFireSequential = 1;
  // Nothing is loaded yet when the order comes: 13 steps on, nothing fired.
  a.NextLauncher = 1;
  r.step(f);
  EXPECT_EQ(a.NextLauncher, 2);
  EXPECT_EQ(in_flight(a), 0);
  EXPECT_EQ(r.g.KeyDelays.X, 0);
  EXPECT_EQ(f.WarheadStock[1], 18) << "launchers 1 and 2 loaded";

  a.NextLauncher = 0;
  const int expected[] = {1, 2, 1, 2};
  for (int n = 0; n < 4; ++n) {
    for (int j = 1; j <= 3; ++j) a.TubeInFlight[j][1] = 0;
    r.step(f);
    EXPECT_EQ(a.NextLauncher, expected[n]) << "frame " << n;
    EXPECT_EQ(a.TubeInFlight[expected[n]][1], 1);
    EXPECT_EQ(in_flight(a), 1);
  }
  EXPECT_EQ(r.g.KeyDelays.X, 10);
  EXPECT_EQ(r.g.KeyDelays.C, 0);
  EXPECT_EQ(f.WarheadStock[1], 14);

  // Each launch looks at the store as it stands.
  f.WarheadStock[1] = 0;
  r.step(f);
  EXPECT_EQ(a.NextLauncher, 1);
  EXPECT_EQ(a.TubeArmed[1][1], 0);
  EXPECT_EQ(a.TubeLoaded[1][1], 0);
  EXPECT_EQ(f.WarheadStock[1], 0);
}

TEST(Torpedoes, ATubeReloadsFromTheStoreOfTheLoadedWarheadTypeAndNeverBelowEmpty) {
  struct Case {
    uint8_t warhead;
    int32_t stock;
    int reload_frames;  // 0: never loads
    int32_t stock_after;
  };
  const Case cases[] = {{1, 5, 3, 4}, {2, 5, 6, 4}, {1, 0, 0, 0}, {2, 0, 0, 0}};
  for (const Case& c : cases) {
    TorpedoRig r("torp-reload");
    Tlod& f = r.flagship();
    TorpedoArc& a = give_arc(f, 1, 1, 1, 3, 6);
    f.WarheadType = c.warhead;
    f.WarheadStock[1] = f.WarheadStock[2] = 9;
    f.WarheadStock[c.warhead] = c.stock;
    a.TubeArmed[1][1] = 1;
    int loaded_at = 0;
    for (int frame = 1; frame <= 10; ++frame) {
      r.step(f);
      if (loaded_at == 0 && a.TubeLoaded[1][1] == 1) loaded_at = frame;
    }
    SCOPED_TRACE(std::to_string(c.warhead) + " " + std::to_string(c.stock));
    EXPECT_EQ(loaded_at, c.reload_frames);
    EXPECT_EQ(f.WarheadStock[c.warhead], c.stock_after);
    EXPECT_EQ(f.WarheadStock[3 - c.warhead], 9) << "the other store is not touched";
    EXPECT_EQ(a.TubeArmed[1][1], c.stock > 0 ? 1 : 0) << "an empty store disarms the tube";
  }
}

TEST(Torpedoes, AimingByArcAndByTarget) {
  struct Case {
    uint8_t heading;
    uint8_t manual;
    int launch_heading;
  };
  // The target lies at bearing 0; the fore arc's centre is the heading.
  const Case cases[] = {
      {0, 0, 0},   {21, 0, 0},    {22, 0, 21},   {31, 0, 21},  // A below 22, then 22 to 32
      {235, 0, 0}, {234, 0, 235}, {225, 0, 235},               // B below 22, then 22 to 32
      {22, 1, 22}, {234, 1, 234},                              // manual: along the arc's centre
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-aim");
    Tlod& f = r.flagship();
    TorpedoArc& a = give_arc(f, 1, 1, 1);
    load_all(f, 1);
    f.Heading = c.heading;
    f.TorpedoManualTargeting = c.manual;
    r.enemy().Visibility = 90;  // seen, but too faint to home on
    f.TorpedoFireAll = 1;
    r.step(f);
    ASSERT_EQ(a.TubeInFlight[1][1], 1) << int(c.heading);
    EXPECT_EQ(a.TorpedoHeading[1][1], c.launch_heading) << int(c.heading) << " manual " << int(c.manual);
  }
}

TEST(Torpedoes, LaunchNeedsRangeAndSightAndOnlyTheFlagshipHearsOfRange) {
  struct Case {
    double dx;
    uint8_t target_visibility, target_detected, own_visibility;
    const char* own_class;
    const char* target_class;
    bool launches, report;
  };
  const Case cases[] = {
      {4000, 255, 1, 255, "", "", true, false},
      {4001, 255, 1, 255, "", "", false, true},
      {600, 40, 1, 255, "", "", true, false},                  // detected
      {600, 40, 0, 255, "", "", false, false},                 // neither seen nor detected
      {600, 40, 0, 255, "", k2::kScimitarClass, true, false},  // that class is always fired at
      {4001, 40, 0, 255, "", k2::kScimitarClass, false, true},
      {600, 60, 0, 40, k2::kScimitarClass, "", true, false},    // and sees through its own cloak
      {4001, 60, 0, 40, k2::kScimitarClass, "", false, false},  // with no word of range
      {600, 255, 1, 50, "", "", false, false},                  // own cloak too deep
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-range", c.dx);
    Tlod& f = r.flagship();
    TorpedoArc& a = give_arc(f, 1, 1, 1);
    load_all(f, 1);
    f.Visibility = c.own_visibility;
    f.ClassName = c.own_class;
    r.enemy().Visibility = c.target_visibility;
    r.enemy().Detected = c.target_detected;
    r.enemy().ClassName = c.target_class;
    f.TorpedoFireAll = 1;
    r.step(f);
    SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.target_visibility));
    EXPECT_EQ(a.TubeInFlight[1][1], c.launches ? 1 : 0);
    EXPECT_EQ(r.g.PendingMessage, c.report ? "We are not in range to fire torpedoes" : "");
  }
}

TEST(Torpedoes, TheFlagshipIsShipOneInTheStatisticsAndReports) {
  // The enemy straight below the flagship shares its X, and is the one that fires.
  TorpedoRig r("torp-flagship", 0, 300);
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  e.Heading = 192;  // facing the flagship
  TorpedoArc& a = give_arc(e, 1, 1, 1);
  load_all(e, 1);
  e.TorpedoFireAll = 1;
  r.step(e);
  EXPECT_EQ(a.TubeInFlight[1][1], 1);
  EXPECT_EQ(f.ShotsAtShip, 1);
  EXPECT_EQ(f.TorpedoesFired, 0);
  EXPECT_EQ(e.TorpedoesFired, 0);
  e.TorpedoFireAll = 0;
  for (int n = 0; n < 40 && a.TubeInFlight[1][1] == 1; ++n) r.step(e);
  EXPECT_EQ(a.TubeInFlight[1][1], 0);
  EXPECT_EQ(f.ShotsHitShip, 1);
  EXPECT_EQ(f.TorpedoHits, 0);
  EXPECT_EQ(f.Shield[2], 400 - 3 * 50) << "the shield facing the enemy took the torpedo";

  // Aiming at an ally of the flagship out of range, it says nothing.
  Tlod ally = k2test::make_ship(1, f.X, e.Y + 4500);
  k2test::add_ship(r.g, ally);
  e.TargetIndex = 3;
  e.Heading = 64;
  load_all(e, 1);
  e.TorpedoFireAll = 1;
  r.step(e);
  EXPECT_EQ(a.TubeInFlight[1][1], 0);
  EXPECT_EQ(r.g.PendingMessage, "");
  e.TorpedoFireAll = 0;
  e.Heading = 192;

  // The flagship, off the screen's centre, still counts its own.
  f.X += 7;
  f.Heading = 64;
  e.X = f.X;
  TorpedoArc& fa = give_arc(f, 1, 1, 1);
  load_all(f, 1);
  f.TorpedoFireAll = 1;
  r.step(f);
  f.TorpedoFireAll = 0;
  for (int n = 0; n < 40 && fa.TubeInFlight[1][1] == 1; ++n) r.step(f);
  EXPECT_EQ(f.TorpedoesFired, 1);
  EXPECT_EQ(f.TorpedoHits, 1);
  EXPECT_EQ(f.ShotsAtShip, 1);
  EXPECT_EQ(e.Shield[1], 400 - 3 * 50);
}

// A torpedo of the flagship's fore arc placed in flight at (x, y) with the
// given heading, aimed at ship 2.
TorpedoArc& torpedo_at(TorpedoRig& r, double x, double y, double heading, double speed = 0) {
  Tlod& f = r.flagship();
  TorpedoArc& a = give_arc(f, 1, 1, 1);
  a.TorpedoSpeed = speed;
  a.TubeInFlight[1][1] = 1;
  a.TubeTarget[1][1] = 2;
  a.TubeWarhead[1][1] = 1;
  a.TorpedoX[1][1] = x;
  a.TorpedoY[1][1] = y;
  a.TorpedoHeading[1][1] = heading;
  return a;
}

TEST(Torpedoes, ATorpedoEndsAtItsLifetimeEvenWhenAZoomChangeHasRoundedItPast) {
  TorpedoRig r("torp-life");
  Tlod& f = r.flagship();
  TorpedoArc& a = torpedo_at(r, f.X - 200, f.Y, 128, 1);  // flying away from the target
  r.enemy().Visibility = 90;                              // too faint to home on
  f.TorpedoLifetime = 10;
  a.TubeFlightFrames[1][1] = 8;
  r.step(f);
  EXPECT_EQ(a.TubeInFlight[1][1], 1) << "9 of 10";
  // At zoom 4 the lifetime of 10 becomes 2 (2.5 rounded to even), 8 frames:
  // the torpedo is already past them.
  r.g.zmenmeritko(4, 0);
  r.g.Zoom = 4;
  ASSERT_EQ(f.TorpedoLifetime, 2);
  const double x = a.TorpedoX[1][1];
  r.step(f);
  EXPECT_EQ(a.TubeFlightFrames[1][1], 10);
  EXPECT_EQ(a.TubeInFlight[1][1], 0);
  EXPECT_DOUBLE_EQ(a.TorpedoX[1][1], x - 0.25) << "it still moves in its last frame";
}

TEST(Torpedoes, HitRadiusAtZoomFour) {
  struct Case {
    double offset;
    bool hits;
  };
  // Radius 9 and 25 / 4 = 6.25 beyond it; the distance is rounded.
  const Case cases[] = {{15, true}, {15.4, true}, {15.5, false}, {16, false}};
  for (const Case& c : cases) {
    TorpedoRig r("torp-radius");
    r.g.Zoom = 4;
    Tlod& e = r.enemy();
    e.Radius = 9;
    TorpedoArc& a = torpedo_at(r, e.X - c.offset, e.Y, 0);
    r.step(r.flagship());
    EXPECT_EQ(a.TubeInFlight[1][1], c.hits ? 0 : 1) << c.offset;
    EXPECT_EQ(e.Shield[1] < 400, c.hits) << c.offset;
  }
}

TEST(Torpedoes, HomingTurnsTheShorterWayByOneUnitAFrame) {
  struct Case {
    double start;
    double bearing;  // from the torpedo to its target
    double then[3];  // headings after three frames
  };
  const Case cases[] = {
      {11, 10.3, {10, 11, 10}},   // between two whole units it hunts to and fro
      {0, 0, {255, 0, 255}},      // straight right is 255.99999..., never quite 0
      {255, 3, {0, 1, 2}},        // over 0 upwards
      {0, 250, {255, 254, 253}},  // and downwards
      {64, 192, {65, 66, 67}},    // half a turn either way: towards the larger number
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-home");
    Tlod& f = r.flagship();
    // The torpedo sits on the flagship, its target 500 away along the bearing.
    r.enemy().X = f.X + 500 * std::cos(c.bearing * M_PI / 128);
    r.enemy().Y = f.Y + 500 * std::sin(c.bearing * M_PI / 128);
    TorpedoArc& a = torpedo_at(r, f.X, f.Y, c.start);
    for (double h : c.then) {
      r.step(f);
      EXPECT_EQ(a.TorpedoHeading[1][1], h) << c.start << " to " << c.bearing;
    }
  }
}

TEST(Torpedoes, HomingNeedsTheFirersTargetInSightAndAhead) {
  struct Case {
    uint8_t cloaked, detected, visibility;
    double torpedo_dx;  // from the flagship; the target is 500 away
    bool homes;
  };
  const Case cases[] = {
      {0, 1, 96, 100, true}, {0, 1, 95, 100, false},  {0, 1, 255, 600, false},  // torpedo beyond the target
      {1, 1, 10, 100, true}, {1, 0, 255, 100, false},
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-sight");
    Tlod& f = r.flagship();
    Tlod& e = r.enemy();
    e.CloakEngaged = c.cloaked;
    e.Detected = c.detected;
    e.Visibility = c.visibility;
    e.Y = f.Y + 500;  // the target below: bearing 64 from the flagship
    e.X = f.X;
    TorpedoArc& a = torpedo_at(r, f.X + c.torpedo_dx, f.Y, 0);
    r.step(f);
    EXPECT_EQ(a.TorpedoHeading[1][1], c.homes ? 1 : 0) << int(c.visibility) << " " << c.torpedo_dx;
  }
}

TEST(Torpedoes, AStasisFieldHoldsTheFrozenSidesTorpedoesButNotTheTimeShips) {
  for (const bool wells : {false, true}) {
    TorpedoRig r("torp-stasis");
    Tlod& f = r.flagship();
    if (wells) f.ClassName = k2::kWellsClass;
    TorpedoArc& a = torpedo_at(r, f.X + 100, f.Y, 0, 10);
    a.TubeFlightFrames[1][1] = 5;
    a.TubeArmed[1][1] = 1;
    a.TorpedoTubeProgress[1][1] = 1;
    a.SpinAngle = 7;
    r.enemy().Visibility = 90;  // no homing
    r.g.StasisSide1 = 1;
    r.step(f);
    EXPECT_EQ(a.SpinAngle, 7) << "no spin on a frozen side";
    EXPECT_EQ(a.TubeFlightFrames[1][1], wells ? 6 : 5);
    EXPECT_DOUBLE_EQ(a.TorpedoX[1][1], f.X + (wells ? 110 : 100));
    EXPECT_EQ(a.TorpedoTubeProgress[1][1], wells ? 2 : 1);
    // A standing fire order still launches.
    load_all(f, 1);
    f.TorpedoFireAll = 1;
    r.step(f);
    EXPECT_EQ(a.TubeFlightFrames[1][1], wells ? 1 : 0);
    r.g.StasisSide1 = 0;
    f.TorpedoFireAll = 0;
    r.step(f);
    EXPECT_EQ(a.SpinAngle, 19);
  }
}

TEST(Torpedoes, ATorpedoLaunchedAtWarpFliesByItsArc) {
  const double expected_dx[] = {40, 0, -10, 0};  // fore 4 x speed, sides none, aft 1 x
  for (int arc = 1; arc <= 4; ++arc) {
    TorpedoRig r("torp-warp", 0, 3000);  // out of range: no homing target ahead
    Tlod& f = r.flagship();
    TorpedoArc& a = give_arc(f, arc, 1, 1);
    a.TorpedoSpeed = 10;
    a.TubeInFlight[1][1] = 1;
    a.TubeLaunchedAtWarp[1][1] = 1;
    a.TubeTarget[1][1] = 2;
    a.TubeWarhead[1][1] = 1;
    a.TorpedoX[1][1] = f.X;
    a.TorpedoY[1][1] = f.Y - 100;
    a.TorpedoHeading[1][1] = arc == 3 ? 128 : 0;
    r.enemy().Visibility = 90;
    r.step(f);
    EXPECT_DOUBLE_EQ(a.TorpedoX[1][1] - f.X, expected_dx[arc - 1]) << "arc " << arc;
  }
}

TEST(Torpedoes, SwitchingWarheadsEmptiesTheTubesBackIntoTheOldStore) {
  TorpedoRig r("torp-switch");
  Tlod& f = r.flagship();
  TorpedoArc& a = give_arc(f, 2, 2, 2, 5, 8);
  give_arc(f, 3, 1, 1);
  f.TorpedoArc[3].TorpedoFacingPresent = 0;  // an arc without torpedoes is left alone
  f.TorpedoArc[3].TorpedoTubeProgress[1][1] = 4;
  load_all(f, 2);
  a.TubeLoaded[2][2] = 0;
  a.TorpedoTubeProgress[2][2] = 2;  // half reloaded
  a.TubeInFlight[1][1] = 1;
  f.WarheadStock[1] = 3;
  f.WarheadStock[2] = 3;
  f.SwitchWarheadType(r.g);
  EXPECT_EQ(f.WarheadType, 2);
  EXPECT_EQ(f.WarheadStock[1], 7) << "three loaded and one reloading";
  EXPECT_EQ(f.WarheadStock[2], 3) << "the new store is counted, not taken";
  const int armed[2][2] = {{1, 1}, {1, 0}};
  for (int j = 1; j <= 2; ++j)
    for (int t = 1; t <= 2; ++t) {
      EXPECT_EQ(a.TorpedoTubeProgress[j][t], 0);
      EXPECT_EQ(a.TubeLoaded[j][t], 0);
      EXPECT_EQ(a.TubeArmed[j][t], armed[j - 1][t - 1]) << j << "," << t;
    }
  EXPECT_EQ(a.TubeInFlight[1][1], 1) << "torpedoes in flight fly on";
  EXPECT_EQ(f.TorpedoArc[3].TorpedoTubeProgress[1][1], 4);
  EXPECT_EQ(r.g.PendingMessage, "Loading Photon warheads");

  // Back to the first type: it reloads from the new type's store.
  for (int n = 0; n < 6; ++n) r.step(f);
  EXPECT_EQ(f.WarheadStock[2], 0);
  f.SwitchWarheadType(r.g);
  EXPECT_EQ(f.WarheadType, 1);
  EXPECT_EQ(f.WarheadStock[2], 3);

  // With no first-type warheads the type stays 2, but the tubes start over.
  f.WarheadType = 2;
  f.WarheadStock[1] = 0;
  f.WarheadStock[2] = 1;
  load_all(f, 2);
  f.SwitchWarheadType(r.g);
  EXPECT_EQ(f.WarheadType, 2);
  EXPECT_EQ(f.WarheadStock[2], 5);
  EXPECT_EQ(a.TubeArmed[1][1], 1) << "the store as it was before the tubes were emptied";
  EXPECT_EQ(a.TubeArmed[1][2], 0);
  EXPECT_EQ(a.TubeArmed[2][1], 0);
  EXPECT_EQ(a.TubeArmed[2][2], 0);
}

TEST(Torpedoes, TheWarheadReportFollowsFactionAndClass) {
  struct Case {
    uint8_t from;
    uint8_t faction;
    const char* class_name;
    const char* line1;  // already on the newest line
    const char* report;
  };
  const char* kEndgame = "Endgame Voyager";
  const Case cases[] = {
      {1, 1, "", "", "Loading Photon warheads"},
      {1, 3, "Raptor class WD-FS", "", "Loading Tricobalt warheads"},
      {1, 1, "", "Loading Photon warheads", ""},
      {2, 1, "", "", "Loading Quantum warheads"},
      {2, 1, kEndgame, "", "Loading Transphasic torpedoes"},
      {2, 1, k2::kWellsClass, "", "Loading Chroniton torpedoes"},
      {2, 2, "", "", "Loading Ion warheads"},
      {2, 3, "", "", "Loading Plasma warheads"},
      {2, 4, "", "", ""},
      {2, 5, "", "", "Loading Gravitic warheads"},
      {2, 6, "", "", "Loading Polaron warheads"},
      {2, 2, kEndgame, "", "Loading Ion warheads"},                               // the last that applies stands
      {2, 2, kEndgame, "Loading Ion warheads", "Loading Transphasic torpedoes"},  // unless it is on the line
  };
  for (const Case& c : cases) {
    TorpedoRig r("torp-report");
    Tlod& f = r.flagship();
    give_arc(f, 1, 1, 1);
    f.WarheadType = c.from;
    f.Faction = c.faction;
    f.ClassName = c.class_name;
    r.g.MessageLine1 = c.line1;
    r.g.WarheadExhaustedShown = 1;
    f.SwitchWarheadType(r.g);
    EXPECT_EQ(f.WarheadType, 3 - c.from);
    EXPECT_EQ(r.g.PendingMessage, c.report) << int(c.faction) << " " << c.class_name;
    EXPECT_EQ(r.g.WarheadExhaustedShown, c.from == 2 ? 0 : 1);
  }
}

}  // namespace
