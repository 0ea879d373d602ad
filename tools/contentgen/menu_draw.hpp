// Drawing kit for the menu pictures: a cairo canvas on black, the LCARS
// palette, elbows, bars, pills and the condensed label face.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "common.hpp"
#include "menu_layout.hpp"

namespace contentgen::menu {

// The lit form of a colour: lifted towards white.
uint32_t lit(uint32_t c);

// A cairo image surface cleared to black, with its context.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // The picture so far, near-black forced to the black key.
  Image image() const;

  void colour(uint32_t c) const;
  // Filled shapes in pixel units (x, y is the top-left corner).
  void rect(double x, double y, double w, double h, uint32_t c) const;
  // Rounded rectangle with its own radius per corner (top-left, top-right,
  // bottom-right, bottom-left).
  void rrect(double x, double y, double w, double h, double tl, double tr, double br, double bl, uint32_t c) const;
  // Pill: a bar whose chosen ends are half circles.
  void pill(double x, double y, double w, double h, bool round_left, bool round_right, uint32_t c) const;
  // Black cut through whatever was drawn.
  void cut(double x, double y, double w, double h) const { rect(x, y, w, h, 0); }

 private:
  cairo_surface_t* s_ = nullptr;
  cairo_t* cr_ = nullptr;
  int w_ = 0;
  int h_ = 0;
};

// An elbow: a vertical bar joined to a horizontal arm by a rounded outer
// corner and a small inner fillet. The box is (x, y, w, h); the vertical bar
// is `bar` wide at the left, the arm `arm` thick along the top (opens_down:
// the corner is top-left, the bar runs down) or the bottom (the corner is
// bottom-left, the bar runs up). `mirror` puts the bar at the right instead.
struct Elbow {
  double x = 0, y = 0, w = 0, h = 0;
  double bar = 0, arm = 0;
  double outer = 0, inner = 0;
  bool opens_down = true;
  bool mirror = false;
};
void elbow(const Canvas& c, const Elbow& e, uint32_t colour);

// Label face: DejaVu Sans Condensed Bold at a size in pixels.
enum class Align { kLeft, kCentre, kRight };
double text_width(const Canvas& c, const std::string& s, double px, bool bold = true);
// Writes `s` with its baseline at `baseline`; x is the left, centre or right
// end by `align`.
void text(const Canvas& c, const std::string& s, double x, double baseline, double px, uint32_t colour, Align align,
          bool bold = true);
// Writes `s` vertically centred in the band from top to top + height, using
// the height of capitals.
void text_in_band(const Canvas& c, const std::string& s, double x, double top, double height, double px,
                  uint32_t colour, Align align);

// Crops a rectangle of a picture (parts outside read as black).
Image crop(const Image& src, int x, int y, int w, int h);

}  // namespace contentgen::menu
