// Hits: the shield facing struck by bearing, the flow of damage from shield to
// armour to hull, the special torpedo classes, the hit flash with its sound
// and smoke, and the subsystem damage table with its draws in order.
#include "ships/hits.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "platform/random.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::RandomGenerator;
using k2::Tlod;

// The flagship at the centre fires on ship 2, 300 pixels to its right,
// facing right, with 1000 on each shield facing, armour and hull.
struct HitRig {
  // Declared before g, which refers to the game owned by rig.
  k2test::GameRig rig;
  Game& g;
  // The target is fully set up before start_duel receives it. With 1000 points and a unit of 10
  // per percent, 10 points are one percent of hull, armour or a facing.
  explicit HitRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod t = k2test::make_ship(2, g.ScreenCentreX + 300, g.ScreenCentreY);
    t.Heading = 0;
    t.Hull = t.Armour = 1000;
    t.HullPercentUnit = t.ArmourPercentUnit = 10;
    for (int k = 1; k <= 4; ++k) {
      t.Shield[k] = 1000;
      t.ShieldPercentUnit[k] = 10;
    }
    // The hits in these tests set kind 2, 3 or 4, for shield, armour and hull, so 1 shows that no
    // hit has set it yet.
    t.HitFlashKind = 1;
    k2test::start_duel(g, t);
  }
  Tlod& firer() { return g.Ship(1); }
  Tlod& t() { return g.Ship(2); }
  // A hit of the given damage from the given side of the target (256ths).
  void hit_from(int bearing, double damage = 100, double factor_hull = 2, double factor_subsystem = 3,
                bool torpedo = true) {
    // The impact point lies 40 pixels from the target's centre. A full turn is 256, so 0 points to
    // larger x, 64 to larger y and 128 to smaller x.
    const double x = t().X + 40 * k2::Cos256(bearing), y = t().Y + 40 * k2::Sin256(bearing);
    k2::ApplyProjectileHit(g, firer(), 2, x, y, damage, factor_hull, factor_subsystem, torpedo);
  }
  // Keeps the entries that started a sound, in order, so that other sound calls in the log do not
  // disturb the counts.
  std::vector<k2::SoundLogEntry> plays() const {
    std::vector<k2::SoundLogEntry> v;
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play") v.push_back(e);
    return v;
  }
};

// The first seed whose draws satisfy `want`.
uint32_t seed_where(const std::function<bool(RandomGenerator&)>& want) {
  // Every candidate gets a fresh generator, so `want` sees the same draws that the code under test
  // will see after seeding with the result. If no seed fits, the test is marked as failed and 0 is
  // returned.
  for (uint32_t s = 1; s < 200000; ++s) {
    RandomGenerator r(s);
    if (want(r)) return s;
  }
  ADD_FAILURE() << "no seed";
  return 0;
}

TEST(Hits, TheFacingStruckFollowsTheBearingOfTheHit) {
  struct Case {
    uint8_t heading;
    int bearing;
    int facing;  // 0: between two facings
  };
  // The bearing counts relative to the heading, modulo 256: up to 31 either side of the nose is
  // facing 1, around 64 is facing 2, around 128 facing 4 and around 192 facing 3. The exact
  // diagonals 32, 96, 160 and 224 belong to no facing. Heading 200 with bearing 8 gives 8 - 200 =
  // -192, which wraps to 64 and so facing 2.
  const Case cases[] = {
      {0, 0, 1},   {0, 31, 1},  {0, 32, 0},  {0, 33, 2},  {0, 64, 2},   {0, 96, 0}, {0, 128, 4}, {0, 160, 0},
      {0, 192, 3}, {0, 224, 0}, {0, 225, 1}, {64, 64, 1}, {64, 192, 4}, {64, 0, 3}, {200, 8, 2}, {200, 200, 1},
  };
  for (const Case& c : cases) {
    HitRig r("hits-facing");
    // Sound has to be on, or the empty play list expected for a diagonal hit would prove nothing.
    r.g.SoundOn = 1;
    r.t().Heading = c.heading;
    // A value that no new flash would leave behind, since a flash starts again at frame 0.
    r.t().HitFlashFrame = 9;
    r.hit_from(c.bearing);
    // Checks the three other facings as well, so damage spilling onto a neighbour would show.
    for (int f = 1; f <= 4; ++f)
      EXPECT_DOUBLE_EQ(r.t().Shield[f], f == c.facing ? 700 : 1000)
          << "heading " << int(c.heading) << " bearing " << c.bearing << " facing " << f;
    if (c.facing == 0) {
      EXPECT_EQ(r.t().HitFlashFrame, 9) << "no flash between facings";
      EXPECT_TRUE(r.plays().empty());
    }
  }
}

