// The targeting brackets: the size by radius, the enemy's and the friend's
// pictures at their corners and ticks, who is bracketed and numbered, and the
// brackets through a zoom change and in the battle frame.
#include "battle/target_brackets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// Each bracket picture of the panel is a single pixel of a colour of its own,
// so a pixel on the surface tells which picture was drawn there.
uint32_t item_rgb(int item) { return 0x000080u | uint32_t(item * 4) << 8; }
// Green keeps six bits in a 16-bit 5-6-5 colour, so steps of 4 keep neighbouring items apart: item
// 8 is 0x002080 and item 9 is 0x002480.
uint16_t item_color(int item) { return k2::rgb_to565(item_rgb(item)); }

// Starts a battle with the flagship as ship 1 aiming at ship 2, an enemy at 500.5, 300.5. The half
// pixels make the rounding of the bracket edges count.
struct BracketRig {
  k2test::TempDir dir;
  k2::HeadlessBackend backend;
  std::unique_ptr<Game> game;
  explicit BracketRig(const char* name) : dir(name) {
    k2test::make_minimal_root(dir.path());
    const auto& names = k2::PanelResourceNames();
    // The coloured pictures replace the tiny ones and must be on disk before the Game below loads
    // them. Items 8 to 10 are the ticks and 12 to 35 the corners, four for each of three sizes and
    // two sides; 11 is not a bracket piece.
    for (int item = 8; item <= 35; ++item)
      if (item != 11)
        k2test::write_file(dir.path() / "data/resource/panel" / (names[size_t(item)] + ".bmp"),
                           k2test::solid_bmp(1, 1, item_rgb(item)));
    game = std::make_unique<Game>(backend, dir.path(), 7);
    Game& g = *game;
    k2test::start_battle(g);
    g.fullscreen(1024, 768, 1);
    Tlod f = k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY);
    f.TargetIndex = 2;
    k2test::add_ship(g, f);
    k2test::add_ship(g, k2test::make_ship(2, 500.5, 300.5));
    g.Paused = 0;
    g.QuoteScreen = 0;
    // A black surface and an emptied text record leave just what the test itself draws to be
    // counted.
    g.Draw.Fill(0);
    g.Draw.Canv().TakeTexts();
  }
  Game& g() { return *game; }
  uint16_t pixel(int x, int y) { return g().Draw.Surf().Get(x, y); }
};

// Where each of the eight pictures sits from the rounded edges of the
// target's square: right-top, left-top, left-bottom, right-bottom corners,
// then the ticks.
struct Spot {
  bool right, bottom;
  int dx, dy;
};
using Layout = std::vector<Spot>;
// With radius 61 at 500.5, 300.5 the right edge rounds to 562 and the top to 240, so the first
// picture belongs at 542, 235. The last tick counts from the left edge at 440 and belongs at 428,
// 250.
const Layout kLarge = {{true, false, -20, -5},  {false, false, -12, -5}, {false, true, -12, -5},
                       {true, true, -20, -5},   {true, true, 0, -15},    {true, false, 0, 10},
                       {false, true, -12, -15}, {false, false, -12, 10}};
const Layout kMedium = {{true, false, -10, -2}, {false, false, -6, -2}, {false, true, -6, -2}, {true, true, -10, -2},
                        {true, true, 0, -7},    {true, false, 0, 5},    {false, true, -6, -7}, {false, false, -6, 5}};
const Layout kSmall = {{true, false, -5, 0}, {false, false, -3, 0}, {false, true, -3, 0},  {true, true, -5, 0},
                       {true, true, 0, -3},  {true, false, 0, 2},   {false, true, -3, -3}, {false, false, -3, 2}};

