// Program start and the menu entry: the window's creation handler, the
// preparation of the menu at the first entry and on every return from a
// battle, and the file lists.
#include <system_error>

#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "frontend/user_files.hpp"

namespace k2 {

void Game::FormCreate() {
  // A write cut short by a kill leaves its temporary file: those go first.
  for (const char* folder : {"data\\settings", "data\\profiles", "data\\scenarios"})
    remove_stale_temporaries(UserPath(folder));
  App.Enable(Timer, false);
  Back.ShowCursor(false);
  UserEdit.OnKeyPress = [this](char32_t& key) { UserEditKeyPress(key); };
  PasswordEdit.OnKeyPress = [this](char32_t& key) { PasswordEditKeyPress(key); };
  FirstEntry = 1;
  predspustmenutimer(0);
  Rng.seed(seed_);
  HudMode = 1;
}

int Game::ListDatFiles(std::string_view folder, uint64_t limit, Arr<std::string, 1, kListLimit>& list) {
  for (std::string& entry : list) entry.clear();
  int count = 0;
  // The search returns the names in one order on every machine: by name
  // without regard to case. Names are kept whole.
  for (const DirEntry& e : list_files(UserPath(folder), ".dat")) {
    if (e.size > limit) continue;
    ++count;
    list[count] = e.name;
    if (count > 50) break;
  }
  return count;
}

void Game::SortScenarioFiles() {
  for (int i = 1; i <= ScenarioCount; ++i)
    for (int j = 1; j <= ScenarioCount; ++j)
      if (compare_no_case(ScenarioFiles[i], ScenarioFiles[j]) < 0) std::swap(ScenarioFiles[i], ScenarioFiles[j]);
}

void Game::ListScenarioFiles() {
  ScenarioCount = ListDatFiles("data\\scenarios\\", 10000, ScenarioFiles);
  SortScenarioFiles();
}

void Game::LoadFirstEntryPictures() {
  const auto& particles = ParticleNames();
  for (int i = 0; i < kParticleCount; ++i) nactizesoub("\\data\\game\\effects\\" + particles[size_t(i)], 6);
  for (const PatternSize& p : ParticlePatternSizes()) {
    ImageListParticles[p.item].SetPatternWidth(p.width);
    ImageListParticles[p.item].SetPatternHeight(p.height);
  }
  for (const std::string& name : AddedPanelNames()) nactizesoub(name, 7);
  for (int i = 38; i <= 41; ++i) ImageListPanel[i].Transparent = false;
  ImageListPanel[42].SetPatternHeight(26);
  ImageListPanel[43].SetPatternHeight(35);
  for (const std::string& name : LoginPieceNames()) nactizesoub("\\data\\menu\\lcars\\" + name, 5);
}

void Game::LoadMenuPictures() {
  // Each entry loads these afresh; the lists hold this entry's pictures only.
  ImageListZnaky.Clear();
  ImageListPomObr.Clear();
  ImageListPreviewShips.Clear();
  for (int tab = 0; tab < kTabCount; ++tab) nactizesoub(TabEmblemName(tab), 0);
  for (const std::string& name : MenuPieceNames()) nactizesoub("\\data\\menu\\lcars\\" + name, 2);
  for (int type = 0; type < kShipTypeCount; ++type) nactizesoub(PreviewName(type), 1);
}

void Game::ReadLastLogin() {
  const LastLoginFile last = LastLoginFile::Read(UserPath("data\\profiles\\last.dt"));
  UserEdit.SetText(last.UserName);
  CreditsOrder = last.CreditsOrder;
}

void Game::CreateUserFolders() {
  for (const char* folder : {"data\\profiles", "data\\settings", "data\\scenarios"}) {
    make_folder(UserPath(folder));
  }
}

void Game::predspustmenutimer(uint8_t FromBattle) {
  Paused = 0;
  App.Enable(Timer, false);

  if (FromBattle == 1) {
    ImageListWireframes.Clear();
    if (EffectsLevel > 0) smazmlhoviny();
    TextTop = 0;
  }

  // The battle's ships go, and every reference to them with them.
  for (auto& ship : Ships) ship.reset();
  ImageListShips.Clear();

  if (FirstEntry == 1) {
    LoadFirstEntryPictures();
    MenuState = 1;
    Edit1.Visible = false;
    CreateUserFolders();
    ReadLastLogin();
    ReadCreatorLogins();
    ProfileCount = ListDatFiles("data\\profiles\\", 50000, ProfileFiles);
  }

  LoadMenuPictures();

  if (FromBattle == 1) {
    fullscreen(ScreenWidth, ScreenHeight, 1);
    const PrestigeTempFile interim = PrestigeTempFile::Read(UserFile("prestigetemp.dat"));
    Prestige = interim.Prestige;
    PrestigeCheck = interim.PrestigeCheck;
    EnemyRating = interim.EnemyRating;
    EnemyRatingCheck = interim.EnemyRatingCheck;
    if (PrestigeCheck != CheckValue(Prestige)) Prestige = 0;
  }
  if (FirstEntry == 1) fullscreen(1024, 768, 1);

  for (int t = 0; t < kTabCount; ++t) {
    TabGlow[t] = 95;
    TabSelected[t] = 0;
  }
  TabSelected[0] = 1;
  CurrentTab = 0;
  SelectedShipType = TabShipRange[0].first;
  ToolMode = 1;

  if (MenuState == 3) {
    if (const auto settings = SettingsFile::Read(UserFile("settings.dat"))) {
      SoundLevel = settings->SoundLevel;
      EffectsLevel = settings->EffectsLevel;
    }
  }

  Back.ShowCursor(true);
  Draw.Canv().PenColor = 0xFFFFFF;
  Edit1.Visible = true;
  Edit1.Font.color = 0xAA5050;

  ListScenarioFiles();

  App.Enable(menutimer, true);
}

}  // namespace k2
