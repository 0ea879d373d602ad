// The flagship's warp: the warp-out and pursuit countdowns with their speed
// build-up, sounds and warp speeds at every zoom, station keeping on a pursued
// ship, dropping out with it, the leave-warp countdown, the turns onto the
// warp course, the least warp speed and the crippled spin at warp.
#include "ships/warp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "ships/ship.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// A running duel: the flagship at the centre, heading 0, MaxSpeed 6, turn
// rate 4, aiming at ship 2, an enemy 5000 pixels to its right.
struct WarpRig {
  k2test::GameRig rig;
  Game& g;
  explicit WarpRig(const char* name, int zoom = 1) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod e = k2test::make_ship(2, g.ScreenCentreX + 5000, g.ScreenCentreY);
    e.TargetIndex = 1;
    k2test::start_duel(g, e);
    g.Zoom = static_cast<uint8_t>(zoom);
    f().MaxSpeed = 6;
    f().Speed = 6;
    f().TurnRate = 4;
  }
  Tlod& f() { return g.Ship(1); }
  Tlod& enemy() { return g.Ship(2); }

  // The orders as the warp keys give them.
  void order_warp_out(int32_t countdown) {
    f().WarpingOut = 1;
    f().WarpCourse = f().Heading;
    f().WarpOutTimer = countdown;
    f().EmergencyWarp = countdown == k2::kEmergencyWarpCountdown ? 1 : 0;
  }
  void order_pursuit() {
    f().Pursuing = 1;
    f().PursuitTimer = k2::kPursuitCountdown;
  }
  // The enemy fleeing at warp along `course`, at `speed`.
  void enemy_at_warp(uint8_t course, double speed) {
    enemy().AtWarp = 1;
    enemy().WarpCourse = course;
    enemy().Speed = speed;
  }
  // Calls until AtWarp changes; the number of the call that changed it.
  int calls_until_warp_is(uint8_t at_warp, int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      f().UpdateWarp(g);
      if (f().AtWarp == at_warp) return n;
    }
    return -1;
  }
  // The warp sounds started so far, by call.
  std::vector<std::string> plays() const {
    std::vector<std::string> v;
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play") v.push_back(k2::ascii_lower(e.name));
    return v;
  }
};

// The warp-out and pursuit countdowns: the ship reaches warp in the (N - 1)-th
// call, gains exactly 1 in each call in which the countdown reads 19 down to 2,
// then jumps to the warp speed of its zoom; "warpin" comes while the countdown
// reads 60.
TEST(Warp, CountdownsBuildUpSpeedAndReachWarpInTheirLastCallAtEveryZoom) {
  struct Case {
    const char* what;
    int zoom;
    int32_t countdown;
    bool pursuit;
    double warp_speed;
  } cases[] = {
      {"warp out, zoom 1", 1, k2::kWarpOutCountdown, false, 80},
      {"warp out, zoom 2", 2, k2::kWarpOutCountdown, false, 40},
      {"warp out, zoom 4", 4, k2::kWarpOutCountdown, false, 20},
      {"emergency warp, zoom 1", 1, k2::kEmergencyWarpCountdown, false, 80},
      {"pursuit, zoom 1", 1, k2::kPursuitCountdown, true, 100},
      {"pursuit, zoom 4", 4, k2::kPursuitCountdown, true, 25},
  };
  for (const Case& c : cases) {
    WarpRig r("warp_countdown", c.zoom);
    r.g.SoundOn = 1;
    r.g.SoundAttenuation = 300;
    // A pursued ship far away and slower than the pursuer's own warp speed.
    r.enemy_at_warp(0, 10.0 / c.zoom);
    if (c.pursuit)
      r.order_pursuit();
    else
      r.order_warp_out(c.countdown);
    const int32_t& timer = c.pursuit ? r.f().PursuitTimer : r.f().WarpOutTimer;
    for (int call = 1; call < c.countdown - 1; ++call) {
      const double before = r.f().Speed;
      r.f().UpdateWarp(r.g);
      ASSERT_EQ(r.f().AtWarp, 0) << c.what << " call " << call;
      EXPECT_DOUBLE_EQ(r.f().Speed - before, timer <= 19 ? 1 : 0) << c.what << " call " << call;
      EXPECT_EQ(r.plays().size(), call >= c.countdown - 59 ? 1u : 0u) << c.what << " call " << call;
    }
    EXPECT_DOUBLE_EQ(r.f().Speed, 6 + 18) << c.what;
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().AtWarp, 1) << c.what;
    EXPECT_DOUBLE_EQ(r.f().Speed, c.warp_speed) << c.what;
    EXPECT_EQ(r.f().WarpingOut, c.pursuit ? 0 : 1) << c.what;
    ASSERT_EQ(r.plays(), std::vector<std::string>{"warpin"}) << c.what;
    const std::vector<k2::SoundLogEntry>& log = r.rig.backend.SoundLog();
    const auto volume = std::find_if(log.begin(), log.end(), [](const k2::SoundLogEntry& e) {
      return e.what == "volume" && k2::ascii_lower(e.name) == "warpin";
    });
    ASSERT_NE(volume, log.end());
    EXPECT_EQ(volume->volume, -300) << c.what;
    // At warp the speed holds.
    r.f().UpdateWarp(r.g);
    EXPECT_DOUBLE_EQ(r.f().Speed, c.warp_speed) << c.what;
  }
}

