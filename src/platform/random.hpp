// The game's one random generator.
//
// A 32-bit linear congruential generator: seed := seed * 134775813 + 1 (mod 2^32);
// Random(n) takes the new seed as an unsigned 32-bit number s and gives
// floor(s * n / 2^32), a whole number from 0 to n - 1. Random(0) gives 0 and
// does not advance the generator.
#pragma once

#include <cstdint>

namespace k2 {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}
  void seed(uint32_t s) { seed_ = s; }
  uint32_t state() const { return seed_; }
  int32_t Random(int32_t n) {
    if (n <= 0) return 0;
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint64_t>(n)) >> 32);
  }
  // A real number 0 <= x < 1.
  double RandomReal() {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<double>(seed_) / 4294967296.0;
  }

 private:
  uint32_t seed_;
};

}  // namespace k2
