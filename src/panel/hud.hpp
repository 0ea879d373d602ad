// The flagship's heads-up display: sensor labels, radar, helm, power bars,
// the warp core labels, and the effects of the power split.
#pragma once

#include <array>
#include <cstdint>

namespace k2 {

class BattleState;
struct Tlod;

// The HUD's canvas colours, $BBGGRR.
namespace hud_colour {
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kAzure = 0xFF8000;
inline constexpr uint32_t kYellow = 0x00FFFF;
inline constexpr uint32_t kDarkGreen = 0x008000;
inline constexpr uint32_t kBrightGreen = 0x00EF00;
inline constexpr uint32_t kPurple = 0x800080;
inline constexpr uint32_t kHelmPurple = 0xA800A8;
inline constexpr uint32_t kGrey = 0x808080;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kOrange = 0x4080FF;
inline constexpr uint32_t kAlertRed = 0x0000A8;
inline constexpr uint32_t kAlertGreen = 0x00A800;
}  // namespace hud_colour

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

// Whether the flagship's sensors hold a ship: it can be seen, or it has been
// detected and is not of the one class that slips the sensors unless seen.
bool SensorsHold(const Tlod& ship);

// The radar's reach in radar pixels: ships, then map objects.
inline constexpr double kRadarShipReach = 60;
inline constexpr double kRadarObjectReach = 58;
// The sensor ping ring grows to this radius and starts again.
inline constexpr int kPingRadiusMax = 58;

// The flagship's target as the HUD sees it: none when its number names no
// ship of the battle (no target, a freed slot) or a dead one.
const Tlod* HudTarget(const BattleState& game, const Tlod& flagship);

// The exact direction from (x1, y1) to (x2, y2) in 256ths of a turn, 0 along
// +x and 64 down the screen, in [0, 256); 0 for the point itself.
double ExactBearing(double x1, double y1, double x2, double y2);

// Sets the flagship's weapon recharge, shield regeneration and spare power
// intervals, its maximum speed (unless its engines are destroyed) and its
// spare power from its power split, at the given zoom.
void ApplyPowerSplit(Tlod& ship, int zoom);

// The number of energy segments the power bars show: the reserve in tenths of
// its amount at the start of the battle, rounded.
int EnergySegments(const Tlod& ship);

}  // namespace k2
