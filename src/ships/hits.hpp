// What a weapon does to the ship it reaches: the shield facing it strikes,
// the flow of damage from shield to armour to hull, the hit flash with its
// sound, damage smoke, and the hits on the ship's subsystems and weapon mounts.
//
// Also the ship steps' shared bits of geometry and sound.
#pragma once

#include <cstdint>
#include <string_view>

namespace k2 {

class BattleState;
struct Tlod;

// --- Hits

// One torpedo or pulse bolt reaching Ships[targetIndex]. The caller has found
// the hit (the projectile within the target's radius + 25 / Zoom, rounded, and
// the target living), ended the projectile and counted it.
//
//   firer                  the ship that fired; its TargetSubsystem, ClassName
//                          and AtWarp count, and it runs the subsystem damage
//   impactX, impactY       the projectile's position at the hit
//   damage                 the weapon's damage value
//   armourFactorHull       the weapon's armour factor when the firer aims at the
//                          primary hull (TargetSubsystem 0)
//   armourFactorSubsystem  its armour factor for any other subsystem
//   specialFirers          true for torpedoes (the two special torpedo classes
//                          hit the hull directly), false for pulse bolts
//
// The armour factors only count against a target whose shields are down
// (Visibility 250 or less, except the one class whose shields always hold).
// A hit that lies exactly between two shield facings strikes neither and
// changes nothing.
void ApplyProjectileHit(BattleState& game, Tlod& firer, int targetIndex, double impactX, double impactY, double damage,
                        double armourFactorHull, double armourFactorSubsystem, bool specialFirers);

// The hull damage of a ship in tens of percent, rounded half to even:
// 0 undamaged, 10 at 5 % or less, more below zero.
int hull_damage_tens(const Tlod& ship);

// Raises a damage state by one, never past 4 (destroyed).
inline void raise_damage_state(std::uint8_t& state) {
  if (state < 4) ++state;
}

// --- Geometry

// The bearing from (0, 0) to (dx, dy) in 256ths of a turn by the arccosine
// rule (0 pointing right, growing clockwise on the screen), unrounded: 0 for a
// zero vector, otherwise in [0, 256].
double arccos_bearing(double dx, double dy);
// The same rounded half to even, modulo 256.
std::uint8_t arccos_bearing_byte(double dx, double dy);
// Arccosine and arcsine of a value that rounding may have pushed past +-1.
double safe_acos(double v);
double safe_asin(double v);

// Ship 1 is the player's flagship.
bool is_flagship(const BattleState& game, const Tlod& ship);

// Whether a ship firing torpedoes or pulse weapons sees its target: both
// visible, or the target detected, or the target of the Scimitar class; with
// with_seer also when the firer is of the Scimitar class and the target is
// visible (a sight that makes no range report).
bool target_sighted(const Tlod& firer, const Tlod& target, bool with_seer);

// --- Sounds (played only while the game's sound is on)

// A sound of the sound list at the volume it already has.
void play_sound(BattleState& game, std::string_view name);
// Stops every voice of a sound of the sound list.
void stop_sound(BattleState& game, std::string_view name);
// A sound at a volume in hundredths of a decibel below full.
void play_sound_at_volume(BattleState& game, std::string_view name, std::int32_t volume);
// A sound heard from a ship: DistanceAttenuation is the ship's distance to the
// flagship times Zoom, rounded, and the sound plays at
// -SoundAttenuation - DistanceAttenuation. A distance beyond kFarSound counts
// as farAttenuation (the far limit itself unless a sound says otherwise).
constexpr std::int32_t kFarSound = 6000;
void play_sound_from(BattleState& game, std::string_view name, const Tlod& source,
                     std::int32_t farAttenuation = kFarSound);

}  // namespace k2
