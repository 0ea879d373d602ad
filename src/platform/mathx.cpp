#include "platform/mathx.hpp"

#include <numbers>

namespace k2 {

Trig256::Trig256() {
  for (int i = 0; i < 256; ++i) {
    double a = 2.0 * std::numbers::pi * i / 256.0;
    cos_[i] = std::cos(a);
    sin_[i] = std::sin(a);
  }
  // Exact values at the quarter turns, so right angles stay exact.
  cos_[64] = cos_[192] = 0.0;
  sin_[0] = sin_[128] = 0.0;
}

const Trig256& trig256() {
  static const Trig256 tables;
  return tables;
}

}  // namespace k2
