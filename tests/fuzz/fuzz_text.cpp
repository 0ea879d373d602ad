// The text reader: UTF-8 or Windows-1250, LF or CRLF, numbers, bytes,
// booleans and lines in an order the input's first byte chooses, and the
// escaping of messages.
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t order = data[0];
  const std::string_view text = k2fuzz::bytes(data + 1, size - 1);
  (void)k2::printable(text);
  try {
    k2::TextReader r("fuzz.txt", text);
    for (int i = 0; !r.Eof(); ++i) {
      switch ((order >> ((i % 4) * 2)) & 3) {
        case 0:
          (void)r.ReadInt();
          break;
        case 1:
          (void)r.ReadReal();
          break;
        case 2:
          (void)r.ReadBool();
          break;
        default:
          (void)r.ReadLine();
          break;
      }
    }
  } catch (const k2::FileError&) {
  }
  return 0;
}
