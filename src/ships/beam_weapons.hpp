// Beam weapons and the bioship's discharge: the bearing rule the beams aim
// by, the arc codes of the emitters, and the shield facing a beam strikes.
// The two steps themselves are Tlod::FireBeamWeapons and Tlod::FireDischarge.
#pragma once

namespace k2 {

// The bearing of point B seen from point A in 256ths of a turn (0 to the
// right, growing clockwise on the screen), found from the arcsine of the
// vertical offset over the distance. Not rounded; from 0 to 256. A point at A
// itself has bearing 0.
double beam_bearing(double ax, double ay, double bx, double by);

// Whether an emitter of arc code `code` may fire into octant `octant` (0..7)
// of relative bearing; octant n holds the relative bearings 32n..32n + 32. A
// code outside 1..26 covers every octant.
bool beam_arc_covers(int code, int octant);

// The shield facing (1 fore, 2 right, 3 left, 4 aft) a beam strikes, from the
// firer's bearing seen from the target less the target's heading (0..256).
// The four dividing bearings go to the fore facing (32 and 224) and to the
// aft facing (96 and 160).
int beam_facing_struck(double z);

}  // namespace k2
