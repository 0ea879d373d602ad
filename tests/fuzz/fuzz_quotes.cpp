// The quotations file the battle opens on.
#include "battle/quote_screen.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    k2::TextReader r("quotes.txt", k2fuzz::bytes(data, size));
    (void)k2::ReadQuoteTable(r);
  } catch (const k2::FileError&) {
  }
  return 0;
}
