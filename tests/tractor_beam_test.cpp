// The tractor beam: what lets a ship lock on and let go, what breaks a lock,
// the hold on a disabled ship and on a warp-out countdown, the assimilating
// faction's drain, the lines drawn with their draws, and the looped sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// The flagship at the centre with 100 energy aiming at ship 2, an enemy
// `dx` pixels to its right facing it (heading 128), moving at its full
// speed 3.
struct TractorRig {
  // Members are set up in the order they are declared, so rig has to stand before g, which refers
  // to the game rig holds.
  k2test::GameRig rig;
  Game& g;
  explicit TractorRig(const char* name, double dx = 500) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod e = k2test::make_ship(2, g.ScreenCentreX + dx, g.ScreenCentreY);
    // A release is checked by this speed coming back: the tests set Speed to 0 during the lock and
    // look for 3 afterwards.
    e.MaxSpeed = 3;
    e.Speed = 3;
    k2test::start_duel(g, e);
    holder().EnergyReserve = 100;
  }
  Tlod& holder() { return g.Ship(1); }
  Tlod& target() { return g.Ship(2); }
  // One frame with the order given. Without a lock it tries to make one; with a lock whose
  // conditions still hold it lets go.
  void order() {
    holder().TractorOrder = 1;
    holder().UpdateTractorBeam(g);
  }
  // One frame of an existing lock. The order is cleared first, because an order still standing
  // from the frame before would count as a second one and release the target.
  void hold() {
    holder().TractorOrder = 0;
    holder().UpdateTractorBeam(g);
  }
};

// Each case takes a fresh rig in which a lock would succeed and changes one thing. Both ships must
// be above 150 visibility and the holder above 10 energy. The range of 1000 is measured with the
// zoom: the default 500 pixels count as 1000 at zoom 2, just inside, and as 2000 at zoom 4,
// outside.
TEST(TractorBeam, AnOrderLocksOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    std::function<void(TractorRig&)> set;
    bool locks;
  } cases[] = {
      {"plain", [](TractorRig&) {}, true},
      {"target dead", [](TractorRig& r) { r.target().Hull = 0; }, false},
      {"target at 150", [](TractorRig& r) { r.target().Visibility = 150; }, false},
      {"target at 151", [](TractorRig& r) { r.target().Visibility = 151; }, true},
      {"holder at 150", [](TractorRig& r) { r.holder().Visibility = 150; }, false},
      {"at the range", [](TractorRig& r) { r.target().X = r.holder().X + 1000; }, true},
      {"past the range", [](TractorRig& r) { r.target().X = r.holder().X + 1000.5; }, false},
      {"zoom 2, at the range", [](TractorRig& r) { r.g.Zoom = 2; }, true},
      {"zoom 4, past the range", [](TractorRig& r) { r.g.Zoom = 4; }, false},
      {"energy 10", [](TractorRig& r) { r.holder().EnergyReserve = 10; }, false},
      {"energy 11", [](TractorRig& r) { r.holder().EnergyReserve = 11; }, true},
      {"warbird", [](TractorRig& r) { r.holder().ClassName = k2::kScimitarClass; }, false},
      {"TU", [](TractorRig& r) { r.holder().ClassName = "TU"; }, false},
      {"emitter destroyed", [](TractorRig& r) { r.holder().TractorState = 4; }, false},
      {"emitter damaged", [](TractorRig& r) { r.holder().TractorState = 2; }, true},
      {"emitter out of action", [](TractorRig& r) { r.holder().TractorState = 3; }, true},
  };
  for (const Case& c : cases) {
    TractorRig r("tractor_lock");
    c.set(r);
    // Read after the case's change, since some cases set the energy themselves.
    const int32_t energy = r.holder().EnergyReserve;
    r.order();
    EXPECT_EQ(r.holder().TractorActive, c.locks ? 1 : 0) << c.what;
    // A lock is paid for in the frame it is made.
    EXPECT_EQ(r.holder().EnergyReserve, energy - (c.locks ? 1 : 0)) << c.what;
  }
}

