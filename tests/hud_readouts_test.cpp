// The heads-up display's weapon readiness marks, target pointer, alert frame,
// target line and fleet list, drawn by the HUD of a running battle at
// 1024 x 768 (and 800 x 600 where the size matters).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/game.hpp"
#include "panel/hud.hpp"
#include "panel/marker_tables.hpp"
#include "platform/mathx.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::TextRecord;
using k2::Tlod;

// Colours keep red in the low byte and blue in the high one: kOrange, 0x4080FF, is red FF, green
// 80, blue 40. They are compared directly with a TextRecord's colour, but go through to565 before
// being compared with a pixel.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kGrey = 0x808080, kBlack = 0, kWhite = 0xFFFFFF;
constexpr uint32_t kDarkGreen = 0x008000, kAzure = 0xFF8000, kOrange = 0x4080FF;
// The alert frame is a darker shade than the words written on it, which are kRed or kDarkGreen.
constexpr uint32_t kAlertRed = 0x0000A8, kAlertGreen = 0x00A800;
// The two pointer pictures, solid so one pixel tells which was drawn with which alpha ($BBGGRR).
constexpr uint32_t kEnemyPointer = 0x2020E0, kFriendPointer = 0xE02020;

// Swaps the outer bytes and leaves green alone: 0x2020E0 becomes 0xE02020. The top byte must be
// zero, because the final shift would bring it down into green.
uint32_t bgr_to_rgb(uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | c >> 16; }

// A battle with the flagship at the screen centre, facing right, aiming at
// ship 2, an enemy to its right.
struct ReadoutRig {
  // Declared ahead of backend and game so that it is destroyed after them: the folder lasts as
  // long as the game built on it.
  k2test::TempDir dir;
  k2::HeadlessBackend backend;
  std::unique_ptr<Game> game;
  explicit ReadoutRig(const char* name, int width = 1024) : dir(name) {
    // Folder first, then the two pictures, then the Game, so that the solid pointers are in place
    // before anything can load them.
    k2test::make_minimal_root(dir.path());
    const auto& names = k2::PanelResourceNames();
    k2test::write_file(dir.path() / "data/resource/panel" / (names[11] + ".bmp"),
                       k2test::solid_bmp(16, 28, bgr_to_rgb(kEnemyPointer)));
    k2test::write_file(dir.path() / "data/resource/panel" / (names[36] + ".bmp"),
                       k2test::solid_bmp(16, 28, bgr_to_rgb(kFriendPointer)));
    game = std::make_unique<Game>(backend, dir.path(), 7);
    k2test::start_battle(g());
    // Three quarters of the width gives 768 for 1024 and 600 for 800. The size is set before the
    // ships are made because the flagship's position is read from ScreenCentreX and ScreenCentreY.
    g().fullscreen(width, width * 3 / 4, 0);
    // Mode 1 has both the target line and the alert frame. Tests below use mode 2 to lose the
    // frame and mode 3 to lose the target line.
    g().HudMode = 1;
    Tlod f = k2test::make_ship(1, g().ScreenCentreX, g().ScreenCentreY);
    // Ships are numbered from 1 in the order they are added, so this names the enemy added a few
    // lines down. Nothing is drawn until both exist.
    f.TargetIndex = 2;
    f.ShipName = "Harrow";
    k2test::add_ship(g(), f);
    // 600 pixels is far enough for a fully opaque pointer, and reads as 2400 m at 4 m to the
    // pixel.
    Tlod e = k2test::make_ship(2, f.X + 600, f.Y);
    e.ShipName = "Vossk";
    e.ClassName = "Galor class CA-WS";
    k2test::add_ship(g(), e);
  }
  Game& g() { return *game; }
  Tlod& flagship() { return g().Ship(1); }
  Tlod& enemy() { return g().Ship(2); }
  // A surface of one colour, then the HUD; returns the texts it wrote.
  std::vector<TextRecord> hud(uint32_t background = 0) {
    // The fill wipes the previous frame, so a pixel still holding the background proves that
    // nothing was drawn there. The brush is reset to black because a text's background colour is
    // how a boxed shield letter is recognised.
    g().Draw.Fill(background);
    g().Draw.Canv().BrushColor = 0;
    // Throws away texts left from earlier drawing, so that the second call returns this frame's
    // alone.
    g().Draw.Canv().TakeTexts();
    flagship().DrawHud(g());
    return g().Draw.Canv().TakeTexts();
  }
  uint16_t at(int x, int y) { return g().Draw.Surf().Get(x, y); }
  // The surface holds 16-bit pixels, so the expected colour has to lose the same low bits before
  // the two can be equal.
  bool is(int x, int y, uint32_t colour) { return at(x, y) == k2::to565(colour); }
};

// Gives the first match, on any row when y is negative, or null when there is none. The result
// points into the vector and is good only while that vector lives; a temporary from hud() lasts
// just to the end of the full expression that uses it.
const TextRecord* find(const std::vector<TextRecord>& texts, const std::string& text, int y = -1) {
  for (const auto& t : texts)
    if (t.text == text && (y < 0 || t.y == y)) return &t;
  return nullptr;
}

// The texts of one row (the target line is row 0).
std::vector<std::string> row(const std::vector<TextRecord>& texts, int y) {
  // Entries read "x text" and stay in drawing order, not sorted by x, so comparing a whole row
  // also pins the order in which the HUD writes it.
  std::vector<std::string> v;
  for (const auto& t : texts)
    if (t.y == y) v.push_back(std::to_string(t.x) + " " + t.text);
  return v;
}