TEST(Hits, DamagePassesFromShieldToArmourToHull) {
  struct Case {
    int visibility;
    double shield, armour;
    uint8_t target_subsystem;
    double shield_after, armour_after, hull_after;
    int kind;
    bool subsystems;  // the subsystem damage ran
  };
  // From visibility 251 up the facing stands in the way and 300 points arrive: 200 of shield leave
  // 100 for the armour, and 100 of armour leave 200 for the hull. At 250 and below the facing is
  // skipped and the armour takes 100 times 2, or times 3 when a subsystem is targeted. An armour
  // of 150 then passes 50 on to the hull. The subsystem damage runs in just those rows where the
  // hull loses points.
  const Case cases[] = {
      {255, 1000, 1000, 0, 700, 1000, 1000, 2, false},
      {255, 301, 0, 0, 1, 0, 1000, 2, false},  // the shield holds: armour 0 does not matter
      {255, 300, 0, 0, 0, 0, 1000, 4, false},  // exactly spent: nothing passes on
      {255, 200, 1000, 0, 0, 900, 1000, 3, false},
      {255, 0, 100, 0, 0, 0, 800, 3, true},
      {255, 0, 0, 0, 0, 0, 700, 4, true},
      {251, 0, 0, 0, 0, 0, 700, 4, true},
      // Shields down: the armour takes the damage times the weapon's factor.
      {250, 1000, 1000, 0, 1000, 800, 1000, 3, false},
      {250, 1000, 1000, 3, 1000, 700, 1000, 3, false},
      {100, 1000, 150, 0, 1000, 0, 950, 3, true},  // the kind is taken before the armour's loss
  };
  for (const Case& c : cases) {
    HitRig r("hits-flow");
    Tlod& t = r.t();
    t.Visibility = static_cast<uint8_t>(c.visibility);
    t.Shield[1] = c.shield;
    t.Armour = c.armour;
    r.firer().TargetSubsystem = c.target_subsystem;
    // Subsystem damage draws random numbers, so a changed generator state afterwards tells that it
    // ran.
    const uint32_t draws = r.g.Rng.state();
    // Bearing 0 on a target heading 0 strikes facing 1, the one whose charge the case sets.
    r.hit_from(0);
    const std::string at = "V " + std::to_string(c.visibility) + " shield " + std::to_string(c.shield) + " armour " +
                           std::to_string(c.armour);
    EXPECT_DOUBLE_EQ(t.Shield[1], c.shield_after) << at;
    EXPECT_DOUBLE_EQ(t.Armour, c.armour_after) << at;
    EXPECT_DOUBLE_EQ(t.Hull, c.hull_after) << at;
    // Kind 2 needs charge left on the facing after the hit. Otherwise the armour before the hit
    // decides: 3 if there was some, 4 if there was none.
    EXPECT_EQ(t.HitFlashKind, c.kind) << at;
    EXPECT_EQ(r.g.Rng.state() != draws, c.subsystems) << at;
    EXPECT_EQ(t.Visibility, c.visibility) << "only one class shows itself when hit";
  }
}

