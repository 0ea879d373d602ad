/*
 * Places the game's picture on an output, chooses a window size, falling back to fit_screen when
 * no whole multiple fits, and maps output points back through a placement.
 */
#include "platform/screen_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace k2 {

ScreenFit fit_screen(int out_w, int out_h, int game_w, int game_h) {
  ScreenFit f;
  if (out_w <= 0 || out_h <= 0 || game_w <= 0 || game_h <= 0) return f;
  f.factor = std::max(1, std::min(out_w / game_w, out_h / game_h));
  // The largest size of the game's shape on the output, in whole pixels.
  if (int64_t(out_w) * game_h <= int64_t(out_h) * game_w) {
    f.w = out_w;
    f.h = int((int64_t(out_w) * game_h + game_w / 2) / game_w);
  } else {
    // Output 1920 x 1080 and game 1024 x 768: h = 1080, w = (1080 * 1024 + 384) / 768 = 1440,
    // which leaves x = 240.
    f.h = out_h;
    f.w = int((int64_t(out_h) * game_w + game_h / 2) / game_h);
  }
  f.x = (out_w - f.w) / 2;
  f.y = (out_h - f.h) / 2;
  return f;
}

WindowSize window_size_for(int usable_w, int usable_h, int game_w, int game_h) {
  if (game_w <= 0 || game_h <= 0) return {};
  const int k = std::min(usable_w / game_w, usable_h / game_h);
  if (k >= 1) return {game_w * k, game_h * k};
  const ScreenFit f = fit_screen(std::max(1, usable_w), std::max(1, usable_h), game_w, game_h);
  return {std::max(1, f.w), std::max(1, f.h)};
}

void output_to_game(const ScreenFit& fit, int game_w, int game_h, double ox, double oy, int& gx, int& gy) {
  if (fit.w <= 0 || fit.h <= 0) {
    gx = gy = 0;
    return;
  }
  // Points on the bars beside the picture are clamped to its nearest edge pixel.
  gx = std::clamp(int(std::floor((ox - fit.x) * game_w / fit.w)), 0, game_w - 1);
  gy = std::clamp(int(std::floor((oy - fit.y) * game_h / fit.h)), 0, game_h - 1);
}

}  // namespace k2
