// The game's catalogues: the form's panel pictures and sounds,
// and the effect pictures, by index and name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ships/ship_types.hpp"

namespace k2 {

// ImageListPanel items 0..37, stored with the program (data\resource\panel\).
constexpr int kPanelResourceCount = 38;
const std::array<std::string, kPanelResourceCount>& PanelResourceNames();

// ImageListParticles items 0..kParticleCount - 1, under \data\game\effects\.
const std::array<std::string, kParticleCount>& ParticleNames();

// ImageListPanel items 38..43, added at the first menu entry (names under the
// program folder, without ".bmp"). Items 38..41 are drawn without a
// transparent colour; 42 and 43 hold the rank insignia in patterns 26 and 35
// pixels high.
constexpr int kFirstAddedPanelItem = 38;
const std::array<std::string, 6>& AddedPanelNames();

// ImageListLogin items 0..3 under \data\menu\lcars\.
const std::array<std::string, 4>& LoginPieceNames();

// ImageListPomObr items 0..43, the pieces of the fleet editor screen, under
// \data\menu\lcars\.
constexpr int kMenuPieceCount = 44;
const std::array<std::string, kMenuPieceCount>& MenuPieceNames();

// ImageListZnaky items 0..7: the tab emblems \data\menu\znak1 .. znak8.
constexpr int kTabCount = 8;
std::string TabEmblemName(int tab);

// First and last ship type of each fleet editor tab.
struct TabRange {
  int first;
  int last;
};
constexpr std::array<TabRange, kTabCount> TabShipRange = {
    {{0, 21}, {41, 50}, {55, 64}, {29, 37}, {22, 28}, {38, 40}, {51, 54}, {65, 80}}};

// ImageListPreviewShips item k: \data\menu\ + menu folder + \ + type name.
std::string PreviewName(int type);

// Effect pictures whose pattern sizes are set after loading:
// (item, pattern width, pattern height).
struct PatternSize {
  int item;
  int width;
  int height;
};
const std::vector<PatternSize>& ParticlePatternSizes();

struct SoundEntry {
  const char* name;
  bool looped;
  int max_playing;  // 0: no limit
};
// The 22 sounds of the sound list, stored with the program (data\resource\sounds\).
constexpr int kSoundCount = 22;
const std::array<SoundEntry, kSoundCount>& SoundTable();

}  // namespace k2
