// The computer ships' warps: a lone enemy on the losing side retreats by warp
// and escapes in a seeded battle, frame by frame to its headline; following a
// target into warp and the flagship's emergency warp; the intercept jump, its
// arrival and its end; the least warp speed; giving up the chase; and warps
// that another rule ended before the ship reached warp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "ships/ai_tactics.hpp"
#include "ships/class_names.hpp"
#include "ships/ship_ai.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// The flagship at the centre and ship 2, an enemy dx, dy from it aiming at it.
using WarpRig = k2test::ComputerDuelRig;

// Whether the last frame presented shows `text`.
bool shows_text(const Game& g, const std::string& text) {
  for (const k2::TextRecord& t : g.Draw.PresentedTexts())
    if (t.text == text) return true;
  return false;
}

size_t warp_ins(const WarpRig& r) {
  const std::vector<std::string> v = r.sounds();
  return size_t(std::count(v.begin(), v.end(), "play warpin"));
}

// The seeded battle: a damaged lone enemy, weaker than the flagship, holds on
// until its one-in-a-thousand draw, then warms up its warp engines for 160
// frames, turns away, builds up speed, enters warp and is lost beyond 50000.
TEST(AiWarp, ALoneLosingEnemyRetreatsByWarpAndEscapes) {
  WarpRig r("aiw-retreat", 700, 200);
  Game& g = r.g;
  g.Rng.seed(77);
  g.SoundOn = 1;
  Tlod& e = r.ship();
  e.Faction = 3;
  e.Hull = 300;                   // 30 %: 800 of strength against the flagship's 1500
  e.HullRegenInterval = 1000000;  // its crew cannot mend the hull in time

  int warming = 0;
  for (int frame = 1; frame <= 5000 && warming == 0; ++frame) {
    g.TimerTimer();
    if (e.AiState == 6) warming = frame;
  }
  ASSERT_GT(warming, 0) << "the retreat draw came";
  EXPECT_EQ(e.RetreatRoll, 50);
  EXPECT_EQ(e.WarpingOut, 1);
  EXPECT_EQ(e.WarpOutTimer, 159) << "set to 160 and counted once in the same call";
  EXPECT_EQ(e.AiTimer, 9999) << "10000, less the call's own frame";
  EXPECT_GE(e.WarpCourse, 1);
  EXPECT_EQ(g.MessageLine1, "THEY ARE WARMING UP THEIR WARP ENGINES!!");

  // The countdown, frame by frame: the ship turns away from the flagship
  // until 3 frames are left, the engines come up at 60, the speed builds up
  // by 1 a frame over the last 19, and at 1 it is at warp on its own heading.
  double speed = e.Speed;
  for (int timer = 158; timer >= 1; --timer) {
    g.TimerTimer();
    ASSERT_EQ(e.WarpOutTimer, timer);
    ASSERT_EQ(warp_ins(r), timer > 60 ? 0u : 1u) << timer;
    if (timer == 1) break;
    ASSERT_EQ(e.AtWarp, 0) << timer;
    if (timer <= 19) {
      ASSERT_DOUBLE_EQ(e.Speed, speed + 1) << timer;
    }
    speed = e.Speed;
  }
  EXPECT_EQ(e.AtWarp, 1);
  EXPECT_DOUBLE_EQ(e.Speed, 80);
  EXPECT_EQ(e.WarpCourse, e.Heading);
  EXPECT_NEAR(k2::ai_sight(e, r.flagship()).Bearing, 128, 8) << "it turned its back on the flagship";
  g.TimerTimer();
  EXPECT_EQ(g.MessageLine1, "They have entered warp, course " + std::to_string(e.WarpCourse));

  // At warp it keeps 80 a frame until it is beyond 50000 of the flagship.
  int frames = 0;
  while (e.AiState == 6 && frames < 2000) {
    g.TimerTimer();
    ++frames;
    if (e.AiState == 6) {
      ASSERT_DOUBLE_EQ(e.Speed, 80);
    }
  }
  EXPECT_EQ(e.AiState, 5);
  EXPECT_GT(std::hypot(e.X - r.flagship().X, e.Y - r.flagship().Y), 50000);
  EXPECT_EQ(e.AtWarp, 0);
  EXPECT_EQ(e.WarpingOut, 0);
  EXPECT_EQ(e.LeftBattle, 1);
  EXPECT_EQ(g.EnemyEscaped, 1);
  EXPECT_EQ(g.PlayerEscaped, 0);
  g.TimerTimer();
  EXPECT_EQ(g.MessageLine1, "We have lost them.");
  EXPECT_TRUE(shows_text(g, "MISSION FAILED")) << "the battle shows its outcome";
  EXPECT_DOUBLE_EQ(e.Speed, 0) << "the escaped ship holds still out there";
}

