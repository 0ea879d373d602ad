// Beam weapons and the bioship discharge: the bearing rule and arc codes, the
// start of an emitter with its draws, the length and damage of a shot through
// shields, armour and hull, the subsystem hits of its last handlings, the
// colours drawn, the recharge under stasis, the beam sound's reach and the
// discharge bolt.
#include "ships/beam_weapons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "platform/random.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// The flagship at the centre facing right (heading 0) with one beam emitter
// of full charge 400 at its centre, fully charged; ship 2 an enemy 500 pixels
// to its right facing it (heading 128), 400 on every shield facing.
struct BeamRig : k2test::DuelRig {
  explicit BeamRig(const char* name, double enemy_dx = 500, double enemy_dy = 0) : DuelRig(name, enemy_dx, enemy_dy) {
    give_emitters(flagship(), 1);
    flagship().BeamFireOrder = 1;
  }

  static void give_emitters(Tlod& s, int n, int arc = 25, int32_t full = 400) {
    s.HasBeams = 1;
    s.BeamCount = n;
    s.WeaponRechargeInterval = 40;
    for (int j = 1; j <= n; ++j) {
      s.BeamState[j] = 1;
      s.BeamChargeMax[j] = full;
      s.BeamCharge[j] = full;
      s.BeamArc[j] = static_cast<uint8_t>(arc);
    }
  }
  // The first beam call of a frame, before the sprite.
  void first_call(Tlod& s) {
    s.BeamReady = 1;
    s.BeamFirstPass = 1;
    s.FireBeamWeapons(g);
  }
  // One frame of a ship's beams as the battle frame runs it.
  void frame(Tlod& s) {
    first_call(s);
    s.BeamFirstPass = 0;
    s.FireBeamWeapons(g);
  }
  // Frames until emitter j stops firing (it must be firing now).
  int frames_to_stop(Tlod& s, int j) {
    int n = 0;
    do {
      frame(s);
      ++n;
    } while (s.BeamFiring[j] == 1 && n < 1000);
    return n;
  }
  std::vector<k2::SoundLogEntry> plays() const {
    std::vector<k2::SoundLogEntry> v;
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play") v.push_back(e);
    return v;
  }
};

// How many draws the generator made to get from `from` to `to`.
int draws_between(uint32_t from, uint32_t to) {
  k2::RandomGenerator r(from);
  for (int n = 0; n < 100000; ++n) {
    if (r.state() == to) return n;
    r.Random(2);
  }
  return -1;
}

TEST(BeamWeapons, BearingFollowsTheArcsineRuleOnEveryAxisAndQuadrant) {
  const double diag = std::asin(1 / std::sqrt(2.0)) * 100 / 2.453125;  // a little over 32
  struct Case {
    double dx, dy, bearing;
  } cases[] = {
      {10, 0, 0},
      {-10, 0, 128},
      {0, 10, 64},
      {0, -10, 192},
      {0, 0, 0},
      {10, 10, diag},
      {-10, 10, 128 - diag},
      {-10, -10, 128 + diag},
      {10, -10, 256 - diag},
      {1e-9, -500, 256 - std::asin(1.0) * 100 / 2.453125},  // a near-vertical aim stays a number
  };
  for (const Case& c : cases) {
    const double b = k2::beam_bearing(100, 100, 100 + c.dx, 100 + c.dy);
    EXPECT_NEAR(b, c.bearing, 1e-9) << c.dx << "," << c.dy;
    EXPECT_FALSE(std::isnan(b));
  }
}

