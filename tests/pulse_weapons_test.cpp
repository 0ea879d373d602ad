// Pulse weapons: the fire conditions and the range report, one bolt per mount
// and frame from its highest loaded barrel, recharge with stasis, aim ahead of
// a moving target, hits on the firer's present target, statistics and the
// repeat counter of the fire key.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "ships/hits.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::PulseArc;
using k2::Tlod;

// Serves both as the report expected in PendingMessage and as the text already in the log that
// must suppress a second report.
constexpr const char* kNotInRange = "We are not in range to fire pulse weapons";

// The flagship at the centre facing right, aiming at ship 2, an enemy to its
// right (500 pixels by default) that faces it and aims back.
struct PulseRig : k2test::DuelRig {
  using DuelRig::DuelRig;
  // One frame of the ship's pulse work, as the battle frame runs it.
  void step(Tlod& s, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The arcs are refreshed before firing in every frame, so a target placed or changed by a
      // test just before step() is judged by its new position. Nothing else of the battle frame
      // runs here, so bolts move while the target keeps its place.
      s.UpdateTargetArcs(g);
      s.FirePulseWeapons(g);
    }
  }
  int pulse_sounds() const {
    int n = 0;
    // Counts over the whole sound log, so the number belongs to one case only while each case
    // builds its own rig.
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play" && k2::compare_no_case(e.name, "Pulse") == 0) ++n;
    return n;
  }
};

// Gives a ship pulse weapons in one arc: `mounts` mounts of `barrels` barrels
// at its centre, every barrel loaded or empty, a full charge of 300 reached in
// 300 frames, bolts of 20 damage at 10 pixels a frame.
PulseArc& give_arc(Tlod& s, int arc, int mounts, int barrels, bool loaded = true) {
  s.HasPulseWeapons = 1;
  // A barrel gains 2 * 300 / 600 = 1 charge a frame at this interval, which gives the 300 frames.
  // Tests that set the interval to 1000000 gain 0.0006 a frame and so rule out reloading.
  s.WeaponRechargeInterval = 600;
  s.PulseSpriteWidth[arc] = 8;
  s.PulseSpriteHeight[arc] = 4;
  PulseArc& a = s.PulseArc[arc];
  a.PulseFacingPresent = 1;
  a.PulseMountCount = static_cast<uint8_t>(mounts);
  a.PulseBoltSpeed = 10;
  a.PulseDamage = 20;
  a.PulseBoltSprite = 0;
  // Mounts and barrels count from 1, and slot 0 of each array is left alone. A test must use the
  // same numbering when it changes a mount or barrel afterwards.
  for (int j = 1; j <= mounts; ++j) {
    a.PulseMountState[j] = 1;
    a.PulseBarrelCount[j] = static_cast<uint8_t>(barrels);
    for (int b = 1; b <= barrels; ++b) {
      a.PulseBarrelChargeMax[j][b] = 300;
      a.PulseBarrelCharge[j][b] = loaded ? 300 : 0;
      // The loaded flag and the charge are separate fields and are set to agree here. A test that
      // empties a barrel by hand has to clear both, or the barrel would still fire or start half
      // charged.
      a.BarrelLoaded[j][b] = loaded ? 1 : 0;
    }
  }
  // The reference points into the ship itself, so later changes through it alter what the ship
  // fires with.
  return a;
}

int in_flight(const PulseArc& a) {
  int n = 0;
  // Scans 12 mounts of 5 barrels rather than those in use, so a bolt started from an unused slot
  // would also upset the expected count.
  for (int j = 1; j <= 12; ++j)
    for (int b = 1; b <= 5; ++b) n += a.BoltInFlight[j][b];
  return n;
}