// The countdowns run whatever the ship's state; with the sound off nothing is
// heard.
TEST(Warp, ACrippledShipStillReachesWarpAndTheSoundOffIsSilent) {
  WarpRig r("warp_crippled_countdown");
  r.order_warp_out(k2::kWarpOutCountdown);
  r.f().EngineState = 4;
  EXPECT_EQ(r.calls_until_warp_is(1), 79);
  EXPECT_TRUE(r.plays().empty());
  // The spin at warp takes over in the same call.
  EXPECT_EQ(r.f().Heading, 2);
  EXPECT_DOUBLE_EQ(r.f().Speed, 79);
}

// Leaving warp: "warpout" at the 21st call, 2 / Zoom lost in each of the 28
// calls in which the countdown reads 29 down to 2, never below the least warp
// speed, and normal space at MaxSpeed in the 49th call.
TEST(Warp, LeavingWarpSlowsDownAndDropsOutInTheFortyNinthCall) {
  for (int zoom : {1, 2, 4}) {
    WarpRig r("warp_leave", zoom);
    r.g.SoundOn = 1;
    r.order_warp_out(k2::kEmergencyWarpCountdown);
    ASSERT_EQ(r.calls_until_warp_is(1), 159);
    ASSERT_DOUBLE_EQ(r.f().Speed, 80.0 / zoom);
    r.f().LeaveWarpRequested = 1;
    r.f().LeaveWarpTimer = k2::kLeaveWarpCountdown;
    const size_t sounds_before = r.plays().size();
    for (int call = 1; call <= 48; ++call) {
      r.f().UpdateWarp(r.g);
      ASSERT_EQ(r.f().AtWarp, 1) << zoom << " call " << call;
      EXPECT_EQ(r.plays().size() - sounds_before, call >= 21 ? 1u : 0u) << zoom << " call " << call;
      EXPECT_EQ(r.f().EmergencyWarp, 1);
    }
    EXPECT_DOUBLE_EQ(r.f().Speed, (80.0 - 28 * 2) / zoom) << zoom;
    EXPECT_EQ(r.plays().back(), "warpout");
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().AtWarp, 0) << zoom;
    EXPECT_EQ(r.f().WarpingOut, 0) << zoom;
    EXPECT_DOUBLE_EQ(r.f().Speed, 6) << zoom;
    // The order's own flag is the orders' business.
    EXPECT_EQ(r.f().LeaveWarpRequested, 1);
    // The flight is over in the first call back in normal space.
    EXPECT_EQ(r.f().EmergencyWarp, 1);
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().EmergencyWarp, 0);
  }
}

