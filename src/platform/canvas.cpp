#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/runs.hpp"

namespace k2 {

void Canvas::PenDot(int x, int y, uint16_t c) {
  if (PenWidth <= 1) {
    surface_->Put(x, y, c);
    return;
  }
  // A square of the pen's width about the point, as clipped spans.
  int lo = -(PenWidth - 1) / 2, hi = PenWidth / 2;
  surface_->FillRect(x + lo, y + lo, x + hi + 1, y + hi + 1, c);
}

namespace {
// A step of the line walk: where it is after `steps` steps, and its error term.
struct LineState {
  int64_t x, y, err;
};

// The walk below takes a step along the longer axis every time and one along
// the shorter axis when its error term says so; after k steps it stands at a
// place that can be worked out directly, so a long line can start where it
// first comes into view.
LineState line_state_at(int64_t x0, int64_t y0, int64_t dx, int64_t dy, int sx, int sy, int64_t k) {
  using Wide = __int128;
  int64_t nx, ny;
  if (dx >= dy) {
    nx = k;
    ny = dx > 0 ? int64_t((Wide(2) * k * dy + dx) / (Wide(2) * dx)) : 0;
  } else {
    ny = k;
    nx = int64_t((Wide(2) * k * dx + dy) / (Wide(2) * dy));
  }
  return {x0 + sx * nx, y0 + sy * ny, int64_t(Wide(dx) - dy - Wide(nx) * dy + Wide(ny) * dx)};
}

// First k in [lo, hi] for which `reached` holds, given that it holds from some
// k on (hi + 1 when it never does).
template <class F>
int64_t first_step(int64_t lo, int64_t hi, F reached) {
  while (lo <= hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (reached(mid))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return lo;
}
}  // namespace

void Canvas::Line(int x0, int y0, int x1, int y1, bool include_end, uint16_t c) {
  const int64_t dx = std::abs(int64_t(x1) - x0), dy = std::abs(int64_t(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int64_t steps = std::max(dx, dy);  // the end point is step `steps`
  const int64_t last = include_end ? steps : steps - 1;
  // The pen's square reaches lo..hi about each point; only steps whose square
  // meets the surface are walked. Each coordinate moves one way only, so the
  // steps in view are one run, found by halving.
  const int lo = PenWidth <= 1 ? 0 : -(PenWidth - 1) / 2, hi = PenWidth <= 1 ? 0 : PenWidth / 2;
  const int64_t minx = -hi, maxx = int64_t(surface_->Width()) - 1 - lo;
  const int64_t miny = -hi, maxy = int64_t(surface_->Height()) - 1 - lo;
  auto at = [&](int64_t k) { return line_state_at(x0, y0, dx, dy, sx, sy, k); };
  // Along the walk a coordinate first comes past its near edge, then past its far edge.
  auto entered = [&](int64_t k) {
    LineState p = at(k);
    return (sx > 0 ? p.x >= minx : p.x <= maxx) && (sy > 0 ? p.y >= miny : p.y <= maxy);
  };
  auto left = [&](int64_t k) {
    LineState p = at(k);
    return (sx > 0 ? p.x > maxx : p.x < minx) || (sy > 0 ? p.y > maxy : p.y < miny);
  };
  const int64_t first = first_step(0, last, entered);
  const int64_t end = first_step(first, last, left);  // one past the last step in view
  if (first >= end) return;
  LineState p = at(first);
  int64_t x = p.x, y = p.y, err = p.err;
  for (int64_t k = first; k < end; ++k) {
    PenDot(int(x), int(y), c);
    int64_t e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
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
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
bool in_sector(double a, double a0, double a1) {
  // Sector running counter-clockwise from a0 to a1; equal radials give the whole turn.
  if (a0 == a1) return true;
  double span = a1 - a0;
  if (span < 0) span += 2 * std::numbers::pi;
  double off = a - a0;
  if (off < 0) off += 2 * std::numbers::pi;
  return off <= span;
}
bool inside_ellipse(double px, double py, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return false;
  double u = (px - cx) / rx, v = (py - cy) / ry;
  return u * u + v * v <= 1.0;
}

// The pixels of one row inside an ellipse: the test above is decided by the
// distance from the centre alone and grows with it, so each row holds one run,
// found from its estimate and checked with the test itself.
struct Run {
  int from = 0, to = -1;  // inclusive; empty when to < from
};
Run ellipse_row(double py, double cx, double cy, double rx, double ry, int x1, int x2) {
  Run r;
  if (rx <= 0 || ry <= 0) return r;
  auto in = [&](int x) { return inside_ellipse(x + 0.5, py, cx, cy, rx, ry); };
  // The pixel nearest the centre: the row has pixels inside only if it is.
  const int mid = int(std::floor(cx));
  if (!in(mid)) return r;
  double v = (py - cy) / ry;
  double half = rx * std::sqrt(std::max(0.0, 1.0 - v * v));
  r.from = first_inside(x1, mid, int(std::ceil(cx - half - 0.5)), in);
  r.to = last_inside(mid, x2 - 1, int(std::floor(cx + half - 0.5)), in);
  return r;
}

// Which side of a radial a point lies on, exactly: the cross product of
// half-integer values this small has no rounding in double.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
// Below this size no point off a radial is near enough to it in angle for the
// angles' rounding to matter.
constexpr double kExact = 4096.0;
}  // namespace

// The sector between two radials, decided by the signs of cross products; a
// point exactly on a radial, or a shape too large to be exact, takes the angle.
class SectorTest {
 public:
  SectorTest(double cx, double cy, double rx, double ry, double r0x, double r0y, double r1x, double r1y)
      : cx_(cx), cy_(cy), a0_(screen_angle(r0x, r0y)), a1_(screen_angle(r1x, r1y)) {
    // Up on the screen is +y here, as for the angles.
    if (r0x == 0 && r0y == 0) r0x = 1;  // the angle of no direction is 0
    if (r1x == 0 && r1y == 0) r1x = 1;
    r0x_ = r0x, r0y_ = -r0y, r1x_ = r1x, r1y_ = -r1y;
    whole_ = a0_ == a1_;
    const double turn = cross(r0x_, r0y_, r1x_, r1y_);
    const double big = std::max({rx + 1, ry + 1, std::abs(r0x), std::abs(r0y), std::abs(r1x), std::abs(r1y)});
    // Radials in one direction whose angles still differ are left to the angles.
    exact_ = big < kExact && !(turn == 0 && r0x_ * r1x_ + r0y_ * r1y_ > 0);
    wide_ = turn < 0, half_ = turn == 0;
  }
  bool operator()(int x, int y) const {
    if (whole_) return true;
    const double dx = x + 0.5 - cx_, dy = y + 0.5 - cy_;
    if (exact_) {
      const double c0 = cross(r0x_, r0y_, dx, -dy), c1 = cross(dx, -dy, r1x_, r1y_);
      if (c0 != 0 && c1 != 0) {
        if (half_) return c0 > 0;
        return wide_ ? (c0 > 0 || c1 > 0) : (c0 > 0 && c1 > 0);
      }
    }
    return in_sector(screen_angle(dx, dy), a0_, a1_);
  }
  double A0() const { return a0_; }
  double A1() const { return a1_; }

  // Narrows the pixel box [xa, xb) x [ya, yb) to the box about the sector of
  // the ellipse with radii rx, ry (with a pixel to spare): its centre, the ends
  // of its arc and the ends of the axes the sector takes in.
  void Narrow(double rx, double ry, int& xa, int& xb, int& ya, int& yb) const {
    if (whole_) return;
    double x_lo = cx_, x_hi = cx_, y_lo = cy_, y_hi = cy_;
    auto take = [&](double x, double y) {
      x_lo = std::min(x_lo, x), x_hi = std::max(x_hi, x);
      y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
    };
    for (double a : {a0_, a1_}) {
      const double c = std::cos(a), s = std::sin(a);
      const double t = 1.0 / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
      take(cx_ + t * c, cy_ - t * s);
    }
    constexpr double q = std::numbers::pi / 2;
    if (in_sector(0, a0_, a1_)) take(cx_ + rx, cy_);
    if (in_sector(q, a0_, a1_)) take(cx_, cy_ - ry);
    if (in_sector(2 * q, a0_, a1_)) take(cx_ - rx, cy_);
    if (in_sector(3 * q, a0_, a1_)) take(cx_, cy_ + ry);
    auto clamp_int = [](double v) { return int(std::clamp(v, -2e9, 2e9)); };
    xa = std::max(xa, clamp_int(std::floor(x_lo - 0.5) - 1));
    xb = std::min(xb, clamp_int(std::ceil(x_hi - 0.5) + 2));
    ya = std::max(ya, clamp_int(std::floor(y_lo - 0.5) - 1));
    yb = std::min(yb, clamp_int(std::ceil(y_hi - 0.5) + 2));
  }

 private:
  double cx_, cy_, a0_, a1_;
  double r0x_ = 0, r0y_ = 0, r1x_ = 0, r1y_ = 0;
  bool whole_ = true, exact_ = false, wide_ = false, half_ = false;
};

void Canvas::EllipseShape(int x1, int y1, int x2, int y2, const SectorTest* sector, bool outline_only) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  double w = std::max(1, PenWidth);
  uint16_t pc = to565(PenColor), bc = to565(BrushColor);
  const bool fill = !outline_only && !BrushClear;
  int ya = std::max(y1, 0), yb = std::min(y2, surface_->Height());
  int xa = std::max(x1, 0), xb = std::min(x2, surface_->Width());
  if (sector) sector->Narrow(rx, ry, xa, xb, ya, yb);
  if (xa >= xb) return;
  // Stores the run [from, to] of row y clipped to the surface, in the sector.
  auto span = [&](uint16_t* row, int y, int from, int to, uint16_t c) {
    from = std::max(from, xa);
    to = std::min(to, xb - 1);
    if (!sector) {
      if (from <= to) fill565(row + from, size_t(to - from + 1), c);
      return;
    }
    for (int x = from; x <= to; ++x)
      if ((*sector)(x, y)) row[x] = c;
  };
  for (int y = ya; y < yb; ++y) {
    const double py = y + 0.5;
    const Run outer = ellipse_row(py, cx, cy, rx, ry, x1, x2);
    if (outer.to < outer.from) continue;
    const Run inner = ellipse_row(py, cx, cy, rx - w, ry - w, x1, x2);
    uint16_t* row = surface_->Row(y);
    if (inner.to < inner.from) {
      span(row, y, outer.from, outer.to, pc);
      continue;
    }
    span(row, y, outer.from, std::min(outer.to, inner.from - 1), pc);
    span(row, y, std::max(outer.from, inner.to + 1), outer.to, pc);
    if (fill) span(row, y, std::max(outer.from, inner.from), std::min(outer.to, inner.to), bc);
  }
}

void Canvas::PieRadii(int x1, int y1, int x2, int y2, double a0, double a1) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1 || a0 == a1) return;
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  uint16_t pc = to565(PenColor);
  // The two radii of a pie, from the centre to the outline.
  for (double a : {a0, a1}) {
    int ex = int(std::floor(cx + (rx - 0.5) * std::cos(a)));
    int ey = int(std::floor(cy - (ry - 0.5) * std::sin(a)));
    Line(int(std::floor(cx)), int(std::floor(cy)), ex, ey, true, pc);
  }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) { EllipseShape(x1, y1, x2, y2, nullptr, false); }

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  SectorTest sector(cx, cy, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0, x3 - cx, y3 - cy, x4 - cx, y4 - cy);
  EllipseShape(x1, y1, x2, y2, &sector, true);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  SectorTest sector(cx, cy, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0, x3 - cx, y3 - cy, x4 - cx, y4 - cy);
  EllipseShape(x1, y1, x2, y2, &sector, false);
  PieRadii(x1, y1, x2, y2, sector.A0(), sector.A1());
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
