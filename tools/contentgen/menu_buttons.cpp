// The fleet editor's buttons, each in a normal and a lit form: square blocks
// in the left tool column, pills along the bottom row.
#include <string>

#include "menu_draw.hpp"

namespace contentgen::menu {

namespace {

constexpr double kLabelPx = 13;

// The lit form is paler and carries a white lamp at its left end.
Image draw_button(const Button& b, bool lit_form) {
  Canvas c(b.w(), b.h());
  uint32_t fill = lit_form ? lit(b.fill) : b.fill;
  double x1 = b.hit_x1 - b.x, y1 = b.hit_y1 - b.y;
  double w = b.pill_x2 - b.hit_x1 + 1, h = b.hit_y2 - b.hit_y1 + 1;
  if (b.column) {
    c.rect(x1, y1, w, h, fill);
    if (lit_form) c.rect(x1 + 4, y1 + 3, 5, h - 6, 0xFFFFFF);
    if (*b.label) text_in_band(c, b.label, x1 + w - 5, y1, h, kLabelPx, 0x000000, Align::kRight);
    if (!*b.label) text_in_band(c, "06-47", x1 + w - 5, y1, h, 10, 0x000000, Align::kRight);
    return c.image();
  }
  // Effects and sounds end square where the game writes their level.
  bool square_end = b.pill_x2 < b.hit_x2 && b.cap_x1 == 0;
  bool round_right = !square_end && b.cap_x1 == 0;
  c.pill(x1, y1, w, h, true, round_right, fill);
  if (b.cap_x1 > 0) c.pill(b.cap_x1 - b.x, y1, b.hit_x2 - b.cap_x1 + 1, h, false, true, fill);
  if (lit_form) c.pill(x1 + 5, y1 + 4, 10, h - 8, true, true, 0xFFFFFF);
  if (square_end)
    text_in_band(c, b.label, x1 + w - 6, y1, h, kLabelPx, 0x000000, Align::kRight);
  else
    text_in_band(c, b.label, x1 + w / 2, y1, h, kLabelPx, 0x000000, Align::kCentre);
  return c.image();
}

}  // namespace

static Register reg_menu_buttons("menu-buttons", [](const Context& ctx) {
  for (const Button& b : kButtons) {
    write_bmp24(ctx, std::string("menu/lcars/") + b.name + ".bmp", draw_button(b, false));
    if (b.has_lit) write_bmp24(ctx, std::string("menu/lcars/") + b.name + "2.bmp", draw_button(b, true));
  }
});

}  // namespace contentgen::menu
