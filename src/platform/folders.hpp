// Where the game finds its content and where it keeps the player's files.
#pragma once

#include <filesystem>
#include <string>

namespace k2 {

struct GameFolders {
  std::filesystem::path program;  // holds data/ with the game's content (read only)
  std::filesystem::path user;     // holds data/ with the player's profiles, settings and saved battles
};

// What the user's environment says about where user files go.
struct UserEnvironment {
  std::string xdg_data_home;  // $XDG_DATA_HOME, may be empty
  std::string home;           // $HOME, or the password database's home folder
};
UserEnvironment user_environment();

// Content is beside the program (exe_dir/data) or in exe_dir/../share/korrath2/data;
// neither is a FileError naming the folders searched. The player's files go
// under $XDG_DATA_HOME/korrath2 (by default ~/.local/share/korrath2), or beside
// the program when its folder holds a file named "portable".
GameFolders find_game_folders(const std::filesystem::path& exe_dir, const UserEnvironment& env);

}  // namespace k2
