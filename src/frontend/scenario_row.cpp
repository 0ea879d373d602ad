// The fleet editor's bottom row: saving the fleets as a named battle, stepping
// through the saved battles and loading them, the effects and sound levels,
// and the player's statistics page.
#include <array>
#include <string>

#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/fleet_editor.hpp"
#include "frontend/game.hpp"
#include "frontend/scenario_file.hpp"
#include "frontend/user_files.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

int32_t add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The box that lights three of the bottom row's buttons (a pixel narrower or
// wider than the box a click must fall in).
constexpr PointerBox kPreviousLit{391, 514, 736, 751};
constexpr PointerBox kNextLit{601, 715, 736, 751};
constexpr PointerBox kSaveLit{748, 871, 736, 751};

void light(Game& g, const MenuButton& b, const PointerBox& lit) {
  if (lit.Holds(g.MouseX, g.MouseY)) DrawMenuButton(g, b, true);
}

// The statistics page is known by its first label.
constexpr const char* kStatisticsMark = StatsFile::kAverageLabels[0];

}  // namespace

void Game::ClearFleets() {
  ShipsOnMap = 0;
  for (int t = 1; t <= 9; ++t) {
    FleetShipType[1][t] = 0;
    PlayerTarget[t] = 0;
    FleetShipType[2][t] = 0;
  }
  FleetCount[1] = 0;
  FleetCount[2] = 0;
}

void Game::LoadScenario() {
  // The fleet on the map is given back first.
  Prestige = add32(Prestige, FleetCost);
  EnemyRating = 0;
  ClearFleets();
  StationPlaced = 0;
  if (ScenarioIndex < 1 || ScenarioIndex > ScenarioCount) return;
  ScenarioName = ScenarioFiles[ScenarioIndex];

  ScenarioContents s;
  try {
    s = ReadScenarioFile(UserPath("data\\scenarios\\" + ScenarioName));
  } catch (const FileError& e) {
    s.Fault = e.what();
  }
  if (!s.Fault.empty()) {
    // A battle the game cannot hold is not played: nothing on the map, nothing to pay.
    for (int i = 1; i <= 59; ++i) TextLines[i].clear();
    TextCount = 0;
    TextTop = 0;
    FleetCost = 0;
    ScenarioEnemyRating = 0;
    PlayEditorSound(*this, "notavailable");
    return;
  }

  const ScenarioHeader& h = s.Header;
  ShipsOnMap = static_cast<uint8_t>(h.ShipsOnMap);
  FleetCount[1] = static_cast<int32_t>(h.PlayerTypes.size());
  FleetCount[2] = static_cast<int32_t>(h.EnemyTypes.size());
  for (int t = 1; t <= FleetCount[1]; ++t) {
    FleetShipType[1][t] = h.PlayerTypes[size_t(t - 1)];
    PlayerTarget[t] = static_cast<uint8_t>(h.PlayerTargets[size_t(t - 1)]);
    if (is_station_type(FleetShipType[1][t])) StationPlaced = 1;
  }
  for (int t = 1; t <= FleetCount[2]; ++t) {
    FleetShipType[2][t] = h.EnemyTypes[size_t(t - 1)];
    if (is_station_type(FleetShipType[2][t])) StationPlaced = 1;
  }
  FleetCost = h.FleetCost;
  ScenarioEnemyRating = h.EnemyRating;

  for (int i = 1; i <= 59; ++i) TextLines[i].clear();
  for (size_t i = 0; i < s.Description.size(); ++i) TextLines[int(i) + 1] = s.Description[i];
  TextCount = static_cast<int32_t>(s.Description.size());
  TextTop = 0;

  if (h.FleetCostCheck != CheckValue(FleetCost)) FleetCost = 0;
  if (h.EnemyRatingCheck != CheckValue(ScenarioEnemyRating)) ScenarioEnemyRating = 0;

  if (Prestige < FleetCost) {
    ClearFleets();
    StationPlaced = 0;
    for (int i = 1; i <= TextCount; ++i) TextLines[i].clear();
    TextCount = 2;
    TextLines[1] = kNoPrestigeForBattle;
    TextLines[2] = "Požadovaná prestiž : " + std::to_string(FleetCost);
    FleetCost = 0;
    PlayEditorSound(*this, "notavailable");
    return;
  }
  Prestige -= FleetCost;
  EnemyRating = ScenarioEnemyRating;
}

