// Ship class files: the plain-text description of one ship type, 515 lines in
// a fixed order (movement, pulse arcs, torpedo arcs, beam emitters, defences,
// energy, faction, cloak, engines, sensors, class name and ten ship names).
//
// Two readers use them: LoadClassFile fills a new ship for a battle, and
// nactiprestige reads a type's prestige cost for the fleet editor. A file that
// is missing, holds a value that is not a number, holds a count, sprite,
// warhead type or faction the game cannot use, or a number beyond the range
// its uses hold (speeds within the fastest warp, distances within 1000,
// amounts within ten million) is a FileError naming the file and line; the
// ship is then left as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ships/ship.hpp"

namespace k2 {

class Canvas;

namespace class_file {
// Lines of a class file.
constexpr int kLineCount = 515;
constexpr int kFirstDefenceLine = 485;  // four shields, hull, armour
constexpr int kNameCount = 10;
}  // namespace class_file

// The class file of ship type 0..80 as the battle setup names it: faction
// folder, separator and type name ("Federation\Akira", "Borg/Cube", ...).
std::string ClassFileName(int type);
// The same file as the cost reader names it ("Federation\Akira", "borg\Cube", ...).
std::string CostFileName(int type);
// program_dir + "\data\game\" + name + ".dat", matched without regard to case.
std::filesystem::path ClassFilePath(const std::filesystem::path& program_dir, std::string_view name);

// Fills `ship` from the class file `name` (as ClassFileName writes it) under the
// program folder. The ship being built (1..10) and the battle's name seed
// (0..8) choose which of the file's ten names the ship gets: name
// ((ShipBeingBuilt + NameSeed) mod 10) + 1. Barrels and tubes beyond their
// mount's count stay empty. Throws FileError naming file and line; on an error
// the ship is unchanged.
void LoadClassFile(Tlod& ship, const std::filesystem::path& program_dir, std::string_view name,
                   std::uint8_t ShipBeingBuilt, std::uint8_t NameSeed);

// The prestige cost of ship type 0..80: the four shields, hull and armour of its
// class file added in file order, rounding after each addition (halves to the
// even neighbour); transports and a few unique ships have fixed costs. Opens
// the file on every call and reads only as far as the armour line. Releases
// the canvas when one is given. Throws FileError naming file and line.
std::int32_t nactiprestige(const std::filesystem::path& program_dir, int type, Canvas* canvas = nullptr);

}  // namespace k2