TEST(Hits, SpecialTargetsAndFirers) {
  {
    // The warbird's shields hold at any visibility; while its facing holds,
    // the flash keeps its kind and place.
    HitRig r("hits-scimitar");
    Tlod& t = r.t();
    t.ClassName = "Scimitar class BB-WS";
    // Kind 3 and radius 21 are markers: an ordinary shield flash would overwrite them with kind 2
    // and the distance of the impact.
    t.HitFlashKind = 3;
    t.HitFlashRadius = 21;
    r.hit_from(0);
    // The hit leaves this class at 200, below the 251 that other ships need for their shields to
    // count, and yet its facing has taken the damage.
    EXPECT_EQ(t.Visibility, 200);
    EXPECT_DOUBLE_EQ(t.Shield[1], 700);
    EXPECT_EQ(t.HitFlashKind, 3);
    EXPECT_EQ(t.HitFlashRadius, 21);
  }
  {
    // A cloaked ship with its facing still charged: an armour flash where the
    // last flash was.
    HitRig r("hits-shields-down");
    // At 120 the facing does not count, although it is still charged.
    r.t().Visibility = 120;
    r.t().HitFlashRadius = 21;
    r.hit_from(0);
    EXPECT_EQ(r.t().HitFlashKind, 3);
    EXPECT_EQ(r.t().HitFlashRadius, 21);
  }
  struct Case {
    const char* firer_class;
    const char* target_class;
    bool torpedo;
    uint8_t target_subsystem;
    int visibility;
    double shield_after, armour_after, hull_after;
    int kind;
  };
  // Torpedoes from the first two classes go past shield and armour and take 300 straight off the
  // hull; aimed at subsystem 5 they bring a hull of 1000 to 0. At visibility 100 the last target
  // still loses 300 of shield to a torpedo, plus 100 times 2 of armour, while a bolt costs it the
  // armour alone.
  const Case cases[] = {
      {"Endgame Voyager", "Galaxy class", true, 0, 255, 1000, 1000, 700, 4},
      {"Wells class BB-TS", "Galaxy class", true, 7, 255, 1000, 1000, 700, 4},
      {"Endgame Voyager", "Galaxy class", true, 5, 255, 1000, 1000, 0, 4},
      {"Endgame Voyager", "Galaxy class", false, 5, 255, 700, 1000, 1000, 2},  // a bolt is a bolt
      // The time ship is the one target they cannot strike through: its facing
      // takes a torpedo at any visibility, and the armour its share on top.
      {"Endgame Voyager", "Wells class BB-TS", true, 5, 100, 700, 800, 1000, 3},
      {"Galaxy class", "Wells class BB-TS", true, 0, 100, 700, 800, 1000, 3},
      {"Galaxy class", "Wells class BB-TS", false, 0, 100, 1000, 800, 1000, 3},
  };
  for (const Case& c : cases) {
    HitRig r("hits-special");
    Tlod& t = r.t();
    r.firer().ClassName = c.firer_class;
    r.firer().TargetSubsystem = c.target_subsystem;
    t.ClassName = c.target_class;
    t.Visibility = static_cast<uint8_t>(c.visibility);
    // Both factors are 2, so the armour's share is 200 whether or not a subsystem is targeted.
    r.hit_from(0, 100, 2, 2, c.torpedo);
    const std::string at = std::string(c.firer_class) + " on " + c.target_class;
    EXPECT_DOUBLE_EQ(t.Shield[1], c.shield_after) << at;
    EXPECT_DOUBLE_EQ(t.Armour, c.armour_after) << at;
    EXPECT_DOUBLE_EQ(t.Hull, c.hull_after) << at;
    EXPECT_EQ(t.HitFlashKind, c.kind) << at;
  }
}

