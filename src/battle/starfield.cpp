// The starfield: a fresh random field for the screen, and once a frame the
// two layers moved by the frame's scroll vector, wrapped and drawn.
#include "battle/starfield.hpp"

#include <algorithm>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

// A star that leaves one edge comes back at the other. A star exactly on the
// far edge stays there.
void wrap(double& v, int32_t size) {
  if (v < 0) v += size;
  if (v > size) v -= size;
}

// A star kind kept to the five colour classes.
size_t kind_of(int32_t kind) { return static_cast<size_t>(std::clamp(kind, 0, 4)); }

}  // namespace

void Game::generujhvezdy() {
  StarCount = star_count_for(ScreenWidth);
  for (int i = 0; i < StarCount; ++i) {
    NearStarX[i] = Random(ScreenWidth);
    NearStarY[i] = Random(ScreenHeight);
    FarStarX[i] = Random(ScreenWidth);
    FarStarY[i] = Random(ScreenHeight);
    StarKind[i] = Random(5);
  }
  Canvas& c = Draw.Canv();
  c.PenColor = 0xFFFFFF;
  c.BrushColor = 0x00FFFF;
}

void Game::vykreslihvezdy() {
  Canvas& c = Draw.Canv();
  c.PenColor = 0xFFFFFF;

  // The frame's scroll vector: the flagship's motion of this frame with the
  // opposite sign, nothing while the battle stands still. The world motion
  // that follows applies it to everything else.
  UpdateScrollVector();
  const double vx = ScrollDX, vy = ScrollDY;

  const bool have_flagship = HasShip(1);
  const double speed = have_flagship ? Ship(1).Speed : 0;
  const uint8_t course = have_flagship ? Ship(1).Course : 0;
  const bool streaks = speed > kStreakSpeed / Zoom;
  const double streak_x = Cos256(course) * speed * Zoom / 2;
  const double streak_y = Sin256(course) * speed * Zoom / 2;

  const int n = std::clamp(StarCount, 0, kStarsLargeScreen);
  for (int i = 0; i < n; ++i) {
    NearStarX[i] += kNearStarParallax * vx;
    NearStarY[i] += kNearStarParallax * vy;
    FarStarX[i] += kFarStarParallax * vx;
    FarStarY[i] += kFarStarParallax * vy;
    wrap(NearStarX[i], ScreenWidth);
    wrap(NearStarY[i], ScreenHeight);
    wrap(FarStarX[i], ScreenWidth);
    wrap(FarStarY[i], ScreenHeight);

    const size_t kind = kind_of(StarKind[i]);
    c.PenColor = kNearStarColors[kind];
    const double x = NearStarX[i], y = NearStarY[i];
    if (!streaks) {
      c.Rectangle(round32(x - 1), round32(y - 1), round32(x + 1), round32(y + 1));
    } else if ((i + 1) % kStreakEvery == 0) {
      // A streak half the flagship's world speed long, trailing behind it.
      c.MoveTo(round32(x), round32(y));
      c.LineTo(round32(x - streak_x), round32(y - streak_y));
    }
    c.SetPixel(round32(FarStarX[i]), round32(FarStarY[i]), kFarStarColors[kind]);
  }
}

}  // namespace k2
