// The player's orders: helm and speed limits, fire and tractor requests with
// their repeat counters, shield reinforcement, the power split, targets and
// target subsystems, the keys that act while paused, pause, zoom and display.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "ships/message_log.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Key;
using k2::Tlod;

// A flagship at the screen centre aimed at an enemy 300 pixels to its right;
// further ships can be added. The battle runs.
struct OrdersRig {
  // Must stay declared before g: members are built in this order, and g is bound to the game
  // inside rig.
  k2test::GameRig rig;
  Game& g;
  // The battle has to be started before ships are added. The flagship goes in first and becomes
  // ship 1, and the enemy added next is the ship 2 that TargetIndex already names. Clearing Paused
  // and QuoteScreen lets the order keys act.
  explicit OrdersRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod f = k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY);
    f.TargetIndex = 2;
    f.TurnRate = 4;
    f.Acceleration = 0.5;
    f.MaxSpeed = 3;
    f.BaseMaxSpeed = 3;
    f.MinSpeed = -3;
    f.EnergyReserve = 1000;
    f.WeaponPower = 3;
    f.ShieldPower = 3;
    f.EnginePower = 3;
    f.WarheadType = 1;
    k2test::add_ship(g, f);
    add(2, 300, 0);
    g.Paused = 0;
    g.QuoteScreen = 0;
  }
  // Places a ship at an offset from the screen centre, aimed at the flagship, and returns its
  // number. Numbers follow the order of the calls, and the tests rely on that.
  int add(uint8_t side, double dx, double dy) {
    Tlod s = k2test::make_ship(side, g.ScreenCentreX + dx, g.ScreenCentreY + dy);
    s.TargetIndex = 1;
    return k2test::add_ship(g, s);
  }
  Tlod& f() { return g.Ship(1); }
  // Stamped with the current tick, so the next orders step sees it. The key then counts as held
  // until up() is called for it.
  void down(Key k) { rig.backend.Schedule({k2::InputEvent::KeyDown, rig.backend.Tick(), k}); }
  void up(Key k) { rig.backend.Schedule({k2::InputEvent::KeyUp, rig.backend.Tick(), k}); }
  // One orders step: the first step of a frame.
  void orders(int frames = 1) {
    for (int i = 0; i < frames; ++i) f().ProcessPlayerOrders(g);
  }
  // A key pressed for one orders step and let go.
  void tap(Key k) {
    down(k);
    orders();
    up(k);
    // The second step lets the game notice the release, so the next tap counts as a new press and
    // not as a held key.
    orders();
  }
  // Counts over the whole log since the rig was built, so later checks in a test see running
  // totals.
  int plays(const std::string& name) const {
    int n = 0;
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play" && k2::equal_no_case(e.name, name)) ++n;
    return n;
  }
};

