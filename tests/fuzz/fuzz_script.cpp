// The runner's scripts: each line taken or refused with its line number.
#include <stdexcept>

#include "fuzz_support.hpp"
#include "platform/headless/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)k2::parse_script(std::string(k2fuzz::bytes(data, size)), "fuzz.k2s");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
