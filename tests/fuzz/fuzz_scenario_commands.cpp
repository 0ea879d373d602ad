// A saved battle's command section applied to a battle of two ships as it is
// built, then the worth of each ship and a dump of every value.
#include "battle/battle_setup.hpp"
#include "core/dump.hpp"
#include "frontend/game.hpp"
#include "fuzz_support.hpp"
#include "platform/headless/headless_backend.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static k2::HeadlessBackend backend;
  static k2::Game game(backend, k2fuzz::program_root(), 1);
  static const bool ready = [] {
    game.FormCreate();
    return true;
  }();
  (void)ready;
  k2fuzz::put(k2fuzz::program_root() / "data/scenarios/fuzz.dat", k2fuzz::bytes(data, size));
  k2::FleetChoice c;
  c.PlayerTypes = {3};
  c.PlayerTargets = {1};
  c.EnemyTypes = {62};
  c.ScenarioName = "fuzz.dat";
  k2::PutFleetSetup(game, c);
  try {
    game.vytvorlodezacnihru();
    k2::FlatJson j;
    game.Dump(j);
  } catch (const k2::FileError&) {
  }
  return 0;
}
