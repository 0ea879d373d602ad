// A saved battle: data\scenarios\ + name + ".dat". The header holds the fleets
// as the fleet editor left them (ships on the map, the two counts, each player
// slot's type and target, each enemy slot's type) and the prestige account of
// the fleets with the check value after each figure; the description lines
// shown in the text panel follow, up to a line "#", and after them an
// optional section of ship commands that the battle setup reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace k2 {

struct ScenarioHeader {
  int32_t ShipsOnMap = 0;
  std::vector<int32_t> PlayerTypes;    // slot order
  std::vector<int32_t> PlayerTargets;  // enemy slot 1..9, 0 for none
  std::vector<int32_t> EnemyTypes;
  int32_t FleetCost = 0, FleetCostCheck = 0;
  int32_t EnemyRating = 0, EnemyRatingCheck = 0;
};

struct ScenarioContents {
  ScenarioHeader Header;
  // The description through its "#" line, at most 60 lines.
  std::vector<std::string> Description;
  // Why the header cannot be a battle ("file, line N: what"); empty when it
  // can. A header beyond the fleet limits is read no further than the fault.
  std::string Fault;
};

// Reads a scenario's header and description. A missing or unreadable file is
// a FileError; a header beyond the limits (more than 9 a side or 10 in all,
// ships on the map that are not the two sides together, a type outside
// 0..80, a target beyond the enemy fleet) comes back with its Fault.
ScenarioContents ReadScenarioFile(const std::filesystem::path& file);

// Writes a scenario as the fleet editor saves it: the header, then the line
// "#" (no description, no commands), in one atomic rewrite.
void WriteScenarioFile(const std::filesystem::path& file, const ScenarioHeader& header);

}  // namespace k2
