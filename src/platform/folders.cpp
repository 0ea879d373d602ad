/*
 * Reads the user's environment into a plain struct, then picks the program and user folders from
 * that struct and the executable's folder. The content folder is settled first, so missing content
 * is reported before any trouble with the user's folder.
 */
#include "platform/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files.hpp"

namespace k2 {

namespace {

// The error_code overload keeps a failed check from throwing; it counts as no folder.
bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

UserEnvironment user_environment() {
  UserEnvironment env;
  if (const char* x = std::getenv("XDG_DATA_HOME")) env.xdg_data_home = x;
  // An empty HOME counts as unset, so the password database is asked instead.
  if (const char* h = std::getenv("HOME"); h && *h) {
    env.home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    env.home = pw->pw_dir;
  }
  return env;
}

GameFolders find_game_folders(const fs::path& exe_dir, const UserEnvironment& env) {
  GameFolders f;
  const fs::path beside = resolve_path(exe_dir, "data");
  const fs::path shared = (exe_dir.parent_path() / "share" / "korrath2").lexically_normal();
  if (is_folder(beside)) {
    f.program = exe_dir;
  } else if (is_folder(shared / "data")) {
    f.program = shared;
  } else {
    throw FileError("the game's data folder is missing: looked for " + beside.string() + " and " +
                    (shared / "data").string() + "; build or install the game's content first");
  }
  // Tested before the environment, so a portable copy needs neither XDG_DATA_HOME nor HOME.
  if (file_exists(resolve_path(exe_dir, "portable"))) {
    f.user = exe_dir;
    return f;
  }
  // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
  fs::path base;
  if (!env.xdg_data_home.empty() && fs::path(env.xdg_data_home).is_absolute()) {
    base = env.xdg_data_home;
  } else if (!env.home.empty()) {
    base = fs::path(env.home) / ".local" / "share";
  } else {
    throw FileError("no folder for the player's files: neither XDG_DATA_HOME nor HOME is set");
  }
  f.user = base / "korrath2";
  return f;
}

}  // namespace k2
