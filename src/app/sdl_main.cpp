// korrath2: the game in a desktop-fullscreen window.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "frontend/game.hpp"
#include "platform/sdl/sdl_backend.hpp"

int main() {
  // The game takes no arguments; KORRATH2_WINDOWED=1 opens it in a window.
  bool windowed = std::getenv("KORRATH2_WINDOWED") != nullptr;
  std::filesystem::path program_dir = std::filesystem::canonical("/proc/self/exe").parent_path();
  std::unique_ptr<k2::SdlBackend> backend;
  try {
    backend = std::make_unique<k2::SdlBackend>(k2::Game::kCaption, windowed);
  } catch (const k2::FileError& e) {
    std::fprintf(stderr, "korrath2: %s\n", e.what());
    return 1;
  }
  try {
    k2::Game game(*backend, program_dir, static_cast<uint32_t>(std::time(nullptr)));
    game.Run();
  } catch (const k2::FileError& e) {
    backend->ShowFatal(e.what());
    return 1;
  }
  return 0;
}
