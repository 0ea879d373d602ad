// The flagship's warp: the warp-out countdown (ordinary and emergency), the
// pursuit of a ship that has gone to warp, leaving warp, and the loss of warp
// when the ship is crippled. The orders only start a sequence; this step counts
// it down, sets the speed, turns the ship onto its warp course, plays the warp
// sounds and sets or clears AtWarp. At warp the ship moves like any other,
// only fast.
#include "ships/warp.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/hits.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

// At warp a hull below this rounded percentage, or destroyed engines, cannot
// hold the ship on its course.
constexpr int64_t kCrippledHull = 10;
constexpr uint8_t kEnginesDestroyed = 4;

uint8_t byte(int v) { return static_cast<uint8_t>(v & 255); }

int plain_difference(uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); }

// The ship's warp sound, heard at the ship's own loudness with no distance.
void play_warp_sound(BattleState& game, const char* name) { play_sound_at_volume(game, name, -game.SoundAttenuation); }

}  // namespace

double warp_speed_of(const Tlod& target) { return target.Speed / std::max<int>(target.EngineState, 1); }

void turn_onto_course(Tlod& ship, uint8_t course, int rate) {
  if (plain_difference(ship.Heading, course) < rate) {
    ship.Heading = course;
    return;
  }
  if (ship.Heading > course) ship.Heading = byte(ship.Heading - rate);
  if (ship.Heading < course) ship.Heading = byte(ship.Heading + rate);
  if (plain_difference(ship.Heading, course) < rate) ship.Heading = course;
}

void turn_onto_pursuit_course(Tlod& ship, uint8_t course) {
  const int rate = ship.TurnRate;
  if (plain_difference(ship.Heading, course) == 128) {
    // Dead astern neither way is shorter: come about clockwise.
    ship.Heading = byte(ship.Heading + rate);
  } else {
    // Less than half a turn apart: the plain way is the shorter one.
    if (plain_difference(ship.Heading, course) < 128) {
      if (course < ship.Heading) ship.Heading = byte(ship.Heading - rate);
      if (course > ship.Heading) ship.Heading = byte(ship.Heading + rate);
    }
    // More than half a turn apart: the shorter way runs through 0. A turn that
    // wraps past 0 and still falls short is not taken back.
    if (plain_difference(ship.Heading, course) > 128) {
      if (course < ship.Heading)
        ship.Heading = byte(ship.Heading + rate);
      else if (course > ship.Heading)
        ship.Heading = byte(ship.Heading - rate);
    }
  }
  if (plain_difference(ship.Heading, course) < rate) ship.Heading = course;
}

bool end_warp_below_least_speed(Tlod& ship, int zoom) {
  if (ship.Speed >= least_warp_speed(zoom) || ship.AtWarp != 1) return false;
  ship.Speed = ship.MaxSpeed;
  ship.AtWarp = 0;
  ship.Pursuing = 0;
  ship.WarpingOut = 0;
  ship.LeaveWarpTimer = 0;
  return true;
}

void spin_at_warp(Tlod& ship, int zoom) {
  ship.Heading = byte(ship.Heading + 2);
  ship.Speed -= 1.0 / zoom;
}

void Tlod::UpdateWarp(BattleState& game) {
  const int zoom = game.Zoom;
  // A pursuit follows the ship it was ordered after; without one there is
  // nothing at warp to follow.
  Tlod* target = game.HasShip(TargetIndex) ? &game.Ship(TargetIndex) : nullptr;

  // 1. The warp engines come up 20 frames into a countdown.
  if (PursuitTimer == kWarpInSoundAt || WarpOutTimer == kWarpInSoundAt) play_warp_sound(game, "warpin");

  // 2. Back in normal space the flight is over.
  if (AtWarp == 0 && WarpingOut == 0) EmergencyWarp = 0;

  // 3. A pursuer turns onto the course its target took into warp.
  if (Pursuing == 1 && target != nullptr) turn_onto_pursuit_course(*this, target->WarpCourse);

  // 4. Pursuit countdown.
  if (PursuitTimer > 0) {
    --PursuitTimer;
    if (PursuitTimer >= 1 && PursuitTimer <= kBuildUpFrames) Speed += 1;
    if (PursuitTimer == 1) {
      Speed = pursuit_warp_speed(zoom);
      AtWarp = 1;
    }
  }

  // 5. At warp the pursuer keeps station near its target and never falls
  // behind a faster one.
  if (AtWarp == 1 && Pursuing == 1 && target != nullptr) {
    const double d = distance(*this, *target);
    const double v = warp_speed_of(*target);
    if (d < station_keeping_distance(zoom)) Speed = v;
    if (d > station_keeping_distance(zoom) && v > Speed) Speed = v;
  }

  // 6. When the pursued ship drops out, so does the pursuer, at once. A
  // leave-warp countdown still running has nothing left to end: it would
  // otherwise cut short the next warp-out.
  if (AtWarp == 1 && Pursuing == 1 && (target == nullptr || target->AtWarp == 0)) {
    Speed = MaxSpeed;
    AtWarp = 0;
    Pursuing = 0;
    LeaveWarpTimer = 0;
  }

  // 7. A warp-out holds the course it was ordered on.
  if (WarpingOut == 1) turn_onto_course(*this, WarpCourse, TurnRate);

  // 8. Warp-out countdown. The ship stays warping out for the whole warp.
  if (WarpOutTimer > 0) {
    --WarpOutTimer;
    if (WarpOutTimer >= 1 && WarpOutTimer <= kBuildUpFrames) Speed += 1;
    if (WarpOutTimer == 1) {
      Speed = warp_out_speed(zoom);
      AtWarp = 1;
    }
  }

  // 9. Leave-warp countdown.
  if (LeaveWarpTimer == kWarpOutSoundAt) play_warp_sound(game, "warpout");
  if (LeaveWarpTimer > 0) {
    --LeaveWarpTimer;
    if (LeaveWarpTimer >= 1 && LeaveWarpTimer <= kSlowDownFrames) Speed -= 2.0 / zoom;
    if (LeaveWarpTimer == 1) {
      Speed = MaxSpeed;
      Pursuing = 0;
      WarpingOut = 0;
      AtWarp = 0;
    }
  }

  // 10. Too slow to hold the warp.
  end_warp_below_least_speed(*this, zoom);

  // 11. Crippled at warp: the ship spins and slows until step 10 of a later
  // frame drops it out.
  if (AtWarp == 1 && (round_half_even(HullPercent()) < kCrippledHull || EngineState == kEnginesDestroyed))
    spin_at_warp(*this, zoom);
}

}  // namespace k2
