// The end of a battle: the outcome headline over the running battle with its
// prestige lines, and the way out (statistics page, statistics file, the
// prestige balance booked into the player's prestige files, back to the fleet
// editor). Both are routines of the window (Game::DrawMissionTexts,
// Game::EndBattle); this header adds the per-user file paths they write.
#pragma once

#include <filesystem>
#include <string_view>

namespace k2 {

class Game;

// A user name names exactly one file beside the others in data\settings\:
// it holds no folder separator ("/" or "\"), no "..", and no control
// character.
bool UserNameStaysInSettings(std::string_view user);

// The per-user file data\settings\ + the user name (the text of UserEdit) +
// `file`. A user name that could lead out of the settings folder is refused
// with a FileError: nothing is read or written under it.
std::filesystem::path UserSettingsPath(const Game& game, std::string_view file);

}  // namespace k2