// Checks the eight pictures of a bracket about ship t: corners from
// `corners` on, ticks of `tick`.
void expect_brackets(BracketRig& r, int t, const Layout& layout, int corners, int tick, const std::string& what) {
  const Tlod& s = r.g().Ship(t);
  // Half-way values go to the even neighbour: 500.5 + 61 = 561.5 gives 562, but 500.5 + 60 = 560.5
  // gives 560. Position and radius are read from the ship at the time of the check, so it also
  // works after a zoom change.
  const int xr = int(k2::round_half_even(s.X + s.Radius)), xl = int(k2::round_half_even(s.X - s.Radius));
  const int yb = int(k2::round_half_even(s.Y + s.Radius)), yt = int(k2::round_half_even(s.Y - s.Radius));
  for (size_t i = 0; i < layout.size(); ++i) {
    const Spot& p = layout[i];
    // The four corners are consecutive pictures, while the four ticks share one.
    const int item = i < 4 ? corners + int(i) : tick;
    EXPECT_EQ(r.pixel((p.right ? xr : xl) + p.dx, (p.bottom ? yb : yt) + p.dy), item_color(item))
        << what << ": picture " << i << " (item " << item << ")";
  }
}

// Pixels of any bracket picture on the whole screen.
int bracket_pixels(BracketRig& r) {
  // One flag for each 16-bit colour, so the scan needs a single lookup per pixel. The black
  // background is not among the flagged colours.
  std::vector<bool> bracket(65536, false);
  for (int item = 8; item <= 35; ++item)
    if (item != 11) bracket[item_color(item)] = true;
  int n = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) n += bracket[r.pixel(x, y)];
  return n;
}

TEST(TargetBrackets, TheSizeFollowsTheRadiusAndTheSideChoosesThePictures) {
  struct Case {
    int radius;
    uint8_t side;
    const Layout* layout;
    int corners, tick;
  };
  // The radii sit on the limits: 61 is large, 60 and 31 are medium, 30 is small. The side changes
  // the corners, from 12 on for an enemy and from 24 on for a friend, but not the ticks.
  const Case cases[] = {
      {61, 2, &kLarge, 12, 8}, {60, 2, &kMedium, 16, 9}, {31, 2, &kMedium, 16, 9}, {30, 2, &kSmall, 20, 10},
      {8, 2, &kSmall, 20, 10}, {61, 1, &kLarge, 24, 8},  {45, 1, &kMedium, 28, 9}, {30, 1, &kSmall, 32, 10},
  };
  for (const Case& c : cases) {
    BracketRig r("brackets-size");
    Tlod& t = r.g().Ship(2);
    t.Radius = c.radius;
    t.Side = c.side;
    r.g().zamerovaciukazatel();
    const std::string what = "radius " + std::to_string(c.radius) + " side " + std::to_string(c.side);
    expect_brackets(r, 2, *c.layout, c.corners, c.tick, what);
    EXPECT_EQ(bracket_pixels(r), 8) << what << ": nothing else is drawn";
  }
}

TEST(TargetBrackets, OnlyShipsInSightAreBracketedAndNumbered) {
  struct Case {
    const char* what;
    uint8_t side;
    double hull;
    uint8_t visibility, detected;
    const char* class_name;
    bool shown;
  };
  // A hull of 0 or less hides a ship of either side. A friend is otherwise shown even at
  // visibility 0; an enemy needs detection or a visibility above 50, and the Scimitar at 45 stays
  // hidden though detected.
  const Case cases[] = {
      {"an undetected enemy at visibility 50", 2, 1000, 50, 0, "Galaxy class", false},
      {"an undetected enemy at visibility 51", 2, 1000, 51, 0, "Galaxy class", true},
      {"a detected enemy, however cloaked", 2, 1000, 0, 1, "Galaxy class", true},
      {"a detected cloaked Scimitar at 45", 2, 1000, 45, 1, "Scimitar class BB-WS", false},
      {"a detected Scimitar above 50", 2, 1000, 51, 1, "Scimitar class BB-WS", true},
      {"an exploding enemy", 2, 0, 255, 1, "Galaxy class", false},
      {"a cloaked friend, never detected", 1, 1000, 0, 0, "Scimitar class BB-WS", true},
      {"an exploding friend", 1, -3, 255, 1, "Galaxy class", false},
  };
  for (const Case& c : cases) {
    BracketRig r("brackets-sight");
    Game& g = r.g();
    g.ShowShipNumbers = 1;
    Tlod& t = g.Ship(2);
    t.Side = c.side;
    t.Hull = c.hull;
    t.Visibility = c.visibility;
    t.Detected = c.detected;
    t.ClassName = c.class_name;
    t.Radius = 37;
    g.zamerovaciukazatel();
    EXPECT_EQ(bracket_pixels(r), c.shown ? 8 : 0) << c.what;
    const std::vector<k2::TextRecord> texts = g.Draw.Canv().TakeTexts();
    ASSERT_EQ(texts.size(), c.shown ? 1u : 0u) << c.what;
    if (c.shown) {
      EXPECT_EQ(texts[0].text, "2") << c.what;
      EXPECT_EQ(texts[0].x, 550) << c.what << ": 500.5 + 37 + 12";
      EXPECT_EQ(texts[0].y, 342) << c.what << ": 500.5 + 37 + 5, half to even";
      EXPECT_EQ(texts[0].color, 0xFFFFFFu) << c.what;
      EXPECT_EQ(texts[0].background, 0u) << c.what;
      EXPECT_TRUE(texts[0].opaque) << c.what;
    }
  }
}