TEST(BeamWeapons, ArcCodesCoverTheirOctantsAndUnknownCodesCoverAll) {
  const std::vector<std::vector<int>> covered = {
      {},  // code 0: all, checked below
      {0, 1},
      {2, 3},
      {4, 5},
      {0, 6, 7},
      {5, 6},
      {3, 4},
      {1, 2},
      {0, 7},
      {0, 1, 2, 7},
      {1, 2, 3, 4},
      {3, 4, 5, 6},
      {0, 5, 6, 7},
      {2, 3, 4, 5},
      {0, 1, 2, 3},
      {0, 4, 5, 6, 7},
      {0, 1, 6, 7},
      {0, 1, 2, 3, 4, 5},
      {0, 1, 2, 3, 6, 7},
      {0, 1, 4, 5, 6, 7},
      {0, 2, 3, 4, 5, 6, 7},
      {0, 1, 2, 3, 4, 7},
      {1, 2, 3, 4, 5, 6},
      {0, 3, 4, 5, 6, 7},
      {0, 1, 2, 5, 6, 7},
      {0, 1, 2, 3, 4, 5, 6, 7},
      {1, 2, 5, 6},
  };
  for (int code = 1; code <= 26; ++code)
    for (int n = 0; n < 8; ++n) {
      const bool want =
          std::find(covered[size_t(code)].begin(), covered[size_t(code)].end(), n) != covered[size_t(code)].end();
      EXPECT_EQ(k2::beam_arc_covers(code, n), want) << "code " << code << " octant " << n;
    }
  for (int code : {0, 27, 255})
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(k2::beam_arc_covers(code, n)) << code;
}

TEST(BeamWeapons, TheFacingStruckFollowsTheBearingFromTheTarget) {
  struct Case {
    double z;
    int facing;
  } cases[] = {{0, 1},   {31.9, 1},  {32, 1},    {32.1, 2}, {95.9, 2},  {96, 4}, {128, 4},
               {160, 4}, {160.1, 3}, {223.9, 3}, {224, 1},  {255.9, 1}, {256, 1}};
  for (const Case& c : cases) EXPECT_EQ(k2::beam_facing_struck(c.z), c.facing) << c.z;
}

// Which emitter starts, in which relative direction, with which arc codes.
TEST(BeamWeapons, TheLowestNumberedEmitterCoveringTheBearingStarts) {
  struct Case {
    const char* what;
    double dx, dy;
    uint8_t heading;
    std::vector<int> arcs;
    int starts;  // 0 none
  } cases[] = {
      {"ahead, only the fore arc covers", 500, 0, 0, {2, 8, 1}, 2},
      {"to the left on the row: astern octants", -500, 0, 0, {1, 6, 2}, 2},
      {"below: bearing 64 is octants 1 and 2", 0, 500, 0, {3, 7}, 2},
      {"above: bearing 192 is octants 5 and 6", 0, -500, 0, {7, 5}, 2},
      {"no arc covers the left", 0, -500, 0, {1, 2, 7}, 0},
      {"an unknown code fires anywhere", 0, -500, 0, {1, 0}, 2},
      {"relative bearing 32 lies in octant 0", 0, 500, 32, {2, 8}, 2},
      {"relative bearing 32 lies in octant 1", 0, 500, 32, {2, 7}, 2},
      {"behind the heading, bearing wraps", 500, -500, 224, {3, 8}, 2},
  };
  for (const Case& c : cases) {
    BeamRig r("beams_start", c.dx, c.dy);
    Tlod& f = r.flagship();
    BeamRig::give_emitters(f, int(c.arcs.size()));
    for (size_t j = 0; j < c.arcs.size(); ++j) f.BeamArc[long(j + 1)] = uint8_t(c.arcs[j]);
    f.Heading = c.heading;
    const uint32_t before = r.g.Rng.state();
    r.g.KeyDelays.Space = 0;
    r.first_call(f);
    for (int j = 1; j <= int(c.arcs.size()); ++j) EXPECT_EQ(f.BeamFiring[j], j == c.starts ? 1 : 0) << c.what << j;
    EXPECT_EQ(f.BeamReady, c.starts ? 0 : 1) << c.what;
    EXPECT_EQ(r.g.KeyDelays.Space, 20) << c.what;  // set whether or not an emitter starts
    if (c.starts) {
      // The three aim draws, in order: emitter, facing, mount.
      k2::RandomGenerator d(before);
      EXPECT_EQ(f.BeamAimEmitter, d.Random(20) + 1);
      EXPECT_EQ(f.BeamAimFacing, d.Random(4) + 1);
      EXPECT_EQ(f.BeamAimMount, d.Random(12) + 1);
    }
  }
}

