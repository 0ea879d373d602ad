// The targeting brackets: four corners and four side ticks framing the
// flagship's target, sized by the target's radius, red for an enemy and blue
// for a friend; and on request the number of every other ship in sight.
#pragma once

#include <array>
#include <cstdint>

#include "ships/ship.hpp"

namespace k2 {

// One bracket size: its panel pictures and where they sit about the square of
// the target's radius. Corners are drawn right-top, left-top, left-bottom,
// right-bottom; the ticks right-bottom, right-top, left-bottom, left-top.
struct BracketSet {
  int enemy_corners;   // panel item of the enemy's right-top corner; the other three follow
  int friend_corners;  // the same for a friend
  int tick;            // panel item of the side tick, shared by both sides
  int right_dx;        // right corners: from the right edge
  int left_dx;         // left corners and left ticks: from the left edge
  int corner_dy;       // every corner: from the top or bottom edge
  int low_tick_dy;     // lower ticks: from the bottom edge
  int high_tick_dy;    // upper ticks: from the top edge
};

inline constexpr std::array<BracketSet, 3> kBracketSets = {{
    {12, 24, 8, -20, -12, -5, -15, 10},  // large: radius above 60
    {16, 28, 9, -10, -6, -2, -7, 5},     // medium: radius above 30
    {20, 32, 10, -5, -3, 0, -3, 2},      // small
}};

// The bracket size for a target of the given radius (pixels at the current zoom).
inline const BracketSet& bracket_set_for(int32_t radius) {
  return radius > 60 ? kBracketSets[0] : radius > 30 ? kBracketSets[1] : kBracketSets[2];
}

// Whether the flagship's sensors show the ship to the player: a friend always,
// an enemy while it is hardly cloaked or has been detected, except a cloaked
// ship of the class that hides even when detected.
bool shown_to_player(const Tlod& ship);

}  // namespace k2
