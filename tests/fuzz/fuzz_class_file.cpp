// Class files through both readers: the battle's full reader and the fleet
// editor's cost reader. Either takes the file or refuses it with a FileError.
#include "fuzz_support.hpp"
#include "ships/class_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& root = k2fuzz::work_dir();
  // Type 0 as both readers spell its file.
  k2fuzz::put(k2::ClassFilePath(root, k2::ClassFileName(0)), k2fuzz::bytes(data, size));
  try {
    k2::Tlod ship;
    k2::LoadClassFile(ship, root, k2::ClassFileName(0), 3, 5);
  } catch (const k2::FileError&) {
  }
  try {
    (void)k2::nactiprestige(root, 0);
  } catch (const k2::FileError&) {
  }
  return 0;
}