TEST(Hits, TheFlashSitsWhereTheHitCameAndSoundsByItsDistance) {
  struct Case {
    double dx, dy;
    int angle, x, y;
  };
  // The target stands at (812, 372); every impact point is 50 pixels out.
  const Case cases[] = {
      {30, 40, 53, 842, 412},
      {-30, 40, 127, 781, 412},
      {-30, -40, 233, 783, 331},
      {30, -40, 307, 843, 333},
  };
  for (const Case& c : cases) {
    HitRig r("hits-flash");
    Tlod& t = r.t();
    ASSERT_DOUBLE_EQ(t.X, 812);
    ASSERT_DOUBLE_EQ(t.Y, 372);
    // Stands for a flash already under way; a new hit must start it again from frame 0.
    t.HitFlashFrame = 7;
    k2::ApplyProjectileHit(r.g, r.firer(), 2, t.X + c.dx, t.Y + c.dy, 100, 1, 1, false);
    EXPECT_EQ(t.HitFlashFrame, 0);
    EXPECT_EQ(t.HitFlashKind, 2);
    EXPECT_EQ(t.HitFlashRadius, 50) << "a shield flash on the shield";
    EXPECT_EQ(t.HitFlashAngle, c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(t.HitFlashX, c.x) << c.dx << "," << c.dy;
    EXPECT_EQ(t.HitFlashY, c.y) << c.dx << "," << c.dy;
  }

  // An armour flash half the radius further in: |round(50 - 37 / 2)| = 32.
  HitRig r("hits-flash-sound");
  Game& g = r.g;
  Tlod& t = r.t();
  // The radius expected below is worked out from this 37, so the test stops here if the ship's
  // size changes.
  ASSERT_EQ(t.Radius, 37);
  g.SoundOn = 1;
  g.SoundAttenuation = 100;
  g.Zoom = 2;
  // An impact at 53 degrees is about 38 of 256, which is past the diagonal at 32 and so strikes
  // facing 2. With that facing empty the armour is next.
  t.Shield[2] = 0;
  k2::ApplyProjectileHit(g, r.firer(), 2, t.X + 30, t.Y + 40, 100, 1, 1, false);
  EXPECT_EQ(t.HitFlashKind, 3);
  // The sum gives 31.5, which rounds to the even 32.
  EXPECT_EQ(t.HitFlashRadius, 32);
  ASSERT_EQ(r.plays().size(), 1u);
  EXPECT_EQ(r.plays()[0].name, "HitArmour");
  // The volume is minus the general attenuation minus distance times zoom: 100 and 300 times 2.
  EXPECT_EQ(r.plays()[0].volume, -100 - 600) << "300 pixels at zoom 2";
  // The ship is now 3100 pixels away, which at zoom 2 would be 6200 and so runs into the limit.
  t.X += 2800;
  t.Armour = 0;
  k2::ApplyProjectileHit(g, r.firer(), 2, t.X + 30, t.Y + 40, 100, 1, 1, false);
  EXPECT_EQ(r.plays().back().name, "HitHull");
  EXPECT_EQ(r.plays().back().volume, -100 - 6000) << "the distance term stops at 6000";
  EXPECT_EQ(g.DistanceAttenuation, 6000);
}

// Smoke needs an effects level of at least 2 and a firer that is not at warp. The hit then picks
// one of three engines and a starting age for its trail.
TEST(Hits, AHullHitMaySetAnEngineSmoking) {
  struct Case {
    uint8_t effects, firer_at_warp;
    bool smoke;
  };
  for (const Case& c : {Case{2, 0, true}, Case{3, 0, true}, Case{1, 0, false}, Case{2, 1, false}}) {
    HitRig r("hits-smoke");
    Game& g = r.g;
    g.EffectsLevel = c.effects;
    r.firer().AtWarp = c.firer_at_warp;
    // With this target the subsystem damage uses exactly one draw, so the position of the smoke's
    // own draws in the sequence is known.
    r.firer().TargetSubsystem = 4;  // one draw: random(5)
    r.t().Shield[1] = 0;
    r.t().Armour = 0;
    g.Rng.seed(1234);
    // A second generator with the same seed repeats the draws in the order the hit makes them:
    // subsystem damage first, then the engine, then the age. Another order in the code would give
    // other values here.
    RandomGenerator expected(1234);
    expected.Random(5);
    const int engine = 1 + expected.Random(3);
    const int age = expected.Random(80);
    r.hit_from(0);
    // 250 is the age of an engine that does not smoke, so the two engines not picked must keep it,
    // and all three when smoke is ruled out.
    for (int e = 1; e <= 3; ++e)
      EXPECT_EQ(r.t().TrailAge[e], c.smoke && e == engine ? age : 250) << int(c.effects) << " engine " << e;
  }
}

TEST(DamageSubsystems, HullDamageInTensOfPercentRoundsHalfToEven) {
  struct Case {
    double percent;
    int tens;
  };
  // The result is (100 - percent) / 10: 15 % gives 8.5 and so 8, while 5 % gives 9.5 and so 10. It
  // is not limited to 0 to 10: a hull at -46 % gives 15, and 105 % gives -0.5 and so 0.
  for (const Case& c : {Case{100, 0}, Case{15, 8}, Case{5, 10}, Case{10.5, 9}, Case{55, 4}, Case{65, 4}, Case{105, 0},
                        Case{-20, 12}, Case{-45, 14}, Case{-46, 15}}) {
    Tlod s;
    s.HullPercentUnit = 10;
    s.Hull = c.percent * 10;
    EXPECT_EQ(k2::hull_damage_tens(s), c.tens) << c.percent;
  }
}

TEST(DamageSubsystems, WeaponMountHitsByTheTableWithTheirDrawsInOrder) {
  struct Case {
    uint8_t target_subsystem;
    double hull_percent;
    int launchers, mounts, emitters;  // hits
  };
  // Primary hull hits are pinned by the first draw: 1 + random(9).
  const Case cases[] = {
      {1, 100, 4, 0, 0}, {1, 15, 12, 0, 0}, {2, 50, 0, 9, 0}, {3, 100, 0, 0, 2},
      {0, 100, 2, 0, 0}, {0, 50, 0, 7, 0},  {0, 5, 0, 0, 11},
  };
  for (const Case& c : cases) {
    HitRig r("subsystems-mounts");
    Game& g = r.g;
    Tlod& t = r.t();
    t.Hull = c.hull_percent * 10;
    r.firer().TargetSubsystem = c.target_subsystem;
    // The value the first draw has to give for the wanted mount type; it is used just for primary
    // hull hits.
    const int s = c.launchers ? 1 : c.mounts ? 2 : 3;
    const uint32_t seed =
        c.target_subsystem == 0 ? seed_where([&](RandomGenerator& x) { return 1 + x.Random(9) == s; }) : 99;
    g.Rng.seed(seed);
    RandomGenerator x(seed);
    // Primary hull fire spends one draw on choosing what is struck, before the hits themselves.
    if (c.target_subsystem == 0) x.Random(9);
    // The copy is taken before the damage, and the same hits are then applied to it by hand.
    Tlod expected = t;
    for (int i = 0; i < c.launchers; ++i) {
      // The arc is drawn in a statement of its own because it has to come before the mount;
      // swapped draws would strike other mounts.
      const int arc = 1 + x.Random(4);
      k2::raise_damage_state(expected.TorpedoArc[arc].TorpedoLauncherState[1 + x.Random(12)]);
    }
    for (int i = 0; i < c.mounts; ++i) {
      const int arc = 1 + x.Random(4);
      k2::raise_damage_state(expected.PulseArc[arc].PulseMountState[1 + x.Random(12)]);
    }
    for (int i = 0; i < c.emitters; ++i) k2::raise_damage_state(expected.BeamState[1 + x.Random(20)]);

    r.firer().DamageSubsystems(g, 2);
    const std::string at =
        "subsystem " + std::to_string(c.target_subsystem) + " at " + std::to_string(c.hull_percent) + " %";
    // Equal states mean that the code drew as often as the replay, which the mount states alone
    // could not show.
    EXPECT_EQ(g.Rng.state(), x.state()) << at << ": the number of draws";
    for (int arc = 1; arc <= 4; ++arc)
      for (int j = 1; j <= 12; ++j) {
        EXPECT_EQ(t.TorpedoArc[arc].TorpedoLauncherState[j], expected.TorpedoArc[arc].TorpedoLauncherState[j]) << at;
        EXPECT_EQ(t.PulseArc[arc].PulseMountState[j], expected.PulseArc[arc].PulseMountState[j]) << at;
      }
    for (int j = 1; j <= 20; ++j) EXPECT_EQ(t.BeamState[j], expected.BeamState[j]) << at;
  }
}

TEST(DamageSubsystems, MountStatesStopAtDestroyed) {
  HitRig r("subsystems-cap");
  Game& g = r.g;
  Tlod& t = r.t();
  // A hull at -100 % gives (100 + 100) / 10 = 20, the k of the note beside it.
  t.Hull = -1000;  // k = 20: two dozen hits a call
  for (int arc = 1; arc <= 4; ++arc)
    for (int j = 1; j <= 12; ++j) {
      // Launchers start one step below destroyed and pulse mounts at destroyed, so both reaching
      // the limit and staying there are covered.
      t.TorpedoArc[arc].TorpedoLauncherState[j] = 3;
      t.PulseArc[arc].PulseMountState[j] = 4;
    }
  for (uint8_t tsub : {1, 2, 3}) {
    r.firer().TargetSubsystem = tsub;
    // 300 calls of 24 hits spread over 48 mounts make about 150 hits on each, enough to bring them
    // all to the limit and press on it many times.
    for (int i = 0; i < 300; ++i) r.firer().DamageSubsystems(g, 2);
  }
  for (int arc = 1; arc <= 4; ++arc)
    for (int j = 1; j <= 12; ++j) {
      EXPECT_EQ(t.TorpedoArc[arc].TorpedoLauncherState[j], 4);
      EXPECT_EQ(t.PulseArc[arc].PulseMountState[j], 4);
    }
  for (int j = 1; j <= 20; ++j) EXPECT_EQ(t.BeamState[j], 4);
}

// An aimed hit on a single subsystem comes up when random(5) gives 4, one time in five. Both
// outcomes must use exactly that one draw.
TEST(DamageSubsystems, SingleSubsystemHits) {
  struct Case {
    uint8_t target_subsystem;
    bool comes_up;
    std::function<void(Tlod&)> set;
    std::function<void(const Tlod&)> check;
  };
  // States stop at 4. A core hit takes one point from WarpCore and one from a power that still has
  // some: with WeaponPower at 0 it is ShieldPower that falls from 2 to 1. Bringing WarpCore from 1
  // to 0 starts the breach, and at 0 it falls no further, though power is still lost. Sensors in
  // state 2 lose their strength even when the hit misses.
  const Case cases[] = {
      {4, true, [](Tlod& t) { t.EngineState = 4; }, [](const Tlod& t) { EXPECT_EQ(t.EngineState, 4); }},
      {4, false, [](Tlod&) {}, [](const Tlod& t) { EXPECT_EQ(t.EngineState, 1); }},
      {5, true,
       [](Tlod& t) {
         t.WeaponPower = 0;
         t.ShieldPower = 2;
       },
       [](const Tlod& t) {
         EXPECT_EQ(t.WarpCore, 9);
         EXPECT_EQ(t.CoreBreachActive, 0);
         EXPECT_EQ(t.ShieldPower, 1);
       }},
      {5, true,
       [](Tlod& t) {
         t.WarpCore = 0;
         t.CoreBreachActive = 1;
         t.SparePower = 1;
       },
       [](const Tlod& t) {
         EXPECT_EQ(t.WarpCore, 0);
         EXPECT_EQ(t.CoreBreachActive, 1);
         EXPECT_EQ(t.SparePower, 0);
       }},
      {5, true, [](Tlod& t) { t.WarpCore = 1; }, [](const Tlod& t) { EXPECT_EQ(t.CoreBreachActive, 1); }},
      {7, true, [](Tlod& t) { t.TractorState = 3; }, [](const Tlod& t) { EXPECT_EQ(t.TractorState, 4); }},
      {8, true, [](Tlod& t) { t.SensorStrength = 40; },
       [](const Tlod& t) {
         EXPECT_EQ(t.SensorState, 2);
         EXPECT_EQ(t.SensorStrength, 0);
       }},
      {8, false,
       [](Tlod& t) {
         t.SensorState = 2;
         t.SensorStrength = 40;
       },
       [](const Tlod& t) { EXPECT_EQ(t.SensorStrength, 0) << "damaged sensors whether or not the hit came"; }},
      {8, false, [](Tlod& t) { t.SensorStrength = 40; }, [](const Tlod& t) { EXPECT_EQ(t.SensorStrength, 40); }},
      {9, true, [](Tlod&) {}, [](const Tlod& t) { EXPECT_EQ(t.CloakDeviceState, 2); }},
  };
  for (const Case& c : cases) {
    HitRig r("subsystems-single");
    Game& g = r.g;
    // Changes the target before the shot; fields a case does not set keep the values from the rig.
    c.set(r.t());
    r.firer().TargetSubsystem = c.target_subsystem;
    // Finds a seed whose first draw gives the wanted outcome, hit or miss.
    const uint32_t seed = seed_where([&](RandomGenerator& x) { return (x.Random(5) == 4) == c.comes_up; });
    g.Rng.seed(seed);
    r.firer().DamageSubsystems(g, 2);
    // The checks are shared lambdas without a message of their own, so the trace names the
    // subsystem when one fails.
    SCOPED_TRACE("subsystem " + std::to_string(c.target_subsystem));
    c.check(r.t());
    RandomGenerator x(seed);
    x.Random(5);
    EXPECT_EQ(g.Rng.state(), x.state()) << "one draw";
  }
}

// When a hit brings an emitter from 2 to 3, the charge of its facing moves to ShieldSaved and the
// facing drops to 0. The move must happen once: a second one would replace the saved 640 by
// whatever the facing holds then.
TEST(DamageSubsystems, ShieldEmitterHitsHoldTheFacingAside) {
  HitRig r("subsystems-shields");
  Game& g = r.g;
  Tlod& t = r.t();
  r.firer().TargetSubsystem = 6;
  // Facing 3 comes up: random(5) = 4, then 1 + random(4) = 3.
  const uint32_t seed = seed_where([](RandomGenerator& x) { return x.Random(5) == 4 && 1 + x.Random(4) == 3; });
  t.ShieldEmitterState[3] = 2;
  t.Shield[3] = 640;
  g.Rng.seed(seed);
  r.firer().DamageSubsystems(g, 2);
  EXPECT_EQ(t.ShieldEmitterState[3], 3);
  EXPECT_DOUBLE_EQ(t.ShieldSaved[3], 640);
  EXPECT_DOUBLE_EQ(t.Shield[3], 0);
  // A charge different from both 0 and 640, so that saving or clearing it a second time would
  // show.
  t.Shield[3] = 10;
  // The same seed strikes facing 3 again.
  g.Rng.seed(seed);
  r.firer().DamageSubsystems(g, 2);
  EXPECT_EQ(t.ShieldEmitterState[3], 4);
  EXPECT_DOUBLE_EQ(t.ShieldSaved[3], 640) << "a further hit changes nothing more";
  EXPECT_DOUBLE_EQ(t.Shield[3], 10);
}

TEST(DamageSubsystems, PrimaryHullSingleHitsAndTheHullPastSaving) {
  struct Case {
    double hull_percent;
    int s;          // the first draw, 1 + random(9)
    bool comes_up;  // random(15 - k) = 4
    int draws;
    uint8_t engines_after;
  };
  // The chance grows with the damage, since the second draw is random(15 - k): at full hull k = 0
  // gives one in 15. At k = 14 random(1) can only give 0, and from k = 15 on no second draw is
  // made and the engines stay as they are.
  const Case cases[] = {
      {100, 4, true, 2, 2},   // one in 15
      {100, 4, false, 2, 1},  //
      {-40, 4, false, 2, 1},  // k = 14: one draw from a single number, never 4
      {-50, 4, false, 1, 1},  // k = 15: nothing left to draw from
      {-90, 4, false, 1, 1},
  };
  for (const Case& c : cases) {
    HitRig r("subsystems-primary");
    Game& g = r.g;
    Tlod& t = r.t();
    t.Hull = c.hull_percent * 10;
    const int k = k2::hull_damage_tens(t);
    // The test on c.draws comes first so that random is not called with 0 or a negative range when
    // 15 - k is not positive.
    const uint32_t seed = seed_where([&](RandomGenerator& x) {
      return 1 + x.Random(9) == c.s && (c.draws < 2 || (x.Random(15 - k) == 4) == c.comes_up);
    });
    g.Rng.seed(seed);
    r.firer().DamageSubsystems(g, 2);
    RandomGenerator x(seed);
    // Replays the choice of the part struck and then, where there is one, the draw for the hit.
    for (int i = 0; i < c.draws; ++i) x.Random(i == 0 ? 9 : 15 - k);
    EXPECT_EQ(g.Rng.state(), x.state()) << c.hull_percent << " %";
    EXPECT_EQ(t.EngineState, c.engines_after) << c.hull_percent << " %";
  }
}

TEST(Bearings, ArccosineRuleAndClampedArguments) {
  struct Case {
    double dx, dy;
    int bearing;
  };
  // Quarter turns are 64 apart, with 64 towards larger y. A zero offset has no direction and gives
  // 0. The last case is as good as zero: the square of 1e-300 underflows to 0, so a length taken
  // from squares would be 0 as well.
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 64}, Case{-1, 0, 128}, Case{0, -1, 192}, Case{1, 1, 32},
                        Case{1, -1, 224}, Case{0, 0, 0}, Case{1e-300, 0, 0}})
    EXPECT_EQ(k2::arccos_bearing_byte(c.dx, c.dy), c.bearing) << c.dx << "," << c.dy;
  // This is the next double above 1, as rounding in a quotient can produce; plain acos would
  // return NaN for it, so the argument is brought back to 1.
  EXPECT_DOUBLE_EQ(k2::safe_acos(1.0000000000000002), 0);
  // The same at the lower end: the argument is taken as -1, whose arcsine is minus a quarter turn,
  // written here through acos(0).
  EXPECT_DOUBLE_EQ(k2::safe_asin(-1.0000000000000002), -std::acos(0.0));
}

}  // namespace