TEST(TractorBeam, ASecondOrderLetsGoAndGivesTheSpeedBack) {
  TractorRig r("tractor_release");
  r.order();
  ASSERT_EQ(r.holder().TractorActive, 1);
  r.target().Speed = 0;  // as the battle frame leaves a held ship
  r.order();
  EXPECT_EQ(r.holder().TractorActive, 0);
  EXPECT_EQ(r.holder().TractorOrder, 0) << "letting go spends the order, it does not lock again";
  EXPECT_EQ(r.target().Speed, 3);
  EXPECT_EQ(r.holder().EnergyReserve, 99) << "nothing paid in the frame it lets go";
}

// Locking needs more than 10 energy, but holding needs only more than 5. At 8 the order fails its
// conditions, so the frame counts as plain holding and costs 1, leaving 7. Two more frames lead to
// 5 with the lock still on, because the second of them began at 6. The next one begins at 5, so it
// drops the lock and takes nothing.
TEST(TractorBeam, ShortOfEnergyAnOrderCannotLetGoAndTheLockDropsAtFive) {
  TractorRig r("tractor_energy");
  r.order();
  r.holder().EnergyReserve = 8;
  r.order();
  EXPECT_EQ(r.holder().TractorActive, 1) << "an order that fails its conditions does not let go";
  EXPECT_EQ(r.holder().EnergyReserve, 7);
  r.hold();
  r.hold();
  EXPECT_EQ(r.holder().EnergyReserve, 5);
  EXPECT_EQ(r.holder().TractorActive, 1);
  r.target().Speed = 0;
  r.hold();
  EXPECT_EQ(r.holder().TractorActive, 0);
  EXPECT_EQ(r.holder().EnergyReserve, 5);
  EXPECT_EQ(r.target().Speed, 3);
}

// The limits for keeping a lock are looser than those for making one. A visibility of 150 refuses
// a new lock but keeps an old one, which breaks at 149, and 6 energy is enough to hold where 11 is
// needed to start. The change is therefore made only after the lock stands.
TEST(TractorBeam, ALockDropsByItselfWhenItsConditionsFail) {
  struct Case {
    const char* what;
    std::function<void(TractorRig&)> set;
    bool drops;
  } cases[] = {
      {"nothing changed", [](TractorRig&) {}, false},
      {"target out of range", [](TractorRig& r) { r.target().X = r.holder().X + 1001; }, true},
      {"zoomed out", [](TractorRig& r) { r.g.Zoom = 4; }, true},
      {"target dead", [](TractorRig& r) { r.target().Hull = 0; }, true},
      {"target fading to 149", [](TractorRig& r) { r.target().Visibility = 149; }, true},
      {"target at 150", [](TractorRig& r) { r.target().Visibility = 150; }, false},
      {"holder fading to 149", [](TractorRig& r) { r.holder().Visibility = 149; }, true},
      {"holder at 150", [](TractorRig& r) { r.holder().Visibility = 150; }, false},
      {"emitter destroyed", [](TractorRig& r) { r.holder().TractorState = 4; }, true},
      {"emitter out of action", [](TractorRig& r) { r.holder().TractorState = 3; }, false},
      {"energy 6", [](TractorRig& r) { r.holder().EnergyReserve = 6; }, false},
  };
  for (const Case& c : cases) {
    TractorRig r("tractor_drop");
    r.order();
    ASSERT_EQ(r.holder().TractorActive, 1);
    // With the speed at 0, a release shows as 3 and a lock that holds leaves 0, so the two
    // outcomes can't be confused.
    r.target().Speed = 0;
    c.set(r);
    r.hold();
    EXPECT_EQ(r.holder().TractorActive, c.drops ? 0 : 1) << c.what;
    EXPECT_EQ(r.target().Speed, c.drops ? 3 : 0) << c.what;
  }
}