TEST(TargetPointer, FadesInBeyondThreeHundredPixels) {
  struct Case {
    double dist;
    int alpha;  // -1: no pointer and no distance
  };
  // The cases fit an alpha of distance less 250 up to 500 pixels, so 301 gives 51 and 500 gives
  // 250. At 501 the pointer is solid, where the same sum would give 251.
  const Case cases[] = {{300, -1}, {301, 51}, {500, 250}, {501, 255}};
  ReadoutRig r("pointer_fade");
  for (const Case& c : cases) {
    r.enemy().X = r.flagship().X + c.dist;
    const auto texts = r.hud();
    // The pointer's tip end, clear of the distance text's box.
    const int cx = int(r.flagship().X) + 207, cy = int(r.flagship().Y);
    // The distance is written in metres, four to the pixel: 301 pixels reads "1204 m".
    const TextRecord* d = find(texts, std::to_string(int(c.dist * 4)) + " m");
    if (c.alpha < 0) {
      EXPECT_EQ(r.at(cx, cy), 0) << c.dist;
      EXPECT_EQ(d, nullptr) << c.dist;
      continue;
    }
    // The expected pixel is the pointer blended over 0, since hud() fills with black unless told
    // otherwise.
    EXPECT_EQ(r.at(cx, cy), k2::blend565(0, k2::to565(kEnemyPointer), c.alpha)) << c.dist;
    ASSERT_NE(d, nullptr) << c.dist;
    // The tip sample is 207 pixels from the ship, so the text stands at 207 - 47 = 160, the radius
    // the next test checks in other directions.
    EXPECT_EQ(d->x, cx - 47);
    EXPECT_EQ(d->color, kWhite);
  }
}

// Angles count 256 to the turn and grow clockwise on the screen, since y runs downwards: 64 is
// straight down and 192 straight up.
TEST(TargetPointer, PointsTheExactWayOnTheAxesAndDiagonals) {
  struct Case {
    double dx, dy;
    int angle;
  };
  // The last one is just short of a whole turn: round(V) is 256, which is 0.
  const Case cases[] = {{800, 0, 0},     {0, 800, 64},      {-800, 0, 128},   {0, -800, 192}, {600, 600, 32},
                        {-600, 600, 96}, {-600, -600, 160}, {600, -600, 224}, {800, -3.1, 0}};
  ReadoutRig r("pointer_axes");
  for (const Case& c : cases) {
    Tlod& f = r.flagship();
    r.enemy().X = f.X + c.dx;
    r.enemy().Y = f.Y + c.dy;
    const auto texts = r.hud();
    const double dist = std::hypot(c.dx, c.dy);
    // The text uses the true distance, not the rounded angle: 600 by 600 is 848.53 pixels, which
    // reads "3394 m".
    const TextRecord* d = find(texts, std::to_string(k2::round_half_even(dist * 4)) + " m");
    ASSERT_NE(d, nullptr) << c.dx << "," << c.dy;
    // The text and the pointer both follow the whole-number angle. For the last case the true
    // bearing is about 255.84, which would lift the text 0.6 of a pixel; rounded to a whole turn
    // it leaves the text level with the ship.
    EXPECT_EQ(d->x, k2::round_half_even(f.X + 160 * k2::Cos256(c.angle))) << c.dx << "," << c.dy;
    EXPECT_EQ(d->y, k2::round_half_even(f.Y + 160 * k2::Sin256(c.angle))) << c.dx << "," << c.dy;
    const int px = int(k2::round_half_even(f.X + 207 * k2::Cos256(c.angle)));
    const int py = int(k2::round_half_even(f.Y + 207 * k2::Sin256(c.angle)));
    EXPECT_TRUE(r.is(px, py, kEnemyPointer)) << c.dx << "," << c.dy;
  }
}

// The pointer and its text are decided separately. A cloaked but detected enemy keeps the pointer
// and loses the distance, and with the same values the Scimitar class loses both. Sensor state 2
// takes away an enemy's pointer but leaves a friend's, without a distance.
TEST(TargetPointer, WhatTheSensorsAllow) {
  struct Case {
    const char* what;
    uint8_t side, visibility, detected, sensors, at_warp;
    const char* class_name;
    uint32_t pointer;  // 0: none
    const char* text;  // "": none
  };
  const Case cases[] = {
      {"seen enemy", 2, 255, 1, 1, 0, "Galor class CA-WS", kEnemyPointer, "2400 m"},
      {"enemy at warp", 2, 255, 1, 1, 1, "Galor class CA-WS", kEnemyPointer, "WARP"},
      {"cloaked but detected", 2, 40, 1, 1, 0, "Galor class CA-WS", kEnemyPointer, ""},
      {"the ship radar cannot hold", 2, 40, 1, 1, 0, "Scimitar class BB-WS", 0, ""},
      {"own sensors damaged", 2, 255, 1, 2, 0, "Galor class CA-WS", 0, ""},
      {"friend with damaged sensors", 1, 255, 1, 2, 0, "Galor class CA-WS", kFriendPointer, ""},
  };
  ReadoutRig r("pointer_sensors");
  for (const Case& c : cases) {
    // One rig serves all cases, so each case sets every field that the result depends on; a value
    // left over from the case before would decide the wrong thing.
    Tlod& e = r.enemy();
    e.Side = c.side;
    e.Visibility = c.visibility;
    e.Detected = c.detected;
    e.AtWarp = c.at_warp;
    e.ClassName = c.class_name;
    r.flagship().SensorState = c.sensors;
    const auto texts = r.hud();
    // The enemy stays 600 pixels off, where the pointer is opaque, so the sample can be compared
    // with the plain picture colour.
    const int px = int(r.flagship().X) + 207, py = int(r.flagship().Y);
    if (c.pointer == 0)
      EXPECT_EQ(r.at(px, py), 0) << c.what;
    else
      EXPECT_TRUE(r.is(px, py, c.pointer)) << c.what;
    // The text is looked for by its row, not by its words, so an unexpected text fails the cases
    // that should have none.
    const TextRecord* t = nullptr;
    for (const auto& x : texts)
      if (x.y == int(r.flagship().Y)) t = &x;
    if (*c.text == '\0')
      EXPECT_EQ(t, nullptr) << c.what;
    else
      EXPECT_TRUE(t != nullptr && t->text == c.text) << c.what;
  }
}

