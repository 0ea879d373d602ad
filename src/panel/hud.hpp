// The flagship's heads-up display: sensor labels, radar, helm, power bars,
// the warp core labels, and the effects of the power split.
#pragma once

#include <array>
#include <cstdint>

#include "ships/class_names.hpp"

namespace k2 {

struct Tlod;

// What each number of power units (0..10) given to a system buys.
// Weapons: the divisor the beams and pulse mounts recharge with.
inline constexpr std::array<int32_t, 11> kWeaponRechargeIntervals = {18000, 1900, 1300, 900, 800, 700,
                                                                     700,   600,  600,  600, 500};
// Shields: frames between two regeneration steps of the facings.
inline constexpr std::array<int32_t, 11> kShieldRegenIntervals = {180, 64, 48, 40, 36, 32, 32, 28, 28, 28, 24};
// Engines: pixels a frame at zoom 1 added to the maximum speed of three units.
inline constexpr std::array<int32_t, 11> kEngineSpeedOffsets = {-8, -6, -2, 0, 1, 2, 2, 3, 3, 3, 4};
// Spare power: frames between two points of reserve energy.
inline constexpr std::array<int32_t, 11> kSparePowerIntervals = {180, 80, 64, 40, 36, 32, 32, 28, 28, 28, 24};

// The class of the ship that shows on the radar only while it can be seen.
inline constexpr const char* kRadarStealthClass = kScimitarClass;

// The radar's reach in radar pixels: ships, then map objects.
inline constexpr double kRadarShipReach = 60;
inline constexpr double kRadarObjectReach = 58;
// The sensor ping ring grows to this radius and starts again.
inline constexpr int kPingRadiusMax = 58;

// Sets the flagship's weapon recharge, shield regeneration and spare power
// intervals, its maximum speed (unless its engines are destroyed) and its
// spare power from its power split, at the given zoom.
void ApplyPowerSplit(Tlod& ship, int zoom);

// The number of energy segments the power bars show: the reserve in tenths of
// its amount at the start of the battle, rounded.
int EnergySegments(const Tlod& ship);

}  // namespace k2