// A catch counts as disabled when its engines are destroyed (state 4, not 3) or its hull is below
// 11 % of full: 110 of 1000 is still sound, 109.9 is not. SpeedHold marks it, and a release then
// leaves the speed at 0 instead of giving 3 back.
TEST(TractorBeam, ADisabledCatchKeepsStillAfterRelease) {
  struct Case {
    const char* what;
    uint8_t engines;
    double hull;  // of 1000
    bool held;
  } cases[] = {
      {"sound ship", 1, 1000, false},  {"engines out of action", 3, 1000, false}, {"engines destroyed", 4, 1000, true},
      {"hull at 11 %", 1, 110, false}, {"hull below 11 %", 1, 109.9, true},
  };
  for (const Case& c : cases) {
    TractorRig r("tractor_hold");
    // The damage is set before the order because SpeedHold is already expected after the frame
    // that makes the lock.
    r.target().EngineState = c.engines;
    r.target().Hull = c.hull;
    r.order();
    EXPECT_EQ(r.target().SpeedHold, c.held ? 1 : 0) << c.what;
    r.target().Speed = 0;
    r.order();
    ASSERT_EQ(r.holder().TractorActive, 0) << c.what;
    EXPECT_EQ(r.target().Speed, c.held ? 0 : 3) << c.what;
  }
}

TEST(TractorBeam, AHeldShipsWarpOutCountdownStandsStill) {
  TractorRig r("tractor_warp");
  r.target().WarpOutTimer = 50;
  r.order();
  EXPECT_EQ(r.target().WarpOutTimer, 51) << "the target's own warp step takes the 1 back";
  // Zero means that no warp-out is running. Adding 1 here as well would start a countdown on a
  // ship that never asked for one.
  r.target().WarpOutTimer = 0;
  r.hold();
  EXPECT_EQ(r.target().WarpOutTimer, 0) << "no countdown, nothing added";
}

// Faction 5 takes 5 points a frame from a single layer, with nothing carried over to the next: a
// shield of 2 ends at -3 and the armour stays at 500. Armour is reached only when the facing
// shield is spent, and the hull only when the armour is gone too. The facings are 1 fore, 2 right,
// 3 left and 4 aft, so a ship heading 64, down the screen, has the holder on its right.
TEST(TractorBeam, TheAssimilatorsBeamDrainsTheFacingTowardsItThenArmourThenHull) {
  struct Case {
    const char* what;
    uint8_t faction;
    uint8_t target_heading;  // 128: facing the holder, which lies to its left
    double shield, armour, hull;
    int facing;
    double shield_after, armour_after, hull_after;
  } cases[] = {
      {"fore shield", 5, 128, 400, 500, 1000, 1, 395, 500, 1000},
      {"aft shield of a ship turned away", 5, 0, 400, 500, 1000, 4, 395, 500, 1000},
      {"right shield of a ship facing down", 5, 64, 400, 500, 1000, 2, 395, 500, 1000},
      {"left shield of a ship facing up", 5, 192, 400, 500, 1000, 3, 395, 500, 1000},
      {"a last sliver of shield", 5, 128, 2, 500, 1000, 1, -3, 500, 1000},
      {"armour behind a spent shield", 5, 128, 0, 500, 1000, 1, 0, 495, 1000},
      {"hull, unclamped", 5, 128, 0, 0, 3, 1, 0, 0, -2},
      {"other factions only hold", 1, 128, 400, 500, 1000, 1, 400, 500, 1000},
  };
  for (const Case& c : cases) {
    TractorRig r("tractor_drain");
    r.holder().Faction = c.faction;
    Tlod& t = r.target();
    t.Heading = c.target_heading;
    t.Shield[c.facing] = c.shield;
    t.Armour = c.armour;
    t.Hull = c.hull;
    r.order();
    ASSERT_EQ(r.holder().TractorActive, 1) << c.what;
    // The three facings turned away must keep their 400.
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(t.Shield[f], f == c.facing ? c.shield_after : 400) << c.what << f;
    EXPECT_EQ(t.Armour, c.armour_after) << c.what;
    EXPECT_EQ(t.Hull, c.hull_after) << c.what;
  }
  // A hull drained below zero breaks the lock in the next frame.
  TractorRig r("tractor_drain_kill");
  r.holder().Faction = 5;
  r.target().Shield[1] = 0;
  r.target().Armour = 0;
  r.target().Hull = 3;
  // This frame makes the lock and drains 3 down to -2. The next one finds the hull spent and lets
  // go before draining again, or the hull would end at -7.
  r.order();
  r.hold();
  EXPECT_EQ(r.holder().TractorActive, 0);
  EXPECT_EQ(r.target().Hull, -2);
}

