// The login screen: the user name and password boxes, the checking dialogue,
// and the sign-in of a known user, a new user or one of the two creators.
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "frontend/game.hpp"
#include "frontend/user_files.hpp"

namespace k2 {

namespace {

constexpr uint32_t kOrange = 0x4080FF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBoxText = 0xAA5050;

// The dialogue's rows and where they are written.
constexpr int kDialogueX = 550;
constexpr int kDialogueRightEdge = 762;  // the login frame's right piece
constexpr std::array<int, 4> kDialogueRows = {300, 338, 377, 415};
constexpr int kRowPitch = 38;

// The sign-in button under the boxes, strictly inside.
bool on_sign_in_button(int x, int y) { return x > 690 && x < 743 && y > 537 && y < 560; }

bool has_capitals(std::string_view s) {
  for (char ch : s)
    if (ch >= 'A' && ch <= 'Z') return true;
  return false;
}

}  // namespace

void Game::ReadCreatorLogins() {
  for (CreatorLogin& login : CreatorLogins) login.Password.clear();
  const std::filesystem::path file = UserPath("data\\settings\\creators.cfg");
  if (!file_exists(file)) return;
  TextReader r(file);
  // One creator a line: the reserved user name, blanks, the password (the
  // rest of the line). Blank lines and lines starting with "#" are notes.
  for (size_t line_no = 1; !r.Eof(); ++line_no) {
    const std::string line = r.ReadLine();
    const size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos || line[a] == '#') continue;
    const size_t b = line.find_first_of(" \t", a);
    const std::string name = line.substr(a, b == std::string::npos ? std::string::npos : b - a);
    const size_t c = b == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", b);
    const std::string password = c == std::string::npos ? std::string() : line.substr(c);
    const auto ignored = [&](const char* why) {
      std::fprintf(stderr, "korrath2: %s, line %zu: %s; the entry is ignored\n", file.string().c_str(), line_no, why);
    };
    CreatorLogin* login = nullptr;
    for (CreatorLogin& l : CreatorLogins)
      if (equal_no_case(l.UserName, name)) login = &l;
    if (login == nullptr)
      ignored("not one of the creators' user names");
    else if (password.empty())
      ignored("no password");
    else if (has_capitals(password))
      ignored("a password with capital letters cannot be typed");
    else
      login->Password = password;
  }
}

void Game::UserEditKeyPress(char32_t&) { PlayMenuSound("beep"); }
void Game::PasswordEditKeyPress(char32_t&) { PlayMenuSound("beep"); }

void Game::prekreslilogin() {
  Canvas& c = Draw.Canv();
  c.TextOut(340, 300, "USERNAME");
  c.TextOut(340, 377, "PASSWORD");
  c.Release();
  const int at[4][2] = {{196, 199}, {329, 199}, {762, 199}, {329, 539}};
  for (int i = 0; i < 4; ++i)
    if (ImageListLogin.Has(i)) ImageListLogin[i].Draw(Draw.Surf(), at[i][0], at[i][1], 0);
  Draw.Flip();
}

void Game::LoginFrame() {
  if (!Draw.CanDraw()) return;
  FirstEntry = 0;
  UserEdit.Visible = true;
  PasswordEdit.Visible = true;
  Edit1.Visible = false;

  // The surface is not cleared: the box and the dialogue stay from frame to frame.
  Canvas& c = Draw.Canv();
  c.Font = FontSpec{"haettenschweiler", 20, false, false, kOrange};
  c.BrushColor = 0;
  prekreslilogin();
  UserEdit.Font.color = kBoxText;
  PasswordEdit.Font.color = kBoxText;

  Input.Update();
  if (MenuKeyHeld(isButton26)) {
    PlayMenuSound("confirm");
    MenuState = 4;
  }
  if (MenuKeyHeld(isButton24) || (LeftClick == 1 && on_sign_in_button(MouseX, MouseY))) {
    // A name that could not name the user's files counts as no name.
    if (!UserNameStaysInSettings(UserEdit.Text()))
      PlayMenuSound("notavailable");
    else
      SignIn();
  }
  LeftClick = 0;
  RightClick = 0;
}

