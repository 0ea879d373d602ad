// The starfield behind a battle: two layers of stars that drift against the
// flagship's motion (the near one slower than the ships, the far one slower
// still) and turn into streaks once the flagship races at warp speed.
#pragma once

#include <array>
#include <cstdint>

namespace k2 {

// Stars per layer: fewer on the small battle screen.
constexpr int32_t kStarsSmallScreen = 244;
constexpr int32_t kStarsLargeScreen = 400;
constexpr int32_t star_count_for(int32_t screen_width) {
  return screen_width == 800 ? kStarsSmallScreen : kStarsLargeScreen;
}

// How much of the scroll vector each layer takes.
constexpr double kNearStarParallax = 0.8;
constexpr double kFarStarParallax = 0.666666;

// Above this world speed (pixels per frame at zoom 1) the near stars streak.
constexpr double kStreakSpeed = 13;
// Only every third near star draws a streak.
constexpr int kStreakEvery = 3;

// Colours ($BBGGRR) of the five brightness classes, near and far.
inline constexpr std::array<uint32_t, 5> kNearStarColors = {0x606060, 0xA08080, 0xA0A0A0, 0xD0C0C0, 0xF0F0F0};
inline constexpr std::array<uint32_t, 5> kFarStarColors = {0x606060, 0x808080, 0x70A0A0, 0xC0C0C0, 0xF0F0F0};

}  // namespace k2