TEST(PlayerOrders, HelmAcceleratesToTheTopSpeedAndBrakesToTheLowestTheEnginesAllow) {
  OrdersRig r("orders-helm");
  Game& g = r.g;
  Tlod& f = r.f();
  r.down(Key::Kp8);
  // Five steps of 0.5 give 2.5. The sixth reaches 3 and the remaining four may not add anything.
  r.orders(5);
  EXPECT_DOUBLE_EQ(f.Speed, 2.5);
  EXPECT_EQ(g.HelmHighlight[3], 1);
  r.orders(5);
  EXPECT_DOUBLE_EQ(f.Speed, 3) << "held at MaxSpeed";
  r.up(Key::Kp8);
  r.down(Key::Kp2);
  // Going from 3 to -3 takes 12 steps of 0.5; the rest show that the speed holds there.
  r.orders(40);
  EXPECT_DOUBLE_EQ(f.Speed, -3) << "full engine power: only MinSpeed limits reverse";
  EXPECT_EQ(g.HelmHighlight[4], 1);
  // Pressed while Kp2 is still down: the stop wins over braking in the same step.
  r.down(Key::Kp5);
  r.orders();
  EXPECT_DOUBLE_EQ(f.Speed, 0);
  // Kp2 stays held on purpose. The cases below press nothing themselves and rely on it to drive
  // the speed down.
  r.up(Key::Kp5);

  // Reverse speed by engine power, at the zoom in force.
  struct Case {
    uint8_t engines, zoom;
    double slowest;
  };
  // Up to engine power 2 the slowest speed is -power / zoom: 1 at zoom 2 gives -0.5, and so does 2
  // at zoom 4. At power 3 the zoom drops out and MinSpeed holds at -3.
  for (const Case& c :
       {Case{0, 1, 0}, Case{1, 1, -1}, Case{1, 2, -0.5}, Case{2, 1, -2}, Case{2, 4, -0.5}, Case{3, 2, -3}}) {
    f.EnginePower = c.engines;
    g.Zoom = c.zoom;
    f.Speed = 0;
    r.orders(20);
    EXPECT_DOUBLE_EQ(f.Speed, c.slowest) << int(c.engines) << " at zoom " << int(c.zoom);
    if (c.slowest == 0) {
      // -0.0 compares equal to 0, so the check above cannot tell them apart and the sign bit is
      // looked at.
      EXPECT_FALSE(std::signbit(f.Speed)) << "a plain stop, not a negative zero in the dump";
    }
  }
}

TEST(PlayerOrders, TurnsAndHighEnergyTurns) {
  struct Case {
    std::vector<Key> keys;
    int32_t energy;
    int heading_change;  // of Heading 100
    int32_t energy_after;
    bool refused;
  };
  // A high energy turn costs 1 and is taken at a reserve of 3 but refused at 2. Alone it turns by
  // 4 + 2 = 6. With the plain turn key held as well the total is 2 * 4 = 8, not 6 + 4 = 10.
  const Case cases[] = {
      {{Key::Kp4}, 10, -4, 10, false},
      {{Key::Kp6}, 10, 4, 10, false},
      {{Key::Kp7}, 10, -6, 9, false},            // TurnRate + 2
      {{Key::Kp7, Key::Kp4}, 10, -8, 9, false},  // twice the turn rate
      {{Key::Kp9}, 3, 6, 2, false},
      {{Key::Kp9, Key::Kp6}, 10, 8, 9, false},
      {{Key::Kp7}, 2, 0, 2, true},
      {{Key::Kp7, Key::Kp4}, 2, -4, 2, true},  // the plain turn still works
  };
  for (const Case& c : cases) {
    // A fresh rig for each case, so that held keys, heading and messages do not carry over.
    OrdersRig r("orders-turns");
    Tlod& f = r.f();
    f.Heading = 100;
    f.HitFlashAngle = 50;
    f.EnergyReserve = c.energy;
    for (Key k : c.keys) r.down(k);
    r.orders();
    EXPECT_EQ(f.Heading, 100 + c.heading_change) << k2::key_name(c.keys[0]);
    EXPECT_EQ(f.HitFlashAngle, 50 + c.heading_change) << "the flash turns with the ship";
    EXPECT_EQ(f.EnergyReserve, c.energy_after);
    EXPECT_EQ(r.g.PendingMessage, c.refused ? "Not enough energy for high energy turn" : "");
  }
}

