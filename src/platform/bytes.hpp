// Reading little-endian numbers out of file bytes (picture and sound headers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace k2 {

// The n-byte (1..4) little-endian number at b[at]; the caller checks the bounds.
inline uint32_t read_le(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
  return v;
}

}  // namespace k2
