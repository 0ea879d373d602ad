/*
 * Builds the game's window and hands control to the application loop. Construction lays out the
 * edit boxes, ties one timer to the battle frame and one to the menu frame, then prepares the
 * player's folders and loads the panel pictures and sounds. Run calls FormCreate before the loop
 * starts. Shipped content is found under the program folder and the player's files under the user
 * folder, which may be the same folder.
 */
#include "frontend/game.hpp"

#include "frontend/catalogue.hpp"

namespace k2 {

// BattleState is constructed before the members display_ and input_, so its constructor may bind
// these references but must not use the objects yet. Fonts and EditBoxes are declared ahead of
// display_ and input_, which take them; keep that order. The cast yields null when the backend is
// no SoundObserver.
Game::Game(Backend& backend, std::filesystem::path program_dir, std::filesystem::path user_dir, uint32_t seed)
    : BattleState(display_, input_, backend.Audio(), dynamic_cast<SoundObserver*>(&backend)),
      Back(backend),
      App(backend),
      display_(backend, Fonts, EditBoxes),
      input_(backend, EditBoxes),
      program_dir_(std::move(program_dir)),
      user_dir_(std::move(user_dir)),
      seed_(seed) {
  // The window's edit boxes, as the form lays them out.
  UserEdit.Name = "UserEdit";
  UserEdit.Left = 340;
  UserEdit.Top = 332;
  UserEdit.Width = 121;
  UserEdit.Height = 31;
  UserEdit.Color = 0x000000;
  UserEdit.Font = FontSpec{"haettenschweiler", 16, false, false, 0xFFFFFF};
  UserEdit.MaxLength = 20;
  // Copied once UserEdit is complete, so position, size, font and the limit of 20 carry over and
  // only the differences follow.
  PasswordEdit = UserEdit;
  PasswordEdit.Name = "PasswordEdit";
  PasswordEdit.Top = 412;
  PasswordEdit.LowerCase = true;
  PasswordEdit.PasswordChar = U'*';
  Edit1.Name = "Edit1";
  Edit1.Left = 877;
  Edit1.Top = 734;
  Edit1.Width = 121;
  Edit1.Height = 21;
  Edit1.Color = 0x202020;
  Edit1.Font = FontSpec{"default", 8, false, false, 0xFFFFFF};
  Edit1.MaxLength = 8;
  Edit1.SetText("Zadej nazev bitvy");
  EditBoxes.Add(&UserEdit);
  EditBoxes.Add(&PasswordEdit);
  EditBoxes.Add(&Edit1);

  Timer.Interval = 33;
  Timer.Enabled = true;
  Timer.RunsWhenInactive = false;
  Timer.OnTimer = [this] { TimerTimer(); };
  menutimer.Interval = 33;
  menutimer.RunsWhenInactive = true;
  menutimer.OnTimer = [this] { menutimerTimer(); };
  App.AddTimer(&Timer);
  App.AddTimer(&menutimer);
  Input.SetPointerSink(this);
  // Evaluated whenever it is called, so Start stands for Enter only while the battle timer runs
  // with the quotation up.
  Input.StartIsEnter = [this] { return Timer.Enabled && QuoteScreen == 1; };

  // The reserved names of the two creator logins; their passwords are not shipped.
  CreatorLogins[1].UserName = "Kelvashor740";
  CreatorLogins[2].UserName = "XRW_42";

  PrepareUserFolders();
  LoadFormResources();
}

void Game::PrepareUserFolders() {
  CreateUserFolders();
  // The shipped battles join the player's saved ones; a player's file of the
  // same name is kept as it is.
  const std::filesystem::path shipped = ProgramPath("data/scenarios"), own = UserPath("data/scenarios");
  std::error_code ec;
  // With one root for both, source and target are the same folder and there is nothing to copy.
  // The error code keeps a failed comparison from throwing; it then counts as different and the
  // copy is tried.
  if (!std::filesystem::equivalent(shipped, own, ec)) copy_missing_files(shipped, own, ".dat");
}

Game::~Game() = default;

std::filesystem::path Game::ProgramPath(std::string_view relative) const {
  return resolve_path(program_dir_, relative);
}

std::filesystem::path Game::UserPath(std::string_view relative) const { return resolve_path(user_dir_, relative); }

void Game::LoadFormResources() {
  // What the window carries with it: the 38 panel pictures and the 22 sounds.
  const auto& names = PanelResourceNames();
  for (int i = 0; i < kPanelResourceCount; ++i) {
    PictureItem& item = ImageListPanel.Add(ProgramPath("data/resource/panel/" + names[size_t(i)] + ".bmp"));
    // Transparency goes by position in the name table: 0, 1 and 3 to 10 are opaque, 2 has white as
    // its transparent colour, and from 11 on the item's defaults stay. Reordering the names would
    // break this.
    if (i <= 1 || (i >= 3 && i <= 10)) {
      item.Transparent = false;
    } else if (i == 2) {
      item.TransparentColor = 0xFFFFFF;
    }
  }
  for (const SoundEntry& s : SoundTable()) {
    std::filesystem::path p = ProgramPath(std::string("data/resource/sounds/") + s.name + ".wav");
    DXWaveList1.Add(s.name, decode_wav(read_file_bytes(p), p.string()), s.looped, s.max_playing);
  }
}

void Game::Run(const std::function<void()>& after_frame) {
  FormCreate();
  App.Run(Input, after_frame);
}

void Game::Dump(FlatJson& out) {
  Dumper d(out);
  visit(d);
  int32_t timer_on = Timer.Enabled, menu_on = menutimer.Enabled;
  d("Timer.Enabled", timer_on);
  d("menutimer.Enabled", menu_on);
  int32_t w = Draw.Width(), h = Draw.Height();
  d("Draw.Width", w);
  d("Draw.Height", h);
  for (int k = 1; k <= ShipCount && k <= kMaxShips; ++k) {
    // Empty slots are skipped but numbers are kept, so ship 3 is listed under "Ships[3]." even if
    // slot 2 is empty.
    if (!Ships[k]) continue;
    Dumper ship(out, "Ships[" + std::to_string(k) + "].");
    Ships[k]->visit(ship);
  }
}

}  // namespace k2
