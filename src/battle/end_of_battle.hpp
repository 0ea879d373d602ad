// The end of a battle: the outcome headline over the running battle with its
// prestige lines, and the way out (statistics page, statistics file, the
// prestige balance booked into the player's prestige files, back to the fleet
// editor). Both are routines of the window (Game::DrawMissionTexts,
// Game::EndBattle); the per-user files they read and write are in
// frontend/user_files.hpp.
#pragma once

#include "frontend/user_files.hpp"
