// Map objects, hit flashes, engine trails and explosions of the battle frame.
// Every step runs over the ships in number order, the flagship first, living
// or not, unless it says otherwise.
#include "battle/battle_effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"

namespace k2 {

namespace {

// Effect pictures by their place in ImageListParticles.
constexpr int kExplosion = 7;
constexpr int kSmoke = 8;
constexpr int kShieldHit = 9;
constexpr int kShieldHitGreen = 10;
constexpr int kShieldHitGreenYellow = 11;
constexpr int kBlueSmoke = 12;
constexpr int kGreenSmoke = 13;
constexpr int kParticles = 14;
constexpr int kSmallExplosion = 15;
constexpr int kSmallExplosionGreen = 16;
constexpr int kExplosionGreen = 17;
constexpr int kParticlesGreen = 18;
// The first of the nine sizes of each smoke set, largest first.
constexpr int kSizedGreySmoke = 22;
constexpr int kSizedBlueSmoke = 31;
constexpr int kSizedGreenSmoke = 40;

// The smoke size for a ship's radius, 0 (largest) to 8, and the offset that
// centres it; -1 below radius 10.
struct SmokeStep {
  int32_t least_radius;
  int offset;
};
// Rows must stay in falling order of radius, because sized_smoke takes the first one the ship
// reaches.
constexpr SmokeStep kSmokeSteps[9] = {{50, 16}, {45, 13}, {40, 11}, {35, 8}, {30, 7},
                                      {25, 5},  {20, 4},  {15, 3},  {10, 2}};

// Which column of the flash table a faction uses.
enum class FlashColumn { Plain, Klingon, Green, None };
// Factions outside 1 to 6 get None, which suppresses only the shield flash; their armour and hull
// flashes use the plain pictures.
FlashColumn flash_column(uint8_t faction) {
  switch (faction) {
    case 1:
    case 4:
    case 6:
      return FlashColumn::Plain;
    case 2:
      return FlashColumn::Klingon;
    case 3:
    case 5:
      return FlashColumn::Green;
    default:
      return FlashColumn::None;
  }
}

const char* const kDestroyedSuffix = " destroyed";

}  // namespace

int hit_flash_picture(uint8_t kind, uint8_t faction) {
  const FlashColumn column = flash_column(faction);
  switch (kind) {
    case kFlashShield:
      switch (column) {
        case FlashColumn::Plain:
          return kShieldHit;
        case FlashColumn::Klingon:
          return kShieldHitGreenYellow;
        case FlashColumn::Green:
          return kShieldHitGreen;
        case FlashColumn::None:
          return -1;
      }
      // No FlashColumn value gets here, since each case above returns; the line keeps control from
      // running on into the armour case.
      return -1;
    case kFlashArmour:
      return column == FlashColumn::Klingon || column == FlashColumn::Green ? kParticlesGreen : kParticles;
    case kFlashHull:
      return column == FlashColumn::Klingon || column == FlashColumn::Green ? kSmallExplosionGreen : kSmallExplosion;
    default:
      return -1;
  }
}

// The lower bound on zoom prevents a division by zero. At zoom 4 a shield flash is 8 wide and an
// armour or hull flash 16.
int hit_flash_size(uint8_t kind, int zoom) { return round32((kind == kFlashShield ? 32.0 : 64.0) / std::max(zoom, 1)); }

SizedSmoke sized_smoke(int32_t radius, uint8_t style) {
  int first = -1;
  if (style == 1) first = kSizedBlueSmoke;
  if (style == 2) first = kSizedGreySmoke;
  if (style == 3) first = kSizedGreenSmoke;
  if (first < 0) return {};
  // For example, radius 37 with style 2 fails 50, 45 and 40 and stops at step 3, giving item 22 +
  // 3 = 25 with offset 8.
  for (int step = 0; step < 9; ++step)
    if (radius >= kSmokeSteps[step].least_radius) return {first + step, kSmokeSteps[step].offset};
  return {};
}

int scaled_smoke_picture(uint8_t style) {
  switch (style) {
    case 1:
      return kBlueSmoke;
    case 2:
      return kSmoke;
    case 3:
      return kGreenSmoke;
    default:
      return -1;
  }
}

int scaled_smoke_size(int32_t radius, int zoom) {
  const double full = 32.0 / std::max(zoom, 1);
  // The two branches meet at radius 40, so the size does not jump there. At zoom 2 the full size
  // is 16, and a ship of radius 20 gets 8.
  return radius < 40 ? round32(full * radius / 40) : round32(full);
}

int explosion_picture(uint8_t faction) {
  return faction == 2 || faction == 3 || faction == 5 ? kExplosionGreen : kExplosion;
}

int map_object_zoom_picture(int zoom) {
  if (zoom >= 4) return 2;
  if (zoom >= 2) return 1;
  return 0;
}

void Game::DrawMapObjects() {
  const int z = map_object_zoom_picture(Zoom);
  for (int k = 1; k <= 6; ++k) {
    // Slot k owns the three pictures 3(k - 1) to 3k - 1, one per zoom step, and is skipped unless
    // the list reaches the last of them: slot 2 uses 3 to 5 and needs a count of at least 6.
    if (NebulaImageCount <= 3 * k - 1) continue;
    const int p = 3 * (k - 1) + z;
    const int kind = MapObjectKind[k];
    // The kind is also the index into the position tables below, so its range must be checked
    // before they are read.
    if (!ImageListNebulae.Has(p) || kind < 1 || kind > 21) continue;
    const PictureItem& pic = ImageListNebulae[p];
    // The stored position is the object's centre, so half the picture's size is taken off to get
    // the corner to draw from.
    pic.Draw(Draw.Surf(), round32(MapObjectX[kind] - pic.Width() / 2.0), round32(MapObjectY[kind] - pic.Height() / 2.0),
             0);
  }
}

void Game::DrawHitFlashes() {
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    if (s.HitFlashKind < kFlashShield || s.HitFlashKind > kFlashHull) continue;

    // The flash rides on the ship at its bearing and distance from the centre.
    const double radians = s.HitFlashAngle / 57.0;
    s.HitFlashX = round32(s.X + std::cos(radians) * s.HitFlashRadius);
    s.HitFlashY = round32(s.Y + std::sin(radians) * s.HitFlashRadius);

    const int item = hit_flash_picture(s.HitFlashKind, s.Faction);
    // Only the drawing depends on the picture; the frame count below advances without it, so a
    // flash with no picture still runs out.
    if (ImageListParticles.Has(item)) {
      const int size = hit_flash_size(s.HitFlashKind, Zoom);
      ImageListParticles[item].DrawRotate(Draw.Surf(), s.HitFlashX, s.HitFlashY, size, size, s.HitFlashFrame, 0);
    }

    ++s.HitFlashFrame;
    // Frames 0 to 15 have each had their turn by now. Going back to 0 lets the next hit start its
    // flash from the first frame.
    if (s.HitFlashFrame > kLastFlashFrame) {
      s.HitFlashFrame = 0;
      s.HitFlashKind = kFlashNone;
    }
  }
}

