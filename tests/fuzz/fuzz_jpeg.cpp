// JPEG pictures (the loading screens) as the picture lists read them.
#include "fuzz_support.hpp"
#include "platform/image_decode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)k2::decode_picture(k2fuzz::bytes(data, size), "fuzz.jpg");
  } catch (const k2::FileError&) {
  }
  return 0;
}