TEST(TargetPointer, NoTargetMeansNoPointerAndABareTargetLine) {
  ReadoutRig r("pointer_none");
  Tlod& f = r.flagship();
  const std::vector<std::string> bare = {"10 TARGET", "370 SHIELDS", "520 ARMOUR", "650 HULL", "770 SUBSYSTEM"};
  // 0 is no target; 3 is the first number past the two ships, and 9 and 200 lie further out. All
  // of them must draw like no target.
  for (int target : {0, 3, 9, 200}) {
    f.TargetIndex = uint8_t(target);
    const auto texts = r.hud();
    EXPECT_EQ(row(texts, 0), bare) << "target " << target;
    EXPECT_EQ(r.at(int(f.X) + 207, int(f.Y)), 0) << "target " << target;
  }
  f.TargetIndex = 2;
  r.enemy().Hull = 0;
  EXPECT_EQ(row(r.hud(), 0), bare) << "a destroyed target";
  // The target is made alive again so that the escape alone can explain the missing pointer.
  r.enemy().Hull = 500;
  r.g().EnemyEscaped = 1;
  r.hud();
  EXPECT_EQ(r.at(int(f.X) + 207, int(f.Y)), 0) << "no pointer once a side has escaped";
}

TEST(AlertFrame, RedWhileEnemiesFightGreenWhenTheyAreGone) {
  struct Case {
    double hull;  // of the flagship, per cent
    uint8_t enemy_destroyed, mode;
    uint32_t frame;  // 0: no frame
    std::vector<std::string> texts;
  };
  ReadoutRig r("alert");
  const int mid = 512;
  // Alert texts are placed from the middle of the screen: 512 - 35 = 477 for the red alert. The
  // spaces around the words are part of the text.
  const std::string red = std::to_string(mid - 35) + "  RED ALERT ";
  const std::string critical = std::to_string(mid - 75) + "  CRITICAL SYSTEM FAILURE ";
  const Case cases[] = {
      {50, 0, 1, kAlertRed, {red}},
      {10.5, 0, 1, kAlertRed, {red}},
      {10, 0, 1, kAlertRed, {red, critical}},
      {50, 1, 1, kAlertGreen, {std::to_string(mid - 55) + "  CONDITION GREEN "}},
      {5, 0, 2, 0, {}},
  };
  for (const Case& c : cases) {
    Tlod& f = r.flagship();
    // HullPercentUnit is the hull that makes one per cent, so multiplying by it turns the case's
    // percentage into hull points. At 10.5 the failure warning is absent and at exactly 10 it is
    // there.
    f.Hull = c.hull * f.HullPercentUnit;
    r.g().EnemySideDestroyed = c.enemy_destroyed;
    r.g().HudMode = c.mode;
    const int py = r.g().PanelY;
    const auto texts = r.hud();
    EXPECT_EQ(row(texts, py - 13), c.texts) << c.hull;
    for (const auto& t : texts)
      if (t.y == py - 13) {
        EXPECT_EQ(t.color, c.enemy_destroyed ? kDarkGreen : kRed);
      }
    // With no frame expected this is black, the same as the background, so one comparison serves
    // both kinds of case.
    const uint16_t frame = k2::to565(c.frame);
    // 2 and 1021 are mirror positions on a 1024 wide screen, whose last column is 1023.
    EXPECT_EQ(r.at(2, py - 20), frame) << "left edge";
    EXPECT_EQ(r.at(1021, py - 20), frame) << "right edge";
    EXPECT_EQ(r.at(300, py - 5), frame) << "above the panel";
  }
}

