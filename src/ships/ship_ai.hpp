// The behaviour of computer-controlled ships: how a ship sees its target, and
// the turns its manoeuvres are made of. The behaviour step itself and the
// search for the nearest enemy are ship steps (Tlod::RunShipAI,
// Tlod::SelectNearestEnemy).
#pragma once

#include "ships/ship.hpp"

namespace k2 {

// The direction from (fromX, fromY) to (toX, toY) as the behaviour step takes
// it, in 256ths of a turn clockwise from the direction of growing X: an
// arcsine of the vertical offset over the distance, placed in its quarter.
// Straight right and straight below count as right and below, straight left
// as left and above, straight up as right and above, so the four axis
// directions give 0, about 64, 128 and about 192. 0 when the points coincide.
double ai_bearing(double fromX, double fromY, double toX, double toY);

// A bearing taken relative to a heading, in 0 <= r < 256.
double ai_relative_bearing(double bearing, int heading);

// What a ship sees of `target` from where it stands.
AiSight ai_sight(const Tlod& ship, const Tlod& target);

// Turns by the ship's TurnRate, the hit flash turning with the ship:
// toward a target at relative bearing r (no turn within 4 of dead ahead or
// at exactly 128), or away from it (no turn within 4 of dead astern or at 0).
void ai_turn_toward(Tlod& ship, double r);
void ai_turn_away(Tlod& ship, double r);

}  // namespace k2
