// The battle view: the flagship stands still at the screen centre and the world
// moves past it. Every position is a screen position at the current zoom.
#pragma once

#include <algorithm>

#include "ships/ship.hpp"

namespace k2 {

// Half the difference between the two battle display sizes, 1024x768 and 800x600.
constexpr int kModeShiftX = 112;
constexpr int kModeShiftY = 84;
// Map objects slide past slightly faster than the ships.
constexpr double kMapObjectParallax = 1.08;

// Calls f(x, y) for the position of every torpedo and pulse bolt in flight of
// the ship, within each arc's launcher, tube, mount and barrel counts.
template <class F>
void for_each_projectile_in_flight(Tlod& ship, F&& f) {
  for (int r = 1; r <= 4; ++r) {
    TorpedoArc& arc = ship.TorpedoArc[r];
    const int launchers = std::min<int>(arc.TorpedoLauncherCount, 12);
    for (int j = 1; j <= launchers; ++j) {
      const int tubes = std::min<int>(arc.TorpedoTubeCount[j], 5);
      for (int t = 1; t <= tubes; ++t)
        if (arc.TubeInFlight[j][t] == 1) f(arc.TorpedoX[j][t], arc.TorpedoY[j][t]);
    }
  }
  for (int r = 1; r <= 4; ++r) {
    PulseArc& arc = ship.PulseArc[r];
    const int mounts = std::min<int>(arc.PulseMountCount, 12);
    for (int j = 1; j <= mounts; ++j) {
      const int barrels = std::min<int>(arc.PulseBarrelCount[j], 5);
      for (int b = 1; b <= barrels; ++b)
        if (arc.BoltInFlight[j][b] == 1) f(arc.BoltX[j][b], arc.BoltY[j][b]);
    }
  }
}

// The ship's motion divisor: engines divide the speed by their damage state.
// A ship that has not been set up (state 0) moves at its full speed.
inline double engine_divisor(const Tlod& ship) { return ship.EngineState == 0 ? 1.0 : double(ship.EngineState); }

}  // namespace k2