TEST(TargetLine, ReadoutsAndShieldLetters) {
  ReadoutRig r("target_line");
  Tlod& e = r.enemy();
  // 69.5 reads "70 %" and the hull's 25.4 reads "25 %": the line shows whole, rounded percentages.
  e.Armour = 69.5 * e.ArmourPercentUnit;
  e.Hull = 25.4 * e.HullPercentUnit;
  // Fore full, right weakened, left spent, aft without a shield.
  e.Shield[1] = 400;
  // Shield indices 1 to 4 are fore, right, left and aft, shown as F, S, P and A. Full strength is
  // 400, so this is 39.9 %, just under the yellow band.
  e.Shield[2] = 0.399 * 400;
  e.Shield[3] = 0;
  // A percent unit of 0 stands for a facing without a shield; its letter is black like that of a
  // spent one.
  e.ShieldPercentUnit[4] = 0;
  // The player lies in direction 128 from the enemy, and 128 - 96 = 32, halfway between fore at 0
  // and right at 64.
  e.Heading = 96;  // the player on the border of two facings: none is boxed
  r.flagship().TargetSubsystem = 4;
  r.flagship().TargetSubsystemName = "Engines";
  // State 3 puts the engines out of action, which shows in the colour of the subsystem's name and
  // not in its text.
  e.EngineState = 3;
  const auto texts = r.hud();
  EXPECT_EQ(row(texts, 0),
            (std::vector<std::string>{"10 TARGET", "370 SHIELDS", "520 ARMOUR", "650 HULL", "770 SUBSYSTEM",
                                      "860 Engines", "80 Vossk", "230 Galor class CA-WS", "590 70 %", "705 25 %",
                                      "430 F", "450 S", "470 P", "490 A"}));
  auto colour = [&](const std::string& text) { return find(texts, text, 0)->color; };
  EXPECT_EQ(colour("Engines"), kRed) << "engines out of action";
  EXPECT_EQ(colour("Vossk"), kOrange);
  EXPECT_EQ(colour("70 %"), kOrange);
  EXPECT_EQ(colour("25 %"), kRed);
  EXPECT_EQ(colour("F"), kDarkGreen);
  EXPECT_EQ(colour("S"), kRed) << "39.9 % is still red";
  EXPECT_EQ(colour("P"), kBlack) << "a spent facing";
  EXPECT_EQ(colour("A"), kBlack) << "no shield";
  EXPECT_TRUE(r.is(20, 16, 0xA800A8)) << "the purple rule";
}

// Each band includes its lower limit: green from 80, yellow from 40, red from 10, grey for
// anything above zero, black at zero or below. S is not the boxed facing here, so the band is the
// letter's own colour.
TEST(TargetLine, ShieldBands) {
  struct Case {
    double percent;
    uint32_t colour;
  };
  const Case cases[] = {{100, kDarkGreen}, {80, kDarkGreen}, {79.9, kYellow}, {40, kYellow}, {10, kRed},
                        {9.9, kGrey},      {0.1, kGrey},     {0, kBlack},     {-3, kBlack}};
  ReadoutRig r("shield_bands");
  for (const Case& c : cases) {
    r.enemy().Shield[2] = c.percent * r.enemy().ShieldPercentUnit[2];
    const auto texts = r.hud();
    EXPECT_EQ(find(texts, "S", 0)->color, c.colour) << c.percent;
  }
}