// The end points and colours the beam's draws give, replayed on a generator.
struct Line {
  int x, y;
  uint32_t colour;
};
// The draws must come in the beam's own order, x, y and then colour, since each one moves the
// generator on. For green the blue draw is still made and its result replaced, which makes four
// draws a line instead of three.
std::vector<Line> replay(uint32_t seed, int zoom, const Tlod& t, bool green) {
  const uint32_t blues[] = {0x300000, 0x600000, 0x900000, 0xB00000, 0xE00000};
  const uint32_t greens[] = {0x003000, 0x006000, 0x009000, 0x00B000, 0x00E000};
  k2::RandomGenerator d(seed);
  std::vector<Line> lines;
  for (int n = 0; n < 20 / zoom; ++n) {
    Line l{};
    // The spread is 40 / zoom pixels unless the ship is smaller than that. At zoom 1 a radius of
    // 37 gives a spread of 37 about the centre, while 40 is not below 40 and gets the full 20
    // pixels either way.
    const bool small = 40 / zoom > t.Radius;
    const double x = small ? t.X - t.Radius / 2.0 + d.Random(t.Radius) : t.X - 20.0 / zoom + d.Random(40 / zoom);
    const double y = small ? t.Y - t.Radius / 2.0 + d.Random(t.Radius) : t.Y - 20.0 / zoom + d.Random(40 / zoom);
    l.x = int(k2::round_half_even(x));
    l.y = int(k2::round_half_even(y));
    l.colour = blues[d.Random(5)];
    if (green) l.colour = greens[d.Random(5)];
    lines.push_back(l);
  }
  return lines;
}

TEST(TractorBeam, TheBeamIsABundleOfLinesThatThinsAsTheViewZoomsOut) {
  struct Case {
    int zoom;
    int32_t radius;
    uint8_t faction;
    int width;
  } cases[] = {
      {1, 37, 1, 4},  // about the centre within the ship's own size
      {1, 40, 5, 4},  // a ship as large as the spread: within 20 pixels
      {2, 15, 1, 2}, {2, 25, 5, 2}, {4, 5, 1, 1}, {4, 9, 1, 1}, {4, 10, 5, 1},
  };
  for (const Case& c : cases) {
    // The ships are 200 apart so that zoom 4 still allows a lock: 200 x 4 is 800, within 1000,
    // where the usual 500 would be out of range.
    TractorRig r("tractor_draw", 200);
    Game& g = r.g;
    g.Zoom = uint8_t(c.zoom);
    r.holder().Faction = c.faction;
    r.target().Radius = c.radius;
    r.target().Y += 0.5;  // a half pixel goes to the even neighbour
    g.Draw.Fill(0);
    k2::Canvas& canvas = g.Draw.Canv();
    const long releases = canvas.Releases();
    r.order();
    ASSERT_EQ(r.holder().TractorActive, 1) << c.zoom;
    // Again from a known generator state, now that the lock holds.
    g.Draw.Fill(0);
    // Taken right before the frame under test, because making the lock may already have used the
    // generator.
    const uint32_t seed = g.Rng.state();
    r.hold();
    const std::vector<Line> want = replay(seed, c.zoom, r.target(), c.faction == 5);
    ASSERT_EQ(int(want.size()), 20 / c.zoom);
    k2::RandomGenerator d(seed);
    const int per_line = c.faction == 5 ? 4 : 3;
    // Only the number of draws matters for the state, not the bound passed: 20 green lines take
    // 80, 5 blue ones at zoom 4 take 15.
    for (int n = 0; n < int(want.size()) * per_line; ++n) d.Random(2);
    EXPECT_EQ(g.Rng.state(), d.state()) << "zoom " << c.zoom << ": draws of " << want.size() << " lines";
    EXPECT_EQ(r.holder().TractorPointX, want.back().x) << c.zoom;
    EXPECT_EQ(r.holder().TractorPointY, want.back().y) << c.zoom;
    for (const Line& l : want) {
      EXPECT_LE(std::abs(l.x - r.target().X), 20.0 / c.zoom) << c.zoom;
      // One pixel of slack for the half pixel added to Y: an end 20 above a centre at n.5 can
      // round a further half pixel away.
      EXPECT_LE(std::abs(l.y - r.target().Y), 20.0 / c.zoom + 1) << c.zoom;
    }

    // Every line starts at the holder's centre, the last one drawn on top.
    const int hx = int(r.holder().X), hy = int(r.holder().Y);
    // Both colours are cut to 5-6-5 bits before comparing, so shades that differ only in the lost
    // low bits count as equal.
    EXPECT_EQ(k2::to565(canvas.GetPixel(hx, hy)), k2::to565(want.back().colour)) << c.zoom;
    // The width is 4 / zoom. Two pixels cover the centre row and the one below; four also cover
    // the row above and a second row below.
    EXPECT_EQ(canvas.GetPixel(hx, hy + 1) != 0, c.width >= 2) << c.zoom;
    EXPECT_EQ(canvas.GetPixel(hx, hy + 2) != 0, c.width >= 4) << c.zoom;
    EXPECT_EQ(canvas.GetPixel(hx, hy - 1) != 0, c.width >= 4) << c.zoom;
    EXPECT_EQ(canvas.PenWidth, 1);
    EXPECT_GT(canvas.Releases(), releases);
  }
}