void Game::SaveScenario() {
  const std::string name = Edit1.Text();
  // The name becomes a file name: it names one file in the scenarios folder
  // or nothing is written.
  if (!SafeFileName(name, 8)) {
    PlayEditorSound(*this, "notavailable");
    return;
  }
  PlayEditorSound(*this, "confirm");
  ScenarioName = name;

  ScenarioHeader h;
  h.ShipsOnMap = ShipsOnMap;
  for (int t = 1; t <= FleetCount[1] && t <= 9; ++t) {
    h.PlayerTypes.push_back(FleetShipType[1][t]);
    h.PlayerTargets.push_back(PlayerTarget[t]);
  }
  for (int t = 1; t <= FleetCount[2] && t <= 9; ++t) h.EnemyTypes.push_back(FleetShipType[2][t]);
  h.FleetCost = FleetCost;
  h.EnemyRating = EnemyRating;
  const std::filesystem::path file = UserPath("data\\scenarios\\" + name + ".dat");
  WriteScenarioFile(file, h);

  ListScenarioFiles();
  // The battle just written, found by its name as the folder holds it.
  const std::string written = file.filename().string();
  for (int i = 1; i <= ScenarioCount; ++i)
    if (equal_no_case(ScenarioFiles[i], written)) {
      ScenarioIndex = i;
      LoadScenario();
      return;
    }
  // Not listed (the list is full): the fleets stay as they are, under the new name.
  ScenarioName = written;
}

void Game::ScenarioButtons() {
  bool load = false;

  // Save: both sides have ships and the list has room.
  light(*this, kSaveButton, kSaveLit);
  if (ClickedOn(*this, kSaveButton) && FleetCount[1] > 0 && FleetCount[2] > 0 && ScenarioCount < 50) SaveScenario();

  Canvas& c = Draw.Canv();
  c.BrushColor = 0;
  c.Font = FontSpec{"default", 1, false, false, 0xFFA851};
  c.TextOut(520, 740, ScenarioName);
  c.Release();

  // Previous and next wrap round the list.
  light(*this, kPreviousButton, kPreviousLit);
  light(*this, kNextButton, kNextLit);
  const bool previous = ClickedOn(*this, kPreviousButton);
  const bool next = ClickedOn(*this, kNextButton);
  if (previous || next) {
    if (ScenarioCount < 1) {
      PlayEditorSound(*this, "notavailable");
    } else {
      PlayEditorSound(*this, "confirm");
      if (previous) {
        if (ScenarioIndex > 0) --ScenarioIndex;
        if (ScenarioIndex == 0) ScenarioIndex = ScenarioCount;
      } else {
        if (ScenarioIndex <= ScenarioCount) ++ScenarioIndex;
        if (ScenarioIndex > ScenarioCount) ScenarioIndex = 1;
      }
      if (ScenarioIndex > ScenarioCount) ScenarioIndex = ScenarioCount;
      load = true;
    }
  }
  if (load) LoadScenario();
}

void Game::StatisticsInsignia() {
  if (TextLines[7] != kStatisticsMark || TextTop != 0) return;
  const Rank& rank = RankOf(RankPrestige);
  if (ImageListPanel.Has(rank.item)) ImageListPanel[rank.item].Draw(Draw.Surf(), 744, 347, rank.pattern);
  TextLines[4] =
      std::string(size_t(rank.page_blanks_before), ' ') + rank.name + std::string(size_t(rank.page_blanks_after), ' ');
}

void Game::WriteSettings() { SettingsFile{SoundLevel, EffectsLevel}.Write(UserFile("settings.dat")); }

