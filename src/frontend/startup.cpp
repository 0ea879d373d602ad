// Program start and the menu entry: the window's creation handler, the
// preparation of the menu at the first entry and on every return from a
// battle, the file lists and the menu's pointer handlers.
#include "battle/end_of_battle.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"

namespace k2 {

void Game::FormCreate() {
  App.Enable(Timer, false);
  Back.ShowCursor(false);
  FirstEntry = 1;
  predspustmenutimer(0);
  Rng.seed(seed_);
  HudMode = 1;
}

// Every per-user file goes through the one rule that keeps a typed user name
// from naming anything outside the settings folder.
std::filesystem::path Game::UserFile(std::string_view name) const { return UserSettingsPath(*this, name); }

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
  // No last login yet (a fresh installation) reads as an empty one.
  const std::filesystem::path p = UserPath("data\\profiles\\last.dt");
  if (!file_exists(p)) {
    UserEdit.SetText("");
    CreditsOrder = 0;
    return;
  }
  TextReader r(p);
  UserEdit.SetText(r.ReadLine());
  CreditsOrder = r.ReadByte();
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
    ReadLastLogin();
    ProfileCount = ListDatFiles("data\\profiles\\", 50000, ProfileFiles);
  }

  LoadMenuPictures();

  if (FromBattle == 1) {
    fullscreen(ScreenWidth, ScreenHeight, 1);
    TextReader r(UserFile("prestigetemp.dat"));
    Prestige = r.ReadInt32();
    PrestigeCheck = r.ReadInt32();
    EnemyRating = r.ReadInt32();
    EnemyRatingCheck = r.ReadInt32();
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
    TextReader r(UserFile("settings.dat"));
    SoundLevel = r.ReadByte();
    EffectsLevel = r.ReadByte();
  }

  Back.ShowCursor(true);
  Draw.Canv().PenColor = 0xFFFFFF;
  Edit1.Visible = true;
  Edit1.Font.color = 0xAA5050;

  ScenarioCount = ListDatFiles("data\\scenarios\\", 10000, ScenarioFiles);
  SortScenarioFiles();

  App.Enable(menutimer, true);
}

void Game::menutimerTimer() {
  // Until the menus are built: the title picture on a black screen.
  Draw.Fill(0);
  if (ImageListPanel.Has(0)) {
    const PictureItem& title = ImageListPanel[0];
    title.Draw(Draw.Surf(), (Draw.Width() - title.Width()) / 2, (Draw.Height() - title.Height()) / 2, 0);
  }
  Canvas& c = Draw.Canv();
  c.BrushColor = 0;
  c.Font = FontSpec{"haettenschweiler", 20, false, false, 0xFFA000};
  c.TextOut(20, 20, kCaption);
  c.Font = FontSpec{"default", 1, false, false, 0xFFFFFF};
  c.Release();
  Draw.Flip();
  Input.Update();
}

void Game::OnMouseDown(int button, int, int) {
  if (button == 1) LeftClick = 1;
  if (button == 2) RightClick = 1;
}

void Game::OnMouseMove(int x, int y) {
  if (Timer.Enabled) return;
  MouseX = x;
  MouseY = y;
}

void Game::OnMouseWheel(int delta, int, int) { WheelDelta = delta; }

}  // namespace k2
