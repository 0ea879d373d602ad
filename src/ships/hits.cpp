// Hits of torpedoes and pulse bolts, and the damage a hit does to a ship's
// subsystems and weapon mounts.
#include "ships/hits.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"

namespace k2 {

namespace {

// 256ths of a turn per radian, as the bearings take it.
constexpr double kUnitsPerRadian = 40.74366543;
// Degrees per radian, as the hit flash takes it, both ways.
constexpr double kDegreesPerRadian = 57;

// The arc number that shield facing k (counted round the ship from the bow:
// bow, +64, stern, +192) goes by: facings 3 and 4 are numbered the other way.
int shield_of_facing(int k) { return k == 3 ? 4 : k == 4 ? 3 : k; }

// The target's shield facing that a hit from bearing hb strikes, 0 for none.
int struck_facing(const Tlod& target, int hb) {
  for (int k = 1; k <= 4; ++k) {
    const int c = (target.Heading + 64 * (k - 1)) & 255;
    if (((c - hb) & 255) < 32 || ((hb - c) & 255) < 32) return shield_of_facing(k);
  }
  return 0;
}

// A hull hit may leave one engine smoking.
void damage_smoke(BattleState& g, const Tlod& firer, Tlod& target) {
  if (g.EffectsLevel <= 1 || firer.AtWarp != 0) return;
  const int engine = 1 + g.Random(3);
  target.TrailAge[engine] = static_cast<uint8_t>(g.Random(80));
}

}  // namespace

double safe_acos(double v) { return std::acos(std::clamp(v, -1.0, 1.0)); }
double safe_asin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

double arccos_bearing(double dx, double dy) {
  const double d = std::sqrt(dx * dx + dy * dy);
  if (!(d > 0)) return 0;
  const double a = safe_acos(dx / d);
  if (dy / d > 0) return a * kUnitsPerRadian;
  return (std::numbers::pi - a) * kUnitsPerRadian + 128;
}

uint8_t arccos_bearing_byte(double dx, double dy) {
  return static_cast<uint8_t>(round_half_even(arccos_bearing(dx, dy)) & 255);
}

bool is_flagship(const BattleState& game, const Tlod& ship) { return game.HasShip(1) && &game.Ship(1) == &ship; }

bool target_sighted(const Tlod& firer, const Tlod& t, bool with_seer) {
  const bool own_visible = firer.Visibility > 50;
  if (t.Visibility > 50 && own_visible) return true;
  if (t.Detected == 1 && own_visible) return true;
  if (t.ClassName == kScimitarClass && own_visible) return true;
  return with_seer && firer.ClassName == kScimitarClass && t.Visibility > 50;
}

void play_sound(BattleState& game, std::string_view name) {
  if (game.SoundOn != 1) return;
  const int i = game.DXWaveList1.Find(name);
  if (i >= 0) game.DXWaveList1.Play(i);
}

void stop_sound(BattleState& game, std::string_view name) {
  const int i = game.DXWaveList1.Find(name);
  if (i >= 0) game.DXWaveList1.Stop(i);
}

void play_sound_at_volume(BattleState& game, std::string_view name, int32_t volume) {
  if (game.SoundOn != 1) return;
  const int i = game.DXWaveList1.Find(name);
  if (i < 0) return;
  game.DXWaveList1.SetVolume(i, volume);
  game.DXWaveList1.Play(i);
}

void play_sound_from(BattleState& game, std::string_view name, const Tlod& source, std::int32_t farAttenuation) {
  if (game.SoundOn != 1 || !game.HasShip(1)) return;
  const Tlod& f = game.Ship(1);
  const int64_t heard = round_half_even(distance(f, source) * game.Zoom);
  game.DistanceAttenuation = heard > kFarSound ? farAttenuation : static_cast<int32_t>(heard);
  play_sound_at_volume(game, name, -game.SoundAttenuation - game.DistanceAttenuation);
}

int hull_damage_tens(const Tlod& ship) { return static_cast<int>(round_half_even((100 - ship.HullPercent()) / 10)); }

void ApplyProjectileHit(BattleState& game, Tlod& firer, int targetIndex, double impactX, double impactY, double damage,
                        double armourFactorHull, double armourFactorSubsystem, bool specialFirers) {
  if (!game.HasShip(targetIndex)) return;
  Tlod& t = game.Ship(targetIndex);
  const bool scimitar = t.ClassName == kScimitarClass;
  const bool wells_target = t.ClassName == kWellsClass;
  const bool special_firer = specialFirers && (firer.ClassName == kEndgameClass || firer.ClassName == kWellsClass);

  // 1. The cloaked warbird shows itself when hit.
  if (scimitar) t.Visibility = 200;
  const int v = t.Visibility;
  const bool shields_down = v <= 250 && !scimitar;

  // 2-3. The facing struck; a hit right between two facings strikes neither.
  const double dx = impactX - t.X, dy = impactY - t.Y;
  const int f = struck_facing(t, arccos_bearing_byte(dx, dy));
  if (f == 0) return;
  const double dmg = damage;

  // 4. The facing's shield takes three times the damage.
  if (wells_target && specialFirers) {
    t.Shield[f] -= 3 * dmg;
  } else if ((v > 250 || scimitar) && !special_firer) {
    t.Shield[f] -= 3 * dmg;
  }

  // 5. The special torpedoes strike the hull itself.
  if (special_firer && !wells_target) {
    t.Hull -= 3 * dmg;
    if (firer.TargetSubsystem == 5) t.Hull = 0;
  }

  // 6. The hit flash and its sound.
  t.HitFlashFrame = 0;
  const double shield = t.Shield[f];
  const bool through = shield <= 0 || shields_down;
  if (shield > 0 && v > 250) t.HitFlashKind = 2;
  if (through) t.HitFlashKind = 3;
  if (t.Armour <= 0 && through) t.HitFlashKind = 4;
  if (special_firer && !wells_target) t.HitFlashKind = 4;
  switch (t.HitFlashKind) {
    case 2:
      play_sound_from(game, "HitShield", t);
      break;
    case 3:
      play_sound_from(game, "HitArmour", t);
      break;
    case 4:
      play_sound_from(game, "HitHull", t);
      break;
    default:
      break;
  }
  const double d = std::sqrt(dx * dx + dy * dy);
  if (shield > 0 && v > 250) t.HitFlashRadius = round32(d);
  if (shield <= 0 || special_firer) t.HitFlashRadius = std::abs(round32(d - t.Radius / 2.0));
  if (d != 0) {
    const int32_t a = round32(safe_asin((t.Y - impactY) / d) * kDegreesPerRadian);
    if (impactX >= t.X && impactY >= t.Y) {
      t.HitFlashAngle = std::abs(a);
    } else if (impactX < t.X) {
      t.HitFlashAngle = a + 180;
    } else {
      t.HitFlashAngle = 360 - a;
    }
  }
  t.HitFlashX = round32(t.X + std::cos(t.HitFlashAngle / kDegreesPerRadian) * d);
  t.HitFlashY = round32(t.Y + std::sin(t.HitFlashAngle / kDegreesPerRadian) * d);

  // 7. What the shield could not hold passes to the armour.
  if (t.Shield[f] < 0) {
    t.Armour += t.Shield[f];
    t.Shield[f] = 0;
  }

  // 8. With the shields down the armour takes the hit by the weapon's factor.
  if (shields_down) t.Armour -= dmg * (firer.TargetSubsystem == 0 ? armourFactorHull : armourFactorSubsystem);

  // 9. What the armour could not hold passes to the hull.
  if (t.Armour < 0) {
    t.Hull += t.Armour;
    t.Armour = 0;
    firer.DamageSubsystems(game, targetIndex);
    damage_smoke(game, firer, t);
  }

  // 10. The special torpedoes always reach the subsystems.
  if (special_firer && !wells_target) {
    firer.DamageSubsystems(game, targetIndex);
    damage_smoke(game, firer, t);
  }
}

void Tlod::DamageSubsystems(BattleState& game, int targetIndex) {
  if (!game.HasShip(targetIndex)) return;
  BattleState& g = game;
  Tlod& t = g.Ship(targetIndex);
  const int k = hull_damage_tens(t);

  // One chance in 15 - k of a single subsystem hit; none at all once the hull
  // is so far gone that nothing is left to draw from.
  auto single_hit_chance = [&] { return 15 - k > 0 && g.Random(15 - k) == 4; };

  auto launcher_hits = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const int arc = 1 + g.Random(4);
      const int launcher = 1 + g.Random(12);
      raise_damage_state(t.TorpedoArc[arc].TorpedoLauncherState[launcher]);
    }
  };
  auto mount_hits = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const int arc = 1 + g.Random(4);
      const int mount = 1 + g.Random(12);
      raise_damage_state(t.PulseArc[arc].PulseMountState[mount]);
    }
  };
  auto emitter_hits = [&](int n) {
    for (int i = 0; i < n; ++i) raise_damage_state(t.BeamState[1 + g.Random(20)]);
  };

  // One hit on subsystem 4 (engines) to 9 (cloaking device), when it comes up.
  auto subsystem_hit = [&](int s, bool hit) {
    if (hit) {
      switch (s) {
        case 4:
          raise_damage_state(t.EngineState);
          break;
        case 5:
          if (t.WarpCore > 0) --t.WarpCore;
          if (t.WarpCore < 1) t.CoreBreachActive = 1;
          if (t.WeaponPower > 0) {
            --t.WeaponPower;
          } else if (t.ShieldPower > 0) {
            --t.ShieldPower;
          } else if (t.EnginePower > 0) {
            --t.EnginePower;
          } else if (t.SparePower > 0) {
            --t.SparePower;
          }
          break;
        case 6: {
          // Knocked out of action, the emitter's facing is held aside until repaired.
          const int f = 1 + g.Random(4);
          raise_damage_state(t.ShieldEmitterState[f]);
          if (t.ShieldEmitterState[f] == 3) {
            t.ShieldSaved[f] = t.Shield[f];
            t.Shield[f] = 0;
          }
          break;
        }
        case 7:
          raise_damage_state(t.TractorState);
          break;
        case 8:
          raise_damage_state(t.SensorState);
          break;
        case 9:
          raise_damage_state(t.CloakDeviceState);
          break;
        default:
          break;
      }
    }
    // Damaged sensors see nothing, whether or not this hit reached them.
    if (s == 8 && t.SensorState != 1) t.SensorStrength = 0;
  };

  switch (TargetSubsystem) {
    case 0: {
      const int s = 1 + g.Random(9);
      if (s == 1) {
        launcher_hits(k + 2);
      } else if (s == 2) {
        mount_hits(k + 2);
      } else if (s == 3) {
        emitter_hits(k + 1);
      } else {
        subsystem_hit(s, single_hit_chance());
      }
      break;
    }
    case 1:
      launcher_hits(k + 4);
      break;
    case 2:
      mount_hits(k + 4);
      break;
    case 3:
      emitter_hits(k + 2);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      subsystem_hit(TargetSubsystem, g.Random(5) == 4);
      break;
    default:
      break;
  }
}

}  // namespace k2