// A facing reaches 31 units either side of its axis and the borders at 32 belong to none. Heading
// 225 gives 0 - 225 = -225, which wraps to 31 and is still fore; heading 31 gives 225, which is
// fore from the other side.
TEST(TargetLine, TheFacingTowardsThePlayerIsBoxed) {
  struct Case {
    int direction;    // from the target to the player, a multiple of 32
    uint8_t heading;  // of the target
    const char* boxed;
  };
  // The bearing from the target is the direction less its heading.
  const Case cases[] = {{0, 0, "F"},   {0, 225, "F"}, {32, 0, ""},   {64, 0, "S"}, {96, 0, ""},
                        {128, 0, "A"}, {160, 0, ""},  {192, 0, "P"}, {0, 31, "F"}};
  // One step for each eighth of a turn, indexed by direction / 32, with y downwards. A diagonal
  // step is longer, which does not matter because only the bearing is tested.
  static constexpr int kStep[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  ReadoutRig r("exposed");
  Tlod& e = r.enemy();
  e.Shield[3] = 0.5 * 400;  // the left facing at half strength
  for (const Case& c : cases) {
    e.Heading = c.heading;
    // The step is subtracted because the direction runs from the target to the player: for
    // direction 0 the target goes 500 pixels to the player's left.
    e.X = r.flagship().X - 500 * kStep[c.direction / 32][0];
    e.Y = r.flagship().Y - 500 * kStep[c.direction / 32][1];
    std::string boxed;
    uint32_t box = 0;
    for (const auto& t : r.hud())
      if (t.y == 0 && t.x >= 430 && t.x <= 490 && t.color == kBlack && t.background != kBlack) {
        // Letters are appended, so two boxed facings would give two letters and fail. A boxed
        // letter is black on its band's colour, and the x limits keep the search to the four
        // letters.
        boxed += t.text;
        box = t.background;
      }
    EXPECT_EQ(boxed, c.boxed) << c.direction << " heading " << int(c.heading);
    if (boxed == "P") {
      EXPECT_EQ(box, kYellow) << "the band colour of a half-strength facing";
    }
  }
}

// At 1024 the subsystem label starts at x 770, which leaves only 30 pixels on an 800 wide screen.
TEST(TargetLine, NarrowScreenHasNoSubsystem) {
  ReadoutRig r("line_800", 800);
  r.flagship().TargetSubsystemName = "Primary hull";
  const auto texts = r.hud();
  EXPECT_EQ(find(texts, "SUBSYSTEM"), nullptr);
  EXPECT_EQ(find(texts, "Primary hull"), nullptr);
  // Shows that the target line itself was drawn, so the two missing texts are missing for their
  // own reason.
  EXPECT_NE(find(texts, "Vossk", 0), nullptr);
}

TEST(FleetList, OneRowForEveryLivingShip) {
  ReadoutRig r("fleet_rows");
  // Switches the fleet list on; its rows start at y 40 and are 20 pixels apart.
  r.g().ShowShipNumbers = 1;
  Tlod third = k2test::make_ship(2, 100, 100);
  third.ShipName = "Third";
  third.Visibility = 200;  // seen, but its shields are not
  k2test::add_ship(r.g(), third);
  Tlod fourth = k2test::make_ship(1, 200, 100);
  fourth.ShipName = "Fourth";
  fourth.Shield[1] = 0;
  k2test::add_ship(r.g(), fourth);
  // A destroyed ship leaves no gap: ship 3 moves up to y 60 and ship 4 to y 80, while each keeps
  // its own number.
  r.enemy().Hull = 0;
  r.g().HudMode = 3;  // the list shows in every mode
  const auto texts = r.hud();
  EXPECT_NE(find(texts, "PLAYER", 40), nullptr);
  EXPECT_NE(find(texts, "SHIP 1", 40), nullptr);
  // No F, S, P or A appears in this row, because visibility 200 shows the ship but not its
  // shields. The bare "230 " is an empty class name.
  EXPECT_EQ(row(texts, 60), (std::vector<std::string>{"10 SHIP 3", "370 SHIELDS", "520 ARMOUR", "650 HULL", "80 Third",
                                                      "230 ", "590 100 %", "705 100 %"}));
  EXPECT_EQ(find(texts, "Third")->color, kRed);
  EXPECT_EQ(find(texts, "Fourth", 80)->color, kAzure);
  EXPECT_EQ(find(texts, "F", 80)->color, kBlack) << "a spent facing";
  EXPECT_EQ(find(texts, "S", 80)->color, kDarkGreen);
  EXPECT_EQ(row(texts, 100), std::vector<std::string>{});
  EXPECT_EQ(row(texts, 0), std::vector<std::string>{}) << "no target line with the panel off";
}

// The name colour of ship n's row in the list, frame by frame.
std::vector<uint32_t> blink(ReadoutRig& r, int y, const std::string& name, int frames) {
  std::vector<uint32_t> colours;
  // Each hud() call is one frame and takes one off a running blink timer, so an extra draw in
  // between would shift the whole sequence.
  for (int i = 0; i < frames; ++i) colours.push_back(find(r.hud(), name, y)->color);
  return colours;
}

TEST(FleetList, ACallForHelpBlinksForItsFrames) {
  for (int call : {200, 400}) {
    ReadoutRig r("fleet_blink");
    r.g().ShowShipNumbers = 1;
    Tlod ally = k2test::make_ship(1, 300, 300);
    ally.ShipName = "Ally";
    ally.BlinkTimer = call;
    k2test::add_ship(r.g(), ally);
    // The ally is the third living ship, hence row 80. Five frames beyond the call show that the
    // colour settles once the timer is out.
    const std::vector<uint32_t> colours = blink(r, 80, "Ally", call + 5);
    // Timer t after its frame: white while round(t / 20) is even, azure while odd, azure again at 0.
    for (int i = 0; i < call + 5; ++i) {
      const int t = std::max(call - 1 - i, 0);
      // For a call of 200 the first frame leaves 199, and 9.95 rounds to 10: white. 190 is a tie
      // at 9.5 that also goes to 10, and 189 turns azure. Ties go to the even number, so white
      // lasts 21 counts and azure 19. Zero is tested first, since it would count as even.
      const uint32_t expected = t == 0 ? kAzure : k2::round_half_even(t / 20.0) % 2 == 0 ? kWhite : kAzure;
      ASSERT_EQ(colours[size_t(i)], expected) << call << " frame " << i;
    }
    EXPECT_EQ(r.g().Ship(3).BlinkTimer, 0);
  }
}

TEST(FleetList, AFlagshipBelowTenPerCentKeepsBlinking) {
  ReadoutRig r("fleet_player");
  r.g().ShowShipNumbers = 1;
  Tlod& f = r.flagship();
  f.Hull = 9 * f.HullPercentUnit;
  // 900 frames is more than twice the longest call above, so a timer still running afterwards must
  // have been renewed along the way.
  const auto colours = blink(r, 40, "Harrow", 900);
  EXPECT_GT(f.BlinkTimer, 0);
  int white = 0;
  for (uint32_t c : colours) white += c == kWhite;
  EXPECT_GT(white, 300) << "it keeps blinking";
  // Exactly 10 % no longer renews the blink, although the alert frame still reports a critical
  // failure at that value.
  f.Hull = 10 * f.HullPercentUnit;
  int frames = 0;
  // The limit of 1000 ends the loop if the timer never runs out; the check below then fails
  // instead of the test hanging.
  while (f.BlinkTimer > 0 && frames < 1000) {
    r.hud();
    ++frames;
  }
  EXPECT_LE(frames, 400);
  EXPECT_EQ(find(r.hud(), "Harrow", 40)->color, kAzure);
}

// The flagship as a ship of a class with marks for all three kinds of
// weapon: one beam emitter, one forward torpedo launcher and one forward
// pulse mount, each of one tube or barrel, and the panel's background grey so
// a black mark shows.
struct ReadinessRig : ReadoutRig {
  static constexpr const char* kClass = "Defiant class CL-WS";
  static constexpr uint32_t kBackground = 0x404040;
  int beam = 0;  // the emitter whose line is looked at
  explicit ReadinessRig(const char* name) : ReadoutRig(name) {
    // The small test panel would put the wireframe below the screen.
    g().PanelX = 100;
    g().PanelY = 400;
    Tlod& f = flagship();
    f.ClassName = kClass;
    // Takes the first emitter that is marked by a line. If the class has none, beam stays 0, which
    // the beam test checks before relying on it.
    for (const k2::BeamMark& m : k2::BeamMarkerTable.Find(kClass))
      if (m.shape == k2::MarkShape::Line && beam == 0) beam = m.emitter;
    // The count reaches just as far as the chosen emitter, and the loop gives every emitter up to
    // it the same values, so a neighbour's mark cannot differ.
    f.BeamCount = beam;
    for (int j = 1; j <= beam; ++j) {
      f.BeamChargeMax[j] = 1000;
      f.BeamState[j] = 1;
      f.BeamArc[j] = 8;  // the octants either side of the bow
    }
    k2::TorpedoArc& t = f.TorpedoArc[1];
    t.TorpedoFacingPresent = 1;
    t.TorpedoLauncherCount = 1;
    t.TorpedoTubeCount[1] = 1;
    t.TorpedoLauncherState[1] = 1;
    // The warhead type is the first index of the reload times, so one tube has 200 for type 1 and
    // 400 for type 2.
    f.WarheadType = 1;
    t.TorpedoReloadTime[1][1][1] = 200;
    t.TorpedoReloadTime[2][1][1] = 400;
    k2::PulseArc& p = f.PulseArc[1];
    p.PulseFacingPresent = 1;
    p.PulseMountCount = 1;
    p.PulseBarrelCount[1] = 1;
    p.PulseMountState[1] = 1;
    // With a maximum of 100, a barrel's charge is also its percentage.
    p.PulseBarrelChargeMax[1][1] = 100;
  }
  // The colour at the first point of the beam's line, and at tube or barrel 1.
  uint16_t beam_pixel() {
    // Positions come from kClass and not from the ship's present class, so a test that changes the
    // class can still look where the mark would have been.
    for (const k2::BeamMark& m : k2::BeamMarkerTable.Find(kClass))
      if (m.emitter == beam) return at(g().PanelX + m.p[0].x, g().PanelY + m.p[0].y);
    return 0;
  }
  static uint16_t dot_pixel(ReadinessRig& r, const k2::MarkerTable<k2::DotMark>& table) {
    const k2::DotMark& m = table.Find(kClass)[0];
    // One step in from the box's corner is the dot of tube or barrel 1.
    return r.at(r.g().PanelX + m.box[0] + m.step[0], r.g().PanelY + m.box[1] + m.step[1]);
  }
  uint16_t tube_pixel() { return dot_pixel(*this, k2::TorpedoTubeMarkerTable); }
  uint16_t barrel_pixel() { return dot_pixel(*this, k2::PulseBarrelMarkerTable); }
  // The enemy straight ahead at `dist`, seen from a flagship turned so that
  // it stands at bearing `bearing` from its bow.
  void target(double dist, int bearing, uint8_t visibility = 255) {
    // The enemy lies in direction 0, so its bearing is minus the heading: for a bearing of 33 the
    // heading is 223, and 256 - 223 = 33.
    flagship().Heading = uint8_t((256 - bearing) % 256);
    enemy().X = flagship().X + dist;
    enemy().Y = flagship().Y;
    enemy().Visibility = visibility;
    flagship().TargetIndex = 2;
  }
};

// Bright green is a weapon that is ready and can hit the target now; dark green is ready only.
constexpr uint32_t kBrightGreen = 0x00EF00;

TEST(WeaponReadiness, BeamBandsFireTestAndDamage) {
  struct Case {
    const char* what;
    double charge;  // of 1000
    uint8_t state, arc;
    int target;  // 0: none, otherwise the target's distance
    int bearing, zoom;
    uint8_t visibility;
    uint32_t colour;
  };
  // A band includes its upper limit: 30 % is still grey, 60 % still red and 95 % still yellow.
  // Range shrinks with zoom, 2000 pixels at zoom 1 and 1000 at zoom 2. State 3 is red and state 4
  // black whatever the charge.
  const Case cases[] = {
      {"charging", 300, 1, 8, 0, 0, 1, 255, kGrey},
      {"half", 305, 1, 8, 0, 0, 1, 255, kRed},
      {"still half", 600, 1, 8, 0, 0, 1, 255, kRed},
      {"nearly", 950, 1, 8, 0, 0, 1, 255, kYellow},
      {"ready", 955, 1, 8, 0, 0, 1, 255, kDarkGreen},
      {"ready and on target", 955, 1, 8, 600, 0, 1, 255, kBrightGreen},
      {"on the octant's border", 1000, 1, 8, 600, 32, 1, 255, kBrightGreen},
      {"just outside its arc", 1000, 1, 8, 600, 33, 1, 255, kDarkGreen},
      {"at the limit of its range", 1000, 1, 8, 2000, 0, 1, 255, kBrightGreen},
      {"beyond its range", 1000, 1, 8, 2001, 0, 1, 255, kDarkGreen},
      {"the same reach at zoom 2", 1000, 1, 8, 1000, 0, 2, 255, kBrightGreen},
      {"beyond it at zoom 2", 1000, 1, 8, 1001, 0, 2, 255, kDarkGreen},
      {"a cloaked target", 1000, 1, 8, 600, 0, 1, 50, kDarkGreen},
      {"an arc code that covers everything", 1000, 1, 0, 600, 128, 1, 255, kBrightGreen},
      {"damaged still fires", 1000, 2, 8, 600, 0, 1, 255, kBrightGreen},
      {"out of action", 1000, 3, 8, 600, 0, 1, 255, kRed},
      {"out of action, empty", 0, 3, 8, 0, 0, 1, 255, kRed},
      {"destroyed", 1000, 4, 8, 600, 0, 1, 255, kBlack},
  };
  ReadinessRig r("readiness_beams");
  ASSERT_GT(r.beam, 0);
  for (const Case& c : cases) {
    Tlod& f = r.flagship();
    for (int j = 1; j <= r.beam; ++j) {
      f.BeamCharge[j] = c.charge;
      f.BeamState[j] = c.state;
      f.BeamArc[j] = c.arc;
    }
    r.g().Zoom = uint8_t(c.zoom);
    r.target(c.target, c.bearing, c.visibility);
    // Has to follow target(), which always aims at ship 2.
    if (c.target == 0) f.TargetIndex = 0;
    r.hud(ReadinessRig::kBackground);
    EXPECT_EQ(r.beam_pixel(), k2::to565(c.colour)) << c.what;
  }
}

TEST(WeaponReadiness, TubesAndBarrels) {
  struct Case {
    const char* what;
    double progress;  // of the reload time (%)
    uint8_t state;
    int target, bearing;
    uint32_t colour;
  };
  // Tubes and barrels are still yellow at 99 %, where a beam is already green. Their fore arc
  // leaves its border out: bearing 230 is 26 units off the bow and fits, 224 is 32 off and does
  // not, while a beam's arc takes in its border.
  const Case cases[] = {
      {"nearly", 99, 1, 0, 0, kYellow},
      {"ready", 99.5, 1, 0, 0, kDarkGreen},
      {"ready, target ahead", 100, 1, 600, 230, kBrightGreen},
      {"ready, target on the fore arc's border", 100, 1, 600, 224, kDarkGreen},
      {"ready, target to the right", 100, 1, 600, 64, kDarkGreen},
      {"half", 50, 1, 600, 0, kRed},
      {"out of action", 100, 3, 600, 0, kRed},
      {"destroyed", 100, 4, 600, 0, kBlack},
  };
  ReadinessRig r("readiness_tubes");
  for (const Case& c : cases) {
    Tlod& f = r.flagship();
    f.TorpedoArc[1].TorpedoTubeProgress[1][1] = int32_t(c.progress * 2 + 0.5);
    if (c.progress == 99.5) f.TorpedoArc[1].TorpedoReloadTime[1][1][1] = 1000;
    // Progress is counted in whole units of the reload time: 99.5 % of 1000 is 995, and 50 % of
    // 200 is 100.
    f.TorpedoArc[1].TorpedoTubeProgress[1][1] = int32_t(c.progress * f.TorpedoArc[1].TorpedoReloadTime[1][1][1] / 100);
    f.TorpedoArc[1].TorpedoLauncherState[1] = c.state;
    f.PulseArc[1].PulseBarrelCharge[1][1] = c.progress;
    f.PulseArc[1].PulseMountState[1] = c.state;
    r.target(c.target, c.bearing);
    if (c.target == 0) f.TargetIndex = 0;
    r.hud(ReadinessRig::kBackground);
    EXPECT_EQ(r.tube_pixel(), k2::to565(c.colour)) << c.what;
    EXPECT_EQ(r.barrel_pixel(), k2::to565(c.colour)) << c.what;
    // Puts back the rig's value, since the 99.5 % case changes it and the next case measures
    // against it.
    f.TorpedoArc[1].TorpedoReloadTime[1][1][1] = 200;
  }

  // The reload time of the warhead loaded counts.
  Tlod& f = r.flagship();
  // 200 would be a full reload for the first warhead, but is 50 % of the second one's 400.
  f.TorpedoArc[1].TorpedoTubeProgress[1][1] = 200;
  f.TorpedoArc[1].TorpedoLauncherState[1] = 1;
  f.WarheadType = 2;
  r.target(0, 0);
  f.TargetIndex = 0;
  r.hud(ReadinessRig::kBackground);
  EXPECT_EQ(r.tube_pixel(), k2::to565(kRed)) << "half of the second warhead's reload";
}

TEST(WeaponReadiness, MountsThatNeedNoChargeReadReady) {
  ReadinessRig r("readiness_no_charge");
  Tlod& f = r.flagship();
  // A maximum of zero leaves nothing to wait for, so the weapon counts as ready whatever its
  // charge, and bright green with the target ahead.
  for (int j = 1; j <= r.beam; ++j) f.BeamChargeMax[j] = 0;
  f.TorpedoArc[1].TorpedoReloadTime[1][1][1] = 0;
  f.PulseArc[1].PulseBarrelChargeMax[1][1] = 0;
  r.target(600, 0);
  r.hud(ReadinessRig::kBackground);
  EXPECT_EQ(r.beam_pixel(), k2::to565(kBrightGreen));
  EXPECT_EQ(r.tube_pixel(), k2::to565(kBrightGreen));
  EXPECT_EQ(r.barrel_pixel(), k2::to565(kBrightGreen));
}

TEST(WeaponReadiness, OnlyPresentArcsAndKnownClassesAreMarked) {
  ReadinessRig r("readiness_arcs");
  Tlod& f = r.flagship();
  f.TorpedoArc[1].TorpedoFacingPresent = 0;
  f.PulseArc[1].PulseFacingPresent = 0;
  r.hud(ReadinessRig::kBackground);
  EXPECT_EQ(r.tube_pixel(), k2::to565(ReadinessRig::kBackground));
  EXPECT_EQ(r.barrel_pixel(), k2::to565(ReadinessRig::kBackground));
  // The beam's mark is still there, so the panel was drawn and only the two absent arcs were
  // passed over.
  EXPECT_NE(r.beam_pixel(), k2::to565(ReadinessRig::kBackground));

  // A class without marks, and counts beyond the record's tables, draw nothing and fail nothing.
  f.ClassName = "Transport";
  f.BeamCount = 200;
  f.TorpedoArc[1].TorpedoFacingPresent = 1;
  f.TorpedoArc[1].TorpedoLauncherCount = 250;
  f.TorpedoArc[1].TorpedoTubeCount[1] = 9;
  r.hud(ReadinessRig::kBackground);
  EXPECT_EQ(r.beam_pixel(), k2::to565(ReadinessRig::kBackground));
}

TEST(WeaponReadiness, AStationIsMarkedByItsNameAsWellAsItsClass) {
  ReadinessRig r("readiness_station");
  Tlod& f = r.flagship();
  // Only the name changes; the class stays kClass, so marks from both are expected in the same
  // frame.
  f.ShipName = "Terok Nor";
  // Eight emitters with no charge give grey for every mark whose emitter number is within the
  // count.
  f.BeamCount = 8;
  for (int j = 1; j <= 8; ++j) {
    f.BeamChargeMax[j] = 1000;
    f.BeamCharge[j] = 0;
    f.BeamState[j] = 1;
  }
  r.hud(ReadinessRig::kBackground);
  EXPECT_EQ(r.beam_pixel(), k2::to565(kGrey)) << "its class's marks";
  for (const k2::BeamMark& m : k2::BeamMarkerTable.Find("Terok Nor")) {
    EXPECT_EQ(r.at(r.g().PanelX + m.p[0].x, r.g().PanelY + m.p[0].y), k2::to565(kGrey)) << int(m.emitter);
  }
}

// A played battle through the runner: the HUD's texts at both screen sizes.
TEST(HudReadouts, APlayedBattleAtBothSizes) {
  k2test::TempDir dir("hud_runner");
  const std::filesystem::path root = k2test::generated_root(dir);
  k2test::write_file(dir.path() / "s.k2s",
                     "1 press Esc\n"
                     "12 battle 17 vs 22 targets 1 effects 0 sound 0\n"
                     "55 press Enter\n"
                     "60 press Alt\n"
                     "70 texts wide.txt\n"
                     "71 press F1\n"
                     "80 texts narrow.txt\n"
                     "81 end\n");
  k2::RunnerOptions o;
  o.root = root;
  o.script = dir.path() / "s.k2s";
  o.out = dir.path();
  // Stops here if the script fails, before the files it should have written are read.
  ASSERT_EQ(k2::run_headless(o), 0);
  // "x y colour text" of every text of the frame.
  auto texts = [&](const char* file) {
    std::vector<std::string> v;
    std::istringstream in(k2test::read_file(dir.path() / file));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> f;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
      // A line has eight cells parted by tabs, because the texts contain spaces. A line ending in
      // an empty text yields only seven and is left out.
      if (f.size() == 8) v.push_back(f[0] + " " + f[1] + " " + f[5] + " " + f[7]);
    }
    return v;
  };
  auto has = [](const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  const auto wide = texts("wide.txt"), narrow = texts("narrow.txt");
  for (const auto* v : {&wide, &narrow}) {
    // Colours are written blue first, so $FF8000 is the azure used above and $4080FF the orange.
    EXPECT_TRUE(has(*v, "10 0 $FF8000 TARGET"));
    EXPECT_TRUE(has(*v, "230 0 $4080FF Cube class BB-CC")) << "the target's class in orange";
    EXPECT_TRUE(has(*v, "10 40 $4080FF PLAYER"));
    EXPECT_TRUE(has(*v, "230 40 $FF8000 Sovereign class BB-WS")) << "the flagship's row in azure";
    EXPECT_TRUE(has(*v, "230 60 $0000FF Cube class BB-CC")) << "the enemy's row in red";
  }
  EXPECT_TRUE(has(wide, "770 0 $FF8000 SUBSYSTEM"));
  // 477 is 1024 / 2 - 35; the narrow screen's 365 is 800 / 2 - 35. F1 is the script's only key
  // between the two dumps.
  EXPECT_TRUE(has(wide, "477 587 $0000FF  RED ALERT "));
  EXPECT_FALSE(has(narrow, "770 0 $FF8000 SUBSYSTEM"));
  EXPECT_TRUE(has(narrow, "365 419 $0000FF  RED ALERT "));
}

}  // namespace
