/*
 * Draws the menu shapes and labels with cairo on a black surface and hands the result back as an
 * Image. Canvas owns the surface and context, while the free functions draw through its cr().
 * Shapes set their own colour before filling, and filling empties the path, so calls can follow
 * one another in any order, with later ones covering earlier ones. Canvas::image then copies the
 * pixels and forces near-black to the key colour.
 */
#include "menu_draw.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::menu {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFace = "DejaVu Sans Condensed";

void select_face(cairo_t* cr, double px, bool bold) {
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, px);
}

}  // namespace

// Moves each channel 45 percent of the way to 255, so a channel of 0 becomes 115 and one of 255
// stays.
uint32_t lit(uint32_t c) { return mix(c, 0xFFFFFF, 0.45); }

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  s_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(s_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a cairo surface");
  cr_ = cairo_create(s_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}

// Returns a copy, so drawing may go on afterwards. The clean-up turns faint edge pixels, with all
// channels below 10, into pure black.
Image Canvas::image() const {
  cairo_surface_flush(s_);
  Image img = from_cairo(s_);
  clean_black(img, 10);
  return img;
}

void Canvas::colour(uint32_t c) const { cairo_set_source_rgb(cr_, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0); }

void Canvas::rect(double x, double y, double w, double h, uint32_t c) const {
  colour(c);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
}

// Walks the outline clockwise from the top edge. A radius of 0 skips its arc, and the lines then
// meet in a square corner. Radii that share a side should not add up to more than its length.
void Canvas::rrect(double x, double y, double w, double h, double tl, double tr, double br, double bl,
                   uint32_t c) const {
  colour(c);
  cairo_new_path(cr_);
  cairo_move_to(cr_, x + tl, y);
  cairo_line_to(cr_, x + w - tr, y);
  // Cairo's y axis points down, so angles grow clockwise: -kPi / 2 is the top of the circle and 0
  // its right.
  if (tr > 0) cairo_arc(cr_, x + w - tr, y + tr, tr, -kPi / 2, 0);
  cairo_line_to(cr_, x + w, y + h - br);
  if (br > 0) cairo_arc(cr_, x + w - br, y + h - br, br, 0, kPi / 2);
  cairo_line_to(cr_, x + bl, y + h);
  if (bl > 0) cairo_arc(cr_, x + bl, y + h - bl, bl, kPi / 2, kPi);
  cairo_line_to(cr_, x, y + tl);
  if (tl > 0) cairo_arc(cr_, x + tl, y + tl, tl, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
  cairo_fill(cr_);
}

void Canvas::pill(double x, double y, double w, double h, bool round_left, bool round_right, uint32_t c) const {
  // Half the height makes each rounded end a full half circle. With both ends round, w should be
  // at least h.
  double r = h / 2;
  rrect(x, y, w, h, round_left ? r : 0, round_right ? r : 0, round_right ? r : 0, round_left ? r : 0, c);
}

void elbow(const Canvas& c, const Elbow& e, uint32_t col) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Draw the corner-at-top-left form in a local frame, flipped into place.
  cairo_translate(cr, e.mirror ? e.x + e.w : e.x, e.opens_down ? e.y : e.y + e.h);
  // A negative scale flips the axis about the origin just set. With mirror, x = 10 and w = 50,
  // local 0 lands at 60 and local 50 at 10.
  cairo_scale(cr, e.mirror ? -1 : 1, e.opens_down ? 1 : -1);
  c.colour(col);
  cairo_new_path(cr);
  cairo_move_to(cr, e.outer, 0);
  cairo_line_to(cr, e.w, 0);
  cairo_line_to(cr, e.w, e.arm);
  cairo_line_to(cr, e.bar + e.inner, e.arm);
  // The fillet is a hollow corner, so its arc runs the opposite way to the outer one, from the
  // arm's lower edge round to the bar's inner edge.
  if (e.inner > 0) cairo_arc_negative(cr, e.bar + e.inner, e.arm + e.inner, e.inner, -kPi / 2, kPi);
  cairo_line_to(cr, e.bar, e.h);
  cairo_line_to(cr, 0, e.h);
  cairo_line_to(cr, 0, e.outer);
  cairo_arc(cr, e.outer, e.outer, e.outer, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

double text_width(const Canvas& c, const std::string& s, double px, bool bold) {
  select_face(c.cr(), px, bold);
  cairo_text_extents_t e;
  cairo_text_extents(c.cr(), s.c_str(), &e);
  // The advance includes the space around the glyphs, and text aligns by the same measure.
  return e.x_advance;
}

void text(const Canvas& c, const std::string& s, double x, double baseline, double px, uint32_t col, Align align,
          bool bold) {
  cairo_t* cr = c.cr();
  select_face(cr, px, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  double left = x;
  if (align == Align::kCentre) left = x - e.x_advance / 2;
  if (align == Align::kRight) left = x - e.x_advance;
  c.colour(col);
  // A whole-pixel start keeps the same label looking the same wherever it is aligned.
  cairo_move_to(cr, std::round(left), baseline);
  cairo_show_text(cr, s.c_str());
  // Showing text leaves a current point behind, and a following arc would draw a line from it.
  cairo_new_path(cr);
}

void text_in_band(const Canvas& c, const std::string& s, double x, double top, double height, double px, uint32_t col,
                  Align align) {
  // Measures "H" and not the label itself, so labels in equal bands share a baseline whatever
  // letters they hold. With top 4, height 21 and capitals 9 high, the baseline is 4 + 15 = 19,
  // leaving 6 pixels above and below.
  select_face(c.cr(), px, true);
  cairo_text_extents_t cap;
  cairo_text_extents(c.cr(), "H", &cap);
  double baseline = std::round(top + (height + cap.height) / 2);
  text(c, s, x, baseline, px, col, align, true);
}

Image crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (src.inside(x + i, y + j)) out.at(i, j) = src.at(x + i, y + j);
  return out;
}

}  // namespace contentgen::menu