TEST(BeamWeapons, AnEmitterStartsOnlyChargedIntactOnOrderAtASightedTargetInRange) {
  struct Case {
    const char* what;
    void (*set)(BeamRig&);
    bool starts;
    bool range_report;
  } cases[] = {
      {"all conditions hold", [](BeamRig&) {}, true, false},
      {"no order", [](BeamRig& r) { r.flagship().BeamFireOrder = 0; }, false, false},
      {"charge just 5 short", [](BeamRig& r) { r.flagship().BeamCharge[1] = 395; }, false, false},
      {"charge within 5", [](BeamRig& r) { r.flagship().BeamCharge[1] = 395.5; }, true, false},
      {"out of action", [](BeamRig& r) { r.flagship().BeamState[1] = 3; }, false, false},
      {"state above destroyed", [](BeamRig& r) { r.flagship().BeamState[1] = 7; }, false, false},
      {"no full charge", [](BeamRig& r) { r.flagship().BeamChargeMax[1] = r.flagship().BeamCharge[1] = 0; }, false,
       false},
      {"target dead", [](BeamRig& r) { r.enemy().Hull = 0; }, false, false},
      {"out of range", [](BeamRig& r) { r.enemy().X = r.flagship().X + 2001; }, false, true},
      {"out of range at zoom 2",
       [](BeamRig& r) {
         r.g.Zoom = 2;
         r.enemy().X = r.flagship().X + 1001;
       },
       false, true},
      {"cloaked and undetected",
       [](BeamRig& r) {
         r.enemy().Visibility = 50;
         r.enemy().Detected = 0;
       },
       false, false},
      {"cloaked but detected", [](BeamRig& r) { r.enemy().Visibility = 0; }, true, false},
      {"firer cloaked", [](BeamRig& r) { r.flagship().Visibility = 50; }, false, false},
  };
  for (const Case& c : cases) {
    BeamRig r("beams_conditions");
    c.set(r);
    r.first_call(r.flagship());
    EXPECT_EQ(r.flagship().BeamFiring[1], c.starts ? 1 : 0) << c.what;
    EXPECT_LE(r.flagship().BeamState[1], 4) << c.what;
    EXPECT_EQ(r.g.PendingMessage == "We are not in range to fire beam weapons", c.range_report) << c.what;
  }
}

// A full shot on a shielded target: the shield takes it all but the last of
// it, which spills into the armour; an on-top emitter takes half as long.
TEST(BeamWeapons, AShotLastsFortyOneHandlingsAndDrainsShieldThenArmour) {
  for (int on_top : {0, 1}) {
    BeamRig r("beams_shot");
    Tlod& f = r.flagship();
    f.BeamOnTop[1] = uint8_t(on_top);
    EXPECT_EQ(r.frames_to_stop(f, 1), on_top ? 21 : 41);
    const Tlod& e = r.enemy();
    EXPECT_EQ(e.Shield[1], 0) << on_top;  // the fore facing, towards the firer
    EXPECT_EQ(e.Armour, 480) << on_top;
    EXPECT_EQ(e.Hull, 1000) << on_top;
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(e.Shield[k], 400);
    EXPECT_EQ(f.BeamCharge[1], 20) << on_top;  // one frame of recharge after the stop, 10 a call... only the 2nd
  }
}

// Shields of a fading ship do not hold: the beam wears the armour and then the
// hull, and the subsystems are hit only in the last three handlings.
TEST(BeamWeapons, PastBypassedShieldsTheBeamReachesTheHullAndItsSubsystemsAtTheEnd) {
  BeamRig r("beams_hull");
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  e.Visibility = 200;
  e.Armour = 20;
  f.BeamCharge[1] = 400;
  std::vector<int> draws;
  for (int n = 0; n < 41; ++n) {
    const uint32_t before = r.g.Rng.state();
    r.frame(f);
    draws.push_back(draws_between(before, r.g.Rng.state()));
  }
  EXPECT_EQ(f.BeamFiring[1], 0);
  EXPECT_EQ(e.Shield[1], 400);
  EXPECT_EQ(e.Armour, 0);
  EXPECT_EQ(e.Hull, 1000 - 40 * 10);
  EXPECT_EQ(draws[0], 3);  // the aim only
  for (int n = 1; n < 38; ++n) EXPECT_EQ(draws[size_t(n)], 0) << n;
  for (int n = 38; n < 41; ++n) EXPECT_GE(draws[size_t(n)], 1) << n;

  // Aimed at a subsystem, the hull takes half.
  BeamRig s("beams_subsystem");
  s.enemy().Visibility = 200;
  s.enemy().Armour = 0;
  s.flagship().TargetSubsystem = 4;
  s.frame(s.flagship());
  EXPECT_EQ(s.enemy().Hull, 995);
}