void Game::UpdateEngineTrails() {
  // Every trail also drifts back by the flagship's whole motion, as the world does.
  double drift_x = 0, drift_y = 0;
  if (HasShip(1)) {
    drift_x = Cos256(Ship(1).Heading) * Ship(1).Speed;
    drift_y = Sin256(Ship(1).Heading) * Ship(1).Speed;
  }
  // The scatter of the smoke narrows as the view zooms out: the range is 4 at zoom 1 and 1 at zoom
  // 4.
  const int jitter = 5 - Zoom;

  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    const double own_x = Cos256(s.Heading) * s.Speed;
    const double own_y = Sin256(s.Heading) * s.Speed;

    for (int e = 1; e <= 3; ++e) {
      auto& tx = s.TrailX[e];
      auto& ty = s.TrailY[e];
      // Engine angles are relative to the ship, so adding the heading makes the engines turn with
      // it.
      const int engine_angle = s.EngineAngle[e] + s.Heading;
      const int32_t engine_x = round32(s.X + Cos256(engine_angle) * s.EngineDistance[e]);
      const int32_t engine_y = round32(s.Y + Sin256(engine_angle) * s.EngineDistance[e]);

      if (s.TrailAge[e] >= kTrailHiddenAge || !s.Living()) {
        // Out of sight, the trail waits at its engine to start afresh.
        for (int j = 1; j <= 16; ++j) {
          tx[j] = engine_x;
          ty[j] = engine_y;
        }
        continue;
      }

      // Age advances only while the trail shows, so one set to 0 is seen for 200 frames and then
      // stays hidden until its age is lowered again.
      ++s.TrailAge[e];
      // Goes from the tail to the head so that each point takes its neighbour's position from the
      // last frame. The other way round, the head's position would be copied down the whole trail.
      for (int j = 16; j >= 2; --j) {
        tx[j] = round32(tx[j - 1] - own_x / 4 - drift_x);
        ty[j] = round32(ty[j - 1] - own_y / 4 - drift_y);
      }
      // The head lags one step of the ship's motion behind the engine.
      tx[1] = round32(engine_x - own_x);
      ty[1] = round32(engine_y - own_y);

      // The points have already moved at this stage, so the other effects levels keep the trail up
      // to date without drawing it.
      if (EffectsLevel == 2) {
        const SizedSmoke smoke = sized_smoke(s.Radius, s.TrailStyle[e]);
        if (smoke.item < 0) continue;
        for (int j = 1; j <= 16; ++j) {
          // The two numbers are drawn in separate statements to fix their order, and before the
          // picture is looked up, so a missing picture does not change how many numbers the
          // generator gives out.
          const int r2 = Random(jitter);
          const int r1 = Random(jitter);
          if (ImageListParticles.Has(smoke.item))
            ImageListParticles[smoke.item].Draw(Draw.Surf(), tx[j] - smoke.offset - r1, ty[j] - smoke.offset - r2, j);
        }
      } else if (EffectsLevel == 3) {
        const int item = scaled_smoke_picture(s.TrailStyle[e]);
        if (item < 0) continue;
        const int size = scaled_smoke_size(s.Radius, Zoom);
        for (int j = 1; j <= 16; ++j) {
          const int angle = Random(255);
          if (ImageListParticles.Has(item))
            ImageListParticles[item].DrawRotateAlpha(Draw.Surf(), tx[j], ty[j], size, size, j, angle, kSmokeAlpha);
        }
      }
    }
  }
}

