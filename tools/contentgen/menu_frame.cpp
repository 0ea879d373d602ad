// The fleet editor's frame: the whole screen is composed once and cut into
// the pieces the game draws (elbows, bars, the map and the text panel), plus
// the two strip arrows.
#include <stdexcept>
#include <string>
#include <vector>

#include "menu_draw.hpp"

namespace contentgen::menu {

namespace {

using namespace colour;

// Black code labels in the bars, right-aligned near a block's lower right.
void code(const Canvas& c, const std::string& s, double right, double baseline, double px = 11) {
  text(c, s, right, baseline, px, 0x000000, Align::kRight);
}

void header(const Canvas& c) {
  c.rect(2, 0, 126, 40, kTan);
  code(c, "07-1024", 123, 36);
  elbow(c, {2, 44, 148, 84, 126, 20, 40, 16, false, false}, kLilac);
  code(c, "FLEET OPS", 123, 103, 12);
  c.rect(135, 108, 285, 20, kLilac);
  c.rect(424, 108, 336, 20, kViolet);
  c.pill(764, 108, 258, 20, false, true, kTan);
  code(c, "01-0808", 1000, 122);
}

void strip_section(const Canvas& c) {
  elbow(c, {2, 140, 148, 92, 126, 16, 40, 14, true, false}, kOrange);
  code(c, "SHIP TYPES", 123, 227, 12);
  c.rect(2, 236, 126, 40, kGold);
  code(c, "03-5521", 123, 271);
  c.rect(131, 140, 360, 16, kOrange);
  c.rect(495, 140, 376, 16, kGold);
  c.pill(875, 140, 147, 16, false, true, kPeach);
  code(c, "41-77", 1004, 152, 10);
}

void main_section(const Canvas& c) {
  elbow(c, {2, 280, 148, 92, 126, 12, 36, 12, true, false}, kBlue);
  code(c, "TACTICAL", 123, 366, 12);
  c.rect(135, 280, 465, 12, kBlue);
  c.rect(604, 280, 296, 12, kSky);
  c.pill(904, 280, 118, 12, false, true, kLilac);
}

void bottom_section(const Canvas& c) {
  c.rect(2, 535, 126, 50, kLilac);
  code(c, "12-0375", 123, 580);
  elbow(c, {2, 589, 148, 97, 126, 21, 40, 16, false, false}, kViolet);
  code(c, "COMMAND", 123, 659, 12);
  c.rect(133, 665, 100, 21, kViolet);
  // 238..: the prestige readout is written here on black.
  c.rect(238, 665, 624, 21, kLilac);
  // 870..989: the version plate sits in this gap.
  c.pill(996, 665, 26, 21, false, true, kTan);
}

// One half of a map bracket: an elbow whose arm ends in a round cap.
void bracket_half(const Canvas& c, double x, double y, double h, bool down, bool mirror) {
  constexpr double kW = 34, kBar = 14, kArm = 10;
  elbow(c, {x, y, kW, h, kBar, kArm, 12, 6, down, mirror}, kSky);
  double arm_y = down ? y : y + h - kArm;
  double cap_x = mirror ? x : x + kW - kArm;
  c.cut(mirror ? x : x + kW - kArm / 2, arm_y, kArm / 2, kArm);
  c.pill(cap_x, arm_y, kArm, kArm, true, true, kSky);
}

void map(const Canvas& c) {
  bracket_half(c, 150, 315, 162, true, false);
  bracket_half(c, 150, 481, 163, false, false);
  bracket_half(c, 535, 315, 162, true, true);
  bracket_half(c, 535, 481, 163, false, true);
  // Grid over the deployment area, eight cells each way.
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 1);
  c.colour(kGrid);
  for (int k = 1; k < 8; ++k) {
    double gx = kMapLeft + (kMapRight - kMapLeft) * k / 8 + 0.5;
    double gy = kMapTop + (kMapBottom - kMapTop) * k / 8 + 0.5;
    cairo_move_to(cr, gx, kMapTop);
    cairo_line_to(cr, gx, kMapBottom + 1);
    cairo_move_to(cr, kMapLeft, gy);
    cairo_line_to(cr, kMapRight + 1, gy);
  }
  cairo_stroke(cr);
  c.colour(kGridHi);
  cairo_rectangle(cr, kMapLeft + 0.5, kMapTop + 0.5, kMapRight - kMapLeft, kMapBottom - kMapTop);
  cairo_stroke(cr);
  // The line between the halves, dashed.
  c.colour(mix(kLilac, 0, 0.3));
  for (int y = kMapTop + 3; y < kMapBottom - 2; y += 8) c.rect(kMapDivideX, y, 2, 4, mix(kLilac, 0, 0.3));
  // Corner ticks.
  for (int k = 0; k < 4; ++k) {
    int cx = (k & 1) ? kMapRight - 9 : kMapLeft;
    int cy = (k & 2) ? kMapBottom - 1 : kMapTop;
    c.rect(cx, cy, 10, 2, kSky);
    int vx = (k & 1) ? kMapRight - 1 : kMapLeft;
    int vy = (k & 2) ? kMapBottom - 9 : kMapTop;
    c.rect(vx, vy, 2, 10, kSky);
  }
  uint32_t legend = mix(kSky, 0, 0.25);
  text(c, "OWN FLEET", kMapLeft + 4, kMapTop - 5, 11, legend, Align::kLeft);
  text(c, "ENEMY FLEET", kMapDivideX + 6, kMapTop - 5, 11, mix(kRust, 0xFFFFFF, 0.2), Align::kLeft);
}

void text_panel(const Canvas& c) {
  elbow(c, {590, 320, 40, 160, 12, 16, 16, 8, true, false}, kOrange);
  elbow(c, {590, 484, 40, 162, 12, 15, 16, 8, false, false}, kOrange);
  // Top arm with the panel's title in a gap.
  const std::string title = "FLEET DATABASE";
  double tw = text_width(c, title, 18);
  double title_right = 988;
  c.rect(630, 320, title_right - tw - 6 - 630, 16, kOrange);
  text(c, title, title_right, 335, 18, kTan, Align::kRight);
  c.pill(994, 320, 28, 16, false, true, kTan);
  // Bottom arm.
  c.rect(630, 631, 271, 15, kOrange);
  c.pill(905, 631, 117, 15, false, true, kTan);
  // Right column: the scroll blocks and the track the scroll bar runs in.
  c.rrect(972, 350, 50, 29, 0, 10, 0, 0, kLilac);
  c.rrect(972, 591, 50, 32, 0, 0, 10, 0, kLilac);
  cairo_t* cr = c.cr();
  c.colour(0);
  cairo_move_to(cr, 997, 357);
  cairo_line_to(cr, 1005, 371);
  cairo_line_to(cr, 989, 371);
  cairo_close_path(cr);
  cairo_move_to(cr, 997, 615);
  cairo_line_to(cr, 1005, 600);
  cairo_line_to(cr, 989, 600);
  cairo_close_path(cr);
  cairo_fill(cr);
  c.colour(kTrack);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 972.5, 382.5, 12, 205);
  cairo_stroke(cr);
  c.rect(989, 383, 33, 98, kTan);
  c.rect(989, 485, 33, 102, kGold);
  code(c, "08", 1018, 476, 10);
  code(c, "2217", 1018, 582, 10);
}