// A pursuer at warp: within 1000 / Zoom it takes the target's Speed over its
// EngineState, even when slower; beyond, it only ever speeds up; exactly at
// the distance it keeps its own.
TEST(Warp, APursuerKeepsStationNearItsTargetAndNeverFallsBehindAFasterOne) {
  struct Case {
    int zoom;
    double distance, target_speed;
    uint8_t target_engines;
    double expected;
  } cases[] = {
      {1, 999, 90, 1, 90},     // near: slower than its own 100, taken
      {1, 999, 90, 3, 30},     // near: over the drive state
      {1, 999, 120, 2, 60},    // near
      {2, 499, 90, 1, 90},     // near at zoom 2
      {1, 999, 90, 0, 90},     // no drive state: taken whole
      {1, 1001, 90, 1, 100},   // far: a slower target does not slow it
      {1, 1001, 130, 1, 130},  // far: a faster one pulls it along
      {2, 501, 60, 1, 60},     // far at zoom 2: faster than its own 50
      {1, 1000, 130, 1, 100},  // exactly at the distance: neither
  };
  for (const Case& c : cases) {
    WarpRig r("warp_station", c.zoom);
    r.enemy_at_warp(0, c.target_speed);
    r.enemy().EngineState = c.target_engines;
    r.enemy().X = r.f().X + c.distance;
    r.f().Pursuing = 1;
    r.f().AtWarp = 1;
    r.f().Speed = 100.0 / c.zoom;
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().AtWarp, 1) << c.distance << " " << c.target_speed;
    EXPECT_DOUBLE_EQ(r.f().Speed, c.expected) << c.zoom << " " << c.distance << " " << c.target_speed;
  }
}

// When the pursued ship leaves warp the pursuer drops out in the same call at
// MaxSpeed, with no sound; a pursuit without a ship to follow ends the same way.
TEST(Warp, APursuerDropsOutAtOnceWhenItsTargetLeavesWarp) {
  for (bool lost_target : {false, true}) {
    WarpRig r("warp_target_out");
    r.g.SoundOn = 1;
    r.enemy_at_warp(0, 100);
    r.order_pursuit();
    ASSERT_EQ(r.calls_until_warp_is(1), 69);
    r.f().UpdateWarp(r.g);
    ASSERT_EQ(r.f().AtWarp, 1);
    const size_t sounds = r.plays().size();
    if (lost_target)
      r.f().TargetIndex = 0;
    else
      r.enemy().AtWarp = 0;
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().AtWarp, 0) << lost_target;
    EXPECT_EQ(r.f().Pursuing, 0) << lost_target;
    EXPECT_DOUBLE_EQ(r.f().Speed, 6) << lost_target;
    EXPECT_EQ(r.plays().size(), sounds) << lost_target;
  }
}

// A warp that ends by itself (the pursued ship drops out, or the speed falls
// below the least warp speed) while a leave-warp countdown runs takes the
// countdown with it: left running, it would end the next warp-out halfway.
TEST(Warp, AWarpThatEndsByItselfTakesTheLeaveWarpCountdownWithIt) {
  for (bool slowed : {false, true}) {
    SCOPED_TRACE(slowed ? "too slow" : "target dropped out");
    WarpRig r("warp_leave_cleared");
    r.enemy_at_warp(0, 100);
    r.order_pursuit();
    ASSERT_EQ(r.calls_until_warp_is(1), 69);
    r.f().LeaveWarpRequested = 1;
    r.f().LeaveWarpTimer = k2::kLeaveWarpCountdown;
    r.f().UpdateWarp(r.g);
    if (slowed) {
      r.f().Speed = 19;
      r.enemy().Speed = 15;  // far ahead and slower: the pursuer keeps its own speed
    } else {
      r.enemy().AtWarp = 0;
    }
    r.f().UpdateWarp(r.g);
    ASSERT_EQ(r.f().AtWarp, 0);
    EXPECT_EQ(r.f().LeaveWarpTimer, 0);

    r.f().LeaveWarpRequested = 0;
    r.order_warp_out(k2::kWarpOutCountdown);
    EXPECT_EQ(r.calls_until_warp_is(1), 79);
    for (int call = 1; call <= 60; ++call) r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().AtWarp, 1);
    EXPECT_EQ(r.f().WarpingOut, 1);
  }
}

