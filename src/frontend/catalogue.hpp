// The game's catalogues: ship types, the form's panel pictures and sounds,
// and the effect pictures, by index and name.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

// ImageListPanel items 0..37, stored with the program (data\resource\panel\).
constexpr int kPanelResourceCount = 38;
const std::array<std::string, kPanelResourceCount>& PanelResourceNames();

// ImageListParticles items 0..48, under \data\game\effects\.
constexpr int kParticleCount = 49;
const std::array<std::string, kParticleCount>& ParticleNames();

struct SoundEntry {
  const char* name;
  bool looped;
  int max_playing;  // 0: no limit
};
// The 22 sounds of the sound list, stored with the program (data\resource\sounds\).
constexpr int kSoundCount = 22;
const std::array<SoundEntry, kSoundCount>& SoundTable();

}  // namespace k2