TEST(PlayerOrders, HelmGuards) {
  struct Case {
    const char* what;
    void (*set)(Game&, Tlod&);
    bool turns, accelerates, stops;
  };
  // The conditions block different things: warping out forbids turning alone, and a stasis field
  // forbids turning and accelerating but still lets the ship stop. The time ship is exempt from
  // the field.
  const Case cases[] = {
      {"at warp", [](Game&, Tlod& f) { f.AtWarp = 1; }, false, false, false},
      {"warping out", [](Game&, Tlod& f) { f.WarpingOut = 1; }, false, true, true},
      {"engines destroyed", [](Game&, Tlod& f) { f.EngineState = 4; }, false, false, false},
      {"side frozen", [](Game& g, Tlod&) { g.StasisSide1 = 1; }, false, false, true},
      {"side frozen, time ship",
       [](Game& g, Tlod& f) {
         g.StasisSide1 = 1;
         f.ClassName = "Wells class BB-TS";
       },
       true, true, true},
  };
  for (const Case& c : cases) {
    OrdersRig r("orders-helm-guards");
    Tlod& f = r.f();
    c.set(r.g, f);
    // The ship has to be moving, or a working stop could not be told from a blocked one.
    f.Speed = 1;
    f.MaxSpeed = 9;  // no limit in the way
    r.down(Key::Kp6);
    r.down(Key::Kp8);
    r.orders();
    EXPECT_EQ(f.Heading, c.turns ? 4 : 0) << c.what;
    EXPECT_DOUBLE_EQ(f.Speed, c.accelerates ? 1.5 : 1) << c.what;
    // Kp8 is still held, so where both keys work the stop has to beat the acceleration.
    r.down(Key::Kp5);
    r.orders();
    EXPECT_DOUBLE_EQ(f.Speed, c.stops ? 0 : (c.accelerates ? 2 : 1)) << c.what;
  }
}

TEST(PlayerOrders, TheMainBlockNeedsMoreThanTenPercentHullRoundedHalfToEven) {
  ASSERT_EQ(k2::round_half_even(10.5), 10);
  ASSERT_EQ(k2::round_half_even(11.5), 12);
  struct Case {
    double hull;  // of 1000
    bool acts;
  };
  // 105 of 1000 is 10.5 %, which rounds to the even 10 and does not exceed 10; 106 rounds to 11
  // and does. Rounding halves upwards would let 105 act as well.
  for (const Case& c : {Case{100, false}, Case{104, false}, Case{105, false}, Case{106, true}, Case{115, true}}) {
    OrdersRig r("orders-crippled");
    Tlod& f = r.f();
    // A working flagship holding the helm, torpedo and tractor keys...
    for (Key k : {Key::Kp6, Key::C, Key::H}) r.down(k);
    r.orders();
    // These must hold first: the zeros expected below mean something only if the orders stood at 1
    // before.
    ASSERT_EQ(f.TorpedoFireAll, 1);
    ASSERT_EQ(f.TractorOrder, 1);
    ASSERT_EQ(f.Heading, 4);
    // ... is crippled: it can neither steer nor fire nor work its tractor.
    f.Hull = c.hull;
    // The first tractor order started a wait of ten frames. Clearing it makes the next order due
    // at once, so that a missing order can come from the hull alone.
    r.g.KeyDelays.H = 0;
    r.orders();
    EXPECT_EQ(f.Heading, c.acts ? 8 : 4) << c.hull / 10 << " %";
    // The request was 1, so a crippled ship has to clear it and not merely skip setting a new one.
    EXPECT_EQ(f.TorpedoFireAll, c.acts ? 1 : 0) << c.hull / 10 << " %";
    EXPECT_EQ(f.TractorOrder, c.acts ? 1 : 0) << c.hull / 10 << " %";
  }
}

