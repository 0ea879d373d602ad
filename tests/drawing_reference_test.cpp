// The drawing routines against plain pixel-by-pixel versions of themselves,
// kept here as the reference: ellipses, arcs, pies, lines, plain and turned
// pictures must store exactly the same pixels, clipped at every edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "platform/canvas.hpp"
#include "platform/pictures.hpp"
#include "platform/random.hpp"

using namespace k2;

namespace {

// --- The reference: every pixel of the shape's box tested on its own.

struct Pen {
  uint32_t color = 0x0000FF;
  int width = 1;
  uint32_t brush = 0xFF0000;
  // When set, the inside of an ellipse or pie keeps the pixels already on the surface; the outline
  // and the radials are still drawn.
  bool brush_clear = false;
};

// A square of width x width pixels around (x, y). An even width has no middle pixel, so the extra
// column and row go right and down: width 2 covers offsets 0 to 1, width 3 covers -1 to 1.
// Positions outside the surface are passed to Put as they are, so the clipping is left to Put.
void ref_dot(Surface& s, int width, int x, int y, uint16_t c) {
  if (width <= 1) {
    s.Put(x, y, c);
    return;
  }
  int lo = -(width - 1) / 2, hi = width / 2;
  for (int dy = lo; dy <= hi; ++dy)
    for (int dx = lo; dx <= hi; ++dx) s.Put(x + dx, y + dy, c);
}

// Integer error walk from the first point to the second, one dot a step. From (0,0) to (3,1) err
// starts at 3 - 1 = 2 and the dots fall on (0,0), (1,0) and (2,1); (3,1) is added only with
// include_end. A line of no length is therefore empty without include_end and a single dot with
// it.
void ref_line(Surface& s, int width, int x0, int y0, int x1, int y1, bool include_end, uint16_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x0 == x1 && y0 == y1) {
      if (include_end) ref_dot(s, width, x0, y0, c);
      return;
    }
    ref_dot(s, width, x0, y0, c);
    // Both tests below need the error as it was before this step. Testing err again after the x
    // move would give other diagonal steps.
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

// Angle in radians from 0 up to a full turn, counted from the right and upwards. Screen y grows
// downwards, hence the minus: a point straight above the centre gives a quarter turn, one straight
// below gives three quarters.
double ref_angle(double dx, double dy) {
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}
// Tells whether a lies on the way from a0 to a1 in the direction of growing angle. Equal ends mean
// the whole ellipse. From 270 to 30 degrees the span of -240 becomes 120: 350 degrees is 80 past
// the start and inside, 100 degrees is 190 past it and outside.
bool ref_in_sector(double a, double a0, double a1) {
  if (a0 == a1) return true;
  double span = a1 - a0;
  if (span < 0) span += 2 * std::numbers::pi;
  double off = a - a0;
  if (off < 0) off += 2 * std::numbers::pi;
  return off <= span;
}
// A radius of 0 or less holds no point at all. ref_shape relies on this when the pen is as thick
// as the shape: no inner ellipse is left, so the whole figure takes the pen colour.
bool ref_inside(double px, double py, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return false;
  double u = (px - cx) / rx, v = (py - cy) / ry;
  return u * u + v * v <= 1.0;
}

enum class Shape { Ellipse, Arc, Pie };

void ref_shape(Surface& s, const Pen& pen, Shape shape, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
               int y4) {
  const bool sector = shape != Shape::Ellipse, outline_only = shape == Shape::Arc;
  double a0 = 0, a1 = 0;
  if (sector) {
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    a0 = ref_angle(x3 - cx, y3 - cy);
    a1 = ref_angle(x4 - cx, y4 - cy);
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A box without width or height draws nothing at all, not even the radials of a pie.
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  double w = std::max(1, pen.width);
  uint16_t pc = to565(pen.color), bc = to565(pen.brush);
  // The right and bottom sides of the box are outside the shape, so both loops stop before x2 and
  // y2.
  int ya = std::max(y1, 0), yb = std::min(y2, s.Height());
  int xa = std::max(x1, 0), xb = std::min(x2, s.Width());
  for (int y = ya; y < yb; ++y)
    for (int x = xa; x < xb; ++x) {
      // Pixels are tested at their centres. In a box from 0 to 4 with a pen of 1, pixel (0,0)
      // gives 0.5625 + 0.5625, above 1, and is left alone; (0,1) is inside but beyond the inner
      // radius of 1 and takes the pen; (1,1) gives 0.5 against the inner ellipse and takes the
      // brush.
      double px = x + 0.5, py = y + 0.5;
      if (!ref_inside(px, py, cx, cy, rx, ry)) continue;
      if (sector && !ref_in_sector(ref_angle(px - cx, py - cy), a0, a1)) continue;
      bool inner = ref_inside(px, py, cx, cy, rx - w, ry - w);
      if (!inner)
        s.Put(x, y, pc);
      else if (!outline_only && !pen.brush_clear)
        s.Put(x, y, bc);
    }
  // The radials come after the fill, which would otherwise paint over them. With equal angles the
  // pie is a whole ellipse and has none.
  if (shape == Shape::Pie && a0 != a1) {
    for (double a : {a0, a1}) {
      // Half a pixel is taken off the radius so that the end stays on the last pixel of the box:
      // with centre 2, radius 2 and angle 0 it is floor(3.5) = 3, where the full radius would give
      // 4, just outside.
      int ex = int(std::floor(cx + (rx - 0.5) * std::cos(a)));
      int ey = int(std::floor(cy - (ry - 0.5) * std::sin(a)));
      ref_line(s, pen.width, int(std::floor(cx)), int(std::floor(cy)), ex, ey, true, pc);
    }
  }
}

// One pattern of a picture: its top left corner (ox, oy) and its size within the whole sheet, with
// the key colour already in the 16-bit form of the pixels.
struct Cell {
  const Picture* pic;
  int ox, oy, pw, ph;
  bool transparent;
  uint16_t key;
};

void ref_draw(Surface& s, const Cell& c, int x, int y) {
  for (int j = 0; j < c.ph; ++j)
    for (int i = 0; i < c.pw; ++i) {
      // A row of the pattern is a part of a row of the sheet, so the step from row to row is the
      // width of the picture and not pw.
      uint16_t p = c.pic->pixels[size_t(c.oy + j) * size_t(c.pic->width) + size_t(c.ox + i)];
      if (!c.transparent || p != c.key) s.Put(x + i, y + j, p);
    }
}

// Works backwards: each screen pixel near the target is turned back into the picture and takes the
// colour found there, so the result has no holes. A full turn is 256. At 64 a pixel 3 to the right
// of the centre gives u = 0, v = -3, so the top of the picture points right.
void ref_rotated(Surface& s, const Cell& c, int cx, int cy, int w, int h, double angle, int alpha) {
  double a = angle * 2.0 * std::numbers::pi / 256.0;
  double ca = std::cos(a), sa = std::sin(a);
  // Half the width and height of the upright box around the turned picture: 16 x 16 at angle 32
  // gives about 11.3 each way. The bounds below add a pixel on each side; the test of fu and fv
  // decides what is really covered.
  double hw = (std::abs(ca) * w + std::abs(sa) * h) / 2.0, hh = (std::abs(sa) * w + std::abs(ca) * h) / 2.0;
  int xa = std::max(0, int(std::floor(cx - hw)) - 1), xb = std::min(s.Width(), int(std::ceil(cx + hw)) + 1);
  int ya = std::max(0, int(std::floor(cy - hh)) - 1), yb = std::min(s.Height(), int(std::ceil(cy + hh)) + 1);
  for (int y = ya; y < yb; ++y)
    for (int x = xa; x < xb; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double u = ca * dx + sa * dy, v = -sa * dx + ca * dy;
      double fu = u / w + 0.5, fv = v / h + 0.5;
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      // The fraction picks the nearest source pixel without smoothing: with pw 7, fu 0.5 gives
      // column 3 and 0.99 gives column 6. The limit keeps the index inside this pattern, as a
      // neighbour on the sheet follows directly.
      int sx = c.ox + std::min(c.pw - 1, int(fu * c.pw));
      int sy = c.oy + std::min(c.ph - 1, int(fv * c.ph));
      uint16_t p = c.pic->pixels[size_t(sy) * size_t(c.pic->width) + size_t(sx)];
      if (c.transparent && p == c.key) continue;
      s.PutBlend(x, y, p, std::min(alpha, 255));
    }
}

// --- The comparison.

// A surface of speckled colours, so a stray or a missing store shows.
Surface speckled(int w, int h, uint32_t seed) {
  Surface s(w, h);
  RandomGenerator r(seed);
  for (uint16_t& p : s.Pixels()) p = uint16_t(r.Random(65536));
  return s;
}

// The first pixel where the two differ, or "" when they are the same.
std::string first_difference(const Surface& a, const Surface& b) {
  // The size is taken from the first surface alone, so both must have the same one.
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Get(x, y) != b.Get(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.Get(x, y)) + " drawn, " +
               std::to_string(b.Get(x, y)) + " expected";
  return "";
}

constexpr int kW = 96, kH = 72;

// Centres that put the shape in the middle, across each edge and each corner.
std::vector<std::pair<int, int>> centres(int r) {
  // The last two leave just a corner of the box in view: 2 pixels at the top left, 3 at the bottom
  // right. With a large radius the ellipse itself does not reach that corner, and nothing may be
  // stored there.
  return {{kW / 2, kH / 2},        {0, kH / 2}, {kW, kH / 2}, {kW / 2, 0}, {kW / 2, kH}, {-r + 2, -r + 2},
          {kW + r - 3, kH + r - 3}};
}

TEST(DrawingReference, EllipsesArcsAndPiesMatchThePixelByPixelShapes) {
  FontSystem fonts;
  int cases = 0, failures = 0;
  for (int r : {1, 2, 3, 70, 116, 240})
    for (int odd : {0, 1})
      for (auto [cx, cy] : centres(r))
        for (int h = 0; h < 256; ++h) {
          // Each heading takes a pen width, a shape and a sector of its own,
          // so every width, shape and kind of sector meets every heading class.
          Pen pen;
          // Width changes with each heading, shape every 3 and span every 9, so 72 headings go
          // through all combinations of the three. Changing one divisor breaks that.
          pen.width = 1 + h % 3;
          pen.brush_clear = h % 7 == 0;
          const Shape shape = Shape((h / 3) % 3);
          static constexpr int kSpans[] = {58, 0, 1, 64, 128, 200, 255, 35};
          const int span = kSpans[(h / 9) % 8];
          // The sine is added to y, so headings run clockwise on the screen while the sector
          // angles run the other way. Heading 0 with span 64 gives angles 0 and 270 degrees: a
          // sector of three quarters, not of one.
          auto ray = [&](int heading, int length, int& x, int& y) {
            double a = heading * 2 * std::numbers::pi / 256;
            x = cx + int(std::lround(length * std::cos(a)));
            y = cy + int(std::lround(length * std::sin(a)));
          };
          int x3, y3, x4, y4;
          ray(h, h % 17 == 0 ? 0 : 100, x3, y3);  // a radial through the centre itself: angle 0
          ray(h + span, 100, x4, y4);
          // The height gets the odd pixel just at odd headings, so boxes with one odd and one even
          // side occur, whose centre is half a pixel off in one direction.
          const int x1 = cx - r, y1 = cy - r, x2 = cx + r + odd, y2 = cy + r + (h % 2 ? odd : 0);
          Surface want = speckled(kW, kH, uint32_t(h));
          Surface got = want;
          ref_shape(want, pen, shape, x1, y1, x2, y2, x3, y3, x4, y4);
          Canvas c(got, fonts);
          c.PenColor = pen.color;
          c.PenWidth = pen.width;
          c.BrushColor = pen.brush;
          c.BrushClear = pen.brush_clear;
          if (shape == Shape::Ellipse) c.Ellipse(x1, y1, x2, y2);
          if (shape == Shape::Arc) c.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
          if (shape == Shape::Pie) c.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
          ++cases;
          std::string diff = first_difference(got, want);
          // Each mismatch is counted, but the first ten alone are printed, to keep the output
          // readable when a whole class of shapes fails.
          if (!diff.empty() && ++failures <= 10)
            ADD_FAILURE() << "shape " << int(shape) << " radius " << r << " odd " << odd << " centre " << cx << ","
                          << cy << " heading " << h << " span " << span << " pen " << pen.width << ": " << diff;
        }
  EXPECT_EQ(failures, 0) << "of " << cases;
}

TEST(DrawingReference, LinesMatchTheStepByStepWalkWhereverTheyStartAndEnd) {
  FontSystem fonts;
  RandomGenerator r(7);
  int failures = 0;
  for (int i = 0; i < 3000; ++i) {
    // Ends on the surface, near it, and far beyond each edge.
    const int reach = i % 3 == 0 ? 20 : i % 3 == 1 ? 300 : 5000;
    auto coord = [&](int size) { return r.Random(size + 2 * reach) - reach; };
    // One line in fifty is exactly vertical. Pen width and reach both follow i % 3, so reach 20
    // goes with width 1, 300 with 2 and 5000 with 3.
    const int x0 = coord(kW), y0 = coord(kH), x1 = i % 50 == 0 ? x0 : coord(kW), y1 = coord(kH);
    const int width = 1 + i % 3;
    Surface want = speckled(kW, kH, uint32_t(i));
    Surface got = want;
    // The end pixel is left out, since LineTo is expected to stop before it.
    ref_line(want, width, x0, y0, x1, y1, false, to565(0x00FF00));
    Canvas c(got, fonts);
    c.PenColor = 0x00FF00;
    c.PenWidth = width;
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
    std::string diff = first_difference(got, want);
    if (!diff.empty() && ++failures <= 10)
      ADD_FAILURE() << "line " << x0 << "," << y0 << " to " << x1 << "," << y1 << " pen " << width << ": " << diff;
  }
  EXPECT_EQ(failures, 0);
}

TEST(DrawingReference, LinesFarBeyondTheSurfaceDrawOnlyWhatIsInView) {
  // Lines a hundred million pixels long, such as a streak behind a ship at an
  // absurd speed: what reaches the surface is drawn, the rest costs nothing.
  FontSystem fonts;
  Surface s(kW, kH);
  Canvas c(s, fonts);
  c.PenColor = 0xFFFFFF;
  c.MoveTo(0, 0);
  c.LineTo(100000000, 100000000);
  c.MoveTo(-100000000, 5);
  c.LineTo(100000000, 5);
  // The two ends are 4,000,000,000 apart in x, more than a 32-bit int holds. ref_line takes this
  // difference as an int and walks each step, so here the expected pixels come from a formula
  // instead.
  c.MoveTo(-2000000000, -2000000000);
  c.LineTo(2000000000, -1999999999);  // above the surface all the way
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool lit = x == y || y == 5;
      ASSERT_EQ(s.Get(x, y), lit ? 0xFFFF : 0) << x << "," << y;
    }
}

// A sheet of 2 x 2 patterns of 7 x 5 pixels with black (the key) holes and a
// pixel in the other key colour.
std::shared_ptr<Picture> sheet() {
  auto p = std::make_shared<Picture>();
  p->width = 14;
  p->height = 10;
  RandomGenerator r(3);
  for (int i = 0; i < p->width * p->height; ++i) p->pixels.push_back(r.Random(4) == 0 ? 0 : uint16_t(r.Random(65536)));
  // Index 23 is row 1, column 9 of the 14 wide sheet: column 2 of pattern 1. The tests that use
  // white as the key need this pixel.
  p->pixels[23] = to565(0xFFFFFF);
  return p;
}

TEST(DrawingReference, PlainPicturesMatchAtEveryEdge) {
  auto pic = sheet();
  int failures = 0;
  for (int pattern = 0; pattern < 4; ++pattern)
    for (int keyed = 0; keyed < 3; ++keyed)
      for (int y = -6; y <= kH + 1; y += (y < 2 || y > kH - 8) ? 1 : 9)
        for (int x = -8; x <= kW + 1; x += (x < 2 || x > kW - 9) ? 1 : 11) {
          PictureItem item("sheet", pic);
          item.SetPatternWidth(7);
          item.SetPatternHeight(5);
          item.Transparent = keyed != 0;
          item.TransparentColor = keyed == 2 ? 0xFFFFFF : 0;
          // Patterns are numbered along the rows of the sheet: pattern 3 starts at (7, 5).
          Cell cell{pic.get(), (pattern % 2) * 7, (pattern / 2) * 5, 7, 5, keyed != 0, to565(item.TransparentColor)};
          Surface want = speckled(kW, kH, uint32_t(x * 131 + y));
          Surface got = want;
          ref_draw(want, cell, x, y);
          item.Draw(got, x, y, pattern);
          std::string diff = first_difference(got, want);
          if (!diff.empty() && ++failures <= 10)
            ADD_FAILURE() << "pattern " << pattern << " keyed " << keyed << " at " << x << "," << y << ": " << diff;
        }
  EXPECT_EQ(failures, 0);
}

TEST(DrawingReference, TurnedPicturesMatchAtEveryHeadingSizeAndEdge) {
  auto pic = sheet();
  // One item serves all the cases below, so whatever it keeps between draws is put to the test; a
  // new item for each case would hide a stale result.
  PictureItem item("sheet", pic);
  item.SetPatternWidth(7);
  item.SetPatternHeight(5);
  struct Size {
    int w, h;
  };
  int failures = 0;
  for (Size size : {Size{1, 1}, Size{2, 3}, Size{7, 5}, Size{16, 16}, Size{15, 9}, Size{40, 23}, Size{3000, 1500}})
    for (auto [cx, cy] : centres(size.w / 2))
      for (int h = 0; h < 256; ++h) {
        // The same turned pattern again and again, at other places, with
        // other keys and alphas: the kept runs must follow each change.
        const int pattern = h % 4;
        const double angle = h % 11 == 0 ? h + 0.5 : h;
        const int alpha = h % 5 == 0 ? 128 : 255;
        item.Transparent = h % 6 != 0;
        item.TransparentColor = h % 9 == 0 ? 0xFFFFFF : 0;
        Cell cell{pic.get(), (pattern % 2) * 7, (pattern / 2) * 5,           7,
                  5,         item.Transparent,  to565(item.TransparentColor)};
        Surface want = speckled(kW, kH, uint32_t(h));
        Surface got = want;
        ref_rotated(want, cell, cx, cy, size.w, size.h, angle, alpha);
        item.DrawRotateAlpha(got, cx, cy, size.w, size.h, pattern, angle, alpha);
        std::string diff = first_difference(got, want);
        if (!diff.empty() && ++failures <= 10)
          ADD_FAILURE() << "size " << size.w << "x" << size.h << " at " << cx << "," << cy << " angle " << angle
                        << " alpha " << alpha << ": " << diff;
      }
  EXPECT_EQ(failures, 0);
  // An angle that is no number turns nothing.
  Surface s = speckled(kW, kH, 1), before = s;
  item.DrawRotate(s, kW / 2, kH / 2, 16, 16, 0, std::nan(""));
  EXPECT_EQ(first_difference(s, before), "");
}

TEST(DrawingReference, FillsStoreEveryPixelOfTheirSpanAndNoOther) {
  for (uint16_t c : {uint16_t(0), uint16_t(0x4242), uint16_t(0xF81F), uint16_t(0x0001)})
    for (int from = 0; from < 5; ++from)
      for (int length = 0; length < 21; ++length) {
        // The longest fill ends at 4 + 20 = 24, so untouched values remain behind it to show a
        // store too many. None of the colours equals the 0x1234 background, and two have unequal
        // bytes, which a fill by single bytes would get wrong.
        std::vector<uint16_t> got(32, 0x1234), want = got;
        fill565(got.data() + from, size_t(length), c);
        std::fill(want.begin() + from, want.begin() + from + length, c);
        ASSERT_EQ(got, want) << c << " from " << from << " length " << length;
      }
}

}  // namespace
