// The battle's effects beside the ships: map objects behind the scene, the
// flashes where shots strike, the smoke trails behind damaged engines and the
// explosions of destroyed ships with their one-time bookkeeping.
//
// The steps themselves are the window's routines (Game::DrawMapObjects,
// DrawHitFlashes, UpdateEngineTrails, UpdateExplosions); the choices of
// picture below are shared with their tests. Item numbers are those of
// ImageListParticles unless said otherwise.
#pragma once

#include <cstdint>

namespace k2 {

// Hit flash kinds (Tlod::HitFlashKind).
constexpr std::uint8_t kFlashNone = 1;
constexpr std::uint8_t kFlashShield = 2;
constexpr std::uint8_t kFlashArmour = 3;
constexpr std::uint8_t kFlashHull = 4;
// A flash shows frames 0..15.
constexpr std::uint8_t kLastFlashFrame = 15;
// An explosion plays frames 0..16.
constexpr std::uint8_t kLastExplosionFrame = 16;
// A trail shows while its age is below this.
constexpr std::uint8_t kTrailHiddenAge = 200;
// A dead ship's trails are put out of sight at this age.
constexpr std::uint8_t kTrailDeadAge = 250;
// Smoke of the finest effects is drawn with this alpha.
constexpr int kSmokeAlpha = 150;

// The picture of a hit flash of `kind` on a ship of `faction`; -1 when none is
// drawn (kind none, or a shield flash on a ship outside the six factions).
int hit_flash_picture(std::uint8_t kind, std::uint8_t faction);
// The flash's width and height at the zoom: 32 / Zoom for shields, 64 / Zoom
// for armour and hull, rounded.
int hit_flash_size(std::uint8_t kind, int zoom);

// Trail smoke of the middle effects level: one of nine sizes by the ship's
// radius, and the offset that centres its pattern on a trail point.
struct SizedSmoke {
  int item = -1;  // -1: nothing drawn
  int offset = 0;
};
// Trail style 1 blue, 2 grey, 3 green; a radius below 10 or another style
// draws nothing.
SizedSmoke sized_smoke(std::int32_t radius, std::uint8_t style);
// Trail smoke of the finest level: one picture per style, -1 for none.
int scaled_smoke_picture(std::uint8_t style);
// Its width and height: 32 / Zoom, scaled by radius / 40 for ships under 40.
int scaled_smoke_size(std::int32_t radius, int zoom);

// The explosion picture of a ship's faction (green fire for 2, 3 and 5).
int explosion_picture(std::uint8_t faction);

// The map-object picture of each zoom: 0 at zoom 1, 1 at zoom 2, 2 at zoom 4.
int map_object_zoom_picture(int zoom);

}  // namespace k2
