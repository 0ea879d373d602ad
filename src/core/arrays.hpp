// Fixed arrays with the game's own index bounds (most tables count from 1).
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace k2 {

[[noreturn]] inline void index_fault(long i, long lo, long hi) {
  std::fprintf(stderr, "korrath2: internal error: index %ld outside %ld..%ld\n", i, lo, hi);
  std::abort();
}

// Arr<T, Lo, Hi>: elements Lo..Hi inclusive, checked on every access.
template <class T, int Lo, int Hi>
struct Arr {
  static_assert(Hi >= Lo);
  static constexpr int lo = Lo;
  static constexpr int hi = Hi;
  static constexpr int count = Hi - Lo + 1;
  std::array<T, count> items{};

  T& operator[](long i) {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return items[size_t(i - Lo)];
  }
  const T& operator[](long i) const {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return items[size_t(i - Lo)];
  }
  static constexpr bool valid(long i) { return i >= Lo && i <= Hi; }
  void fill(const T& v) { items.fill(v); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
};

}  // namespace k2