// A target at warp is followed: the pursuer turns onto the target's heading,
// counts 70 frames down to warp and races at 100 a frame, keeps station near
// the target and drops out with it. The flagship is followed only when its
// flight was seen (EscapeRoll 2).
TEST(AiWarp, FollowingATargetIntoWarpAndOutAgain) {
  struct Case {
    uint8_t escape_roll;
    bool follows;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    WarpRig r("aiw-follow");
    Game& g = r.g;
    Tlod& f = r.flagship();
    f.AtWarp = 1;
    f.EmergencyWarp = 1;
    f.EscapeRoll = c.escape_roll;
    f.Heading = 40;
    g.SideStrength[2] = 2000;  // stronger than the flagship's 1500
    r.think();
    EXPECT_EQ(r.ship().AiState == 7, c.follows) << int(c.escape_roll);
  }

  WarpRig r("aiw-follow-run", -1500, 0);  // behind the flagship
  Game& g = r.g;
  g.SoundOn = 1;
  Tlod& f = r.flagship();
  Tlod& e = r.ship();
  f.AtWarp = 1;
  f.EscapeRoll = 2;
  f.Heading = 0;
  f.Speed = 0;
  g.SideStrength[2] = 2000;
  e.Heading = 0;  // the flagship dead ahead
  r.think();
  EXPECT_EQ(e.AiState, 7);
  EXPECT_EQ(e.Pursuing, 1);
  EXPECT_EQ(e.PursuitTimer, 69);
  EXPECT_EQ(e.WarpCourse, 0);
  for (int call = 2; call <= 69; ++call) {
    r.think();
    ASSERT_EQ(e.AtWarp, call == 69 ? 1 : 0) << call;
    ASSERT_EQ(warp_ins(r), call >= 10 ? 1u : 0u) << call;
  }
  EXPECT_DOUBLE_EQ(e.Speed, 100) << "far from its target";
  EXPECT_EQ(g.PendingMessage, "They are following us");

  // Near the target it keeps station at the target's speed over its engine state.
  f.Speed = 80;
  f.EngineState = 2;
  e.X = f.X - 500;
  e.Y = f.Y;
  r.think();
  EXPECT_DOUBLE_EQ(e.Speed, 40);
  EXPECT_EQ(e.AtWarp, 1);

  // The flagship drops out: so does the pursuer, to show its strongest shield.
  f.AtWarp = 0;
  r.think();
  EXPECT_EQ(e.AtWarp, 0);
  EXPECT_EQ(e.Pursuing, 0);
  EXPECT_EQ(e.AiState, 3);
  EXPECT_EQ(e.AiTimer, 150);
  EXPECT_DOUBLE_EQ(e.Speed, e.MaxSpeed);
}