// The term is the holder's distance from the flagship times the zoom, capped at 6000: 1250.5 x 4
// gives 5002, while 2000 x 4 would be 8000 and is cut. The volume is minus the general attenuation
// of 500 minus this term.
TEST(TractorBeam, MakingALockStartsTheLoopedSoundByDistance) {
  struct Case {
    double away;  // the holder's distance from the flagship
    int zoom;
    int term;
  } cases[] = {{0, 1, 0}, {400, 1, 400}, {1250.5, 4, 5002}, {2000, 4, 6000}};
  for (const Case& c : cases) {
    TractorRig r("tractor_sound");
    Game& g = r.g;
    g.SoundOn = 1;
    g.SoundAttenuation = 500;
    g.Zoom = uint8_t(c.zoom);
    // An ally at the given distance, holding the enemy, which sits just beside it.
    Tlod ally = k2test::make_ship(1, g.ScreenCentreX - c.away, g.ScreenCentreY);
    ally.TargetIndex = 2;
    ally.EnergyReserve = 100;
    // At distance 0 the flagship itself is the holder; otherwise the ally is, under the index it
    // was added with.
    const int a = c.away == 0 ? 1 : k2test::add_ship(g, ally);
    // 100 pixels keep the pair within lock range even at zoom 4, where they count as 400.
    r.target().X = g.Ship(a).X + 100;
    g.Ship(a).TractorOrder = 1;
    g.Ship(a).UpdateTractorBeam(g);
    ASSERT_EQ(g.Ship(a).TractorActive, 1) << c.away;
    EXPECT_EQ(g.DistanceAttenuation, c.term) << c.away;
    std::vector<k2::SoundLogEntry> plays;
    for (const k2::SoundLogEntry& e : r.rig.backend.SoundLog())
      if (e.what == "play") plays.push_back(e);
    ASSERT_EQ(plays.size(), 1u) << "started at any distance: " << c.away;
    EXPECT_EQ(k2::compare_no_case(plays[0].name, "tractor"), 0) << plays[0].name;
    EXPECT_EQ(plays[0].volume, -500 - c.term);
    // Holding it plays nothing more.
    g.Ship(a).TractorOrder = 0;
    g.Ship(a).UpdateTractorBeam(g);
    int again = 0;
    // The log still contains the first play, so a count of 1 means that holding added none.
    for (const k2::SoundLogEntry& e : r.rig.backend.SoundLog()) again += e.what == "play";
    EXPECT_EQ(again, 1);
  }
  // No sound with the game's sound off.
  TractorRig r("tractor_quiet");
  r.g.SoundOn = 0;
  r.order();
  for (const k2::SoundLogEntry& e : r.rig.backend.SoundLog()) EXPECT_NE(e.what, "play");
}

TEST(TractorBeam, ALockWithNoShipAtItsEndIsLetGo) {
  TractorRig r("tractor_no_target");
  r.order();
  ASSERT_EQ(r.holder().TractorActive, 1);
  for (int index : {0, 7}) {
    // Set by hand, since the first pass has released the lock and no new one could be made without
    // a target.
    r.holder().TractorActive = 1;
    r.holder().TargetIndex = uint8_t(index);
    r.order();
    EXPECT_EQ(r.holder().TractorActive, 0) << index;
  }
}

}  // namespace

