// The ship types of the catalogue: the name and folders of each type's files.
#pragma once

#include <array>

namespace k2 {

constexpr int kShipTypeCount = 81;

struct ShipTypeEntry {
  const char* name;         // file name of the type's class file, preview and pictures
  const char* menu_folder;  // folder under data\menu\ (previews)
  const char* game_folder;  // folder under data\game\ (class and description files)
};
// ShipTypeNames[k] for ship type k = 0..80.
const std::array<ShipTypeEntry, kShipTypeCount>& ShipTypeNames();
// The station types (one of them may stand on the map).
constexpr std::array<int, 5> kStationTypes = {4, 19, 34, 48, 60};
bool is_station_type(int type);

// The effect pictures (ImageListParticles items 0..48) a class file may name.
constexpr int kParticleCount = 49;

}  // namespace k2
