// Bitmaps as the picture lists read them.
#include "fuzz_support.hpp"
#include "platform/image_decode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)k2::decode_bmp(k2fuzz::bytes(data, size), "fuzz.bmp");
  } catch (const k2::FileError&) {
  }
  return 0;
}
