// The check value written after every prestige figure in the per-user files
// and scenario headers: the figure times a fixed factor plus a fixed addend,
// in 32-bit integer arithmetic (wrapping). A figure whose check line differs
// is read as 0. The content generator writes the sample battles with it too.
#pragma once

#include <cstdint>

namespace k2 {

inline int32_t CheckValue(int32_t figure) {
  constexpr uint32_t kFactor = 7919;
  constexpr uint32_t kAddend = 104729;
  return static_cast<int32_t>(static_cast<uint32_t>(figure) * kFactor + kAddend);
}

}  // namespace k2
