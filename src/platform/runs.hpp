// Finding where a run of pixels along a row begins and ends, for tests that
// hold on one run and are cheap to guess.
#pragma once

#include <algorithm>

namespace k2 {

// First x in [lo, hi] for which `in` holds, where it holds from some x on and
// holds at hi; the walk starts at the guess.
template <class F>
inline int first_inside(int lo, int hi, int guess, F in) {
  int x = std::clamp(guess, lo, hi);
  if (in(x)) {
    while (x > lo && in(x - 1)) --x;
  } else {
    while (!in(++x)) {
    }
  }
  return x;
}
// Last x in [lo, hi] for which `in` holds, where it holds up to some x and
// holds at lo.
template <class F>
inline int last_inside(int lo, int hi, int guess, F in) {
  int x = std::clamp(guess, lo, hi);
  if (in(x)) {
    while (x < hi && in(x + 1)) ++x;
  } else {
    while (!in(--x)) {
    }
  }
  return x;
}

}  // namespace k2