TEST(TargetBrackets, NumbersForEveryShipButTheFlagshipOnlyOnRequest) {
  BracketRig r("brackets-numbers");
  Game& g = r.g();
  // Set directly, so positions and radii keep their values and the offset of the numbers shrinks:
  // 500.5 + 37 + 3 = 540.5 gives 540, and 300.5 + 37 + 1.25 = 338.75 gives 339.
  g.Zoom = 4;
  k2test::add_ship(g, k2test::make_ship(1, 100, 100));
  g.Ship(1).TargetIndex = 0;  // no target: numbers only
  const long releases = g.Draw.Canv().Releases();

  g.zamerovaciukazatel();
  EXPECT_TRUE(g.Draw.Canv().TakeTexts().empty()) << "numbers are off";
  EXPECT_EQ(g.Draw.Canv().Releases(), releases + 1) << "the canvas is released either way";

  g.ShowShipNumbers = 1;
  g.zamerovaciukazatel();
  std::vector<std::string> shown;
  for (const k2::TextRecord& t : g.Draw.Canv().TakeTexts())
    shown.push_back(t.text + "@" + std::to_string(t.x) + "," + std::to_string(t.y));
  // At zoom 4 the numbers sit 12 / 4 and 5 / 4 pixels off the radius.
  EXPECT_EQ(shown, (std::vector<std::string>{"2@540,339", "3@140,138"}));
  EXPECT_EQ(bracket_pixels(r), 0);
}

TEST(TargetBrackets, ZoomingOutShrinksTheSquareAndMaySwitchTheSize) {
  BracketRig r("brackets-zoom");
  Game& g = r.g();
  g.Ship(2).Radius = 70;
  g.zamerovaciukazatel();
  expect_brackets(r, 2, kLarge, 12, 8, "zoom 1");
  // Halves the radius from 70 to 35, which falls in the medium range. Zoom is set separately, and
  // the surface is cleared below so that the large brackets do not remain.
  g.zmenmeritko(2, 0);
  g.Zoom = 2;
  ASSERT_EQ(g.Ship(2).Radius, 35);
  g.Draw.Fill(0);
  g.zamerovaciukazatel();
  expect_brackets(r, 2, kMedium, 16, 9, "zoom 2");
}

TEST(TargetBrackets, TheBattleFrameDrawsThemUnlessThePanelIsOff) {
  // The number 2 beside the target stands for the whole marking here: after a full frame run
  // through TimerTimer it must appear once in mode 1 and not at all in mode 3.
  for (const uint8_t hud : {uint8_t(1), uint8_t(3)}) {
    BracketRig r("brackets-frame");
    Game& g = r.g();
    g.HudMode = hud;
    g.ShowShipNumbers = 1;
    g.TimerTimer();
    int numbers = 0;
    for (const k2::TextRecord& t : g.Draw.PresentedTexts()) numbers += t.text == "2";
    EXPECT_EQ(numbers, hud == 3 ? 0 : 1) << "hud mode " << int(hud);
  }
}

}  // namespace
