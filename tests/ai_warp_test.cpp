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
#include "platform/files.hpp"
#include "platform/random.hpp"
#include "ships/ai_tactics.hpp"
#include "ships/ship_ai.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// A computer ship of `side` at (x, y) aiming at `target`, with a manoeuvre
// that has long to run.
Tlod computer_ship(uint8_t side, double x, double y, uint8_t target) {
  Tlod s = k2test::make_ship(side, x, y);
  s.TargetIndex = target;
  s.TurnRate = 3;
  s.MaxSpeed = s.BaseMaxSpeed = 6;
  s.EnergyReserve = 500;
  s.AiTimer = 250;
  return s;
}

// The flagship at the centre and ship 2, an enemy dx, dy from it aiming at it.
struct WarpRig {
  k2test::GameRig rig;
  Game& g;
  explicit WarpRig(const char* name, double dx = 600, double dy = 0) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    k2test::start_duel(g, computer_ship(2, g.ScreenCentreX + dx, g.ScreenCentreY + dy, 1));
  }
  Tlod& flagship() { return g.Ship(1); }
  Tlod& ship() { return g.Ship(2); }
  void think(int k = 2) { g.Ship(k).RunShipAI(g, k); }
};

// Whether the last frame presented shows `text`.
bool shows_text(const Game& g, const std::string& text) {
  for (const k2::TextRecord& t : g.Draw.PresentedTexts())
    if (t.text == text) return true;
  return false;
}

std::vector<k2::SoundLogEntry> plays_of(const k2test::GameRig& rig, const std::string& name) {
  std::vector<k2::SoundLogEntry> v;
  for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
    if (e.what == "play" && k2::ascii_lower(e.name) == name) v.push_back(e);
  return v;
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
    ASSERT_EQ(plays_of(r.rig, "warpin").size(), timer > 60 ? 0u : 1u) << timer;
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

}  // namespace