TEST(PlayerOrders, FireRequestsRepeatAtTheWeaponsPaceAndWarnOnceAboutFriends) {
  OrdersRig r("orders-fire");
  Game& g = r.g;
  Tlod& f = r.f();
  r.down(Key::C);
  r.orders();
  EXPECT_EQ(f.TorpedoFireAll, 1);
  r.orders();
  EXPECT_EQ(f.TorpedoFireAll, 1) << "nothing launched: the request stands";
  // Stands in for what a launch does. The counter falls by one each step, so nine steps stay
  // silent and the tenth, where it reaches 0, asks again.
  g.KeyDelays.C = 10;  // a launch
  std::vector<int> requests;
  for (int i = 0; i < 11; ++i) {
    r.orders();
    requests.push_back(f.TorpedoFireAll);
  }
  EXPECT_EQ(requests, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
  r.up(Key::C);
  r.orders();
  EXPECT_EQ(f.TorpedoFireAll, 0);

  // Beams on a friend: a warning, 20 frames of silence, then fire once the
  // warning is the newest line.
  f.TargetIndex = static_cast<uint8_t>(r.add(1, 0, 200));
  r.down(Key::Space);
  r.orders();
  EXPECT_EQ(f.BeamFireOrder, 0);
  EXPECT_EQ(g.PendingMessage, "We should not fire on friendly targets, sir!");
  EXPECT_EQ(g.KeyDelays.Space, 20);
  // Moves the warning from PendingMessage into the log. The beam order below depends on finding it
  // there as the newest line.
  k2::RunMessageLog(g);
  // Space stays held. Nineteen steps bring the counter from 20 to 1, and the one after the loop
  // reaches 0 and fires.
  for (int i = 0; i < 19; ++i) {
    r.orders();
    ASSERT_EQ(f.BeamFireOrder, 0) << i;
  }
  r.orders();
  EXPECT_EQ(f.BeamFireOrder, 1);
  EXPECT_EQ(g.PendingMessage, "");

  // Pulse weapons held down under a stasis field do nothing.
  g.StasisSide1 = 1;
  // Back to the enemy, so that the refusal below comes from the stasis field and not from the
  // friendly target.
  f.TargetIndex = 2;
  r.down(Key::V);
  r.orders();
  EXPECT_EQ(f.PulseFireOrder, 0);
}

TEST(PlayerOrders, HeldTractorKeyOrdersEveryTenFramesExceptOnTheBioship) {
  OrdersRig r("orders-tractor");
  Tlod& f = r.f();
  r.down(Key::H);
  // Unlike the torpedo request, which stands until a launch, a tractor order lasts one step. It
  // starts the counter itself, so with the key held it comes in steps 1 and 11.
  std::vector<int> orders;
  for (int i = 0; i < 12; ++i) {
    r.orders();
    orders.push_back(f.TractorOrder);
  }
  EXPECT_EQ(orders, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  f.ClassName = "Species 8472 Bioship";
  // Twenty held steps outlast whatever is left of the counter, so a counter at 0 shows that no
  // order started it again.
  r.orders(20);
  EXPECT_EQ(f.TractorOrder, 0);
  EXPECT_EQ(r.g.KeyDelays.H, 0);
}

TEST(PlayerOrders, ShieldReinforcement) {
  OrdersRig r("orders-shields");
  Game& g = r.g;
  Tlod& f = r.f();
  // The beeps are counted below, so the sound has to be on.
  g.SoundOn = 1;
  // Held, the Up arrow reinforces the bow every 20 frames: four times in 61.
  r.down(Key::Up);
  r.orders(60);
  // Steps 1, 21 and 41 each add 500 to the bow for 50 energy. The fourth addition falls in step
  // 61, the single step that follows.
  EXPECT_DOUBLE_EQ(f.Shield[1], 400 + 1500);
  r.orders();
  EXPECT_DOUBLE_EQ(f.Shield[1], 400 + 2000);
  EXPECT_EQ(f.EnergyReserve, 1000 - 200);
  EXPECT_EQ(r.plays("beep"), 4);
  r.up(Key::Up);
  // The arrows share one counter, which step 61 has just set. This step with no arrow down lets
  // the next arrow act at once.
  r.orders();

  // Each arrow its facing.
  const std::pair<Key, int> arrows[] = {{Key::Right, 2}, {Key::Left, 3}, {Key::Down, 4}};
  for (const auto& [key, facing] : arrows) {
    r.tap(key);
    EXPECT_DOUBLE_EQ(f.Shield[facing], 900) << facing;
  }

  // Refusals leave the counter at 0, so they repeat every frame.
  f.ShieldEmitterState[4] = 3;
  r.down(Key::Down);
  r.orders(3);
  EXPECT_EQ(g.PendingMessage, "This shield emitor is not functional and energy could not be transfered.");
  // One sound for each of the three held steps: a refusal starts no wait.
  EXPECT_EQ(r.plays("Notavailable"), 3);
  EXPECT_EQ(g.KeyDelays.Arrows, 0);
  r.up(Key::Down);
  // One less than the 50 that a reinforcement costs.
  f.EnergyReserve = 49;
  r.tap(Key::Up);
  EXPECT_EQ(g.PendingMessage, "Not enough energy for shield reinforcement");
  EXPECT_DOUBLE_EQ(f.Shield[1], 2400);
}

TEST(PlayerOrders, PowerSplitIsLimitedByTheWarpCore) {
  OrdersRig r("orders-power");
  Game& g = r.g;
  Tlod& f = r.f();
  g.SoundOn = 1;
  f.WarpCore = 7;
  f.WeaponPower = 3;
  f.ShieldPower = 3;
  f.EnginePower = 1;
  // 3 + 3 + 1 already uses the 7 units of the warp core, so raising weapons (Insert), shields
  // (Home) or engines (PageUp) has to be refused.
  for (Key k : {Key::Insert, Key::Home, Key::PageUp}) {
    r.tap(k);
    EXPECT_EQ(f.WeaponPower + f.ShieldPower + f.EnginePower, 7) << k2::key_name(k);
  }
  EXPECT_EQ(r.plays("beep"), 0);
  EXPECT_EQ(g.KeyDelays.Insert, 0);

  // Held, Delete gives a unit back every 10 frames until none is left.
  r.down(Key::Delete);
  // Delete acts in steps 1, 11 and 21, taking the weapons from 3 to 0 with one beep each.
  r.orders(21);
  EXPECT_EQ(f.WeaponPower, 0);
  EXPECT_EQ(r.plays("beep"), 3);
  r.up(Key::Delete);
  // With the weapons at 0 the split uses 4 of the 7 units, so raising works again. End lowers the
  // shields to 2 before Home brings them back to 3.
  r.tap(Key::PageUp);
  EXPECT_EQ(f.EnginePower, 2);
  r.tap(Key::End);
  EXPECT_EQ(f.ShieldPower, 2);
  r.tap(Key::Home);
  r.tap(Key::Insert);
  EXPECT_EQ(f.ShieldPower, 3);
  EXPECT_EQ(f.WeaponPower, 1);
  EXPECT_EQ(f.SparePower, 0) << "the spare power is the panel's to work out";
}

TEST(PlayerOrders, TargetSubsystemSkipsWhatTheTargetLacks) {
  struct Case {
    const char* what;
    void (*set)(Tlod&);
    std::vector<int> after_each_u;  // from Primary hull
  };
  // The numbers run from 0 to 9 and then wrap to 0. Beams stand behind 3 and the cloak behind 9.
  // The starbase and the turret skip 4 as well, and their lists differ by the 3 alone.
  const Case cases[] = {
      {"all of it",
       [](Tlod& t) {
         // One facing is enough to offer the subsystem. Using arcs 2 and 4 shows that the search
         // goes beyond the first arc.
         t.TorpedoArc[2].TorpedoFacingPresent = 1;
         t.PulseArc[4].PulseFacingPresent = 1;
         t.HasBeams = 1;
         t.HasCloak = 1;
       },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"a starbase with beams only",
       [](Tlod& t) {
         t.ClassName = "SB";
         t.HasBeams = 1;
       },
       {3, 5, 6, 7, 8, 0}},
      {"a turret without beams", [](Tlod& t) { t.ClassName = "TU"; }, {5, 6, 7, 8, 0}},
  };
  for (const Case& c : cases) {
    OrdersRig r("orders-subsystem");
    c.set(r.g.Ship(2));
    std::vector<int> seen;
    do {
      r.tap(Key::U);
      seen.push_back(r.f().TargetSubsystem);
    } while (r.f().TargetSubsystem != 0 && seen.size() < 12);
    EXPECT_EQ(seen, c.after_each_u) << c.what;
  }

  OrdersRig r("orders-subsystem-names");
  r.g.Ship(2).HasCloak = 1;
  // From 8 a single press reaches 9, and only because this target has a cloak; without one it
  // would wrap to 0.
  r.f().TargetSubsystem = 8;
  r.tap(Key::U);
  EXPECT_EQ(r.f().TargetSubsystemName, "Cloaking device");
  EXPECT_EQ(r.g.PendingMessage, "Targeting their Cloaking device.");
  r.tap(Key::T);
  EXPECT_EQ(r.f().TargetSubsystemName, "Cloaking") << "the short name after a change of target";
  // Damaged beyond use, the sensors cannot pick a subsystem.
  r.f().SensorState = 4;
  r.tap(Key::U);
  // Still 9 and not wrapped to 0, so the press had no effect.
  EXPECT_EQ(r.f().TargetSubsystem, 9);
}

TEST(PlayerOrders, TargetKeys) {
  OrdersRig r("orders-targets");
  Game& g = r.g;
  Tlod& f = r.f();
  r.add(1, -200, 0);  // 3, a friend
  r.add(2, 0, 900);   // 4
  r.add(2, 0, -500);  // 5
  // Ship 4 is dead but keeps its number, so the keys below have a gap to pass over.
  g.Ship(4).Hull = 0;

  // The number row: living ships of either side, nothing for the dead or missing.
  struct Pick {
    Key key;
    int target;
  };
  // The order matters: 3 is chosen first, so the dead 4 and the numbers without a ship show up as
  // a target left at 3. The last pick leaves 2 as the start for T.
  for (const Pick& p : {Pick{Key::Num3, 3}, Pick{Key::Num4, 3}, Pick{Key::Num9, 3}, Pick{Key::Num0, 3},
                        Pick{Key::Num5, 5}, Pick{Key::Num2, 2}}) {
    r.tap(p.key);
    EXPECT_EQ(f.TargetIndex, p.target) << k2::key_name(p.key);
  }

  // T: the next living ship by number, round from 2.
  f.BeamFiring[3] = 1;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    r.tap(Key::T);
    seen.push_back(f.TargetIndex);
  }
  // From 2 the next is 3, then 5 because 4 is dead, then round to 2 and on to 3. The flagship's
  // own number 1 is not offered.
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 2, 3}));
  // A change of target also breaks off the beams that were firing.
  EXPECT_EQ(f.BeamFiring[3], 0);

  // N: the nearest enemy, tried by rank of distance: a friend's rank changes
  // nothing, a dead enemy's is passed over.
  r.tap(Key::N);
  EXPECT_EQ(f.TargetIndex, 2);
  // The table is sorted by distance starting at index 2, not by ship number: these 200 pixels
  // belong to ship 3.
  EXPECT_DOUBLE_EQ(f.DistanceTable[2], 200);
  EXPECT_DOUBLE_EQ(f.DistanceTable[3], 300);
  EXPECT_DOUBLE_EQ(f.DistanceTable[4], 500);
  EXPECT_DOUBLE_EQ(f.DistanceTable[5], 900);
  // With a friend nearest, a living enemy target stays as it is.
  g.Ship(2).X = g.ScreenCentreX + 600;
  r.tap(Key::N);
  EXPECT_EQ(f.TargetIndex, 2);
  // The dead ship 4 is now nearest at 150, before the friend 3 at 200. With 3 as the current
  // target, N has to pass over both and take 5 at 500.
  g.Ship(4).Y = g.ScreenCentreY + 150;
  r.tap(Key::Num3);
  r.tap(Key::N);
  EXPECT_EQ(f.TargetIndex, 5);

  // Every enemy gone: T still moves on by one ship.
  for (int k = 2; k <= 5; ++k) g.Ship(k).Hull = 0;
  // With this flag set T no longer looks for living ships but counts on: from 5 it wraps to 2 and
  // then goes to 3.
  g.EnemySideDestroyed = 1;
  r.tap(Key::T);
  EXPECT_EQ(f.TargetIndex, 2);
  r.tap(Key::T);
  EXPECT_EQ(f.TargetIndex, 3);
}

