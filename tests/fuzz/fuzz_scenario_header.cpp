// The header of a saved battle: the fleets it holds, then the fleet checks.
#include "battle/battle_setup.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = k2fuzz::work_dir() / "header.dat";
  k2fuzz::put(file, k2fuzz::bytes(data, size));
  try {
    (void)k2::FleetChoiceFault(k2::ReadScenarioHeader(file));
  } catch (const k2::FileError&) {
  }
  return 0;
}
