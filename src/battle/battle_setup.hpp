// The battle setup: from the fleets chosen in the fleet editor to the ships of
// a battle, with their pictures, targets, formation and starting state, the
// commands of a scenario's advanced section and what each ship is worth; and
// the fleet editor's start of a battle around it.
//
// The game-wide routines are the window's (Game::vytvorlodezacnihru,
// Game::StartBattle); this header holds the tables they follow and the fleet
// checks that keep a hand-edited scenario from building a battle the game
// cannot hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ships/ship.hpp"

namespace k2 {

class Game;

// Fleet limits: ships a side, ships in all, ship types 0..kLastShipType.
constexpr int kMaxShipsPerSide = 9;
constexpr int kMaxShipsInBattle = 10;
constexpr int kLastShipType = 80;

// A place in the opening formation, from the screen centre (zoom 1).
struct FormationOffset {
  int dx;
  int dy;
};
// Player ship i (1..9; 1 is the flagship at the centre).
FormationOffset PlayerFormation(int i);
// Enemy slot t (1..9).
FormationOffset EnemyFormation(int t);

// The power split a ship starts with, by its class.
struct PowerSplit {
  std::uint8_t ShieldPower;
  std::uint8_t WeaponPower;
  std::uint8_t EnginePower;
};
PowerSplit StartingPowerSplit(const std::string& ClassName);

// The battle picture of ship type 0..80 and the flagship's wireframe, as names
// under the program folder without ".bmp" ("\data\game\federation\Akira").
// Some types show another type's picture.
std::string ShipPictureName(int type);
std::string WireframeName(int type);

// What a ship is worth in prestige: its four shields, armour and hull as they
// stand, rounded once; a few classes have fixed worths.
std::int32_t ShipPrestigeValue(const Tlod& ship);

// A choice of fleets as plain values: the player's slots with their targets
// (enemy slot 1..9, 0 for none) and the enemy's slots, in slot order.
struct FleetChoice {
  std::vector<std::int32_t> PlayerTypes;
  std::vector<std::int32_t> PlayerTargets;
  std::vector<std::int32_t> EnemyTypes;
  std::string ScenarioName;  // file name with ".dat"; empty for a hand-made setup
};

// Why the choice cannot be a battle (an empty side, more than 9 ships a side
// or 10 in all, a type outside 0..80, a target outside 0..enemy ships, not one
// target for each player slot); empty when it can. Slots without a target get
// theirs when the battle starts.
std::string FleetChoiceFault(const FleetChoice& choice);
// The same for the fleet editor's FleetSetup as it stands on the window, which
// the setup requires to have every player target set. Reads no slot beyond
// the counts, whatever they hold.
std::string FleetSetupFault(const Game& game);
// Puts the choice into the window's FleetSetup (unused slots cleared).
void PutFleetSetup(Game& game, const FleetChoice& choice);

// Reads the fleets of a scenario file's header: ships on the map, the two
// counts, each player slot's type and target, each enemy slot's type. A
// header beyond the fleet limits is refused with a FileError naming file and
// line, before any slot beyond them is read. The scenario name is the file's
// name.
FleetChoice ReadScenarioHeader(const std::filesystem::path& file);

}  // namespace k2
