// korrath2: the game in a desktop-fullscreen window (or a window of its own).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "frontend/game.hpp"
#include "platform/folders.hpp"
#include "platform/sdl/sdl_backend.hpp"

int main() {
  // The game takes no arguments. KORRATH2_WINDOWED=1 opens it in a window,
  // 0 (or nothing) full screen.
  const char* windowed_setting = std::getenv("KORRATH2_WINDOWED");
  const bool windowed = windowed_setting && *windowed_setting && std::string(windowed_setting) != "0";
  std::unique_ptr<k2::SdlBackend> backend;
  try {
    backend = std::make_unique<k2::SdlBackend>(k2::Game::kCaption, windowed);
  } catch (const k2::FileError& e) {
    std::fprintf(stderr, "korrath2: %s\n", e.what());
    return 1;
  }
  try {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) throw k2::FileError("cannot find the program's own folder: " + ec.message());
    const k2::GameFolders folders = k2::find_game_folders(exe.parent_path(), k2::user_environment());
    k2::Game game(*backend, folders.program, folders.user, static_cast<uint32_t>(std::time(nullptr)));
    game.Run();
  } catch (const k2::FileError& e) {
    backend->ShowFatal(e.what());
    return 1;
  }
  return 0;
}