// A pursuer at warp whose target is off its bow gives up the pursuit and jumps
// at once toward where the target is now; the jump arrives near the target or
// near that point, or is given up beyond 30000.
TEST(AiWarp, TheInterceptJumpItsArrivalAndItsEnd) {
  {
    // From a pursuit whose target turned away.
    WarpRig r("aiw-off-bow", 0, 3000);  // the flagship straight above the ship
    Tlod& f = r.flagship();
    Tlod& e = r.ship();
    f.AtWarp = 1;
    e.AiState = 7;
    e.AiTimer = 10000;
    e.Pursuing = 1;
    e.AtWarp = 1;
    e.Speed = 100;
    e.Heading = 0;  // the flagship a quarter turn off the bow
    e.WarpCourse = 0;
    r.think();
    EXPECT_EQ(e.AiState, 8);
    EXPECT_EQ(e.Pursuing, 1);
    EXPECT_EQ(e.AtWarp, 0);
    EXPECT_EQ(e.PursuitTimer, 69);
    EXPECT_EQ(e.InterceptX, f.X);
    EXPECT_EQ(e.InterceptY, f.Y);
    EXPECT_NEAR(e.WarpCourse, 256 - 64, 1) << "the bearing of the flagship, straight up";
  }

  // The decision: a target between 6000 and 40000 (at zoom 2, half of it).
  struct Decision {
    int zoom;
    double dx;
    bool jumps;
  };
  const Decision decisions[] = {{1, 5999, false},  {1, 6001, true},  {1, 39999, true},
                                {1, 40001, false}, {2, 2999, false}, {2, 3001, true}};
  for (const Decision& c : decisions) {
    WarpRig r("aiw-jump", c.dx, 0);
    r.g.Zoom = uint8_t(c.zoom);
    r.ship().Heading = 100;
    r.think();
    EXPECT_EQ(r.ship().AiState == 8, c.jumps) << c.zoom << " " << c.dx;
    if (c.jumps) {
      EXPECT_EQ(r.ship().WarpCourse, 128) << "the heading turned by the flagship's relative bearing";
    }
  }

  // At warp: arrival near the target, near the point (2500 while the target is
  // out of warp, 500 while it is at warp), or the jump given up.
  struct Arrival {
    const char* what;
    double to_target, to_point;
    uint8_t target_at_warp;
    int32_t state, timer;
  };
  const Arrival arrivals[] = {
      {"near the target", 499, 5000, 1, 3, 100},
      {"near the point, target out of warp", 3000, 2499, 0, 3, 100},
      {"2500 of the point is not enough for a target at warp", 3000, 2499, 1, 8, 9999},
      {"near the point, target at warp", 3000, 499, 1, 3, 100},
      {"on the way", 20000, 5000, 0, 8, 9999},
      {"given up", 30001, 5000, 1, 3, 150},
  };
  for (const Arrival& c : arrivals) {
    WarpRig r("aiw-arrive", c.to_target, 0);
    Tlod& f = r.flagship();
    Tlod& e = r.ship();
    f.AtWarp = c.target_at_warp;
    e.AiState = 8;
    e.AiTimer = 10000;
    e.Pursuing = 1;
    e.AtWarp = 1;
    e.Speed = 80;
    e.Heading = e.WarpCourse = 128;
    e.InterceptX = int32_t(e.X - c.to_point);
    e.InterceptY = int32_t(e.Y);
    r.think();
    EXPECT_EQ(e.AiState, c.state) << c.what;
    EXPECT_EQ(e.AiTimer, c.timer) << c.what;
    EXPECT_EQ(e.AtWarp, c.state == 8 ? 1 : 0) << c.what;
  }
}

// Below 20 a frame no warp holds: the ship gets its top speed back and keeps
// its manoeuvre.
TEST(AiWarp, AWarpTooSlowToHoldEndsAndTheStateStays) {
  for (const int zoom : {1, 4}) {
    WarpRig r("aiw-slow", 20000.0 / zoom, 0);
    r.g.Zoom = uint8_t(zoom);
    Tlod& e = r.ship();
    r.flagship().AtWarp = 1;
    e.AiState = 7;
    e.AiTimer = 10000;
    e.AtWarp = 1;
    e.Pursuing = 1;
    e.WarpingOut = 1;
    e.Speed = 19.9 / zoom;
    r.think();
    EXPECT_EQ(e.AtWarp, 0) << zoom;
    EXPECT_EQ(e.Pursuing, 0) << zoom;
    EXPECT_EQ(e.WarpingOut, 0) << zoom;
    EXPECT_EQ(e.AiState, 7) << "the step ends the warp, not the state";
  }
}