void Game::ShowStatisticsPage() {
  // The stored prestige decides the rank; a missing or tampered file reads as
  // 0, a missing statistics file as zeros.
  const PrestigeFile stored = PrestigeFile::Read(UserFile("prestige.dat"));
  RankPrestige = stored.CheckedPrestige();
  PrestigeCheck = stored.PrestigeCheck;
  const StatsFile::Values v = StatsFile::Read(UserFile("stats.dat"));
  for (int i = 1; i <= 59; ++i) TextLines[i].clear();
  TextLines[6] = "Prestige : " + std::to_string(RankPrestige);
  // Each average (sum k over its count, k + 4) under its label, from line 7.
  for (int k = 1; k <= 4; ++k) {
    TextLines[4 + 3 * k] = StatsFile::kAverageLabels[size_t(k - 1)];
    TextLines[5 + 3 * k] = StatsFile::Average(v[k], v[k + 4]);
  }
  TextLines[19] = "Pocet vyhranych bitev : ";
  TextLines[20] = std::to_string(v[9]);
  TextLines[22] = "Pocet prohranych bitev : ";
  TextLines[23] = std::to_string(v[10]);
  TextLines[25] = "Pocet Ustupu z bitvy : ";
  TextLines[26] = std::to_string(v[11]);
  TextLines[28] = "Pocet znicenych lodi : ";
  TextLines[29] = std::to_string(v[12]);
  TextLines[31] = "Pocet ztracenych lodi : ";
  TextLines[32] = std::to_string(v[13]);
  TextTop = 0;
  TextCount = 34;
}

void Game::SettingsButtons() {
  for (const MenuButton* b : {&kEffectsButton, &kSoundButton, &kStatisticsButton})
    if (PointerOn(*this, *b)) DrawMenuButton(*this, *b, true);
  if (LeftClick != 1) return;
  // Effects: the level goes round OFF, MIN, MED, MAX with its help lines.
  if (ClickedOn(*this, kEffectsButton)) {
    PlayEditorSound(*this, "confirm");
    ClearTextLines(*this, TextCount);
    TextTop = 0;
    TextCount = 4;
    EffectsLevel = static_cast<uint8_t>((EffectsLevel + 1) % 4);
    if (EffectsLevel == 0) {
      TextLines[1] = "Všechny efekty jsou vypnuty.";
    } else {
      TextLines[1] = "Na mapě budou přítomny objekty (planety, mlhoviny atd.)";
      TextLines[2] = "To může zpomalit dobu načítání bitvy.";
    }
    if (EffectsLevel == 2) {
      TextLines[3] = "Jednoduché kouřové efekty jsou zapnuty.";
      TextLines[4] = "Plynulost hry by neměla být ovlivněna.";
    }
    if (EffectsLevel == 3) {
      TextLines[3] = "Složité kouřové efekty jsou zapnuty.";
      TextLines[4] = "Rychlost hry může být v některých chvílích snížena.";
    }
    WriteSettings();
  }
  // Sound: 25 % steps up to full, then off.
  if (ClickedOn(*this, kSoundButton)) {
    PlayEditorSound(*this, "confirm");
    SoundLevel = static_cast<uint8_t>((SoundLevel + 1) % 5);
    WriteSettings();
  }
  if (ClickedOn(*this, kStatisticsButton)) {
    PlayEditorSound(*this, "confirm");
    ShowStatisticsPage();
  }
}

void Game::DrawLevelLabels() {
  static constexpr std::array<const char*, 4> kEffects = {"OFF", "MIN", "MED", "MAX"};
  static constexpr std::array<int, 4> kEffectsX = {145, 144, 143, 141};
  static constexpr std::array<const char*, 5> kSound = {"OFF", "25%", "50%", "75%", "100%"};
  Canvas& c = Draw.Canv();
  c.BrushColor = 0;
  c.Font = FontSpec{"haettenschweiler", 15, false, false, 0xFFA000};
  const size_t e = EffectsLevel < kEffects.size() ? EffectsLevel : 0;
  const size_t s = SoundLevel < kSound.size() ? SoundLevel : 0;
  c.TextOut(kEffectsX[e], 732, kEffects[e]);
  c.TextOut(329, 732, kSound[s]);
  c.Release();
}

}  // namespace k2