// The pursuit course is taken the shorter way in steps of TurnRate and then
// exactly; one 200 away is approached through 0.
TEST(Warp, APursuerTurnsTheShorterWayOntoItsTargetsCourse) {
  struct Case {
    uint8_t heading, course;
    std::vector<int> path;
  } cases[] = {
      {0, 100, {4, 8}},      // +4 a call
      {98, 100, {100}},      // within TurnRate: taken
      {100, 0, {96, 92}},    // -4 a call
      {0, 200, {252, 248}},  // the other way, through 0
      {200, 0, {204, 208}},  // up through 0
      {254, 1, {1}},         // across 0 and within reach: taken
      {10, 138, {14, 18}},   // dead astern: clockwise
  };
  for (const Case& c : cases) {
    WarpRig r("warp_pursuit_turn");
    r.f().Heading = c.heading;
    r.enemy_at_warp(c.course, 100);
    r.f().Pursuing = 1;
    for (int expected : c.path) {
      r.f().UpdateWarp(r.g);
      EXPECT_EQ(r.f().Heading, expected) << int(c.heading) << " -> " << int(c.course);
    }
  }
}

// Whatever the heading, course and turn rate, both turns reach the course
// without going round and stay on it, also when a last step across 0 would
// fall short or overshoot.
TEST(Warp, TurnsOntoTheWarpCourseAlwaysArriveAndHold) {
  for (int rate = 1; rate <= 12; ++rate) {
    for (int h = 0; h < 256; ++h) {
      for (int c = 0; c < 256; ++c) {
        Tlod s;
        s.TurnRate = static_cast<uint8_t>(rate);
        s.Heading = static_cast<uint8_t>(h);
        int calls = 0;
        while (s.Heading != c && calls < 256) {
          k2::turn_onto_pursuit_course(s, static_cast<uint8_t>(c));
          ++calls;
        }
        ASSERT_EQ(s.Heading, c) << "pursuit " << h << " -> " << c << " by " << rate;
        ASSERT_LE(calls, std::min(std::abs(h - c), 256 - std::abs(h - c)) / rate + 2)
            << "pursuit " << h << " -> " << c << " by " << rate;
        k2::turn_onto_pursuit_course(s, static_cast<uint8_t>(c));
        ASSERT_EQ(s.Heading, c);

        s.Heading = static_cast<uint8_t>(h);
        calls = 0;
        while (s.Heading != c && calls < 256) {
          k2::turn_onto_course(s, static_cast<uint8_t>(c), rate);
          ++calls;
        }
        ASSERT_EQ(s.Heading, c) << "warp-out " << h << " -> " << c << " by " << rate;
        ASSERT_LE(calls, std::abs(h - c) / rate + 1) << "warp-out " << h << " -> " << c << " by " << rate;
        k2::turn_onto_course(s, static_cast<uint8_t>(c), rate);
        ASSERT_EQ(s.Heading, c);
      }
    }
  }
}

