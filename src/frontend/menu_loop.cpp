// The menu's frame: the intro, the login screen, the fleet editor and the
// credits in turn, the pointer handlers that feed them and the menu sounds.
#include <array>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "frontend/user_files.hpp"

namespace k2 {

namespace {

constexpr uint32_t kIntroColour = 0xA800A8;
constexpr uint32_t kCreditsColour = 0xFFA000;

// Space, Enter and Esc, the keys that end the intro, the login screen and the
// credits, with their bits in KeysToRelease.
struct MenuKey {
  InputState state;
  uint8_t bit;
};
constexpr std::array<MenuKey, 3> kMenuKeys = {{{isButton4, 1}, {isButton24, 2}, {isButton26, 4}}};

// The eyes of the intro: pupils by their bounding boxes.
struct Box {
  int x1, y1, x2, y2;
};
constexpr std::array<Box, 2> kPupilsLevel = {{{506, 336, 518, 348}, {546, 336, 558, 348}}};
constexpr std::array<Box, 2> kPupilsRaised = {{{506, 328, 518, 340}, {544, 328, 556, 340}}};
constexpr std::array<Box, 2> kPupilsLeft = {{{498, 328, 510, 340}, {538, 328, 550, 340}}};
constexpr std::array<Box, 2> kPupilsRight = {{{514, 328, 526, 340}, {554, 328, 566, 340}}};

enum class IntroPicture {
  Nothing,
  Eyes,
  EyesLevel,
  EyesRaised,
  EyesClosed,
  EyesLeft,
  EyesRight,
  Maker,
  Software,
  Insignia,
  Presents,
  Title
};

struct IntroStage {
  bool clears;
  IntroPicture picture;
  int limit;  // ticks of 10 ms
};
constexpr std::array<IntroStage, 16> kIntroStages = {{
    {true, IntroPicture::Nothing, 100},
    {false, IntroPicture::Eyes, 100},
    {false, IntroPicture::EyesLevel, 100},
    {true, IntroPicture::EyesRaised, 100},
    {true, IntroPicture::EyesClosed, 10},
    {true, IntroPicture::EyesRaised, 80},
    {true, IntroPicture::EyesClosed, 10},
    {true, IntroPicture::EyesRaised, 100},
    {true, IntroPicture::EyesLeft, 60},
    {true, IntroPicture::EyesRight, 60},
    {true, IntroPicture::EyesRaised, 100},
    {true, IntroPicture::Maker, 60},
    {true, IntroPicture::Software, 100},
    {true, IntroPicture::Insignia, 400},
    {true, IntroPicture::Presents, 200},
    {true, IntroPicture::Title, 400},
}};

// One line of the credits: its offset below the scroll position, its X (0:
// centred under the heading) and its size.
struct CreditPlace {
  int offset, x, size;
};
constexpr size_t kCreditLineCount = 32;
constexpr std::array<CreditPlace, kCreditLineCount> kCreditPlaces = {{
    {0, 450, 40}, {80, 390, 25}, {130, 443, 15}, {153, 409, 15}, {190, 417, 15}, {213, 449, 15}, {270, 480, 15},
    {295, 0, 15}, {317, 0, 15},  {339, 0, 15},   {361, 0, 15},   {383, 0, 15},   {405, 0, 15},   {470, 475, 15},
    {510, 0, 15}, {530, 0, 15},  {560, 0, 15},   {580, 0, 15},   {620, 0, 15},   {640, 0, 15},   {680, 0, 15},
    {700, 0, 15}, {740, 0, 15},  {760, 0, 15},   {800, 0, 15},   {820, 0, 15},   {860, 0, 15},   {880, 0, 15},
    {920, 0, 15}, {940, 0, 15},  {1020, 0, 15},  {1045, 0, 15},
}};
constexpr size_t kFirstAuthor = 4, kSecondAuthor = 5;  // zero-based lines of the two authors

}  // namespace

void Game::menutimerTimer() {
  // The screens in the order 4, 1, 2, 3: a screen that moves the state on
  // lets the next one run in the same event; the credits come at the next.
  const auto screen = [&](int32_t state, void (Game::*frame)()) {
    if (MenuState != state) return;
    (this->*frame)();
    if (MenuState != state) LatchHeldMenuKeys();
  };
  screen(4, &Game::CreditsFrame);
  screen(1, &Game::IntroFrame);
  screen(2, &Game::LoginFrame);
  screen(3, &Game::FleetEditorFrame);
}

bool Game::MenuKeyHeld(InputState s) {
  for (const MenuKey& k : kMenuKeys) {
    if (k.state != s) continue;
    if (!Input.Is(s)) {
      KeysToRelease = static_cast<uint8_t>(KeysToRelease & ~k.bit);
      return false;
    }
    return (KeysToRelease & k.bit) == 0;
  }
  return Input.Is(s);
}

void Game::LatchHeldMenuKeys() {
  for (const MenuKey& k : kMenuKeys)
    if (Input.Is(k.state)) KeysToRelease = static_cast<uint8_t>(KeysToRelease | k.bit);
}

void Game::PlayMenuSound(std::string_view name) {
  const int i = DXWaveList1.Find(name);
  if (i < 0) return;
  DXWaveList1.SetVolume(i, 0);
  DXWaveList1.Play(i);
}

void Game::IntroFrame() {
  Back.ShowCursor(false);
  if (!Draw.CanDraw()) return;
  UserEdit.Visible = false;
  PasswordEdit.Visible = false;
  Edit1.Visible = false;

  Canvas& c = Draw.Canv();
  c.Font = FontSpec{"TimesNewRoman", 40, false, false, kIntroColour};
  c.PenColor = kIntroColour;
  c.BrushColor = 0;

  const auto eyes = [&] { c.TextOut(490, 300, "OO"); };
  const auto pupils = [&](const std::array<Box, 2>& at) {
    c.PenWidth = 2;
    for (const Box& b : at) c.Ellipse(b.x1, b.y1, b.x2, b.y2);
    c.PenWidth = 1;
  };
  const auto maker = [&] {
    c.TextOut(396, 300, "VelOOk");
    pupils(kPupilsRaised);
  };
  const auto software = [&] {
    maker();
    c.Font.size = 11;
    c.TextOut(400, 350, "s     o     f     t     w     a     r     e");
  };
  const auto picture = [&](int item, int x, int y) {
    c.Release();
    if (ImageListPanel.Has(item)) ImageListPanel[item].Draw(Draw.Surf(), x, y, 0);
  };

  const auto draw = [&](IntroPicture p) {
    switch (p) {
      case IntroPicture::Nothing:
        break;
      case IntroPicture::Eyes:
        eyes();
        break;
      case IntroPicture::EyesLevel:
        eyes();
        pupils(kPupilsLevel);
        break;
      case IntroPicture::EyesRaised:
        eyes();
        pupils(kPupilsRaised);
        break;
      case IntroPicture::EyesLeft:
        eyes();
        pupils(kPupilsLeft);
        break;
      case IntroPicture::EyesRight:
        eyes();
        pupils(kPupilsRight);
        break;
      case IntroPicture::EyesClosed:
        c.PenWidth = 2;
        c.MoveTo(490, 330);
        c.LineTo(525, 330);
        c.MoveTo(532, 330);
        c.LineTo(567, 330);
        c.PenWidth = 1;
        break;
      case IntroPicture::Maker:
        maker();
        break;
      case IntroPicture::Software:
        software();
        break;
      case IntroPicture::Insignia:
        c.Font.size = 40;
        software();
        picture(1, 385, 410);
        break;
      case IntroPicture::Presents:
        c.Font.size = 40;
        c.Font.face = "haettenschweiler";
        c.TextOut(420, 300, "PRESENTS");
        break;
      case IntroPicture::Title:
        picture(0, 113, 200);
        break;
    }
    c.Release();
  };

  for (size_t stage = 0; stage < kIntroStages.size(); ++stage) {
    // After a key only the second stage still runs, for the ticks the key is held.
    if (stage >= 2 && MenuState == 2) break;
    const IntroStage& s = kIntroStages[stage];
    if (s.clears) Draw.Fill(0);
    draw(s.picture);
    Draw.Flip();
    for (int ticks = 0;;) {
      if (!Draw.CanDraw()) return;
      Back.SleepMs(10);
      ++ticks;
      Input.Update();
      if (ticks > s.limit) break;
      if (MenuKeyHeld(isButton4) || MenuKeyHeld(isButton24) || MenuKeyHeld(isButton26)) {
        MenuState = 2;
        break;
      }
    }
  }

  Back.SleepMs(200);
  MenuState = 2;
  Back.ShowCursor(true);
  Draw.Fill(0);
}

void Game::CreditsFrame() {
  Back.ShowCursor(false);
  if (!Draw.CanDraw()) return;
  UserEdit.Visible = false;
  PasswordEdit.Visible = false;
  Edit1.Visible = false;

  // The lines and their places, fixed for the whole scroll.
  const std::filesystem::path file = ProgramPath("data\\texts\\credits.txt");
  std::vector<std::string> lines;
  {
    TextReader r(file);
    while (!r.Eof()) lines.push_back(r.ReadLine());
  }
  if (lines.size() != kCreditLineCount)
    throw FileError(file.string() + ": holds " + std::to_string(lines.size()) + " lines, the credits need " +
                    std::to_string(kCreditLineCount));

  Canvas& c = Draw.Canv();
  c.Font = FontSpec{"haettenschweiler", 40, false, false, kCreditsColour};
  c.BrushColor = 0;
  const int heading_centre = kCreditPlaces[0].x + c.TextWidth(lines[0]) / 2;
  std::array<CreditPlace, kCreditLineCount> places = kCreditPlaces;
  for (size_t i = 0; i < places.size(); ++i) {
    if (places[i].x != 0) continue;
    c.Font.size = places[i].size;
    places[i].x = heading_centre - c.TextWidth(lines[i]) / 2;
  }
  // The authors take turns at the top from run to run.
  if (CreditsOrder != 1) std::swap(places[kFirstAuthor].offset, places[kSecondAuthor].offset);

  for (int y = 400;;) {
    Back.SleepMs(30);
    Draw.Fill(0);
    --y;
    for (size_t i = 0; i < lines.size(); ++i) {
      c.Font.size = places[i].size;
      c.TextOut(places[i].x, y + places[i].offset, lines[i]);
    }
    c.Release();
    Draw.Flip();
    Input.Update();
    if (y < -1100 || MenuKeyHeld(isButton4) || MenuKeyHeld(isButton24) || MenuKeyHeld(isButton26)) break;
  }

  // A creator's files go with the program, and only when this run signed in
  // through the creator login.
  if (!CreatorSignedIn.empty())
    for (const char* name : {"settings.dat", "prestige.dat", "prestigetemp.dat", "stats.dat"})
      delete_file(UserSettingsPath(*this, CreatorSignedIn, name));
  App.Terminate();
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
