/*
 * Fills rows and rectangles clipped to the surface, right and bottom edges exclusive.
 */
#include "platform/surface.hpp"

#include <algorithm>

namespace k2 {

void Surface::HLine(int x1, int x2, int y, uint16_t c) {
  if (y < 0 || y >= height_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_);
  // A span wholly outside ends here: 700..800 at width 640 becomes 700..640.
  if (x1 >= x2) return;
  std::fill(pixels_.begin() + long(y) * width_ + x1, pixels_.begin() + long(y) * width_ + x2, c);
}

void Surface::FillRect(int x1, int y1, int x2, int y2, uint16_t c) {
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_);
  for (int y = y1; y < y2; ++y) HLine(x1, x2, y, c);
}

}  // namespace k2
