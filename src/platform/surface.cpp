/*
 * Fills runs of RGB565 pixels; FillRect clips the rows and HLine the columns, since fill565 writes
 * without a bounds test.
 */
#include "platform/surface.hpp"

#include <algorithm>
#include <cstring>

namespace k2 {

void fill565(uint16_t* p, size_t n, uint16_t c) {
  if ((c & 0xFF) == (c >> 8)) {
    std::memset(p, c & 0xFF, n * sizeof(uint16_t));
    return;
  }
  // Single pixels up to an 8-byte boundary, then words, then the tail.
  while (n > 0 && reinterpret_cast<uintptr_t>(p) % sizeof(uint64_t) != 0) {
    *p++ = c;
    --n;
  }
  // The product repeats c in all four 16-bit lanes: 0x1234 becomes 0x1234123412341234.
  const uint64_t word = uint64_t(c) * 0x0001000100010001ull;
  size_t words = n / 4;
  for (size_t i = 0; i < words; ++i) std::memcpy(p + 4 * i, &word, sizeof word);
  p += 4 * words;
  for (size_t i = 0; i < n % 4; ++i) p[i] = c;
}

void Surface::HLine(int x1, int x2, int y, uint16_t c) {
  if (y < 0 || y >= height_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_);
  // An empty span must end here: a negative x2 - x1 cast to size_t would become a huge count.
  if (x1 >= x2) return;
  fill565(Row(y) + x1, size_t(x2 - x1), c);
}

void Surface::FillRect(int x1, int y1, int x2, int y2, uint16_t c) {
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_);
  for (int y = y1; y < y2; ++y) HLine(x1, x2, y, c);
}

}  // namespace k2
