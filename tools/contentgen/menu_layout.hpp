// Where the fleet editor and the login screen put their pictures (top-left
// corners in 1024x768 screen pixels), the sizes our pictures take there and
// the menu palette.
#pragma once

#include <array>
#include <cstdint>

namespace contentgen::menu {

// The menu palette: flat pastels on black.
namespace colour {
constexpr uint32_t kOrange = 0xFF9C00;
constexpr uint32_t kGold = 0xFFBB55;
constexpr uint32_t kTan = 0xFFCE9E;
constexpr uint32_t kPeach = 0xF0A082;
constexpr uint32_t kLilac = 0xCC99CC;
constexpr uint32_t kViolet = 0xA080D8;
constexpr uint32_t kBlue = 0x8C96FF;
constexpr uint32_t kSky = 0x96C8FF;
constexpr uint32_t kRust = 0xD26E5A;
constexpr uint32_t kGrid = 0x26305E;    // map grid lines
constexpr uint32_t kGridHi = 0x5A6EC8;  // map outline
constexpr uint32_t kTrack = 0x5A466E;   // scroll track outline
}  // namespace colour

struct Piece {
  const char* name;  // file under menu/lcars/
  int x, y;          // where the game draws it
  int w, h;          // our picture's size
};

// The frame of the fleet editor, cut from one composed screen.
constexpr std::array<Piece, 15> kFramePieces{{
    {"lefttopup", 0, 0, 150, 128},
    {"topline", 135, 108, 889, 20},
    {"lefttopdown", 0, 140, 150, 136},
    {"topline2", 131, 140, 893, 16},
    {"lefttopdown2", 0, 280, 150, 92},
    {"topline3", 135, 280, 889, 12},
    {"leftbottomup", 0, 535, 150, 151},
    {"bottomline", 133, 665, 891, 21},
    {"textleft", 590, 350, 20, 275},
    {"texttop", 590, 320, 434, 30},
    {"textright", 972, 350, 52, 275},
    {"textbottom", 590, 625, 434, 21},
    {"mapaleft", 150, 315, 40, 329},
    {"mapa", 190, 325, 345, 319},
    {"maparight", 535, 315, 34, 329},
}};

// The map area that takes clicks (inclusive pixels) and the line between
// the player's half and the enemy's (x below 341.33 is the player's).
constexpr int kMapLeft = 171, kMapRight = 499, kMapTop = 345, kMapBottom = 623;
constexpr int kMapDivideX = 341;

// The strip arrows ("s1" left, "s2" right), drawn stretched to 20x50.
constexpr int kArrowW = 20, kArrowH = 50;

// A button: the picture's place, its hit box (inclusive screen pixels) and
// the pill drawn inside it. The picture reaches one pixel beyond the hit box
// on every side. A pill may stop short of the hit box's right end where the
// game writes a value label beside it (`pill_x2`), and may carry a separate
// end cap from `cap_x1` to the hit box's end (0: none).
struct Button {
  const char* name;   // normal picture; the lit one adds "2"
  const char* label;  // empty: an unlabelled block
  int x, y;           // picture's top-left on the screen
  int hit_x1, hit_y1, hit_x2, hit_y2;
  int pill_x2;
  int cap_x1;
  uint32_t fill;  // normal colour
  bool column;    // a block of the left column (square, label right) or a pill
  bool has_lit;   // has a lit picture
  int w() const { return hit_x2 - x + 2; }
  int h() const { return hit_y2 - y + 2; }
};

constexpr std::array<Button, 14> kButtons{{
    {"add", "ADD", 1, 374, 2, 375, 127, 391, 127, 0, colour::kGold, true, true},
    {"target", "TARGET", 1, 394, 2, 395, 127, 411, 127, 0, colour::kLilac, true, true},
    {"remove", "REMOVE", 1, 414, 2, 415, 127, 431, 127, 0, colour::kBlue, true, true},
    {"autotarget", "AUTO TARGET", 1, 434, 2, 435, 127, 451, 127, 0, colour::kSky, true, true},
    {"reset", "RESET", 1, 454, 2, 455, 127, 471, 127, 0, colour::kTan, true, true},
    {"bar", "", 1, 474, 2, 475, 127, 491, 127, 0, colour::kViolet, true, false},
    {"start", "START", 1, 494, 2, 495, 127, 511, 127, 0, colour::kOrange, true, true},
    {"exit", "EXIT", 1, 514, 2, 515, 127, 531, 127, 0, colour::kRust, true, true},
    {"effects", "EFFECTS", 19, 735, 20, 736, 175, 751, 137, 0, colour::kTan, false, true},
    {"sounds", "SOUNDS", 204, 735, 205, 736, 361, 751, 325, 0, colour::kPeach, false, true},
    {"prev", "PREV", 390, 735, 391, 736, 513, 751, 513, 0, colour::kSky, false, true},
    {"next", "NEXT", 600, 735, 601, 736, 735, 751, 715, 719, colour::kSky, false, true},
    {"savebattle", "SAVE BATTLE", 747, 735, 748, 736, 872, 751, 872, 0, colour::kOrange, false, true},
    {"stats", "STATS", 747, 705, 748, 706, 871, 721, 871, 0, colour::kLilac, false, true},
}};

// The login box: its four pieces, the sign-in button (hit box, inclusive)
// inside the bottom piece and the two edit boxes the pieces frame.
constexpr std::array<Piece, 4> kLoginPieces{{
    {"loginleft", 196, 199, 133, 361},
    {"logintop", 329, 199, 433, 34},
    {"loginright", 762, 199, 190, 361},
    {"loginbottom", 329, 539, 433, 21},
}};
constexpr int kLoginButtonX1 = 691, kLoginButtonY1 = 538, kLoginButtonX2 = 742, kLoginButtonY2 = 559;

}  // namespace contentgen::menu
