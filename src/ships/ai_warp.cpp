// The computer ships' warps, each at its place in the behaviour step: a warp
// too slow to hold ends, a ship follows its target into warp, a lone ship on
// the losing side retreats by warp and escapes, a ship jumps by warp to a
// distant target, and the enemy gives up the chase of a flagship that fled by
// emergency warp. The countdowns, speeds and turns are those of the
// flagship's warp (ships/warp.hpp); only the guards and messages differ.
#include <string>

#include "platform/mathx.hpp"
#include "ships/ai_tactics.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/ship_ai.hpp"
#include "ships/warp.hpp"

namespace k2 {

namespace {

constexpr int32_t kWarpManoeuvre = 10000;  // held until the state's own rules end it
constexpr int32_t kAfterWarp = 150;        // the manoeuvre after a pursuit or jump ends
constexpr int32_t kAfterArrival = 100;     // ... after a jump that arrived

// The retreat: the hull range of a ship that may flee, its one-in-a-thousand
// draw, the frames the turn away lasts, and how far it must get to escape.
constexpr double kRetreatFromHull = 11;
constexpr double kRetreatBelowHull = 40;
constexpr int32_t kRetreatDrawHit = 50;
constexpr int32_t kTurnAwayUntil = 3;
constexpr double kEscapeDistance = 50000;

// The intercept jump: a target between these world distances is jumped to; the
// turn onto the jump course; the arrival distances to the target and to where
// it was, the latter farther when the target stayed out of warp; and the
// distance at which the jump is given up.
constexpr double kInterceptFrom = 6000;
constexpr double kInterceptTo = 40000;
constexpr int kInterceptTurn = 4;
constexpr double kArrivalNear = 500;
constexpr double kArrivalAtPoint = 2500;
constexpr double kInterceptGiveUp = 30000;

// A pursuer this much off its target's bow has lost it.
constexpr double kBowArc = 32;

// The enemy stops chasing a flagship in emergency warp once this far behind.
constexpr double kChaseGiveUp = 40000;

// The warp-in sound of a computer ship far beyond hearing is fainter still.
constexpr int32_t kFarWarpIn = 8000;

constexpr double kCrippledPercent = 10;

int64_t rounded_hull(const Tlod& s) { return round_half_even(s.HullPercent()); }

// The frames of a countdown (already lowered in this call) in which the
// engines come up, build up speed and, at 1, the ship is at warp.
bool building_up(int32_t countdown) { return countdown >= 1 && countdown <= kBuildUpFrames; }

void warp_in_sound(BattleState& g, const Tlod& s) { play_sound_from(g, "warpin", s, kFarWarpIn); }

// A working ship's countdown (already lowered in this call) to warp: the
// warp-in sound at 60, the speed built up over the last frames, and at 1 the
// warp itself at `speed`. True in the call that enters warp.
bool build_up_warp(BattleState& g, Tlod& s, int32_t countdown, double speed) {
  if (countdown == kWarpInSoundAt) warp_in_sound(g, s);
  if (building_up(countdown)) s.Speed += 1;
  if (countdown != 1 || s.AtWarp != 0) return false;
  s.Speed = speed;
  s.AtWarp = 1;
  return true;
}

// The end of a pursuit or jump: back to normal speed, showing the strongest shield.
void drop_out_of_warp(Tlod& s, int32_t manoeuvre) {
  s.Speed = s.MaxSpeed;
  s.AtWarp = 0;
  s.Pursuing = 0;
  s.AiState = 3;
  s.AiTimer = manoeuvre;
}

}  // namespace

void Tlod::AiLeastWarpSpeed(BattleState& g, int) { end_warp_below_least_speed(*this, g.Zoom); }

void Tlod::AiFollowIntoWarpDecision(BattleState& g, int, const AiSight&) {
  const Tlod& t = g.Ship(TargetIndex);
  if (EngineState >= 4 || HullPercent() <= kCrippledPercent || AiState == 5 || AiState == 6 || AiState == 8 ||
      t.AtWarp != 1 || Pursuing != 0 || g.EnemyEscaped != 0 || never_warps(*this))
    return;
  // A strong enough side follows, the assimilators and the dominion always; the
  // flagship only when its flight was seen.
  if (!(g.SideStrength[Side] > t.Hull + t.Armour || Faction == 5 || Faction == 6)) return;
  if (TargetIndex == 1 && g.Ship(1).EscapeRoll != 2) return;
  WarpCourse = t.Heading;
  Pursuing = 1;
  PursuitTimer = kPursuitCountdown;
  AiState = 7;
  AiTimer = kWarpManoeuvre;
}

void Tlod::AiRetreatDecision(BattleState& g, int OwnIndex, const AiSight&) {
  // Alone: no other enemy ship is left, whichever side this ship is on.
  Alone = 1;
  for (int k = 1; k <= g.ShipCount; ++k)
    if (k != OwnIndex && g.HasShip(k) && g.Ship(k).Side == 2 && g.Ship(k).Living()) Alone = 0;

  const Tlod& t = g.Ship(TargetIndex);
  const double hull = HullPercent();
  if (Faction == 2 || Faction == 5 || Faction == 6 || EngineState >= 4 || WarpingOut != 0 ||
      hull >= kRetreatBelowHull || hull <= kRetreatFromHull || Alone != 1 || ClassName == kStationClass ||
      ClassName == kTurretClass || AiState == 5 || AiState == 7 || g.EnemyEscaped != 0 ||
      !(g.SideStrength[t.Side] > g.SideStrength[Side]))
    return;
  RetreatRoll = g.Random(1000) + 1;
  if (RetreatRoll != kRetreatDrawHit) return;
  WarpingOut = 1;
  WarpCourse = static_cast<uint8_t>(g.Random(255) + 1);
  WarpOutTimer = kEmergencyWarpCountdown;
  AiState = 6;
  AiTimer = kWarpManoeuvre;
  post_message(g, "THEY ARE WARMING UP THEIR WARP ENGINES!!");
}

namespace {

// The jump toward the target's present bearing and position.
void start_intercept(Tlod& s, const Tlod& t, double r) {
  s.WarpCourse = static_cast<uint8_t>((s.Heading + round_half_even(r)) & 255);
  s.Pursuing = 1;
  s.PursuitTimer = kPursuitCountdown;
  s.InterceptX = static_cast<int32_t>(round_half_even(t.X));
  s.InterceptY = static_cast<int32_t>(round_half_even(t.Y));
  s.AiState = 8;
  s.AiTimer = kWarpManoeuvre;
}

}  // namespace

void Tlod::AiInterceptDecision(BattleState& g, int, const AiSight& sight) {
  const Tlod& t = g.Ship(TargetIndex);
  const double d = sight.Distance;
  if (d > kInterceptFrom / g.Zoom && d < kInterceptTo / g.Zoom && AiState != 6 && AiState != 7 && t.AtWarp == 0 &&
      !never_warps(*this) && EngineState < 4 && HullPercent() > kCrippledPercent && Pursuing == 0)
    start_intercept(*this, t, sight.Bearing);
}

void Tlod::AiRetreatByWarp(BattleState& g, int, const AiSight& sight) {
  const int zoom = g.Zoom;
  if (WarpOutTimer > 0) --WarpOutTimer;
  if (AtWarp == 0 && WarpOutTimer > kTurnAwayUntil && rounded_hull(*this) > kCrippledPercent)
    ai_turn_away(*this, sight.Bearing);

  if (ai_working(*this)) {
    if (build_up_warp(g, *this, WarpOutTimer, warp_out_speed(zoom))) {
      WarpCourse = Heading;
      post_message(g, "They have entered warp, course " + std::to_string(WarpCourse));
    }
    if (AtWarp == 1) Speed = warp_out_speed(zoom);
  }

  if (AtWarp == 1 && (rounded_hull(*this) <= kCrippledPercent || EngineState == 4)) spin_at_warp(*this, zoom);

  // Far enough from the flagship the ship is gone: it holds still out there
  // and the battle counts it as escaped.
  if (g.HasShip(1) && distance(*this, g.Ship(1)) > kEscapeDistance / zoom) {
    WarpingOut = 0;
    AtWarp = 0;
    AiState = 5;
    AiTimer = kWarpManoeuvre;
    LeftBattle = 1;
    g.EnemyEscaped = 1;
    post_message(g, "We have lost them.");
  }
}

void Tlod::AiFollowIntoWarp(BattleState& g, int, const AiSight& sight) {
  const int zoom = g.Zoom;
  const Tlod& t = g.Ship(TargetIndex);
  const double d = sight.Distance;
  if (PursuitTimer > 0) --PursuitTimer;
  turn_onto_course(*this, WarpCourse, TurnRate);

  if (ai_working(*this)) {
    if (build_up_warp(g, *this, PursuitTimer, pursuit_warp_speed(zoom)) && TargetIndex == 1)
      post_message(g, "They are following us");
    if (AtWarp == 1 && d > station_keeping_distance(zoom)) Speed = pursuit_warp_speed(zoom);
  }

  if (!t.Living()) drop_out_of_warp(*this, kAfterWarp);
  if (AtWarp == 1 && (rounded_hull(*this) < kCrippledPercent || EngineState == 4)) spin_at_warp(*this, zoom);
  if (AtWarp == 1 && d < station_keeping_distance(zoom)) Speed = warp_speed_of(t);
  if (t.AtWarp == 0) drop_out_of_warp(*this, kAfterWarp);

  // A target that turned off the pursuer's bow is lost at warp; one still
  // within reach is jumped to at once.
  const double r = sight.Bearing;
  if (AtWarp == 1 && Pursuing == 1 && r > kBowArc && r < 256 - kBowArc) {
    drop_out_of_warp(*this, kAfterWarp);
    if (d < kInterceptTo / zoom && !never_warps(*this) && EngineState < 4 && HullPercent() > kCrippledPercent)
      start_intercept(*this, t, r);
  }
}

void Tlod::AiInterceptJump(BattleState& g, int, const AiSight& sight) {
  const int zoom = g.Zoom;
  const Tlod& t = g.Ship(TargetIndex);
  const double d = sight.Distance;
  if (PursuitTimer > 0) --PursuitTimer;
  turn_onto_course(*this, WarpCourse, kInterceptTurn);

  if (ai_working(*this)) build_up_warp(g, *this, PursuitTimer, warp_out_speed(zoom));

  if (!t.Living()) drop_out_of_warp(*this, kAfterWarp);
  if (AtWarp == 1 && (rounded_hull(*this) < kCrippledPercent || EngineState == 4)) spin_at_warp(*this, zoom);

  // Arrival: near the target, or near where it was (nearer still when the
  // target has gone to warp itself).
  if (AtWarp == 1) {
    const double di = distance(X, Y, InterceptX, InterceptY);
    if (d < kArrivalNear / zoom || (di < kArrivalAtPoint / zoom && t.AtWarp == 0) ||
        (di < kArrivalNear / zoom && t.AtWarp == 1))
      drop_out_of_warp(*this, kAfterArrival);
  }
  if (AtWarp == 1 && Pursuing == 1 && d > kInterceptGiveUp / zoom) drop_out_of_warp(*this, kAfterWarp);
}

void Tlod::AiGiveUpEmergencyWarpChase(BattleState& g, int, const AiSight&) {
  if (Side != 2 || HullPercent() <= kCrippledPercent || EngineState >= 4 || !g.HasShip(1)) return;
  Tlod& f = g.Ship(1);
  if (f.EmergencyWarp != 1 || !(distance(*this, f) > kChaseGiveUp / g.Zoom)) return;
  Pursuing = 0;
  AtWarp = 0;
  AiState = 5;
  AiTimer = kWarpManoeuvre;
  f.LeftBattle = 1;
  if (g.EnemySideDestroyed != 1) g.PlayerEscaped = 1;
  post_message(g, "They are not following us.");
}

}  // namespace k2