TEST(PlayerOrders, WhilePausedOnlyTheTargetViewAndPanelKeysAct) {
  OrdersRig r("orders-paused");
  Game& g = r.g;
  Tlod& f = r.f();
  r.add(2, 0, 400);  // 3
  g.Ship(3).HasCloak = 1;
  g.Paused = 1;
  for (Key k : {Key::Kp6, Key::Kp8, Key::C, Key::Space, Key::H, Key::Up, Key::Insert, Key::Num3, Key::U, Key::F6,
                Key::LeftCtrl, Key::LeftAlt})
    r.down(k);
  // A whole timer frame and not just an orders step, with every key above down at once.
  g.TimerTimer();
  EXPECT_EQ(f.TargetIndex, 3);
  EXPECT_EQ(f.TargetSubsystem, 4) << "U, after the number key, past what ship 3 lacks";
  EXPECT_EQ(g.Zoom, 2);
  EXPECT_EQ(g.ZoomLevel, 2);
  EXPECT_EQ(g.HudMode, 2);
  EXPECT_EQ(g.ShowShipNumbers, 1);
  EXPECT_EQ(f.Heading, 0);
  EXPECT_DOUBLE_EQ(f.Speed, 0);
  EXPECT_EQ(f.TorpedoFireAll, 0);
  EXPECT_EQ(f.BeamFireOrder, 0);
  EXPECT_EQ(f.TractorOrder, 0);
  EXPECT_DOUBLE_EQ(f.Shield[1], 400);
  EXPECT_EQ(f.WeaponPower, 3);
  EXPECT_EQ(g.Paused, 1);

  // Held, Ctrl moves the panel mode on every 10 frames; T and N act too.
  for (int i = 0; i < 10; ++i) g.TimerTimer();
  // Ctrl acted in the first frame and acts again in the eleventh, the last of these ten.
  EXPECT_EQ(g.HudMode, 3);
  // Let go first, since a held number key would go on choosing ship 3 and hide what T does.
  r.up(Key::Num3);
  r.down(Key::T);
  g.TimerTimer();
  EXPECT_EQ(f.TargetIndex, 2);
  r.down(Key::N);
  g.Ship(3).Y = g.ScreenCentreY + 100;
  // T is still held. A running counter keeps it quiet in this frame, so the new target can only
  // come from N, for which ship 3 now lies nearer than ship 2.
  g.KeyDelays.T = 5;
  g.TimerTimer();
  EXPECT_EQ(f.TargetIndex, 3);
}

