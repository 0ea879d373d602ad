// Sounds as the sound list reads them.
#include "fuzz_support.hpp"
#include "platform/sound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)k2::decode_wav(k2fuzz::bytes(data, size), "fuzz.wav");
  } catch (const k2::FileError&) {
  }
  return 0;
}