void Game::SignIn() {
  // What the boxes hold now; keys typed while the dialogue runs change nothing.
  const std::string user = UserEdit.Text();
  const std::string password = PasswordEdit.Text();
  Canvas& c = Draw.Canv();

  const auto line = [&](int row, const std::string& text, const char* sound, uint32_t ms) {
    c.TextOut(kDialogueX, kDialogueRows[size_t(row)], text);
    prekreslilogin();
    PlayMenuSound(sound);
    Back.SleepMs(ms);
  };
  const auto granted = [&] { line(3, "ACCESS GRANTED", "confirm", 2000); };
  const auto sign_in_steps = [&] {
    const PrestigeFile stored = PrestigeFile::Read(UserFile("prestige.dat"));
    Prestige = stored.CheckedPrestige();
    PrestigeCheck = stored.PrestigeCheck;
    EnemyRating = stored.EnemyRating;
    RankPrestige = Prestige;
    if (const auto settings = SettingsFile::Read(UserFile("settings.dat"))) {
      SoundLevel = settings->SoundLevel;
      EffectsLevel = settings->EffectsLevel;
    }
    PlayMenuSound("confirm");
    ImageListLogin.Clear();
    MenuState = 3;
  };
  // Writes a per-user file, or keeps it when it exists and `keep` is set.
  const auto put = [&](const char* name, bool keep, const auto& write) {
    const std::filesystem::path p = UserFile(name);
    if (!keep || !file_exists(p)) write(p);
  };
  const auto prestige_files = [&](int32_t prestige, bool keep) {
    put("prestige.dat", keep, [&](const std::filesystem::path& p) { PrestigeFile::Write(p, prestige); });
    put("prestigetemp.dat", keep, PrestigeTempFile::WriteZeros);
  };
  const auto settings_files = [&](SettingsFile settings, bool keep) {
    put("settings.dat", keep, [&](const std::filesystem::path& p) { settings.Write(p); });
    put("stats.dat", keep, [](const std::filesystem::path& p) { StatsFile::Write(p, StatsFile::Values{}); });
  };

  // A creator's name takes only the creator login; a wrong or unconfigured
  // password does nothing at all.
  for (const CreatorLogin& creator : CreatorLogins) {
    if (!equal_no_case(user, creator.UserName)) continue;
    if (creator.Password.empty() || password != creator.Password) return;
    line(0, "CHECKING DATABASE", "beep", 800);
    line(1, "WELCOME CREATOR", "beep", 800);
    line(2, ascii_upper(creator.UserName), "beep", 800);
    granted();
    SignedInUser = user;
    CreatorSignedIn = user;
    prestige_files(8000000, false);
    settings_files(SettingsFile{1, 1}, false);
    sign_in_steps();
    return;
  }

  // A known user is one whose profile is on disk, whatever the list holds.
  const std::filesystem::path profile_path = ProfilePath(*this, user);
  if (file_exists(profile_path)) {
    const std::optional<ProfileFile> profile = ProfileFile::Read(profile_path);
    const bool match = profile && profile->Matches(password);
    line(0, "CHECKING DATABASE", "beep", 800);
    line(1, "CONFIRMING PASSWORD", "beep", 800);
    if (!match) {
      c.Font.color = kRed;
      line(2, "ACCESS DENIED", "notavailable", 2000);
      // The four rows are filled black, so that nothing of any line is left
      // whatever the widths of the font.
      for (int row : kDialogueRows) Draw.Surf().FillRect(kDialogueX, row, kDialogueRightEdge, row + kRowPitch, 0);
      c.Font.color = kOrange;
      return;
    }
    granted();
    SignedInUser = user;
    LastLoginFile::Write(UserPath("data\\profiles\\last.dt"), user, CreditsOrder == 0 ? 1 : 0);
    // A missing settings or statistics file starts afresh; a missing
    // prestige file reads as 0.
    settings_files(SettingsFile{1, 2}, true);
    sign_in_steps();
    return;
  }

  // A new user: a profile with the salted hash of the password.
  line(0, "CHECKING DATABASE", "beep", 800);
  line(1, "CREATING PROFILE", "beep", 800);
  line(2, "ENSIGN " + ascii_upper(user), "beep", 800);
  granted();
  SignedInUser = user;
  ProfileFile::Write(profile_path, user, password);
  LastLoginFile::Write(UserPath("data\\profiles\\last.dt"), user, std::nullopt);
  // Files left from an earlier profile of the same name are kept.
  prestige_files(12000, true);
  settings_files(SettingsFile{1, 2}, true);
  sign_in_steps();
}

}  // namespace k2
