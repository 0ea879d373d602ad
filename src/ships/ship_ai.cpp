// The behaviour step of every ship but the flagship: fire orders on a fixed
// cycle, a manoeuvre chosen from a small state machine with a frame timer,
// steering, the power split by range and threat, shield reinforcement and the
// choice of the target's subsystem; and the search for the nearest enemy.
//
// The warp and special tactics of the computer ships run at their own places
// inside the step (the Ai... steps of Tlod).
#include "ships/ship_ai.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/mathx.hpp"
#include "ships/ai_tactics.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/message_log.hpp"

namespace k2 {

namespace {

// World distances of the behaviour.
constexpr double kCloseRange = 1000;     // attack runs pass; an attacked ship fights back
constexpr double kMiddleRange = 2000;    // a ship that ran in at full engines splits its power again
constexpr double kWeaponRange = 4000;    // beyond it all power goes to the engines
constexpr int kFireCycleLength = 30;     // calls between two volleys
constexpr int kFireCall = 15;            // the call of the cycle in which the volley goes out
constexpr double kCrippledPercent = 10;  // at or below this rounded hull a ship is a wreck

constexpr const char* kReinforcing = "They are reinforcing their shields";

bool is_station_or_turret(const Tlod& s) { return s.ClassName == kStationClass || s.ClassName == kTurretClass; }
bool is_cube(const Tlod& s) { return s.ClassName == kCubeClass || s.ClassName == kTacticalCubeClass; }

int64_t rounded_hull(const Tlod& s) { return round_half_even(s.HullPercent()); }

// States that keep their own course and power: holding still and the three warps.
bool holds_own_course(int32_t state) { return state >= 5 && state <= 8; }
bool at_warp_state(int32_t state) { return state >= 6 && state <= 8; }

// The shield facing that points at a target at relative bearing r, 0 on the
// exact boundaries.
int facing_toward(double r) {
  if (r > 32 && r < 96) return 2;
  if (r > 96 && r < 160) return 4;
  if (r > 160 && r < 224) return 3;
  if (r > 224 || r < 32) return 1;
  return 0;
}

void turn_by(Tlod& s, int by) {
  s.Heading = static_cast<uint8_t>(s.Heading + by);
  s.HitFlashAngle += by;
}

int64_t rounded_distance(const Tlod& a, const Tlod& b) { return round_half_even(distance(a.X, a.Y, b.X, b.Y)); }

}  // namespace

double ai_bearing(double fromX, double fromY, double toX, double toY) {
  const double d = distance(fromX, fromY, toX, toY);
  if (!(d > 0)) return 0;
  // The quotient may pass 1 by a rounding step when the target is straight above or below.
  const double beta = std::asin(std::min(1.0, std::fabs(fromY - toY) / d)) * 100 / 2.453125;
  if (toX >= fromX && toY >= fromY) return beta;
  if (toX < fromX && toY > fromY) return 128 - beta;
  if (toX < fromX) return 128 + beta;
  return 256 - beta;
}

double ai_relative_bearing(double bearing, int heading) {
  double r = bearing - heading;
  if (r < 0) r += 256;
  if (r >= 256) r -= 256;
  return r;
}

AiSight ai_sight(const Tlod& ship, const Tlod& target) {
  AiSight s;
  s.Distance = distance(ship.X, ship.Y, target.X, target.Y);
  s.Bearing = ai_relative_bearing(ai_bearing(ship.X, ship.Y, target.X, target.Y), ship.Heading);
  s.TargetView = ai_relative_bearing(ai_bearing(target.X, target.Y, ship.X, ship.Y), target.Heading);
  return s;
}

void ai_turn_toward(Tlod& ship, double r) {
  if (r > 4 && r < 128) turn_by(ship, ship.TurnRate);
  if (r > 128 && r < 252) turn_by(ship, -ship.TurnRate);
}

void ai_turn_away(Tlod& ship, double r) {
  if (r > 0 && r < 124) turn_by(ship, -ship.TurnRate);
  if (r > 132 && r < 256) turn_by(ship, ship.TurnRate);
}

void Tlod::SelectNearestEnemy(BattleState& game) {
  const int count = game.ShipCount;
  for (int i = 1; i <= count; ++i)
    DistanceTable[i] = game.HasShip(i) ? static_cast<double>(rounded_distance(*this, game.Ship(i))) : 0;
  for (int pass = 1; pass < count; ++pass)
    for (int i = 1; i <= count - pass; ++i)
      if (DistanceTable[i] > DistanceTable[i + 1]) std::swap(DistanceTable[i], DistanceTable[i + 1]);

  auto found = [&] {
    return game.HasShip(TargetIndex) && game.Ship(TargetIndex).Side != Side && game.Ship(TargetIndex).Living();
  };
  // The nearest distances after the ship's own 0 are tried in turn; of the
  // other side's ships at that distance, the highest number is taken. A
  // living ship that shares its distance with a higher-numbered wreck is
  // passed over with it, so one pass over every distance may find nothing:
  // a second pass would take the same ships again and never end.
  if (count >= 2) {
    int k = 2;
    for (int tried = 0; tried < count - 1; ++tried) {
      for (int i = 1; i <= count; ++i) {
        if (!game.HasShip(i)) continue;
        const Tlod& s = game.Ship(i);
        if (static_cast<double>(rounded_distance(*this, s)) == DistanceTable[k] && s.Side != Side)
          TargetIndex = static_cast<uint8_t>(i);
      }
      k = k + 1 > count ? 2 : k + 1;
      if (found()) return;
    }
  }

  // The nearest living ship of the other side, the higher number on a tie.
  // With none left the target stays as it is.
  int best = 0;
  int64_t best_distance = 0;
  for (int i = 1; i <= count; ++i) {
    if (!game.HasShip(i)) continue;
    const Tlod& s = game.Ship(i);
    if (s.Side == Side || !s.Living()) continue;
    const int64_t d = rounded_distance(*this, s);
    if (best == 0 || d <= best_distance) {
      best = i;
      best_distance = d;
    }
  }
  if (best != 0) TargetIndex = static_cast<uint8_t>(best);
}

void Tlod::RunShipAI(BattleState& game, int OwnIndex) {
  BattleState& g = game;
  const double zoom = g.Zoom;

  // 1. Upkeep and the fire cycle's count. A tractor order lasts one frame:
  // one left by a call that stopped short (crippled) is not applied again.
  TractorOrder = 0;
  if (Armour < 0) Armour = 0;
  if (HullPercent() > kCrippledPercent) SpeedHold = 0;
  ++AiFireCycle;

  // A retreat, pursuit or jump that some rule ended before the ship reached
  // warp leaves nothing behind.
  abort_unfinished_warp(*this);

  // 2. Fire orders, one frame in every cycle; the weapon steps judge range
  // and arcs. A ship at exactly 10 % keeps the orders of its last call. The
  // time ship, which the stasis field never holds, keeps firing in it.
  if (rounded_hull(*this) > kCrippledPercent && !held_by_stasis(g, *this)) {
    const uint8_t fire = AiFireCycle == kFireCall ? 1 : 0;
    TorpedoFireAll = fire;
    PulseFireOrder = fire;
    BeamFireOrder = fire;
  }
  if (AiFireCycle == kFireCycleLength) AiFireCycle = 0;
  if (rounded_hull(*this) < kCrippledPercent) {
    TorpedoFireAll = 0;
    PulseFireOrder = 0;
    BeamFireOrder = 0;
  }

  // The battle always gives a ship a target; without one there is nothing to fly at.
  if (!g.HasShip(TargetIndex)) return;
  const Tlod& target = g.Ship(TargetIndex);

  // 3.
  AiLeastWarpSpeed(g, OwnIndex);

  // 4. A target warming up its warp engines is chased.
  if (target.WarpingOut == 1 && target.AtWarp == 0 && AiState != 6 && AiState != 8) {
    AiState = 1;
    AiTimer = 150;
  }

  // 5-7.
  AiAutoWarheadSwitch(g, OwnIndex);
  AiTemporalStasisField(g, OwnIndex);
  AiCollisionCourseDecision(g, OwnIndex);

  // 8. Distance and bearing of the target.
  AiSight sight = ai_sight(*this, target);
  const double d = sight.Distance;

  // 9-12.
  AiFollowIntoWarpDecision(g, OwnIndex, sight);
  AiRetreatDecision(g, OwnIndex, sight);
  AiCallsForHelp(g, OwnIndex, sight);
  AiInterceptDecision(g, OwnIndex, sight);

  // 13. How sound the shields are; a failed shield toward the target counts most.
  AiShieldScore = 20;
  for (const double threshold : {70.0, 50.0, 30.0, 10.0})
    for (int f = 1; f <= 4; ++f)
      if (ShieldPercentUnit[f] > 0 && ShieldPercent(f) < threshold) --AiShieldScore;
  if (ShieldPercentUnit[1] > 0 && ShieldPercentUnit[2] > 0 && ShieldPercentUnit[3] > 0 && ShieldPercentUnit[4] > 0) {
    const int f = facing_toward(sight.Bearing);
    if (f != 0 && ShieldPercent(f) < 4) AiShieldScore = 2;
  }

  // 14. A crippled ship shows its strongest shield for as long as it stays crippled.
  if (AtWarp == 0 && (rounded_hull(*this) <= kCrippledPercent || EngineState == 4)) {
    AiState = 3;
    AiTimer = 300;
  }

  // 15. A new manoeuvre when the last one has run out.
  if (AiTimer < 1) {
    TargetSubsystem = static_cast<uint8_t>(g.Random(10));
    if (ClassName == kEndgameClass || ClassName == kWellsClass) TargetSubsystem = 5;
    AiState = 3 + g.Random(2);
    if (ShieldPercentUnit[1] > 0 && ShieldPercentUnit[4] > 0 && (ShieldPercent(1) < 10 || ShieldPercent(4) < 10) &&
        target.HullPercent() > 10)
      AiState = 3;
    if (target.HullPercent() <= 10) AiState = 4;
    AiTimer = 150 + g.Random(300);
    AiCloakChance = static_cast<uint8_t>(g.Random(AiShieldScore));
  }
  --AiTimer;

  // 16. A subsystem the target does not have is passed on to the next one.
  {
    bool torpedoes = false, pulses = false;
    for (int r = 1; r <= 4; ++r) {
      torpedoes = torpedoes || target.TorpedoArc[r].TorpedoFacingPresent != 0;
      pulses = pulses || target.PulseArc[r].PulseFacingPresent != 0;
    }
    if (!torpedoes && TargetSubsystem == 1) TargetSubsystem = 2;
    if (!pulses && TargetSubsystem == 2) TargetSubsystem = 3;
    if (target.HasBeams == 0 && TargetSubsystem == 3) TargetSubsystem = 4;
    if (is_station_or_turret(target) && TargetSubsystem == 4) TargetSubsystem = 5;
    if (target.HasCloak == 0 && TargetSubsystem == 9) TargetSubsystem = 0;
  }

  // 17.
  AiCloakUse(g, OwnIndex, sight);

  // 18. Power by range: all to the engines to close in, split again nearer.
  const bool fixed = is_station_or_turret(*this);
  if (d > kWeaponRange / zoom && !fixed && CloakEngaged == 0 && !holds_own_course(AiState)) {
    WeaponPower = 0;
    ShieldPower = 0;
    EnginePower = WarpCore;
    MaxSpeed = BaseMaxSpeed + 4 / zoom;
    Speed = MaxSpeed;
  }
  if (EnginePower == WarpCore && d < kMiddleRange / zoom && !holds_own_course(AiState)) {
    WeaponPower = 4;
    ShieldPower = 3;
    EnginePower = 3;
    MaxSpeed = BaseMaxSpeed;
    Speed = MaxSpeed;
  }
  if (d < kWeaponRange / zoom && !fixed && CloakEngaged == 0 && !holds_own_course(AiState)) {
    EnginePower = 3;
    MaxSpeed = BaseMaxSpeed;
    Speed = MaxSpeed;
  }

  // 19. Power by threat: weapons while nobody aims at the ship, shields too when one does.
  IsTargeted = 0;
  for (int k = 1; k <= g.ShipCount; ++k)
    if (g.HasShip(k) && g.Ship(k).TargetIndex == OwnIndex) IsTargeted = 1;
  const bool station = ClassName == kStationClass;
  if (IsTargeted == 0 && d < kWeaponRange / zoom) {
    WeaponPower = station ? WarpCore : 7;
    ShieldPower = 0;
    EnginePower = station ? 0 : 3;
    SparePower = 0;
  }
  if (IsTargeted == 1 && d < kCloseRange / zoom) {
    WeaponPower = 4;
    ShieldPower = station ? 6 : 3;
    EnginePower = station ? 0 : 3;
    SparePower = 0;
  }

  // 20. The course follows the heading; a wreck spins and drifts on its last course.
  if (!fixed) {
    const int64_t hull = rounded_hull(*this);
    if (EngineState != 4 && ((AtWarp == 1 && hull > kCrippledPercent) || (AtWarp == 0 && hull >= kCrippledPercent)))
      Course = Heading;
    if (AtWarp == 0 && (hull <= kCrippledPercent || EngineState == 4)) {
      if (!is_cube(*this)) Heading = static_cast<uint8_t>(Heading + 2);
      if (SpeedHold == 0) Speed = 2 / zoom;
    }
  }

  // 21.
  AiScimitarFading(g, OwnIndex, sight);

  // 22. Manoeuvres.
  if (rounded_hull(*this) > kCrippledPercent) {
    TractorOrder = 0;
    if (AiTimer % 400 == 0 && AiTimer != 0 && target.Speed > 0 && !at_warp_state(AiState)) {
      AiState = 1;
      TractorOrder = 1;
    }
    if (TractorActive == 1 && AiTimer == 0) TractorOrder = 1;

    if (d > kCloseRange / zoom && CloakEngaged == 0 && !holds_own_course(AiState)) {
      AiState = 1;
      AiTimer = 150;
    }
    if (target.CloakEngaged == 1 && target.Visibility < 95 && !holds_own_course(AiState)) AiState = 4;
    if (target.CloakEngaged == 1 && target.Detected == 1 && target.ClassName != kScimitarClass &&
        !holds_own_course(AiState))
      AiState = 1;

    sight.Bearing = ai_relative_bearing(ai_bearing(X, Y, target.X, target.Y), Heading);
    const double r = sight.Bearing;

    if (d < 2.0 * (target.Radius + Radius) && (r < 32 || r > 224) && !(AiState >= 5 && AiState <= 10)) {
      AiState = 2;
      AiTimer = 30;
    }

    for (int f = 1; f <= 4; ++f) {
      if (ShieldPercentUnit[f] > 0 && ShieldPercent(f) < 5 && EnergyReserve > 100 && AiTimer % 100 == 0 &&
          ShieldEmitterState[f] < 3) {
        EnergyReserve -= 50;
        Shield[f] += 500;
        // Told when this is the ship the flagship is aiming at.
        if (g.HasShip(1) && g.HasShip(g.Ship(1).TargetIndex) && g.Ship(g.Ship(1).TargetIndex).X == X)
          post_message(g, kReinforcing);
      }
    }

    if (EngineState != 4) {
      switch (AiState) {
        case 1:
          Speed = MaxSpeed;
          ai_turn_toward(*this, r);
          // A moving target is not met head on.
          if ((sight.TargetView < 32 || sight.TargetView > 224) && target.Speed > 0) {
            AiState = 3;
            AiTimer = 100;
          }
          break;
        case 2:
          Speed = MaxSpeed;
          ai_turn_away(*this, r);
          break;
        case 3: {
          Speed = MaxSpeed;
          const double m = std::max({Shield[1], Shield[2], Shield[3], Shield[4]});
          if (Shield[1] == m) {
            ai_turn_toward(*this, r);
          } else if (Shield[4] == m) {
            ai_turn_away(*this, r);
          } else if (Shield[3] == m) {
            if (r > 68 && r < 188) turn_by(*this, -TurnRate);
            if (r > 196 || r < 60) turn_by(*this, TurnRate);
          } else {
            if (r > 196 || r < 60) turn_by(*this, -TurnRate);
            if (r > 68 && r < 188) turn_by(*this, TurnRate);
          }
          break;
        }
        case 4:
          Speed = MaxSpeed;
          if (d > kCloseRange / zoom) ai_turn_toward(*this, r);
          break;
        default:
          break;
      }
    }
    if (AiState == 5) Speed = 0;
  }

  // 23-24. The warp states and the collision course.
  if (AiState == 6) AiRetreatByWarp(g, OwnIndex, sight);
  if (AiState == 7) AiFollowIntoWarp(g, OwnIndex, sight);
  if (AiState == 8) AiInterceptJump(g, OwnIndex, sight);
  if (AiState == 9) AiCollisionCourse(g, OwnIndex, sight);

  // 25. After a discharge the ship gives chase at its full speed.
  if (AiState == 10) {
    Speed = BaseMaxSpeed;
    ai_turn_toward(*this, sight.Bearing);
  }

  // 26.
  AiGiveUpEmergencyWarpChase(g, OwnIndex, sight);

  // 27. A ship held in place stays there.
  if (SpeedHold == 1) Speed = 0;

  abort_unfinished_warp(*this);
}

}  // namespace k2
