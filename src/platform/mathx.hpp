// Small numeric helpers shared by every part of the game.
#pragma once

#include <cmath>
#include <cstdint>

namespace k2 {

// Rounds to the nearest whole number, an exact half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -1.5 -> -2). A value beyond the 64-bit range gives the
// nearest end of it, and NaN gives 0, so no value converts out of range.
inline int64_t round_half_even(double v) {
  if (std::isnan(v)) return 0;
  // 2^63 is exact as a double; every double below it converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (v >= kLimit) return INT64_MAX;
  if (v < -kLimit) return INT64_MIN;
  double r = std::floor(v);
  double diff = v - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r >= kLimit) return INT64_MAX;
  return static_cast<int64_t>(r);
}

// round_half_even as a 32-bit whole number (a pixel, a count, a percentage),
// held at the nearest end of the 32-bit range.
inline int32_t round32(double v) {
  const int64_t r = round_half_even(v);
  if (r > INT32_MAX) return INT32_MAX;
  if (r < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// The straight-line distance from (x1, y1) to (x2, y2).
inline double distance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Whole-number division that truncates towards zero (the game's "div").
constexpr int64_t div_trunc(int64_t a, int64_t b) { return a / b; }
// Remainder with the sign of the dividend (the game's "mod").
constexpr int64_t mod_trunc(int64_t a, int64_t b) { return a % b; }

// Cosine and sine of an angle in 256ths of a turn; angle 0 points right and
// angles grow clockwise on the screen (y grows downwards).
class Trig256 {
 public:
  Trig256();
  double cos(int64_t a) const { return cos_[a & 255]; }
  double sin(int64_t a) const { return sin_[a & 255]; }

 private:
  double cos_[256];
  double sin_[256];
};

// The shared read-only tables.
const Trig256& trig256();
inline double Cos256(int64_t a) { return trig256().cos(a); }
inline double Sin256(int64_t a) { return trig256().sin(a); }

}  // namespace k2