// Two flags drive this for a dead ship: ExplosionPending lasts for the whole animation, while
// DeathPending is handled once, for the tally and the sound. They are tested separately, so both
// can act in the same frame.
void Game::UpdateExplosions() {
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    if (s.Living()) continue;

    if (s.ExplosionPending == 1) {
      s.Hull = 0;
      s.SensorState = 1;
      // This age is past kTrailHiddenAge, so UpdateEngineTrails stops drawing the trails and parks
      // them at their engines.
      for (int e = 1; e <= 3; ++e) s.TrailAge[e] = kTrailDeadAge;
      s.TractorActive = 0;
      post_message(*this, s.ShipName + kDestroyedSuffix);
      // The wreck slows to a stop; it never drifts backwards.
      if (s.Speed > 0) s.Speed = std::max(0.0, s.Speed - 0.5);

      const int item = explosion_picture(s.Faction);
      if (ImageListParticles.Has(item)) {
        const int size = 3 * s.Radius;
        ImageListParticles[item].DrawRotateAlpha(Draw.Surf(), round32(s.X), round32(s.Y), size, size, s.ExplosionFrame,
                                                 s.Heading, 255);
      }
      ++s.ExplosionFrame;
      // The frame is drawn before it is counted, so a run from frame 0 shows 17 pictures, and the
      // wreck is left alone once the flag drops.
      if (s.ExplosionFrame > kLastExplosionFrame) s.ExplosionPending = 0;
    }

    if (s.DeathPending == 1) {
      if (HasShip(1)) {
        Tlod& flagship = Ship(1);
        // The flagship holds the tally for both sides. It is ship 1 in this same loop, so its own
        // death is counted too.
        if (s.Side == 1) ++flagship.OwnLosses;
        if (s.Side == 2) ++flagship.EnemiesDestroyed;
        if (SoundOn == 1) {
          // An explosion carries three times as far as other sounds.
          const double heard = distance(flagship, s) * Zoom / 3;
          // The limit is applied in 64 bits before narrowing, so a very distant wreck cannot
          // overflow the 32-bit field. A distance of 600 at zoom 2 gives 600 * 2 / 3 = 400, unless
          // kFarSound is lower.
          DistanceAttenuation = static_cast<int32_t>(std::min<int64_t>(round_half_even(heard), kFarSound));
          play_sound_at_volume(*this, "exploze", -SoundAttenuation - DistanceAttenuation);
        }
      }
      // Cleared even when there is no flagship or the sound is off, so a death is never counted or
      // heard later.
      s.DeathPending = 0;
    }
  }
}

}  // namespace k2