// A Scimitar's shields hold even cloaked, and the beam lights it up.
TEST(BeamWeapons, AScimitarIsShownByTheBeamAndItsShieldsHold) {
  BeamRig r("beams_scimitar");
  Tlod& e = r.enemy();
  e.ClassName = k2::kScimitarClass;
  e.Visibility = 10;
  e.Detected = 0;
  r.frame(r.flagship());
  EXPECT_EQ(r.flagship().BeamFiring[1], 1);
  EXPECT_EQ(e.Visibility, 200);
  EXPECT_EQ(e.Shield[1], 390);
  EXPECT_EQ(e.Armour, 500);
}

TEST(BeamWeapons, ABeamHoldsUntilItsChargeIsGoneOrTheTargetDies) {
  BeamRig r("beams_hold");
  Tlod& f = r.flagship();
  r.frame(f);
  ASSERT_EQ(f.BeamFiring[1], 1);
  // Out of range, out of arc, emitter knocked out: it keeps firing.
  r.enemy().X = f.X - 3000;
  f.BeamState[1] = 4;
  f.BeamFireOrder = 0;
  r.frame(f);
  EXPECT_EQ(f.BeamFiring[1], 1);
  EXPECT_EQ(f.BeamCharge[1], 380);
  // The target's death ends it with the charge gone.
  r.enemy().Hull = 0;
  r.frame(f);
  EXPECT_EQ(f.BeamFiring[1], 0);
  EXPECT_EQ(f.BeamCharge[1], 0);
  // A firing emitter left without a target ends the same way.
  f.BeamState[1] = 1;
  f.BeamFiring[1] = 1;
  f.BeamCharge[1] = 200;
  f.TargetIndex = 0;
  r.frame(f);
  EXPECT_EQ(f.BeamFiring[1], 0);
  EXPECT_EQ(f.BeamCharge[1], 20);  // stopped empty, then recharged in both calls
}