// A warp-out turns back onto its course by plain comparison, never the
// shorter way through 0.
TEST(Warp, AWarpOutComesBackOntoItsCourseByPlainComparison) {
  struct Case {
    uint8_t heading, course;
    int expected;
  } cases[] = {
      {20, 10, 16}, {0, 10, 4}, {12, 10, 10}, {250, 10, 246}, {10, 250, 14}, {2, 1, 1}, {254, 255, 255},
  };
  for (const Case& c : cases) {
    WarpRig r("warp_plain_turn");
    r.order_warp_out(k2::kWarpOutCountdown);
    r.f().WarpCourse = c.course;
    r.f().Heading = c.heading;
    r.f().UpdateWarp(r.g);
    EXPECT_EQ(r.f().Heading, c.expected) << int(c.heading) << " -> " << int(c.course);
  }
}

// At warp a hull rounded below 10 % or destroyed engines spin the ship by 2
// and take 1 / Zoom a call until it falls below 20 / Zoom; then it leaves
// every warp state at MaxSpeed.
TEST(Warp, ACrippledShipAtWarpSpinsAndSlowsUntilItDropsOut) {
  struct Case {
    int zoom;
    double hull;
    uint8_t engines;
    bool crippled;
  } cases[] = {
      {1, 90, 1, true},    // hull 9 %: from 80 down by 1 to 19 in 61 calls, out in the next
      {4, 90, 1, true},    // from 20 down by 1/4 to 4.75
      {1, 500, 4, true},   // destroyed engines
      {1, 94, 1, true},    // 9.4 % rounds to 9
      {1, 95, 1, false},   // 9.5 % rounds to 10: holds
      {1, 100, 3, false},  // out of action is not destroyed
  };
  for (const Case& c : cases) {
    WarpRig r("warp_crippled", c.zoom);
    Tlod& f = r.f();
    f.Hull = c.hull;
    f.EngineState = c.engines;
    f.WarpingOut = 1;
    f.AtWarp = 1;
    f.Speed = 80.0 / c.zoom;
    // A ship that can still turn holds its warp course against the spin.
    f.TurnRate = 0;
    if (!c.crippled) {
      f.UpdateWarp(r.g);
      EXPECT_EQ(f.Heading, 0) << c.hull;
      EXPECT_DOUBLE_EQ(f.Speed, 80.0 / c.zoom) << c.hull;
      continue;
    }
    for (int call = 1; call <= 61; ++call) {
      f.UpdateWarp(r.g);
      ASSERT_EQ(f.AtWarp, 1) << c.zoom << " call " << call;
      EXPECT_EQ(f.Heading, (2 * call) & 255);
    }
    EXPECT_DOUBLE_EQ(f.Speed, 19.0 / c.zoom);
    f.UpdateWarp(r.g);
    EXPECT_EQ(f.AtWarp, 0);
    EXPECT_EQ(f.WarpingOut, 0);
    EXPECT_DOUBLE_EQ(f.Speed, 6);
  }
}

// A crippled ship at warp that still turns is brought back onto its warp-out
// course before each spin, so it only slows.
TEST(Warp, TheWarpOutCourseHoldsACrippledShipThatCanStillTurn) {
  WarpRig r("warp_crippled_course");
  Tlod& f = r.f();
  f.Hull = 50;
  f.WarpingOut = 1;
  f.AtWarp = 1;
  f.Speed = 80;
  for (int call = 1; call <= 3; ++call) f.UpdateWarp(r.g);
  EXPECT_EQ(f.Heading, 2);
  EXPECT_DOUBLE_EQ(f.Speed, 77);
}

// The battle frame runs the step for the living flagship: a warp-out ordered
// before a frame reaches warp in the 79th frame.
TEST(Warp, TheBattleFrameCarriesTheFlagshipIntoWarp) {
  WarpRig r("warp_frame");
  r.order_warp_out(k2::kWarpOutCountdown);
  int frames = 0;
  while (r.f().AtWarp == 0 && frames < 200) {
    r.g.TimerTimer();
    ++frames;
  }
  EXPECT_EQ(frames, 79);
  EXPECT_DOUBLE_EQ(r.f().Speed, 80);
}

}  // namespace