TEST(PlayerOrders, EscPausesWhenLetGoAndResumesTheTractorSound) {
  OrdersRig r("orders-esc");
  Game& g = r.g;
  g.SoundOn = 1;
  auto esc_for_ticks = [&](int ticks) {
    const int64_t t = r.rig.backend.Tick();
    r.rig.backend.Schedule({k2::InputEvent::KeyDown, t, Key::Escape});
    // The release has to be queued before the step, because the step itself waits for it and
    // nothing else here would end that wait.
    r.rig.backend.Schedule({k2::InputEvent::KeyUp, t + ticks, Key::Escape});
    r.orders();
    EXPECT_GE(r.rig.backend.Tick(), t + ticks) << "the frame waits for Esc to be let go";
  };
  esc_for_ticks(3);
  EXPECT_EQ(g.Paused, 1);
  // It is the enemy's beam that is active: resuming must bring the sound back for a tractor other
  // than the flagship's own.
  g.Ship(2).TractorActive = 1;
  esc_for_ticks(1);
  EXPECT_EQ(g.Paused, 0);
  EXPECT_EQ(r.plays("tractor"), 1);

  // On the quote screen Esc does nothing.
  g.Paused = 1;
  g.QuoteScreen = 1;
  // No release is queued here. The steps return because Esc is not acted on, so there is no wait
  // for it either.
  r.down(Key::Escape);
  r.orders(3);
  EXPECT_EQ(g.Paused, 1);
}

