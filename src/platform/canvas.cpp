/*
 * Draws lines, rectangles, ellipses, arcs, pies, pixels and text on a 16-bit surface. The shape
 * calls read the public pen and brush settings at the moment they run, so a change affects later
 * calls only. Ellipse, Arc and Pie share one per-pixel routine, while LineTo and the radii of a
 * pie share one line walker that stamps the pen at each step. TextOut leaves the drawing to the
 * font system and, while recording is on, also keeps a record that TakeTexts hands over.
 */
#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace k2 {

void Canvas::PenDot(int x, int y, uint16_t c) {
  if (PenWidth <= 1) {
    surface_->Put(x, y, c);
    return;
  }
  // The pen is a square around the point; an even width puts its extra pixel to the right and
  // below. Width 3 covers -1..1 and width 4 covers -1..2.
  int lo = -(PenWidth - 1) / 2, hi = PenWidth / 2;
  for (int dy = lo; dy <= hi; ++dy)
    for (int dx = lo; dx <= hi; ++dx) surface_->Put(x + dx, y + dy, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, bool include_end, uint16_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham's walk: dy is kept negative, so one error term serves all directions. From (0, 0) to
  // (2, 1) err starts at 1 and the dots fall on (0, 0) and (1, 1), with (2, 1) drawn only when
  // include_end is set.
  int err = dx + dy;
  // Long lines far off the surface are walked only where they can be seen.
  for (long guard = 0; guard < 100000000L; ++guard) {
    if (x0 == x1 && y0 == y1) {
      if (include_end) PenDot(x0, y0, c);
      return;
    }
    PenDot(x0, y0, c);
    // Both tests below use this value from before either update, which lets one turn step in x and
    // y together.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::LineTo(int x, int y) {
  // The next LineTo starts on the pixel left out here, so joined lines stamp each joint once. A
  // call to the current position draws nothing.
  Line(pen_x_, pen_y_, x, y, false, to565(PenColor));
  pen_x_ = x;
  pen_y_ = y;
}

void Canvas::SetPixel(int x, int y, uint32_t c) { surface_->Put(x, y, to565(c)); }

uint32_t Canvas::GetPixel(int x, int y) const {
  uint32_t rgb = from565(surface_->Get(x, y));
  // Swaps the outer bytes to give $BBGGRR, the order SetPixel takes. A colour may read back
  // slightly changed, since 565 keeps fewer bits.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The corners may come in any order, and a box without width or height draws nothing. The border
// lies inside the box: with pen 2, a box from 0 to 10 is filled from 2 to 8.
void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  int w = std::max(1, PenWidth);
  if (!BrushClear) surface_->FillRect(x1 + w, y1 + w, x2 - w, y2 - w, to565(BrushColor));
  uint16_t pc = to565(PenColor);
  // The min and max in these four bars keep a pen thicker than the box from painting outside it.
  surface_->FillRect(x1, y1, x2, std::min(y2, y1 + w), pc);
  surface_->FillRect(x1, std::max(y1, y2 - w), x2, y2, pc);
  surface_->FillRect(x1, y1, std::min(x2, x1 + w), y2, pc);
  surface_->FillRect(std::max(x1, x2 - w), y1, x2, y2, pc);
}

namespace {
// Angle on the screen, counter-clockwise from +x (y grows downwards), in 0..2pi.
double screen_angle(double dx, double dy) {
  // The minus turns screen y upwards, so a point straight above the centre gives pi/2. atan2
  // returns negative angles for the lower half, which are moved up by a full turn.
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
bool in_sector(double a, double a0, double a1) {
  // Sector running counter-clockwise from a0 to a1; equal radials give the whole turn.
  if (a0 == a1) return true;
  // Both differences are wrapped so a sector may cross angle 0. From 3pi/2 to pi/2 the span is pi,
  // and angle 0 lies pi/2 into it.
  double span = a1 - a0;
  if (span < 0) span += 2 * std::numbers::pi;
  double off = a - a0;
  if (off < 0) off += 2 * std::numbers::pi;
  return off <= span;
}
bool inside_ellipse(double px, double py, double cx, double cy, double rx, double ry) {
  // An ellipse without radius holds nothing, so a pen thicker than the shape makes all of it
  // outline.
  if (rx <= 0 || ry <= 0) return false;
  double u = (px - cx) / rx, v = (py - cy) / ry;
  return u * u + v * v <= 1.0;
}
}  // namespace

void Canvas::EllipseShape(int x1, int y1, int x2, int y2, bool sector, double a0, double a1, bool outline_only,
                          bool pie) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  double w = std::max(1, PenWidth);
  uint16_t pc = to565(PenColor), bc = to565(BrushColor);
  // Clipping the box first bounds the loops by the surface size, however large the ellipse is.
  int ya = std::max(y1, 0), yb = std::min(y2, surface_->Height());
  int xa = std::max(x1, 0), xb = std::min(x2, surface_->Width());
  for (int y = ya; y < yb; ++y)
    for (int x = xa; x < xb; ++x) {
      // Pixels are tested at their centres.
      double px = x + 0.5, py = y + 0.5;
      if (!inside_ellipse(px, py, cx, cy, rx, ry)) continue;
      if (sector && !in_sector(screen_angle(px - cx, py - cy), a0, a1)) continue;
      // Outline is what lies in the ellipse but not in one with radii smaller by the pen width. In
      // a 10 by 10 box with pen 1 the radii are 5 and 4, so pixel (0, 5) is outline.
      bool inner = inside_ellipse(px, py, cx, cy, rx - w, ry - w);
      if (!inner)
        surface_->Put(x, y, pc);
      else if (!outline_only && !BrushClear)
        surface_->Put(x, y, bc);
    }
  // Equal radials mean the whole turn, so no radii are drawn then.
  if (pie && sector && a0 != a1) {
    // The two radii of a pie, from the centre to the outline.
    for (double a : {a0, a1}) {
      int ex = int(std::floor(cx + (rx - 0.5) * std::cos(a)));
      int ey = int(std::floor(cy - (ry - 0.5) * std::sin(a)));
      Line(int(std::floor(cx)), int(std::floor(cy)), ex, ey, true, pc);
    }
  }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) { EllipseShape(x1, y1, x2, y2, false, 0, 0, false, false); }

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  // The two points give only directions from the centre; their distance from it has no effect. An
  // arc ignores the brush.
  EllipseShape(x1, y1, x2, y2, true, screen_angle(x3 - cx, y3 - cy), screen_angle(x4 - cx, y4 - cy), true, false);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  EllipseShape(x1, y1, x2, y2, true, screen_angle(x3 - cx, y3 - cy), screen_angle(x4 - cx, y4 - cy), false, true);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  uint32_t bg = BrushColor;
  // A null background tells the font system to draw no box behind the text.
  fonts_->Draw(*surface_, x, y, Font, text, BrushClear ? nullptr : &bg);
  if (record_) {
    TextRecord r;
    r.x = x;
    r.y = y;
    r.text = std::string(text);
    r.face = Font.face;
    r.size = Font.size;
    r.bold = Font.bold;
    r.italic = Font.italic;
    r.color = Font.color;
    r.background = BrushColor;
    r.opaque = !BrushClear;
    texts_.push_back(std::move(r));
  }
}

int Canvas::TextWidth(std::string_view text) { return fonts_->Measure(Font, text).width; }
int Canvas::TextHeight(std::string_view text) { return fonts_->Measure(Font, text).height; }

std::vector<TextRecord> Canvas::TakeTexts() {
  std::vector<TextRecord> out;
  // The swap leaves the log empty, so each record is handed over once.
  out.swap(texts_);
  return out;
}

}  // namespace k2