TEST(BeamWeapons, IdleEmittersRechargeInBothCallsUnlessHeldByStasis) {
  struct Case {
    const char* what;
    uint8_t state;
    bool frozen;
    const char* cls;
    int32_t interval;
    double after;
  } cases[] = {
      {"idle", 1, false, "", 40, 20},
      {"damaged still charges", 2, false, "", 40, 20},
      {"out of action", 3, false, "", 40, 0},
      {"frozen side", 1, true, "", 40, 0},
      {"the time ship is never held", 1, true, k2::kWellsClass, 40, 20},
      {"no interval given yet", 1, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    BeamRig r("beams_recharge");
    Tlod& f = r.flagship();
    f.BeamFireOrder = 0;
    f.BeamCharge[1] = 0;
    f.BeamState[1] = c.state;
    f.ClassName = c.cls;
    f.WeaponRechargeInterval = c.interval;
    r.g.StasisSide1 = c.frozen ? 1 : 0;
    r.frame(f);
    EXPECT_EQ(f.BeamCharge[1], c.after) << c.what;
  }
  // The last step may pass the full charge.
  BeamRig r("beams_overshoot");
  r.flagship().BeamFireOrder = 0;
  r.flagship().BeamCharge[1] = 395;
  r.frame(r.flagship());
  EXPECT_EQ(r.flagship().BeamCharge[1], 405);
}

// The beam line: outer line in the faction's colour, inner line over it.
TEST(BeamWeapons, TheBeamIsDrawnInTheFactionsColoursToShieldOrHull) {
  struct Case {
    uint8_t faction;
    int zoom;
    bool shields_up;
    const char* cls;
    uint32_t outer, inner;
  } cases[] = {
      {1, 1, true, "", 0x0000FF, 0x00FFFF},  {1, 4, true, "", 0x0000FF, 0x0066FF},
      {6, 1, true, "", 0xFF8000, 0xFFFFFF},  {6, 1, false, "", 0xFF0000, 0xFFFFFF},
      {2, 4, false, "", 0x008000, 0x00A872}, {3, 1, true, k2::kWellsClass, 0xFF00D2, 0xFF00D2},
  };
  for (const Case& c : cases) {
    BeamRig r("beams_colours", 300);
    Tlod& f = r.flagship();
    f.Faction = c.faction;
    f.ClassName = c.cls;
    r.g.Zoom = uint8_t(c.zoom);
    if (!c.shields_up) r.enemy().Shield[1] = 0;
    r.g.Draw.Fill(0);
    r.frame(f);
    const k2::Surface& s = r.g.Draw.Surf();
    const int x = r.g.ScreenCentreX + 100, y = r.g.ScreenCentreY;
    EXPECT_EQ(s.Get(x, y), k2::to565(c.inner)) << int(c.faction) << " zoom " << c.zoom;
    if (c.zoom == 1) {
      EXPECT_EQ(s.Get(x, y + 1), k2::to565(c.outer)) << int(c.faction);
    }
    // To the shield edge (radius 37) or on to the target's centre.
    const int past_edge = r.g.ScreenCentreX + 300 - 30;
    EXPECT_EQ(s.Get(past_edge, y) == k2::to565(c.inner), !c.shields_up) << int(c.faction);
  }
}

// The sound of the firer's faction, started only nearer than 3000 to the
// flagship (times Zoom); an ally fires on an enemy beside it.
TEST(BeamWeapons, TheBeamSoundStartsOnlyWithinItsReachOfTheFlagship) {
  struct Case {
    uint8_t faction;
    double away;
    int zoom;
    const char* sound;
    int32_t term;
    bool plays;
  } cases[] = {
      {1, 2900, 1, "phaser", 2900, true},     {2, 3000, 1, "kdisruptor", 3000, false},
      {3, 1400, 2, "rdisruptor", 2800, true}, {4, 1600, 2, "cbeam", 3200, false},
      {5, 700, 4, "Bbeam", 2800, true},       {6, 9000, 1, "Dbeam", 6000, false},
  };
  for (const Case& c : cases) {
    BeamRig r("beams_sound");
    Game& g = r.g;
    g.SoundOn = 1;
    g.SoundAttenuation = 100;
    g.Zoom = uint8_t(c.zoom);
    r.flagship().BeamFireOrder = 0;
    Tlod ally = k2test::make_ship(1, g.ScreenCentreX + c.away, g.ScreenCentreY);
    ally.Faction = c.faction;
    ally.Heading = 0;
    ally.TargetIndex = 2;
    ally.BeamFireOrder = 1;
    BeamRig::give_emitters(ally, 1);
    const int a = k2test::add_ship(g, ally);
    r.enemy().X = g.ScreenCentreX + c.away + 100;
    r.g.Ship(a).BeamReady = 1;
    r.g.Ship(a).BeamFirstPass = 1;
    r.g.Ship(a).FireBeamWeapons(g);
    ASSERT_EQ(r.g.Ship(a).BeamFiring[1], 1) << c.sound;
    EXPECT_EQ(g.DistanceAttenuation, c.term) << c.sound;
    const std::vector<k2::SoundLogEntry> p = r.plays();
    ASSERT_EQ(p.size(), c.plays ? 1u : 0u) << c.sound;
    if (c.plays) {
      EXPECT_TRUE(k2::compare_no_case(p[0].name, c.sound) == 0) << p[0].name;
      EXPECT_EQ(p[0].volume, -100 - c.term);
    }
  }
}

// The bioship: a straight-ahead bolt from emitter 1's charge.
struct DischargeRig : BeamRig {
  explicit DischargeRig(const char* name, double dx = 300) : BeamRig(name, dx) {
    Tlod& f = flagship();
    f.ClassName = k2::kBioshipClass;
    f.BeamChargeMax[1] = 1000;
    f.BeamCharge[1] = 1000;
    enemy().Radius = 100;
  }
};

TEST(BeamWeapons, ADischargeHitsShieldThenArmourThenHullUnclamped) {
  DischargeRig r("beams_discharge");
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  e.Shield[1] = 100;
  r.g.KeyDelays.Space = 0;
  f.FireDischarge(r.g);
  EXPECT_EQ(r.g.KeyDelays.Space, 20);
  EXPECT_EQ(e.Shield[1], -300);
  EXPECT_EQ(e.Armour, 500);
  EXPECT_EQ(f.DischargeActive, 0);  // a hit ends the bolt
  EXPECT_EQ(f.BeamCharge[1], 1000 - 12.5 + 2);
  EXPECT_EQ(f.AiState, 0);  // the flagship does not break away

  f.FireDischarge(r.g);
  EXPECT_EQ(e.Armour, 100);
  f.FireDischarge(r.g);
  EXPECT_EQ(e.Armour, -300);
  EXPECT_EQ(e.Hull, 1000);
  const uint32_t before = r.g.Rng.state();
  f.FireDischarge(r.g);  // 96.2 % of full: still above 95
  EXPECT_EQ(e.Hull, 600);
  EXPECT_GT(draws_between(before, r.g.Rng.state()), 0);
  f.FireDischarge(r.g);  // 95.8 %
  EXPECT_EQ(e.Hull, 200);
  EXPECT_EQ(f.BeamCharge[1], 947.5);
  f.FireDischarge(r.g);  // 94.75 %: no more bolts, only the recharge
  EXPECT_EQ(e.Hull, 200);
  EXPECT_EQ(f.BeamCharge[1], 949.5);
}

TEST(BeamWeapons, AMissingDischargeRunsUntilItsChargeIsSpent) {
  DischargeRig r("beams_discharge_miss");
  Tlod& f = r.flagship();
  Tlod& e = r.enemy();
  e.X = f.X - 300;  // astern: no bolt
  f.FireDischarge(r.g);
  EXPECT_EQ(f.DischargeActive, 0);
  // Dead right of a ship heading 20: released (relative bearing 236), but
  // the bolt flies at least 10 units off the target's line and misses.
  e.X = f.X + 300;
  e.Radius = 20;
  f.Heading = 20;
  f.FireDischarge(r.g);
  EXPECT_EQ(f.DischargeActive, 1);
  f.BeamFireOrder = 0;
  int frames = 1;
  while (f.DischargeActive == 1 && frames < 200) {
    f.FireDischarge(r.g);
    ++frames;
  }
  EXPECT_EQ(frames, 80);  // 1000 down by 12.5 a frame to below 10
  EXPECT_EQ(e.Shield[1], 400);
  EXPECT_EQ(e.Armour, 500);
}

TEST(BeamWeapons, AComputerBioshipBreaksAwayWhenItDischarges) {
  BeamRig r("beams_discharge_ai");
  Tlod& b = r.enemy();  // facing the flagship, 500 to its right
  b.ClassName = k2::kBioshipClass;
  b.BeamChargeMax[1] = 1000;
  b.BeamCharge[1] = 960;
  b.BeamFireOrder = 1;
  r.flagship().Radius = 100;
  b.FireDischarge(r.g);
  EXPECT_EQ(b.AiState, 10);
  EXPECT_EQ(b.AiTimer, 150);
  EXPECT_EQ(r.g.KeyDelays.Space, 20);

  // Without a full charge of its own it never discharges.
  BeamRig z("beams_discharge_empty");
  z.enemy().ClassName = k2::kBioshipClass;
  z.enemy().BeamFireOrder = 1;
  z.enemy().FireDischarge(z.g);
  EXPECT_EQ(z.enemy().AiState, 0);
  EXPECT_EQ(z.enemy().DischargeActive, 0);
}

}  // namespace