namespace {

// The lock holds the ship it was made on: once the holder aims at another
// (by T, N, a number key or the search after a death), the held ship is let
// go with its speed back and the new target is neither caught nor stopped.
TEST(TractorBeam, ALockStaysOnItsShipWhenTheHolderAimsElsewhere) {
  TractorRig r("tractor_new_target");
  Tlod other = k2test::make_ship(2, r.g.ScreenCentreX + 400, r.g.ScreenCentreY + 100);
  other.BaseMaxSpeed = 2;  // what its behaviour step flies it at
  other.MaxSpeed = 2;
  other.Speed = 2;
  k2test::add_ship(r.g, other);
  r.order();
  ASSERT_EQ(r.holder().TractorActive, 1);
  EXPECT_EQ(r.holder().TractorHeldIndex, 2);
  r.target().Speed = 0;

  r.holder().TargetIndex = 3;
  r.hold();
  EXPECT_EQ(r.holder().TractorActive, 0);
  EXPECT_EQ(r.target().Speed, 3) << "the held ship is let go by the release rule";
  EXPECT_EQ(r.g.Ship(3).Speed, 2);
  EXPECT_EQ(r.holder().EnergyReserve, 99) << "only the frame of the lock was paid";

  // The same through whole frames, the player pressing T while holding ship 2.
  TractorRig f("tractor_new_target_frames");
  k2test::add_ship(f.g, other);
  f.order();
  ASSERT_EQ(f.holder().TractorActive, 1);
  f.rig.backend.Schedule({k2::InputEvent::KeyDown, f.rig.backend.Tick(), k2::Key::T});
  f.g.TimerTimer();
  EXPECT_EQ(f.holder().TargetIndex, 3);
  EXPECT_EQ(f.holder().TractorActive, 0);
  EXPECT_GT(f.g.Ship(3).Speed, 0) << "the new target is not stopped dead";
}

// A computer ship at warp takes no tractor step, but a lock it took there
// still lets go once its conditions fail, so its catch is not pinned for ever.
TEST(TractorBeam, AComputerShipAtWarpLetsGoOnceItsLockFails) {
  for (double dx : {900.0, 1100.0}) {
    k2test::DuelRig r("tractor_at_warp", dx);
    Tlod& s = r.enemy();
    s.EnergyReserve = 100;
    s.TractorActive = 1;
    s.TractorHeldIndex = 1;
    s.AtWarp = 1;
    s.Speed = 0;
    r.flagship().MaxSpeed = 4;
    r.g.TimerTimer();
    const bool in_range = dx < 1000;
    EXPECT_EQ(s.TractorActive, in_range ? 1 : 0) << dx;
    EXPECT_EQ(s.EnergyReserve, 100) << "at warp nothing is held, so nothing is paid";
    EXPECT_EQ(r.flagship().Speed > 0, !in_range) << "let go by the release rule, or held still";
  }
}

// A computer ship's tractor order lasts one frame: one left standing by a
// ship crippled right after ordering, or frozen by the stasis field, is not
// applied again and again (which would make and break the lock every frame).
TEST(TractorBeam, AComputerShipsOrderIsAppliedOnceEvenWhenCrippledOrFrozen) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "crippled");
    k2test::DuelRig r("tractor_stale_order", 600);
    Tlod& s = r.enemy();
    s.EnergyReserve = 1000;
    s.TractorOrder = 1;
    if (frozen) {
      r.g.StasisSide2 = 1;
      r.g.StasisTimer = 600;
    } else {
      s.Hull = 50;  // 5 %: the behaviour step gives no more orders
    }
    std::vector<int> locked;
    for (int frame = 1; frame <= 4; ++frame) {
      r.g.TimerTimer();
      locked.push_back(s.TractorActive);
    }
    EXPECT_EQ(locked, frozen ? std::vector<int>({0, 0, 0, 0}) : std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(s.TractorOrder, 0);
  }
}

}  // namespace
