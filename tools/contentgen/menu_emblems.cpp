// The eight tab emblems of the fleet editor (znak1..znak8 in tab order): a
// pastel tile with an abstract sign cut out in black and the tab's name.
#include <cmath>
#include <string>

#include "menu_draw.hpp"

namespace contentgen::menu {

namespace {

constexpr int kSize = 102;
// Centre of the sign: midway across the tile, but 7 pixels above its middle to leave room for the
// label.
constexpr double kCx = 51, kCy = 44;
constexpr double kPi = 3.14159265358979323846;

struct Tab {
  const char* label;
  uint32_t fill;
};

// The index ties three things together: the entry here, the case in sign and the file number,
// which is one higher. Entry 0 is drawn by case 0 and saved as znak1, so reordering one means
// reordering all.
constexpr Tab kTabs[8] = {
    {"FEDERATION", 0x96C8FF}, {"KLINGON", 0xDC6E5F},  {"ROMULAN", 0x78C8AA}, {"CARDASSIAN", 0xE6BE64},
    {"BORG", 0xA0DC78},       {"DOMINION", 0xA080D8}, {"OTHERS", 0xFFCE9E},  {"SPECIAL", 0xFF9C00},
};

// Adds a closed regular polygon to the path and leaves stroking or filling to the caller. With y
// pointing down, a turn of -kPi / 2 puts the first corner at the top and kPi / 2 puts it at the
// bottom.
void polygon(cairo_t* cr, int n, double r, double turn) {
  for (int k = 0; k < n; ++k) {
    double a = turn + 2 * kPi * k / n;
    double x = kCx + r * std::cos(a), y = kCy + r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Alternates outer and inner corners at equal angles, starting with an outer one: 4 points give 8
// corners, 45 degrees apart.
void star(cairo_t* cr, int points, double outer, double inner, double turn) {
  for (int k = 0; k < 2 * points; ++k) {
    double r = (k % 2) ? inner : outer;
    double a = turn + kPi * k / points;
    double x = kCx + r * std::cos(a), y = kCy + r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Each sign is drawn in black over the tile.
void sign(cairo_t* cr, int tab) {
  // Defaults for all signs; some cases narrow the line before stroking. Each stroke or fill also
  // clears the path, so the next shape starts fresh.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  switch (tab) {
    case 0:  // a ring round a compass star
      cairo_arc(cr, kCx, kCy, 27, 0, 2 * kPi);
      cairo_stroke(cr);
      star(cr, 4, 20, 6, -kPi / 2);
      cairo_fill(cr);
      break;
    case 1:  // a crowned shield
      cairo_move_to(cr, kCx - 24, kCy - 22);
      cairo_line_to(cr, kCx - 12, kCy - 14);
      cairo_line_to(cr, kCx, kCy - 26);
      cairo_line_to(cr, kCx + 12, kCy - 14);
      cairo_line_to(cr, kCx + 24, kCy - 22);
      cairo_line_to(cr, kCx + 22, kCy + 6);
      cairo_line_to(cr, kCx, kCy + 30);
      cairo_line_to(cr, kCx - 22, kCy + 6);
      cairo_close_path(cr);
      cairo_stroke(cr);
      cairo_rectangle(cr, kCx - 3, kCy - 10, 6, 30);
      cairo_fill(cr);
      break;
    case 2:  // twin worlds on a shared orbit
      cairo_arc(cr, kCx - 7, kCy + 5, 17, 0, 2 * kPi);
      cairo_stroke(cr);
      cairo_arc(cr, kCx + 17, kCy - 15, 9, 0, 2 * kPi);
      cairo_fill(cr);
      // The orbit is a circle of radius 36 squeezed to about 11.5 and tilted. Restoring before the
      // stroke keeps the path but drops the scaling, so the line is 3 pixels wide all round;
      // stroked inside the scaled frame it would be uneven.
      cairo_save(cr);
      cairo_translate(cr, kCx, kCy);
      cairo_rotate(cr, -0.6);
      cairo_scale(cr, 1, 0.32);
      cairo_arc(cr, 0, 0, 36, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 3:  // nested hexagons, split
      polygon(cr, 6, 29, -kPi / 2);
      cairo_stroke(cr);
      polygon(cr, 6, 15, -kPi / 2);
      cairo_fill(cr);
      cairo_rectangle(cr, kCx - 2, kCy - 29, 4, 58);
      cairo_fill(cr);
      break;
    case 4: {  // a cube in outline
      double s = 17;
      // h comes to about 29.4, so the side corners lie 23.6 from the centre across and 13.6 up or
      // down. That makes each slanted edge 27.2 long, the same as the upright ones, which are 2 *
      // 0.8 * 17.
      double h = s * std::sqrt(3.0) / 2 * 2;
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, kCx, kCy - s * 1.6);
      cairo_line_to(cr, kCx + h * 0.8, kCy - s * 0.8);
      cairo_line_to(cr, kCx + h * 0.8, kCy + s * 0.8);
      cairo_line_to(cr, kCx, kCy + s * 1.6);
      cairo_line_to(cr, kCx - h * 0.8, kCy + s * 0.8);
      cairo_line_to(cr, kCx - h * 0.8, kCy - s * 0.8);
      cairo_close_path(cr);
      // The inner edges join the same path through new starting points, so one stroke draws
      // outline and spokes together.
      cairo_move_to(cr, kCx - h * 0.8, kCy - s * 0.8);
      cairo_line_to(cr, kCx, kCy);
      cairo_line_to(cr, kCx + h * 0.8, kCy - s * 0.8);
      cairo_move_to(cr, kCx, kCy);
      cairo_line_to(cr, kCx, kCy + s * 1.6);
      cairo_stroke(cr);
      break;
    }
    case 5:  // a falling triangle in a ring, with its eye
      cairo_arc(cr, kCx, kCy, 28, 0, 2 * kPi);
      cairo_stroke(cr);
      polygon(cr, 3, 20, kPi / 2);
      cairo_stroke(cr);
      cairo_arc(cr, kCx, kCy - 2, 4.5, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case 6:  // three linked moons
      cairo_set_line_width(cr, 4);
      polygon(cr, 3, 20, -kPi / 2);
      cairo_stroke(cr);
      for (int k = 0; k < 3; ++k) {
        // Uses the same radius and angles as the triangle, so each moon sits on a corner; the
        // first is at (51, 24).
        double a = -kPi / 2 + 2 * kPi * k / 3;
        cairo_arc(cr, kCx + 20 * std::cos(a), kCy + 20 * std::sin(a), 9, 0, 2 * kPi);
        cairo_fill(cr);
      }
      break;
    default:  // an eight-point burst
      star(cr, 8, 30, 12, -kPi / 2);
      cairo_fill(cr);
      break;
  }
}

// Layers go from back to front: tile, sign, label. The tile stops 4 pixels short of each edge, and
// the border and rounded corners stay key black, as do the sign and label. tab must be 0 to 7, as
// it indexes kTabs unchecked.
Image emblem(int tab) {
  Canvas c(kSize, kSize);
  c.rrect(4, 4, kSize - 8, kSize - 8, 18, 18, 18, 18, kTabs[tab].fill);
  sign(c.cr(), tab);
  text(c, kTabs[tab].label, kCx, 90, 11, 0x000000, Align::kCentre);
  return c.image();
}

}  // namespace

// Constructing this object registers the step before main starts; the drawing happens only when a
// pool thread runs it.
static Register reg_menu_emblems("menu-emblems", [](const Context& ctx) {
  for (int tab = 0; tab < 8; ++tab) write_bmp24(ctx, "menu/znak" + std::to_string(tab + 1) + ".bmp", emblem(tab));
});

}  // namespace contentgen::menu