TEST(PulseWeapons, AnArcFiresOnlyOnTheOrderAtALivingSightedTargetInItsArcAndRange) {
  struct Case {
    const char* name;
    double dx, dy;
    int zoom = 1;
    // The defaults describe a shot that succeeds. Each case changes just the condition it names,
    // so a failure points at that condition.
    uint8_t target_index = 2, order = 1, mount_state = 1, target_visibility = 255, target_detected = 1,
            own_visibility = 255;
    double target_hull = 1000;
    const char* own_class = "";
    int fired = 1;
  };
  // The range is 2000 pixels divided by the zoom and includes its limit: 2000 fires and 2001 does
  // not at zoom 1, 1000 and 1001 at zoom 2. The arc excludes its edge, so a target at (500, 500),
  // exactly 45 degrees off, is not fired at.
  const Case cases[] = {
      {.name = "in arc and range", .dx = 500, .dy = 0},
      {.name = "at the range", .dx = 2000, .dy = 0},
      {.name = "beyond the range", .dx = 2001, .dy = 0, .fired = 0},
      {.name = "at the range at zoom 2", .dx = 1000, .dy = 0, .zoom = 2},
      {.name = "beyond the range at zoom 2", .dx = 1001, .dy = 0, .zoom = 2, .fired = 0},
      {.name = "no order", .dx = 500, .dy = 0, .order = 0, .fired = 0},
      {.name = "no target", .dx = 500, .dy = 0, .target_index = 0, .fired = 0},
      {.name = "target beyond the ships", .dx = 500, .dy = 0, .target_index = 11, .fired = 0},
      {.name = "target behind", .dx = -500, .dy = 0, .fired = 0},
      {.name = "target on the arc's edge", .dx = 500, .dy = 500, .fired = 0},
      {.name = "mount out of action", .dx = 500, .dy = 0, .mount_state = 3},
      {.name = "mount destroyed", .dx = 500, .dy = 0, .mount_state = 4},
      {.name = "mount damaged", .dx = 500, .dy = 0, .mount_state = 2},
      {.name = "target dead", .dx = 500, .dy = 0, .target_hull = 0, .fired = 0},
      {.name = "target cloaked", .dx = 500, .dy = 0, .target_visibility = 0, .target_detected = 0, .fired = 0},
      {.name = "target cloaked but detected", .dx = 500, .dy = 0, .target_visibility = 0},
      {.name = "firer cloaked", .dx = 500, .dy = 0, .own_visibility = 50, .fired = 0},
      {.name = "cloaked firer that sees everything",
       .dx = 500,
       .dy = 0,
       .own_visibility = 10,
       .own_class = k2::kScimitarClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseRig r("pulse-fire", c.dx, c.dy);
    r.g.SoundOn = 1;
    r.g.Zoom = c.zoom;
    Tlod& f = r.flagship();
    PulseArc& a = give_arc(f, 1, 2, 1);
    // Only the second mount takes the state of the case. The first stays sound and shows that the
    // arc as a whole was free to fire.
    a.PulseMountState[2] = c.mount_state;
    a.PulseMountState[7] = 9;  // beyond the mounts in use, still capped
    f.TargetIndex = c.target_index;
    f.PulseFireOrder = c.order;
    f.Visibility = c.own_visibility;
    f.ClassName = c.own_class;
    r.enemy().Visibility = c.target_visibility;
    r.enemy().Detected = c.target_detected;
    r.enemy().Hull = c.target_hull;
    r.step(f);
    // One bolt per working mount: states 1 and 2 fire, 3 and 4 do not. A case with mount state 3
    // therefore expects 1 bolt, and the others that fire expect 2.
    const int expected = c.fired == 1 ? (c.mount_state >= 3 ? 1 : 2) : 0;
    EXPECT_EQ(in_flight(a), expected);
    EXPECT_EQ(f.PulseFired, expected);
    EXPECT_EQ(r.pulse_sounds(), expected);
    // The delay that paces the fire key is set by an actual shot, not by the order alone, so it
    // stays 0 when a condition blocks firing.
    EXPECT_EQ(r.g.KeyDelays.V, expected > 0 ? 10 : 0);
    // The cap of 4 is expected in all cases, including those where nothing fires, so it must not
    // depend on the fire conditions.
    EXPECT_EQ(a.PulseMountState[7], 4);
    EXPECT_EQ(f.PulseFireOrder, c.order) << "the order is left for the frame";
  }
}

TEST(PulseWeapons, EachMountFiresItsHighestLoadedBarrelOncePerFrame) {
  PulseRig r("pulse-barrels");
  Tlod& f = r.flagship();
  PulseArc& a = give_arc(f, 1, 2, 3);
  f.WeaponRechargeInterval = 1000000;  // no barrel comes back during the test
  // Mount 2 starts with barrel 3 empty, so the loaded pattern before the first frame is "111|110"
  // and the two mounts fire from different barrels in the same frame.
  a.BarrelLoaded[2][3] = 0;
  a.PulseBarrelCharge[2][3] = 0;
  f.PulseFireOrder = 1;
  // Barrels loaded after each frame, mount 1 then mount 2.
  const char* after[] = {"110|100", "100|000", "000|000", "000|000"};
  for (const char* want : after) {
    r.step(f);
    std::string got;
    for (int j = 1; j <= 2; ++j) {
      if (j == 2) got += '|';
      for (int b = 1; b <= 3; ++b) got += a.BarrelLoaded[j][b] == 1 ? '1' : '0';
    }
    EXPECT_EQ(got, want);
  }
  // Two shots in frame 1, two in frame 2 and one in frame 3. The fourth frame finds no loaded
  // barrel and adds none.
  EXPECT_EQ(f.PulseFired, 5);
  EXPECT_EQ(in_flight(a), 5);
  EXPECT_NEAR(a.PulseBarrelCharge[1][3], 4 * 2 * 300 / 1000000.0, 1e-12) << "recharging from the frame it fired";

  // A barrel that fires again puts its new bolt into the old one's slot.
  EXPECT_DOUBLE_EQ(a.BoltX[1][3], r.g.ScreenCentreX + 40);
  // Only the flag is set; the charge is still near 0.0024. The shot that follows shows that the
  // flag decides whether a barrel may fire. Its old bolt was 4 steps out at +40, and the new one
  // replaces it at +10, so the number in flight stays 5.
  a.BarrelLoaded[1][3] = 1;
  r.step(f);
  EXPECT_DOUBLE_EQ(a.BoltX[1][3], r.g.ScreenCentreX + 10);
  EXPECT_EQ(in_flight(a), 5);
}

TEST(PulseWeapons, BarrelsRechargeByWeaponPowerUnlessDisabledOrFrozen) {
  struct Case {
    const char* name;
    uint8_t mount_state = 1;
    int stasis_side = 0;
    const char* own_class = "";
    int32_t interval = 600;
    int frames = 300;
    double charge;
    bool loaded;
    bool bolt_moves = true;
  };
  // The gain per frame is 600 divided by the interval: 1 at 600 and 2 at 300, which fills a barrel
  // in 150 frames. An interval of 0 must give no charge instead of a division by zero. Charging
  // and bolt movement are separate: a mount out of action stops charging while its bolt flies on,
  // and the time ship in stasis charges while its bolt stands still.
  const Case cases[] = {
      {.name = "not yet full", .frames = 299, .charge = 299, .loaded = false},
      {.name = "full after 300 frames", .charge = 300, .loaded = true},
      {.name = "twice as fast", .interval = 300, .frames = 150, .charge = 300, .loaded = true},
      {.name = "damaged mount", .mount_state = 2, .charge = 300, .loaded = true},
      {.name = "mount out of action", .mount_state = 3, .charge = 0, .loaded = false},
      {.name = "own side frozen", .stasis_side = 1, .charge = 0, .loaded = false, .bolt_moves = false},
      {.name = "other side frozen", .stasis_side = 2, .charge = 300, .loaded = true},
      {.name = "time ship in stasis",
       .stasis_side = 1,
       .own_class = k2::kWellsClass,
       .charge = 300,
       .loaded = true,
       .bolt_moves = false},
      {.name = "no recharge interval", .interval = 0, .charge = 0, .loaded = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseRig r("pulse-recharge");
    Tlod& f = r.flagship();
    PulseArc& a = give_arc(f, 1, 1, 1, false);
    a.PulseMountState[1] = c.mount_state;
    f.WeaponRechargeInterval = c.interval;
    f.ClassName = c.own_class;
    r.g.StasisSide1 = c.stasis_side == 1 ? 1 : 0;
    r.g.StasisSide2 = c.stasis_side == 2 ? 1 : 0;
    // A bolt flying away from the target.
    a.BoltInFlight[1][1] = 1;
    // Heading 128 is half of the 256-step circle, so the bolt flies left at 10 pixels a frame.
    // After 300 frames it is at 100 - 3000 = -2900 and must still be in flight, although far off
    // the screen.
    a.BoltX[1][1] = 100;
    a.BoltY[1][1] = 200;
    a.BoltHeading[1][1] = 128;
    r.step(f, c.frames);
    EXPECT_DOUBLE_EQ(a.PulseBarrelCharge[1][1], c.charge);
    EXPECT_EQ(a.BarrelLoaded[1][1], c.loaded ? 1 : 0);
    EXPECT_EQ(a.BoltInFlight[1][1], 1);
    EXPECT_NEAR(a.BoltX[1][1], c.bolt_moves ? 100 - 10.0 * c.frames : 100, 1e-6);
    EXPECT_NEAR(a.BoltY[1][1], 200, 1e-6);
  }
}

TEST(PulseWeapons, BoltsAreAimedWhereAMovingTargetWillBe) {
  struct Case {
    const char* name;
    double dx, dy;
    double speed = 0;
    uint8_t course = 0, engine = 1, manual = 0, at_warp = 0, mount_angle = 0;
    double mount_distance = 0;
    uint8_t heading;  // of the bolt
  };
  // Headings run clockwise from 0 at the right, with 64 pointing down, and are rounded to the
  // nearest step. For (400, 300) the angle is 36.87 degrees, or 26.22 steps, hence 26. The
  // crossing target moves 5 pixels a frame; the disabled one at speed 20 is led by 20 / 4 = 5 and
  // so needs the same heading of 21.
  const Case cases[] = {
      {.name = "stationary target", .dx = 400, .dy = 300, .heading = 26},
      // From (0, 20): 24.88.
      {.name = "from a mount off the centre",
       .dx = 400,
       .dy = 300,
       .mount_angle = 64,
       .mount_distance = 20,
       .heading = 25},
      {.name = "manual targeting", .dx = 400, .dy = 300, .manual = 1, .heading = 0},
      // 58 frames ahead, at (500, 290): 21.41.
      {.name = "target crossing", .dx = 500, .dy = 0, .speed = 5, .course = 64, .heading = 21},
      {.name = "target without a drive state led at full speed",
       .dx = 500,
       .dy = 0,
       .speed = 5,
       .course = 64,
       .engine = 0,
       .heading = 21},
      {.name = "disabled target led by a quarter",
       .dx = 500,
       .dy = 0,
       .speed = 20,
       .course = 64,
       .engine = 4,
       .heading = 21},
      // Bolts at warp cover three times the way: 17 frames, (500, 85): 6.86.
      {.name = "firer at warp", .dx = 500, .dy = 0, .speed = 5, .course = 64, .at_warp = 1, .heading = 7},
      // Never caught: 150 frames ahead, 3000 pixels down and to the right: 27.72.
      {.name = "target outrunning the bolt", .dx = 500, .dy = 0, .speed = 20, .course = 32, .heading = 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseRig r("pulse-aim", c.dx, c.dy);
    Tlod& f = r.flagship();
    PulseArc& a = give_arc(f, 1, 1, 1);
    a.PulseMountAngle[1] = c.mount_angle;
    a.PulseMountDistance[1] = c.mount_distance;
    f.PulseManualTargeting = c.manual;
    f.AtWarp = c.at_warp;
    f.PulseFireOrder = 1;
    Tlod& e = r.enemy();
    e.Speed = c.speed;
    e.Course = c.course;
    e.EngineState = c.engine;
    // The target itself does not move in this step, so the heading comes wholly from the predicted
    // position.
    r.step(f);
    ASSERT_EQ(a.BoltInFlight[1][1], 1);
    EXPECT_EQ(a.BoltHeading[1][1], c.heading);
    // The bolt has made its first step from the mount (none at warp unless the
    // ship pursues or leaves).
    const double step = c.at_warp == 1 ? 0 : 10;
    // The mount is an offset in polar form: distance 20 at angle 64 puts it 20 pixels below the
    // centre, which is the (0, 20) used above.
    const double sx = r.g.ScreenCentreX + c.mount_distance * k2::Cos256(c.mount_angle);
    const double sy = r.g.ScreenCentreY + c.mount_distance * k2::Sin256(c.mount_angle);
    // The step is worked out from the rounded heading, not the exact angle to the target. With a
    // tolerance of 1e-9, flying along the unrounded 26.22 would fail.
    EXPECT_NEAR(a.BoltX[1][1], sx + step * k2::Cos256(c.heading), 1e-9);
    EXPECT_NEAR(a.BoltY[1][1], sy + step * k2::Sin256(c.heading), 1e-9);
  }
}

TEST(PulseWeapons, ABoltStrikesOnlyTheFirersPresentTarget) {
  PulseRig r("pulse-hit");
  Game& g = r.g;
  Tlod& f = r.flagship();
  PulseArc& a = give_arc(f, 1, 1, 1);
  f.PulseFireOrder = 1;
  r.step(f);
  f.PulseFireOrder = 0;
  // 500 pixels off, radius 37 + 25: the bolt is tested at 440 in frame 45.
  r.step(f, 43);
  // After 44 frames the last test was at 430, 70 pixels from the target and outside the 62 of the
  // combined radii. The next one, at 440, is 60 away and strikes.
  EXPECT_EQ(a.BoltInFlight[1][1], 1);
  EXPECT_DOUBLE_EQ(r.enemy().Shield[1], 400);
  r.step(f);
  EXPECT_EQ(a.BoltInFlight[1][1], 0);
  EXPECT_DOUBLE_EQ(r.enemy().Shield[1], 400 - 3 * 20);
  EXPECT_EQ(f.PulseFired, 1);
  EXPECT_EQ(f.PulseHits, 1);
  // These two counters are for shots aimed at the flagship. Here it is the firer, so they stay 0
  // while PulseFired and PulseHits rise.
  EXPECT_EQ(f.ShotsAtShip, 0);
  EXPECT_EQ(f.ShotsHitShip, 0);
  EXPECT_DOUBLE_EQ(a.BoltX[1][1], g.ScreenCentreX + 450) << "a striking bolt still moves in its frame";

  // A miss flies through a bystander and on, until the firer aims at a ship in
  // its way.
  Tlod bystander = k2test::make_ship(2, g.ScreenCentreX + 700, g.ScreenCentreY);
  const int by = k2test::add_ship(g, bystander);
  Tlod later = k2test::make_ship(2, g.ScreenCentreX + 1200, g.ScreenCentreY);
  const int next = k2test::add_ship(g, later);
  r.enemy().Y += 300;
  // Loaded by hand because the barrel has regained only 45 of its 300 charge since the first shot.
  a.BarrelLoaded[1][1] = 1;
  f.PulseManualTargeting = 1;  // straight ahead, past the enemy's new place
  f.PulseFireOrder = 1;
  r.step(f);
  f.PulseFireOrder = 0;
  // The bolt has now made 100 steps and stands at 1000, beyond the bystander at 700, whose shield
  // must be untouched.
  r.step(f, 99);
  EXPECT_EQ(a.BoltInFlight[1][1], 1);
  EXPECT_DOUBLE_EQ(g.Ship(by).Shield[1], 400);
  // The target is changed in mid-flight, with the bolt 200 pixels short of the new ship. The hit
  // test has to use the firer's current target, not the one it had when it fired.
  f.TargetIndex = static_cast<uint8_t>(next);
  // Tested at 1130 in the 113th frame after the shot, at 1140 in the 114th.
  r.step(f, 14);
  EXPECT_EQ(a.BoltInFlight[1][1], 1);
  r.step(f);
  EXPECT_EQ(a.BoltInFlight[1][1], 0);
  EXPECT_DOUBLE_EQ(g.Ship(next).Shield[1], 400 - 3 * 20);
  EXPECT_EQ(f.PulseHits, 2);
}

TEST(PulseWeapons, ShotsAtTheFlagshipCountInItsStatisticsWhoeverFires) {
  // An enemy straight below the flagship, on the same X, facing up at it.
  PulseRig r("pulse-stats", 0, 300);
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  e.Heading = 192;
  PulseArc& a = give_arc(e, 1, 1, 1);
  e.PulseFireOrder = 1;
  r.step(e);
  // The same key delay is set when an enemy fires, not just for the player's ship.
  EXPECT_EQ(r.g.KeyDelays.V, 10);
  e.PulseFireOrder = 0;
  // With the firing frame this makes 31 steps, or 310 pixels, enough to reach a flagship 300
  // pixels away.
  r.step(e, 30);
  EXPECT_EQ(a.BoltInFlight[1][1], 0);
  EXPECT_EQ(f.ShotsAtShip, 1);
  EXPECT_EQ(f.ShotsHitShip, 1);
  EXPECT_EQ(f.PulseFired, 0) << "a ship on the flagship's X is not the flagship";
  EXPECT_EQ(f.PulseHits, 0);
  // The total of the four shields, 400 each, is compared, so the test does not depend on which
  // side the bolt strikes.
  EXPECT_LT(f.Shield[1] + f.Shield[2] + f.Shield[3] + f.Shield[4], 1600);
}

TEST(PulseWeapons, ABoltAimedElsewhereThatStrikesTheFlagshipIsNoHitOnItsEvasion) {
  // The enemy below the flagship fires at a third ship, then turns its aim on
  // the flagship while the bolt is on its way: the bolt strikes the flagship,
  // but it was never a shot at it.
  PulseRig r("pulse-retarget-stats", 0, 300);
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  k2test::add_ship(r.g, k2test::make_ship(1, r.g.ScreenCentreX + 150, r.g.ScreenCentreY - 50));
  e.Heading = 192;
  e.PulseManualTargeting = 1;  // straight up, at the flagship's place
  e.TargetIndex = 3;
  PulseArc& a = give_arc(e, 1, 1, 1);
  e.PulseFireOrder = 1;
  r.step(e);
  e.PulseFireOrder = 0;
  EXPECT_EQ(a.BoltInFlight[1][1], 1);
  e.TargetIndex = 1;
  r.step(e, 30);
  EXPECT_EQ(a.BoltInFlight[1][1], 0);
  EXPECT_LT(f.Shield[1] + f.Shield[2] + f.Shield[3] + f.Shield[4], 1600);
  EXPECT_EQ(f.ShotsAtShip, 0);
  EXPECT_EQ(f.ShotsHitShip, 0);
}

TEST(PulseWeapons, TheFlagshipReportsATargetBeyondPulseRange) {
  struct Case {
    const char* name;
    double dx;
    bool flagship_fires = true;
    uint8_t order = 1, target_visibility = 255, target_detected = 1, own_visibility = 255;
    const char* own_class = "";
    const char* line2 = "";
    bool report;
  };
  // At zoom 1 the limit is 2000, so 2500 is out of range and 1500 inside. A report needs the
  // order, a target in the arc and a visible one, and the flagship as firer. A cloaked
  // Scimitar-class firer may shoot, but gets no report.
  const Case cases[] = {
      {.name = "beyond the range", .dx = 2500, .report = true},
      {.name = "in range", .dx = 1500, .report = false},
      {.name = "no order", .dx = 2500, .order = 0, .report = false},
      {.name = "behind", .dx = -2500, .report = false},
      {.name = "cloaked target", .dx = 2500, .target_visibility = 0, .target_detected = 0, .report = false},
      {.name = "seen only through its cloak",
       .dx = 2500,
       .own_visibility = 10,
       .own_class = k2::kScimitarClass,
       .report = false},
      {.name = "already in the log", .dx = 2500, .line2 = kNotInRange, .report = false},
      {.name = "an enemy out of range", .dx = 2500, .flagship_fires = false, .report = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseRig r("pulse-range", c.dx);
    // Firer and target change places for the enemy's case, so the other fields of a case apply to
    // whichever ship fires.
    Tlod& s = c.flagship_fires ? r.flagship() : r.enemy();
    Tlod& t = c.flagship_fires ? r.enemy() : r.flagship();
    PulseArc& a = give_arc(s, 1, 1, 1);
    s.PulseFireOrder = c.order;
    s.Visibility = c.own_visibility;
    s.ClassName = c.own_class;
    t.Visibility = c.target_visibility;
    t.Detected = c.target_detected;
    r.g.MessageLine2 = c.line2;
    r.step(s);
    EXPECT_EQ(r.g.PendingMessage, c.report ? kNotInRange : "");
    // The in-range case is left out because it does fire a bolt.
    if (c.dx > 2000 || c.dx < -2000) {
      EXPECT_EQ(in_flight(a), 0);
    }
  }
}

TEST(PulseWeapons, AHeldFireKeyShootsEveryTenFrames) {
  PulseRig r("pulse-key");
  Tlod& f = r.flagship();
  // Five loaded barrels are more than the three shots expected, so the gaps between shots come
  // from the key delay and not from a lack of loaded barrels.
  PulseArc& a = give_arc(f, 1, 1, 5);
  f.WeaponRechargeInterval = 1000000;
  // A single key press with no release after it leaves the key held for the whole loop.
  r.rig.backend.Schedule({k2::InputEvent::KeyDown, r.rig.backend.Tick(), k2::Key::V});
  std::string shots;
  for (int frame = 1; frame <= 25; ++frame) {
    const int before = f.PulseFired;
    // Orders are processed before the pulse work, so a press takes effect in the same frame and
    // the first shot falls in frame 1. That shot sets the delay to 10, which puts the next ones in
    // frames 11 and 21.
    f.ProcessPlayerOrders(r.g);
    r.step(f);
    if (f.PulseFired != before) shots += std::to_string(frame) + " ";
  }
  EXPECT_EQ(shots, "1 11 21 ");
  // The oldest bolt has flown 25 steps, 250 of the 500 pixels to the enemy, so all three are still
  // in flight, each in the slot of its own barrel.
  EXPECT_EQ(in_flight(a), 3);
}

}  // namespace