void arrows(const Context& ctx) {
  for (int side = 0; side < 2; ++side) {
    Canvas c(kArrowW, kArrowH);
    bool left = side == 0;
    c.rrect(0, 0, kArrowW, kArrowH, left ? 10 : 0, left ? 0 : 10, left ? 0 : 10, left ? 10 : 0, kOrange);
    cairo_t* cr = c.cr();
    c.colour(0);
    double tip = left ? 4 : 16, back = left ? 14 : 6;
    cairo_move_to(cr, tip, 25);
    cairo_line_to(cr, back, 16);
    cairo_line_to(cr, back, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    write_bmp24(ctx, std::string("menu/lcars/") + (left ? "s1" : "s2") + ".bmp", c.image());
  }
}

// Every lit pixel of the composed frame must fall in some piece, or the game
// would never draw it.
void check_coverage(const Image& screen) {
  std::vector<char> covered(screen.px.size(), 0);
  for (const Piece& p : kFramePieces)
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x)
        if (screen.inside(x, y)) covered[size_t(y) * size_t(screen.w) + size_t(x)] = 1;
  for (int y = 0; y < screen.h; ++y)
    for (int x = 0; x < screen.w; ++x)
      if (screen.at(x, y) != 0 && !covered[size_t(y) * size_t(screen.w) + size_t(x)])
        throw std::runtime_error("frame pixel outside every piece at " + std::to_string(x) + "," + std::to_string(y));
}

Image fleet_editor_frame() {
  Canvas c(1024, 768);
  header(c);
  strip_section(c);
  main_section(c);
  bottom_section(c);
  map(c);
  text_panel(c);
  return c.image();
}

}  // namespace

static Register reg_menu_frame("menu-frame", [](const Context& ctx) {
  Image screen = fleet_editor_frame();
  check_coverage(screen);
  for (const Piece& p : kFramePieces)
    write_bmp24(ctx, std::string("menu/lcars/") + p.name + ".bmp", crop(screen, p.x, p.y, p.w, p.h));
  arrows(ctx);
});

}  // namespace contentgen::menu