TEST(PlayerOrders, DisplaySizeAndZoomKeys) {
  OrdersRig r("orders-display");
  Game& g = r.g;
  Tlod& f = r.f();
  const double x2 = g.Ship(2).X;
  r.down(Key::F1);
  // Two steps with the key held: the second must not shift the ships again once the width is 800.
  r.orders(2);
  EXPECT_EQ(g.ScreenWidth, 800);
  EXPECT_DOUBLE_EQ(f.X, 400);
  EXPECT_DOUBLE_EQ(f.Y, g.ScreenCentreY);
  // The centre moves from 512 to 400, and every ship has to move by the same -112 to keep its
  // distance from the flagship.
  EXPECT_DOUBLE_EQ(g.Ship(2).X, x2 - 112);
  r.up(Key::F1);
  r.tap(Key::F2);
  EXPECT_EQ(g.ScreenWidth, 1024);
  EXPECT_DOUBLE_EQ(f.X, 512);
  EXPECT_DOUBLE_EQ(g.Ship(2).X, x2);

  // Measured from the flagship because the zoom scales distances around it: a quarter at zoom 4,
  // and back to the full distance at zoom 1.
  const double d = g.Ship(2).X - f.X;
  r.tap(Key::F7);
  EXPECT_EQ(g.Zoom, 4);
  EXPECT_DOUBLE_EQ(g.Ship(2).X - f.X, d / 4);
  r.tap(Key::F5);
  EXPECT_EQ(g.Zoom, 1);
  EXPECT_DOUBLE_EQ(g.Ship(2).X - f.X, d);
}