// Once the flagship in emergency warp is 40000 away, every able enemy gives up
// the chase: the player has escaped, unless the enemy side was destroyed
// already. Allies and crippled enemies do not count.
TEST(AiWarp, TheEnemyGivesUpTheChaseOfAnEmergencyWarp) {
  struct Case {
    const char* what;
    uint8_t side;
    double dx, hull;
    uint8_t emergency, enemy_destroyed;
    bool gives_up;
    uint8_t escaped;
  };
  const Case cases[] = {
      {"far behind", 2, 40001, 1000, 1, 0, true, 1},         {"not far enough", 2, 39999, 1000, 1, 0, false, 0},
      {"no emergency warp", 2, 40001, 1000, 0, 0, false, 0}, {"an ally", 1, 40001, 1000, 1, 0, false, 0},
      {"crippled", 2, 40001, 100, 1, 0, false, 0},           {"the enemy side is gone", 2, 40001, 1000, 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    WarpRig r("aiw-giveup", c.dx, 0);
    Game& g = r.g;
    Tlod& e = r.ship();
    e.Side = c.side;
    e.Hull = c.hull;
    e.HullRegenInterval = 1000;
    r.flagship().EmergencyWarp = c.emergency;
    g.EnemySideDestroyed = c.enemy_destroyed;
    r.think();
    EXPECT_EQ(e.AiState == 5, c.gives_up) << c.what;
    EXPECT_EQ(r.flagship().LeftBattle, c.gives_up ? 1 : 0) << c.what;
    EXPECT_EQ(g.PlayerEscaped, c.escaped) << c.what;
    EXPECT_EQ(g.PendingMessage, c.gives_up ? "They are not following us." : "") << c.what;
  }
}

// A retreat, pursuit or jump that another rule ends before the ship reaches
// warp (here the crippled rule) leaves no countdown and no flag behind: the
// ship warps again later, and no ship aimed at it keeps chasing a warm-up
// that never ends.
TEST(AiWarp, AWarpEndedBeforeItWasReachedLeavesNothingBehind) {
  for (const int32_t state : {6, 7, 8}) {
    WarpRig r("aiw-abort", 8000, 0);
    Tlod& e = r.ship();
    e.AiState = state;
    e.AiTimer = 10000;
    e.WarpingOut = state == 6 ? 1 : 0;
    e.WarpOutTimer = state == 6 ? 100 : 0;
    e.Pursuing = state == 6 ? 0 : 1;
    e.PursuitTimer = state == 6 ? 0 : 40;
    r.flagship().AtWarp = state == 7 ? 1 : 0;
    e.EngineState = 4;  // the engines are shot away
    r.think();
    EXPECT_EQ(e.AiState, 1) << "crippled, then sent after its far target";
    EXPECT_EQ(e.WarpingOut, 0) << state;
    EXPECT_EQ(e.WarpOutTimer, 0) << state;
    EXPECT_EQ(e.Pursuing, 0) << state;
    EXPECT_EQ(e.PursuitTimer, 0) << state;

    // Repaired, it jumps to its distant target again.
    e.EngineState = 1;
    r.flagship().AtWarp = 0;
    e.AiTimer = 250;
    r.think();
    EXPECT_EQ(e.AiState, 8) << state;
  }

  // At warp the flags stay with the warp until it ends.
  WarpRig r("aiw-abort-at-warp", 8000, 0);
  Tlod& e = r.ship();
  e.AiState = 10;  // a discharge set the ship on its target while at warp
  e.AiTimer = 150;
  e.WarpingOut = 1;
  e.AtWarp = 1;
  e.Speed = 80;
  r.think();
  EXPECT_EQ(e.WarpingOut, 1);
}

}  // namespace