TEST(PlayerOrders, ObservationScrollAfterTheFlagshipIsLost) {
  OrdersRig r("orders-observe");
  Game& g = r.g;
  r.f().Hull = 0;
  const double x = g.Ship(2).X, y = g.Ship(2).Y;
  r.down(Key::Up);
  r.down(Key::Left);
  r.orders();
  // Up and Left move the view, so the ships go the opposite way, 17 pixels right and 17 down.
  EXPECT_DOUBLE_EQ(g.Ship(2).X, x + 17);
  EXPECT_DOUBLE_EQ(g.Ship(2).Y, y + 17);
  EXPECT_DOUBLE_EQ(r.f().Shield[1], 400) << "no reinforcement";
  // Both arrows are still held, so an unchanged position below is the work of the pause.
  g.Paused = 1;
  r.orders();
  EXPECT_DOUBLE_EQ(g.Ship(2).X, x + 17) << "not while paused";
}

TEST(PlayerOrders, WarheadAndTargetingModeKeys) {
  OrdersRig r("orders-modes");
  Game& g = r.g;
  Tlod& f = r.f();
  // The type in use has stock and the next one has none, so Shift has nothing to change to.
  f.WarheadStock[1] = 5;
  f.WarheadStock[2] = 0;
  r.tap(Key::LeftShift);
  EXPECT_EQ(g.PendingMessage, "No other warheads are available");
  EXPECT_EQ(f.WarheadType, 1);
  struct Mode {
    Key key;
    // A pointer to the member lets one loop check both modes, each with its own field.
    uint8_t Tlod::*field;
    const char* on;
    const char* off;
  };
  for (const Mode& m :
       {Mode{Key::S, &Tlod::TorpedoManualTargeting, "Torpedoes manual targeting", "Torpedoes automatic targeting"},
        Mode{Key::A, &Tlod::PulseManualTargeting, "Pulse manual targeting", "Pulse automatic targeting"}}) {
    r.tap(m.key);
    EXPECT_EQ(f.*m.field, 1);
    EXPECT_EQ(g.PendingMessage, m.on);
    k2::RunMessageLog(g);
    r.tap(m.key);
    EXPECT_EQ(f.*m.field, 0);
    EXPECT_EQ(g.PendingMessage, m.off);
    // Held, the key waits 15 frames.
    r.down(m.key);
    // Step 1 switches the mode on and starts the wait, steps 2 to 15 leave it alone, and step 16
    // below switches it off.
    r.orders(15);
    EXPECT_EQ(f.*m.field, 1);
    r.orders();
    EXPECT_EQ(f.*m.field, 0);
    r.up(m.key);
  }
}

}  // namespace
