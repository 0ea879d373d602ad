/*
 * Paints battle scenery and ships in code, mixing two kinds of canvas: a floating-point light
 * buffer that sums glows, gas, planets and suns, and a cairo surface for shapes with hard
 * outlines. Cairo drawing is laid into the light buffer by compositing, and the buffer is tone
 * mapped to 8 bits at the end. Ships and stations are drawn in cairo but hand back the pixel
 * positions of their lamps and engines, so the glows can be added to the light buffer once the
 * hull is in it. Noise and random numbers come from explicit seeds, so equal arguments repeat the
 * same picture. Pixels near black serve as a transparency key, which is why several steps lift
 * dark colours away from it.
 */
#include "battle_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace contentgen::battle {

Rgb hex(uint32_t c) { return {red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0}; }
// t is not limited here, so a value outside 0 to 1 extrapolates past a or b; callers that need a
// limit clamp first.
Rgb lerp(Rgb a, Rgb b, double t) { return a + (b - a) * t; }
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// The bounds may be given in falling order, which turns the ramp round: smoothstep(1, 0.93, 0.965)
// has t = -0.035 / -0.07 = 0.5 and gives 0.5, while x = 1 gives 0. Equal bounds would divide by
// zero.
double smoothstep(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// The key is a small box of colours rather than pure black: (7, 3, 7) belongs to it, (0, 4, 0)
// does not. lift_above_key raises to exactly these limits, so the two must change together.
bool is_key(uint32_t c) { return red(c) < 8 && green(c) < 4 && blue(c) < 8; }

// ---- Light ---------------------------------------------------------------

Light::Light(int width, int height) : w(width), h(height), px_(size_t(width) * size_t(height)) {}

// Adds light, so overlapping glows grow brighter instead of hiding one another. A higher power
// pulls the light towards the centre: with radius 10 and power 2, a pixel 5 away receives (1 -
// 0.5)^2 = a quarter of c.
void Light::glow(double cx, double cy, double radius, Rgb c, double power) {
  int x0 = std::max(0, int(std::floor(cx - radius))), x1 = std::min(w - 1, int(std::ceil(cx + radius)));
  int y0 = std::max(0, int(std::floor(cy - radius))), y1 = std::min(h - 1, int(std::ceil(cy + radius)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The half pixel measures from the pixel's centre, which keeps a glow symmetric about
      // fractional positions. The test below cuts the corners of the box and keeps the base of pow
      // positive.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (d >= 1) continue;
      at(x, y) = at(x, y) + c * std::pow(1 - d, power);
    }
}

// Three nested glows make a white core, a coloured body and a wide faint halo. In the very centre
// they sum to nearly 0.9 white plus 1.15 times the colour, at intensity 1.
void Light::flare(double cx, double cy, double radius, Rgb c, double intensity) {
  glow(cx, cy, radius * 0.18, Rgb{1, 1, 1} * (0.9 * intensity), 1.5);
  glow(cx, cy, radius * 0.45, c * (0.8 * intensity), 2.0);
  glow(cx, cy, radius, c * (0.35 * intensity), 3.0);
}

// Lights each pixel by its distance to the segment, not to the endless line through it. The light
// reaches 2 * width to either side and past both ends, so the box is widened by the same amount.
void Light::streak(double x0, double y0, double x1, double y1, double width, Rgb c) {
  double len = std::hypot(x1 - x0, y1 - y0);
  // A segment without length has no direction, and the division below would fail; such a streak
  // draws nothing.
  if (len < 1e-6) return;
  double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
  int bx0 = std::max(0, int(std::floor(std::min(x0, x1) - width * 2)));
  int bx1 = std::min(w - 1, int(std::ceil(std::max(x0, x1) + width * 2)));
  int by0 = std::max(0, int(std::floor(std::min(y0, y1) - width * 2)));
  int by1 = std::min(h - 1, int(std::ceil(std::max(y0, y1) + width * 2)));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // The projection onto the segment is held between its two ends, so pixels beyond an end
      // measure to the end point and the streak gets round caps.
      double t = std::clamp(px * ux + py * uy, 0.0, len);
      double d = std::hypot(px - t * ux, py - t * uy) / (width * 2);
      if (d >= 1) continue;
      at(x, y) = at(x, y) + c * std::pow(1 - d, 2.5);
    }
}

// Lays a cairo picture over the light with its corner at (ox, oy), which may be negative. The
// surface must hold 32-bit pixels with alpha in the top byte, as Paint creates them.
void Light::over(cairo_surface_t* s, int ox, int oy) {
  // Cairo may still hold back drawing; without the flush the bytes read below could be out of
  // date.
  cairo_surface_flush(s);
  int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < sw; ++x) {
      uint32_t p = row[x];
      double a = (p >> 24) / 255.0;
      if (a <= 0) continue;
      int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      Rgb src{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
      // Cairo stores colour already multiplied by alpha, so src is added as it is and just the
      // background is scaled. White at alpha 0.5 arrives as 0.5 and over a background of 1 gives
      // 0.5 + 1 * 0.5 = 1.
      at(tx, ty) = src + at(tx, ty) * (1 - a);
    }
  }
}

// Adds the surface as light from the top left corner without darkening what lies below. Alpha
// needs no reading, since the premultiplied colours already carry it; the overlap of both sizes is
// used, so a larger surface is cropped.
void Light::add_surface(cairo_surface_t* s, double gain) {
  cairo_surface_flush(s);
  int sw = std::min(w, cairo_image_surface_get_width(s)), sh = std::min(h, cairo_image_surface_get_height(s));
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < sw; ++x) {
      uint32_t p = row[x];
      at(x, y) = at(x, y) + Rgb{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0} * gain;
    }
  }
}

// Leaves values up to 0.75 alone and bends the rest towards 1 without a hard clip. The curve
// leaves the join with slope 1, so no edge shows there: v = 1 gives 0.75 + 0.25 * (1 - 1/e) =
// 0.908, or 232 of 255.
static double shoulder(double v) {
  if (v <= 0.75) return std::max(0.0, v);
  return 0.75 + 0.25 * (1 - std::exp(-(v - 0.75) / 0.25));
}

Image Light::to_image(double exposure) const {
  Image img(w, h);
  for (size_t i = 0; i < px_.size(); ++i) {
    Rgb c = px_[i] * exposure;
    double m = std::max({c.r, c.g, c.b});
    if (m > 1) {
      // A colour too bright for its channel bleeds into the others and so drifts towards white, as
      // overexposed light does: (2, 0, 0) has an excess of 1 and becomes (2.35, 0.35, 0.35) before
      // the shoulder.
      double spill = (m - 1) * 0.35;
      c = c + Rgb{spill, spill, spill};
    }
    img.px[i] = rgb(int(std::lround(shoulder(c.r) * 255)), int(std::lround(shoulder(c.g) * 255)),
                    int(std::lround(shoulder(c.b) * 255)));
  }
  return img;
}

// ---- Noise ---------------------------------------------------------------

Noise::Noise(uint64_t seed) {
  // The seed fixes both tables, and the order of the draws matters: 256 gradient angles first,
  // then the shuffle. Another draw in between would change every picture made from an existing
  // seed.
  Rng rng(seed);
  for (int i = 0; i < 256; ++i) {
    perm_[i] = uint8_t(i);
    double a = rng.uniform() * 2 * kPi;
    gx_[i] = std::cos(a);
    gy_[i] = std::sin(a);
  }
  for (int i = 255; i > 0; --i) std::swap(perm_[i], perm_[rng.below(i + 1)]);
  // The second copy lets a table value plus a masked index, at most 255 + 255 = 510, be looked up
  // without wrapping.
  for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

// Gradient noise: each corner of the unit cell contributes the dot product of its own direction
// with the offset to the point, and the four are blended. The result is 0 at whole-number
// coordinates and the pattern repeats every 256 units.
double Noise::at(double x, double y) const {
  // floor, unlike a cast, also rounds down below zero, so dx stays in 0 to 1 there; the mask then
  // wraps cell -1 to 255.
  double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx) & 255, iy = int(fy) & 255;
  double dx = x - fx, dy = y - fy;
  auto grad = [&](int i, int j, double px, double py) {
    int h = perm_[perm_[(ix + i) & 255] + ((iy + j) & 255)];
    return gx_[h] * px + gy_[h] * py;
  };
  // This fade has zero first and second derivatives at 0 and 1, so the cell borders do not show as
  // creases.
  double u = dx * dx * dx * (dx * (dx * 6 - 15) + 10);
  double v = dy * dy * dy * (dy * (dy * 6 - 15) + 10);
  double n00 = grad(0, 0, dx, dy), n10 = grad(1, 0, dx - 1, dy);
  double n01 = grad(0, 1, dx, dy - 1), n11 = grad(1, 1, dx - 1, dy - 1);
  double a = n00 + u * (n10 - n00), b = n01 + u * (n11 - n01);
  // With unit gradients the blend peaks at about 0.707, in the middle of a cell; the factor
  // stretches that to roughly -1 to 1, which callers rely on when they map with * 0.5 + 0.5.
  return (a + v * (b - a)) * 1.41;
}

// Sums layers of rising frequency and falling weight, then divides by the total weight so the
// range stays that of at() for any octave count: a gain of 0.5 with 3 octaves divides by 1.75. At
// least one octave is needed, or this becomes 0 / 0.
double Noise::fbm(double x, double y, int octaves, double lacunarity, double gain) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave is shifted to a different part of the pattern, so the zeros at whole-number
    // coordinates do not pile up in one place.
    sum += at(x + o * 17.31, y - o * 9.17) * amp;
    norm += amp;
    amp *= gain;
    x *= lacunarity;
    y *= lacunarity;
  }
  return sum / norm;
}

// Folding the noise at zero turns its zero crossings into bright crests, and squaring narrows them
// to thin veins. The result lies between 0 and 1, unlike fbm, so callers use it without remapping.
double Noise::ridged(double x, double y, int octaves) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    double n = 1 - std::fabs(at(x + o * 5.3, y + o * 2.9));
    sum += n * n * amp;
    norm += amp;
    amp *= 0.5;
    x *= 2;
    y *= 2;
  }
  return sum / norm;
}

// Two noise fields, read at different offsets so that they are unrelated, push the sample point
// about before the final lookup. This bends plain clouds into swirls; a strength of 0 gives
// ordinary fbm.
double Noise::warped(double x, double y, int octaves, double strength) const {
  double qx = fbm(x + 1.7, y + 9.2, 4), qy = fbm(x + 8.3, y + 2.8, 4);
  return fbm(x + strength * qx, y + strength * qy, octaves);
}

// ---- Paint ---------------------------------------------------------------

Paint::Paint(int width, int height)
    : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(s_)) {}
Paint::~Paint() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}
int Paint::width() const { return cairo_image_surface_get_width(s_); }
int Paint::height() const { return cairo_image_surface_get_height(s_); }

Image Paint::on_black() const { return from_cairo(s_); }

// Turns soft alpha into a hard cut for keyed sprites: a pixel below cut keeps the value a new
// Image starts with, the others become fully opaque. cut must be above 0, because the colours are
// divided by alpha.
Image Paint::keyed(double cut) const {
  cairo_surface_flush(s_);
  Image img(width(), height());
  int stride = cairo_image_surface_get_stride(s_);
  const unsigned char* data = cairo_image_surface_get_data(s_);
  for (int y = 0; y < img.h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < img.w; ++x) {
      uint32_t p = row[x];
      double a = (p >> 24) / 255.0;
      if (a < cut) continue;
      // Undoes cairo's premultiplication so that half-covered edge pixels keep their full colour:
      // a stored 20 at alpha 0.2 becomes 100.
      int r = int(std::lround(((p >> 16) & 0xFF) / a)), g = int(std::lround(((p >> 8) & 0xFF) / a)),
          b = int(std::lround((p & 0xFF) / a));
      uint32_t c = rgb(r, g, b);
      // Opaque but very dark paint would be taken for the key or sit right beside it, so it is
      // raised to at least 24 in each channel. (5, 2, 7) becomes (24, 24, 24); (10, 30, 5) stays,
      // as its green is bright enough.
      if (is_key(c) || (r < 24 && g < 24 && b < 24)) c = rgb(std::max(r, 24), std::max(g, 24), std::max(b, 24));
      img.at(x, y) = c;
    }
  }
  return img;
}

// Callers pass brightened colours such as hull * 1.5, which can exceed 1, so the channels are
// clamped here; alpha is passed on as given.
void set_rgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), a); }

static void select_font(cairo_t* cr, double size, bool bold, const char* face) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// y is the baseline of the text, not its top edge.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold, const char* face) {
  select_font(cr, size, bold, face);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

// Returns the advance, which counts the space around and after the letters, so pieces of text can
// be placed one behind the other. It leaves the measured font selected on the context.
double text_width(cairo_t* cr, const std::string& s, double size, bool bold, const char* face) {
  select_font(cr, size, bold, face);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// Leaves a path for the caller to fill or stroke. The new sub-path stops cairo from drawing a line
// from the previous point to the first corner, and the straight sides come from cairo joining the
// arcs. r should be at most half the shorter side.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void expect_size(const Image& img, int w, int h, const std::string& what) {
  if (img.w != w || img.h != h)
    throw std::runtime_error(what + " is " + std::to_string(img.w) + "x" + std::to_string(img.h) + ", expected " +
                             std::to_string(w) + "x" + std::to_string(h));
}

// Averages blocks of f by f pixels. Columns and rows that do not fill a block are dropped: a width
// of 10 with f = 3 gives 3 columns and ignores the tenth.
Image downscale(const Image& src, int f) {
  Image out(src.w / f, src.h / f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          uint32_t c = src.at(x * f + i, y * f + j);
          r += red(c);
          g += green(c);
          b += blue(c);
        }
      int n = f * f;
      // Adding n / 2 rounds to nearest instead of down: a sum of 10 over 4 pixels gives 12 / 4 = 3
      // rather than 2.
      out.at(x, y) = rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
    }
  return out;
}

// Zero pixels stay zero and so remain transparent, while other colours inside the key box are
// moved just outside it: (3, 1, 0) becomes (8, 4, 8).
Image lift_above_key(const Image& src) {
  Image out = src;
  for (auto& c : out.px)
    if (c != 0 && is_key(c)) c = rgb(std::max(red(c), 8), std::max(green(c), 4), std::max(blue(c), 8));
  return out;
}

// ---- Scenery -------------------------------------------------------------

void starfield(Light& l, Rng& rng, int count, double brightness) {
  // A star takes exactly four random values whatever its brightness, so raising the count adds
  // stars without moving the earlier ones.
  for (int i = 0; i < count; ++i) {
    double x = rng.uniform() * l.w, y = rng.uniform() * l.h;
    // Cubing makes faint stars far more common than bright ones: a middling draw of 0.5 gives
    // 0.125. The fixed 0.25 added below keeps even the faintest visible.
    double m = std::pow(rng.uniform(), 3.0) * brightness;
    double t = rng.uniform();
    Rgb tint = t < 0.2 ? Rgb{1.0, 0.85, 0.7} : t < 0.45 ? Rgb{0.75, 0.85, 1.0} : Rgb{0.95, 0.95, 1.0};
    int ix = int(x), iy = int(y);
    l.add(ix, iy, tint * (0.25 + 0.9 * m));
    if (m > 0.25) {
      // The arms of the cross may fall one pixel outside the buffer, for example at ix - 1 = -1,
      // so add has to accept such coordinates.
      l.add(ix + 1, iy, tint * (0.3 * m));
      l.add(ix, iy + 1, tint * (0.3 * m));
      l.add(ix - 1, iy, tint * (0.3 * m));
      l.add(ix, iy - 1, tint * (0.3 * m));
    }
    if (m > 0.6) l.glow(x, y, 4 + 6 * m, tint * (0.25 * m), 2.5);
  }
}

void nebula(Light& l, const NebulaLook& look, uint64_t seed, double (*mask)(double, double, const void*),
            const void* mask_arg) {
  // The second field gets a different seed so that the filaments do not follow the outlines of the
  // clouds.
  Noise n(seed), detail(seed ^ 0x5A5A5A5Aull);
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      // A null mask means the gas may appear everywhere; otherwise the mask scales it, and
      // skipping at 0 saves the costly noise calls.
      double m = mask ? mask(x, y, mask_arg) : 1.0;
      if (m <= 0) continue;
      double v = n.warped(x * look.scale, y * look.scale, look.octaves, look.warp) * 0.5 + 0.5;
      // Cuts away the thin gas and stretches the rest back to 0 to 1, so the threshold must stay
      // below 1. With a threshold of 0.4, a value of 0.7 becomes 0.5, and squaring it below
      // softens the rim to 0.25.
      v = clamp01((v - look.threshold) / (1 - look.threshold));
      v = v * v * m;
      if (v <= 0) continue;
      double fil = detail.ridged(x * look.scale * 3, y * look.scale * 3, 4);
      double k = v * (0.55 + 0.7 * fil);
      // Dense gas takes the inner colour, thin gas the outer; from k of about 0.72 the clamp is
      // reached and the colour is purely inner.
      Rgb c = lerp(look.outer, look.inner, clamp01(std::pow(k, 0.8) * 1.3));
      l.at(x, y) = l.at(x, y) + c * (k * look.density);
    }
}

// Spreads four colours over equal thirds: t = 0.5 falls in the middle third at 0.5 * 3 - 1 = 0.5,
// halfway between c1 and c2.
static Rgb palette(const PlanetLook& p, double t) {
  t = clamp01(t);
  if (t < 1.0 / 3) return lerp(p.c0, p.c1, t * 3);
  if (t < 2.0 / 3) return lerp(p.c1, p.c2, t * 3 - 1);
  return lerp(p.c2, p.c3, t * 3 - 2);
}

namespace {

struct Crater {
  double x, y, z, r;  // centre on the unit sphere and angular radius
};

std::vector<Crater> crater_field(uint64_t seed, double density) {
  Rng rng(seed);
  std::vector<Crater> out;
  int n = int(90 * density);
  for (int i = 0; i < n; ++i) {
    // An even height z with an even angle spreads the points evenly over the sphere's area;
    // picking an even latitude instead would crowd them at the poles.
    double z = rng.range(-1, 1), a = rng.uniform() * 2 * kPi, s = std::sqrt(1 - z * z);
    // Angular radii run from 0.04 to 0.24, and the exponent favours small craters: a draw of 0.5
    // gives about 0.075.
    double r = 0.04 + 0.2 * std::pow(rng.uniform(), 2.5);
    out.push_back({s * std::cos(a), s * std::sin(a), z, r});
  }
  return out;
}

}  // namespace

void planet(Light& l, double cx, double cy, double r, const PlanetLook& look, double lx, double ly, uint64_t seed,
            double tilt) {
  // Surface, clouds, city lights and craters each get their own seed offset, so switching one
  // feature on or off leaves the others as they were.
  Noise n(seed), cl(seed + 101), city(seed + 202);
  std::vector<Crater> craters = look.craters > 0 ? crater_field(seed + 303, look.craters) : std::vector<Crater>{};
  // The light is given a fixed part of 0.6 towards the viewer, whose square is the 0.36 here, so
  // the length cannot be zero. For (1, 0) the unit vector is about (0.857, 0, 0.514).
  double ln = std::sqrt(lx * lx + ly * ly + 0.36);
  double Lx = lx / ln, Ly = ly / ln, Lz = 0.6 / ln;
  double l2n = std::hypot(lx, ly);
  // With no sideways light the direction is set to zero instead of being divided by zero, and the
  // rim is then lit evenly at 0.5.
  double l2x = l2n > 0 ? lx / l2n : 0, l2y = l2n > 0 ? ly / l2n : 0;
  // The halo outside the disc is drawn up to 2.5 atmosphere widths, so the box must reach as far;
  // changing one limit means changing the other.
  double ext = r * (1 + look.atmosphere_width * 2.5) + 2;
  int x0 = std::max(0, int(cx - ext)), x1 = std::min(l.w - 1, int(cx + ext));
  int y0 = std::max(0, int(cy - ext)), y1 = std::min(l.h - 1, int(cy + ext));
  double ct = std::cos(tilt), st = std::sin(tilt);
  bool has_atmo = look.atmosphere.r + look.atmosphere.g + look.atmosphere.b > 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      double d = std::sqrt(dx * dx + dy * dy);
      double rim_light = clamp01(0.5 + 0.8 * (d > 0 ? (dx * l2x + dy * l2y) / d : 0));
      if (d < 1) {
        double nz = std::sqrt(std::max(0.0, 1 - d * d));
        // The tilt turns the surface pattern alone. The light and the shape of the disc stay in
        // screen directions, so a tilted planet keeps its lit side.
        double tx = dx * ct - dy * st, ty = dx * st + dy * ct;
        // The visible half sphere is unrolled into longitude u and latitude v, so features narrow
        // towards the edge as on a real globe. The clamp keeps rounding errors out of asin.
        double u = std::atan2(tx, nz), v = std::asin(std::clamp(ty, -1.0, 1.0));
        double fu = u * look.feature, fv = v * look.feature;
        double hgt;
        if (look.bands > 0) {
          double turb = n.fbm(fu * 0.8, fv * 2.5, 5);
          // Bands are a sine over latitude, bent by noise that varies faster north to south than
          // along the band, which stretches the turbulence sideways.
          hgt = 0.5 + 0.35 * std::sin(v * look.bands + turb * 2.2) + 0.15 * n.fbm(fu * 0.3, fv * 6, 3);
        } else {
          hgt = 0.5 + 0.6 * n.fbm(fu, fv, 7) + 0.1 * (n.ridged(fu * 3 + 7, fv * 3 + 1, 4) - 0.5);
        }
        Rgb c;
        bool land = true;
        if (look.sea > 0) {
          land = hgt >= look.sea;
          // Above sea level the land runs from c2 to c3. Water has the shore colour c1 at the
          // coast and reaches the deep colour c0 once it lies 0.2 below sea level.
          c = land ? lerp(look.c2, look.c3, clamp01((hgt - look.sea) / (1 - look.sea) * 1.6))
                   : lerp(look.c0, look.c1, clamp01(1 - (look.sea - hgt) * 5));
        } else {
          c = palette(look, hgt);
        }
        // surface normal perturbation from craters
        double nx = dx, ny = dy, nzz = nz;
        for (const auto& k : craters) {
          double dot = tx * k.x + ty * k.y + nz * k.z;
          double ang = std::acos(std::clamp(dot, -1.0, 1.0));
          if (ang > k.r * 1.7) continue;
          // Height across a crater, with q = 1 at its rim: a bowl 0.55 deep at the centre, a
          // raised ring at q = 1, then a quick fall to the plain. By 1.7 radii the ring has faded,
          // hence the cut-off above.
          auto height = [](double q) {
            double rim = 0.35 * std::exp(-((q - 1) / 0.2) * ((q - 1) / 0.2));
            return q < 1 ? 0.55 * (q * q - 1) + rim : rim;
          };
          double q = ang / k.r;
          // The slope is a central difference. Inside the bowl the ground rises outwards, so the
          // normal leans towards the centre; outside the rim the slope is negative and it leans
          // away. That makes the far wall catch the light.
          double slope = (height(q + 0.02) - height(q - 0.02)) / 0.04;
          double px = k.x - dot * tx, py = k.y - dot * ty;  // direction towards the crater centre
          // The tiny addition avoids a division by zero at the exact centre of a crater.
          double pl = std::hypot(px, py) + 1e-9;
          nx += slope * 0.22 * px / pl;
          ny += slope * 0.22 * py / pl;
        }
        double nl = std::sqrt(nx * nx + ny * ny + nzz * nzz);
        double lambert = (nx * Lx + ny * Ly + nzz * Lz) / nl;
        double base_lambert = dx * Lx + dy * Ly + nz * Lz;
        // The first factor shades with the cratered normal, the second with the smooth sphere.
        // Without the second, crater walls facing the light would shine deep in the night side.
        double shade = smoothstep(-0.12, 0.55, lambert) * smoothstep(-0.25, 0.05, base_lambert);
        double cloud = 0;
        if (look.clouds > 0) {
          double cv = cl.warped(fu * 1.3, fv * 1.9, 6, 1.2) * 0.5 + 0.5;
          // More clouds lower the level at which they begin: 0.4 starts them at a noise value of
          // 0.6 and makes them full at 0.85.
          cloud = smoothstep(1 - look.clouds, 1 - look.clouds + 0.25, cv);
        }
        if (look.ice > 0) {
          // Latitude is scaled to 0 at the equator and 1 at the poles, so an ice value of 0.2 puts
          // the border between 0.76 and 0.84; the noise makes it ragged.
          double cap = smoothstep(1 - look.ice - 0.04, 1 - look.ice + 0.04,
                                  std::fabs(v) / (kPi / 2) + 0.06 * n.at(fu * 3, fv * 3));
          c = lerp(c, Rgb{0.92, 0.95, 1.0}, cap);
        }
        c = lerp(c, look.cloud, cloud * 0.92);
        Rgb lit = c * (0.03 + 1.05 * shade);
        if (!land || look.ice > 0 || look.bands > 0) {
          // The highlight uses the smooth sphere so craters do not break it up, and is stronger on
          // water than on land, ice or gas.
          double spec = std::pow(clamp01(base_lambert), 24) * (land ? 0.12 : 0.35);
          lit = lit + Rgb{spec, spec, spec};
        }
        if (look.lights > 0 && land) {
          double cv = city.fbm(fu * 9, fv * 9, 3);
          // City lights fade in as the sun goes down, from 0.1 to -0.2 on the smooth sphere, and
          // are hidden under cloud. A planet without sea counts as land all over.
          double on = smoothstep(0.15, 0.45, cv) * (1 - smoothstep(-0.2, 0.1, base_lambert)) * (1 - cloud);
          lit = lit + Rgb{1.0, 0.75, 0.35} * (on * look.lights);
        }
        if (look.lava > 0) {
          // The sixth power leaves just the sharpest crests of the ridged noise, which read as
          // glowing cracks; daylight dims them below.
          double crack = std::pow(n.ridged(fu * 2.1, fv * 2.1, 5), 6);
          lit = lit + Rgb{1.0, 0.35, 0.05} * (crack * look.lava * (1.2 - shade * 0.7));
        }
        if (has_atmo) {
          // nz is 1 in the middle of the disc and 0 at the edge, so the haze thickens towards the
          // edge, where the view passes through more air.
          double rim = std::pow(1 - nz, 2.5);
          lit = lit + look.atmosphere * (rim * (0.2 + 1.0 * shade) * 0.9);
        }
        // the night side keeps a faint trace of its surface, well above the key
        lit = lit + c * 0.07 * (1 - shade);
        // The floor is taken per channel after the lighting is summed, so no part of the disc is
        // darker than the night colour before it is blended at the edge.
        lit.r = std::max(lit.r, look.night.r);
        lit.g = std::max(lit.g, look.night.g);
        lit.b = std::max(lit.b, look.night.b);
        // Coverage of the edge pixel: (1 - d) * r is the depth inside the outline in pixels, so it
        // is 0.5 right at the edge and full from half a pixel inwards. This smooths the outline
        // against the sky.
        double cover = clamp01((1 - d) * r + 0.5);
        l.at(x, y) = lerp(l.at(x, y), lit, cover);
        if (has_atmo && cover < 1) l.at(x, y) = l.at(x, y) + look.atmosphere * ((1 - cover) * 0.6 * rim_light);
      } else if (has_atmo) {
        // Distance above the surface in atmosphere widths. At the limit of 2.5 the glow has fallen
        // to exp(-5.5), about 0.4 %, so the cut does not show.
        double t = (d - 1) / look.atmosphere_width;
        if (t < 2.5) {
          double g = std::exp(-t * 2.2) * (0.15 + 0.85 * std::pow(rim_light, 1.5));
          l.at(x, y) = l.at(x, y) + look.atmosphere * (g * 0.6);
        }
      }
    }
}

void rings(Light& l, double cx, double cy, double r_in, double r_out, double tilt, double squash, Rgb c, uint64_t seed,
           bool front) {
  // One call draws half of the ring. Drawing the back half, then the planet, then the front half
  // makes the ring pass round it; both calls need the same seed and geometry for the halves to
  // match.
  Noise n(seed);
  double ct = std::cos(tilt), st = std::sin(tilt);
  int ext = int(r_out + 2);
  for (int y = std::max(0, int(cy) - ext); y <= std::min(l.h - 1, int(cy) + ext); ++y)
    for (int x = std::max(0, int(cx) - ext); x <= std::min(l.w - 1, int(cx) + ext); ++x) {
      double px = x + 0.5 - cx, py = y + 0.5 - cy;
      // Turns the pixel into the ring's axes and undoes the flattening, so the ring can be tested
      // as a circle: with squash 0.25, a point 10 pixels off the long axis counts as 40. squash
      // must not be zero, and above 1 the ring would outgrow the box.
      double rx = px * ct + py * st, ry = (-px * st + py * ct) / squash;
      if ((ry > 0) != front) continue;
      double rr = std::hypot(rx, ry);
      if (rr < r_in || rr > r_out) continue;
      double t = (rr - r_in) / (r_out - r_in);
      // The density depends on the radius alone, which gives concentric bands; the fades below use
      // a rising and a falling ramp to soften both rims.
      double dens = 0.45 + 0.7 * n.fbm(t * 4, 0.5, 3) + 0.2 * n.at(t * 30, 2.5);
      dens *= smoothstep(0, 0.05, t) * smoothstep(1, 0.93, t);
      if (t > 0.62 && t < 0.67) dens *= 0.15;  // a gap
      dens = clamp01(dens);
      l.at(x, y) = lerp(l.at(x, y), c * (0.6 + 0.6 * dens), dens * 0.9);
    }
}

// corona_size is the outer reach in sun radii and must be above 1, as the falloff divides by
// corona_size - 1.
void sun(Light& l, double cx, double cy, double r, Rgb core, Rgb corona, uint64_t seed, double corona_size) {
  Noise n(seed);
  double ext = r * corona_size;
  int x0 = std::max(0, int(cx - ext)), x1 = std::min(l.w - 1, int(cx + ext));
  int y0 = std::max(0, int(cy - ext)), y1 = std::min(l.h - 1, int(cy + ext));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      double d = std::sqrt(dx * dx + dy * dy);
      double ang = std::atan2(dy, dx);
      Rgb add{0, 0, 0};
      if (d < 1) {
        double nz = std::sqrt(1 - d * d);
        // Dividing by a value that shrinks towards the edge packs the grains closer there, which
        // makes the flat disc look like a sphere.
        double gran = n.fbm(dx * 9 / (0.4 + nz), dy * 9 / (0.4 + nz), 5) * 0.5 + 0.5;
        double spots = smoothstep(0.72, 0.8, n.fbm(dx * 2.2 + 4, dy * 2.2, 4) * 0.5 + 0.5);
        // The disc darkens from 1 in the middle to 0.45 at the edge, and the same factor moves its
        // colour from core to corona.
        double limb = 0.45 + 0.55 * std::pow(nz, 0.6);
        Rgb c = lerp(corona, core, limb) * (limb * (0.75 + 0.5 * gran)) * (1 - 0.45 * spots);
        double cover = clamp01((1 - d) * r + 0.5);
        l.at(x, y) = lerp(l.at(x, y), c * 1.05, cover);
      }
      // The corona starts 1.5 pixels inside the edge and is ramped up to it, so no dark seam is
      // left where the disc's smoothed outline ends.
      double inner_edge = 1 - 1.5 / r;
      if (d > inner_edge) {
        double s = std::max(0.0, d - 1.0);
        // The first noise term is read along a circle through cos and sin, so it has no jump where
        // atan2 turns from pi to -pi.
        double streamers = 0.6 + 0.4 * n.fbm(std::cos(ang) * 3 + 11, std::sin(ang) * 3 + s * 1.5, 4) +
                           0.25 * std::pow(std::fabs(n.at(ang * 4, 3.3)), 0.5);
        double g = std::exp(-s * 4.5 / (corona_size - 1.0)) * streamers;
        // The falling ramp brings the corona to zero at its outer limit, so the edge of the box
        // stays invisible.
        double edge = smoothstep(corona_size, corona_size - 0.3, d);
        add = (corona * (g * edge * 1.1) + core * (std::exp(-s * 14) * 0.3)) * smoothstep(inner_edge, 1.0, d);
      }
      l.at(x, y) = l.at(x, y) + add;
    }
}

// ---- Ships ---------------------------------------------------------------

namespace {

struct Pt {
  double x, y;
};

// With mirror set, the points are walked back with y negated, so a symmetric hull needs just one
// side listed from nose to tail. The list must not be empty.
void poly(cairo_t* cr, const std::vector<Pt>& pts, bool mirror) {
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  if (mirror)
    for (size_t i = pts.size(); i-- > 0;) cairo_line_to(cr, pts[i].x, -pts[i].y);
  cairo_close_path(cr);
}

// Fills the current path with a hull gradient lit from local angle la, then
// darkens it towards its outline so the plating reads as a rounded form.
void hull_fill(cairo_t* cr, const ShipLook& look, double la, double bright = 1.0) {
  // The gradient runs from the lit side to the far side through the ship's centre, so all parts of
  // one hull share the same light.
  double ux = std::cos(la) * 0.35, uy = std::sin(la) * 0.35;
  cairo_pattern_t* g = cairo_pattern_create_linear(ux, uy, -ux, -uy);
  Rgb hi = look.hull * (1.25 * bright), mid = look.hull * (0.8 * bright), lo = look.hull * (0.32 * bright);
  cairo_pattern_add_color_stop_rgb(g, 0, clamp01(hi.r), clamp01(hi.g), clamp01(hi.b));
  cairo_pattern_add_color_stop_rgb(g, 0.5, clamp01(mid.r), clamp01(mid.g), clamp01(mid.b));
  cairo_pattern_add_color_stop_rgb(g, 1, clamp01(lo.r), clamp01(lo.g), clamp01(lo.b));
  cairo_set_source(cr, g);
  // The path is preserved because it is needed again as the clip and for the shading strokes.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // The copy outlives the cairo_new_path below; it supplies the shifted rim and restores the
  // outline for the caller.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Strokes of width 0.05, 0.035 and 0.02 lie on top of one another, and the clip hides their
  // outer halves. The darkening is therefore strongest at the outline and fades inwards in three
  // steps.
  for (int i = 0; i < 3; ++i) {
    cairo_set_line_width(cr, 0.05 - i * 0.015);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_stroke_preserve(cr);
  }
  // a thin lit rim on the side facing the light
  cairo_new_path(cr);
  // Shifting the outline away from the light brings its lit edge inside the clip, while the
  // opposite edge slides out and is cut off.
  cairo_translate(cr, -std::cos(la) * 0.012, -std::sin(la) * 0.012);
  cairo_append_path(cr, path);
  cairo_set_line_width(cr, 0.014);
  set_rgb(cr, look.hull * 1.5, 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Cairo's restore does not bring back the path, so it is put back by hand; hull_edge, called
  // next, strokes it.
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// px is the size of one pixel in hull units, which keeps the outline one pixel wide at any ship
// length. The stroke uses up the path.
void hull_edge(cairo_t* cr, const ShipLook& look, double px) {
  set_rgb(cr, look.trim * 0.6, 0.9);
  cairo_set_line_width(cr, px * 1.0);
  cairo_stroke(cr);
}

// Random plating lines and window lights inside the current clip.
void detail(cairo_t* cr, const ShipLook& look, Rng& rng, double px, ShipLights& out, int windows) {
  cairo_set_line_width(cr, px * 0.8);
  // Bigger ships get more plating: a length of 200 gives 0.15 * 200 = 30 lines and 10 panels,
  // within the limits of 12 and 90.
  int lines = std::clamp(int(0.15 / px), 12, 90);
  for (int i = 0; i < lines; ++i) {
    double x = rng.range(-0.5, 0.5), y = rng.range(-0.4, 0.4);
    double len = rng.range(0.03, 0.16);
    bool horiz = rng.below(3) != 0;
    set_rgb(cr, look.trim * 0.5, 0.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, horiz ? x + len : x, horiz ? y : y + len * 0.5);
    cairo_stroke(cr);
  }
  for (int i = 0; i < lines / 3; ++i) {
    double x = rng.range(-0.45, 0.4), y = rng.range(-0.3, 0.3);
    set_rgb(cr, look.trim * 0.55, 0.45);
    cairo_rectangle(cr, x, y, rng.range(0.02, 0.07), rng.range(0.015, 0.05));
    cairo_fill(cr);
  }
  for (int i = 0; i < windows; ++i) {
    double x = rng.range(-0.45, 0.45), y = rng.range(-0.45, 0.45);
    // windows is the number of tries, not of lamps: points that miss the hull are dropped, so a
    // slender hull ends up with fewer.
    if (!cairo_in_clip(cr, x, y)) continue;
    double dx = x, dy = y;
    // The positions are stored in pixels because ship_glows uses them later, when the ship's
    // transform is gone.
    cairo_user_to_device(cr, &dx, &dy);
    out.wx.push_back(dx);
    out.wy.push_back(dy);
  }
}

}  // namespace

ShipLights ship(cairo_t* cr, HullKind kind, double x, double y, double length, double angle, const ShipLook& look,
                double light_angle, uint64_t seed) {
  Rng rng(seed);
  ShipLights out;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // From here the hull is drawn in its own units: nose at x = 0.5, tail at -0.5, y across. One
  // pixel is then 1 / length, provided the context has no scale of its own.
  cairo_scale(cr, length, length);
  double px = 1.0 / length;
  // The light is given in scene angles but the hull is shaded in its own frame, so the ship's turn
  // is taken off: light at 90 degrees on a ship turned by 30 falls from 60.
  double la = light_angle - angle;
  std::vector<Pt> engines;
  auto body = [&](const std::vector<Pt>& pts, bool mirror, double bright) {
    poly(cr, pts, mirror);
    hull_fill(cr, look, la, bright);
    hull_edge(cr, look, px);
  };
  // Each kind: main hull first (clip for details), then appendages.
  std::vector<Pt> main;
  switch (kind) {
    case HullKind::Arrow:
      body({{0.0, 0.1}, {-0.3, 0.38}, {-0.44, 0.39}, {-0.4, 0.12}}, false, 0.85);
      body({{0.0, -0.1}, {-0.3, -0.38}, {-0.44, -0.39}, {-0.4, -0.12}}, false, 0.85);
      main = {{0.5, 0.0}, {0.22, 0.07}, {-0.05, 0.11}, {-0.4, 0.14}, {-0.5, 0.09}};
      engines = {{-0.5, 0.05}, {-0.5, -0.05}, {-0.44, 0.36}, {-0.44, -0.36}};
      break;
    case HullKind::Heavy:
      body({{0.08, 0.2}, {0.02, 0.32}, {-0.22, 0.32}, {-0.26, 0.2}}, false, 0.8);
      body({{0.08, -0.2}, {0.02, -0.32}, {-0.22, -0.32}, {-0.26, -0.2}}, false, 0.8);
      main = {{0.5, 0.04}, {0.44, 0.12}, {0.12, 0.15}, {-0.05, 0.23}, {-0.42, 0.23}, {-0.5, 0.16}};
      engines = {{-0.5, 0.07}, {-0.5, -0.07}, {-0.5, 0.15}, {-0.5, -0.15}};
      break;
    case HullKind::Trident:
      body({{0.38, 0.2}, {0.12, 0.26}, {-0.1, 0.22}, {0.02, 0.13}}, false, 0.9);
      body({{0.38, -0.2}, {0.12, -0.26}, {-0.1, -0.22}, {0.02, -0.13}}, false, 0.9);
      body({{-0.25, 0.1}, {-0.35, 0.2}, {-0.5, 0.2}, {-0.45, 0.08}}, false, 0.75);
      body({{-0.25, -0.1}, {-0.35, -0.2}, {-0.5, -0.2}, {-0.45, -0.08}}, false, 0.75);
      main = {{0.5, 0.0}, {0.3, 0.05}, {0.05, 0.09}, {-0.2, 0.07}, {-0.48, 0.07}};
      engines = {{-0.48, 0.0}, {-0.5, 0.16}, {-0.5, -0.16}};
      break;
    case HullKind::Crescent: {
      std::vector<Pt> wing;
      // The outer arc is walked one way and the inner arc back, so the outline closes without
      // crossing itself. It already covers both sides, hence no mirroring.
      for (int i = 0; i <= 16; ++i) {
        double a = -1.25 + 2.5 * i / 16.0;
        wing.push_back({-0.15 + 0.62 * std::cos(a), 0.62 * std::sin(a)});
      }
      for (int i = 16; i >= 0; --i) {
        double a = -1.0 + 2.0 * i / 16.0;
        wing.push_back({-0.3 + 0.6 * std::cos(a), 0.5 * std::sin(a)});
      }
      body(wing, false, 0.85);
      main = {{0.4, 0.0}, {0.2, 0.08}, {-0.2, 0.1}, {-0.5, 0.05}};
      engines = {{-0.5, 0.0}, {0.0, 0.56}, {0.0, -0.56}};
      break;
    }
    case HullKind::Dart:
      body({{-0.2, 0.08}, {-0.5, 0.34}, {-0.45, 0.1}}, false, 0.85);
      body({{-0.2, -0.08}, {-0.5, -0.34}, {-0.45, -0.1}}, false, 0.85);
      main = {{0.5, 0.0}, {0.0, 0.09}, {-0.45, 0.13}, {-0.5, 0.06}};
      engines = {{-0.5, 0.03}, {-0.5, -0.03}};
      break;
    case HullKind::Carrier:
      body({{0.25, 0.16}, {0.15, 0.24}, {-0.45, 0.24}, {-0.5, 0.16}}, false, 0.8);
      body({{0.25, -0.16}, {0.15, -0.24}, {-0.45, -0.24}, {-0.5, -0.16}}, false, 0.8);
      main = {{0.5, 0.05}, {0.46, 0.14}, {-0.5, 0.15}};
      engines = {{-0.5, 0.04}, {-0.5, -0.04}, {-0.5, 0.11}, {-0.5, -0.11}, {-0.5, 0.2}, {-0.5, -0.2}};
      break;
    case HullKind::Needle:
      // rear delta fins, a forward collar and a slender lance
      body({{-0.18, 0.04}, {-0.42, 0.2}, {-0.5, 0.2}, {-0.44, 0.04}}, false, 0.8);
      body({{-0.18, -0.04}, {-0.42, -0.2}, {-0.5, -0.2}, {-0.44, -0.04}}, false, 0.8);
      body({{0.2, 0.05}, {0.14, 0.13}, {0.04, 0.14}, {0.0, 0.05}}, false, 0.9);
      body({{0.2, -0.05}, {0.14, -0.13}, {0.04, -0.14}, {0.0, -0.05}}, false, 0.9);
      main = {{0.5, 0.0}, {0.3, 0.035}, {0.1, 0.06}, {-0.3, 0.07}, {-0.5, 0.05}};
      engines = {{-0.5, 0.03}, {-0.5, -0.03}, {-0.49, 0.18}, {-0.49, -0.18}};
      break;
  }
  // The main hull comes after the wings and pods so that it covers their roots.
  poly(cr, main, true);
  hull_fill(cr, look, la, 1.0);
  cairo_save(cr);
  // The clip holds the plating on the main hull and is also what detail tests its window lights
  // against.
  cairo_clip_preserve(cr);
  // spine highlight and a bridge
  double ux = std::cos(la), uy = std::sin(la);
  set_rgb(cr, look.hull * 1.3, 0.35);
  cairo_set_line_width(cr, px * 2);
  cairo_move_to(cr, 0.45, uy * 0.01);
  cairo_line_to(cr, -0.48, uy * 0.01);
  cairo_stroke(cr);
  detail(cr, look, rng, px, out, kind == HullKind::Carrier ? 60 : 30);
  if (kind == HullKind::Carrier) {
    set_rgb(cr, Rgb{0.05, 0.05, 0.07}, 0.9);
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 0.3 - i * 0.28, -0.06, 0.16, 0.12);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The strokes in between have used up the path, so it is built again; outlining after the clip
  // is lifted gives the edge its full width on top of the plating.
  poly(cr, main, true);
  hull_edge(cr, look, px);
  // bridge dome
  cairo_arc(cr, 0.05, 0, 0.035, 0, 2 * kPi);
  // The bright centre of the dome is moved towards the light, which makes the flat circle look
  // round.
  cairo_pattern_t* g = cairo_pattern_create_radial(0.05 + ux * 0.015, uy * 0.015, 0.002, 0.05, 0, 0.035);
  Rgb hi = look.hull * 1.5, lo = look.hull * 0.4;
  cairo_pattern_add_color_stop_rgb(g, 0, clamp01(hi.r), clamp01(hi.g), clamp01(hi.b));
  cairo_pattern_add_color_stop_rgb(g, 1, clamp01(lo.r), clamp01(lo.g), clamp01(lo.b));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // engine housings
  for (auto e : engines) {
    set_rgb(cr, look.trim * 0.7);
    cairo_rectangle(cr, e.x - 0.01, e.y - 0.025, 0.03, 0.05);
    cairo_fill(cr);
    double dx = e.x, dy = e.y;
    cairo_user_to_device(cr, &dx, &dy);
    out.ex.push_back(dx);
    out.ey.push_back(dy);
  }
  out.engine_size = length * 0.05;
  cairo_restore(cr);
  return out;
}

// The buffer must use the same pixel grid as the cairo surface the ship was drawn on, with no
// offset, and the surface should be laid in first, or the hull would cover its own lights.
void ship_glows(Light& l, const ShipLights& s, const ShipLook& look, double strength) {
  for (size_t i = 0; i < s.ex.size(); ++i) {
    // The minimum keeps engines visible on tiny ships: a length of 20 gives an engine size of 1,
    // which is raised to 2.
    double r = std::max(2.0, s.engine_size);
    l.glow(s.ex[i], s.ey[i], r * 0.6, Rgb{1, 1, 1} * (0.9 * strength), 1.5);
    l.glow(s.ex[i], s.ey[i], r * 1.6, look.engine * (0.7 * strength), 2.0);
    l.glow(s.ex[i], s.ey[i], r * 4.0, look.engine * (0.18 * strength), 2.5);
  }
  for (size_t i = 0; i < s.wx.size(); ++i) {
    l.add(int(s.wx[i]), int(s.wy[i]), look.windows * (0.7 * strength));
    l.glow(s.wx[i], s.wy[i], 1.6, look.windows * (0.25 * strength), 1.5);
  }
}

ShipLights station(cairo_t* cr, double x, double y, double radius, double angle, const ShipLook& look,
                   double light_angle, uint64_t seed) {
  Rng rng(seed);
  ShipLights out;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Cairo applies the last transform first: the station is scaled, turned in its own plane and
  // then flattened to 0.42. Turning after the flattening would tip the whole ellipse instead.
  cairo_scale(cr, 1.0, 0.42);
  cairo_rotate(cr, angle);
  cairo_scale(cr, radius, radius);
  double px = 1.0 / radius;
  double la = light_angle - angle;
  auto shaded = [&](double bright) {
    hull_fill(cr, look, la, bright);
    hull_edge(cr, look, px);
  };
  // docking arms
  for (int i = 0; i < 3; ++i) {
    double a = i * 2 * kPi / 3 + 0.5;
    cairo_save(cr);
    cairo_rotate(cr, a);
    poly(cr, {{0.9, 0.04}, {1.35, 0.03}, {1.42, 0.08}, {1.48, 0.0}}, true);
    shaded(0.8);
    cairo_new_path(cr);
    // The tip of each docking arm is returned as an engine, so ship_glows gives it the larger
    // engine glow.
    double dx = 1.45, dy = 0;
    cairo_user_to_device(cr, &dx, &dy);
    out.ex.push_back(dx);
    out.ey.push_back(dy);
    cairo_restore(cr);
  }
  // outer ring
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  // The inner circle runs the opposite way, so under cairo's default winding rule it cuts a hole
  // and the fill becomes a ring.
  cairo_arc_negative(cr, 0, 0, 0.84, 2 * kPi, 0);
  shaded(1.0);
  cairo_new_path(cr);
  // habitat modules along the ring
  for (int i = 0; i < 12; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 6 + 0.26);
    cairo_rectangle(cr, 0.8, -0.06, 0.24, 0.12);
    shaded(0.95);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  // spokes
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 3);
    cairo_rectangle(cr, 0.25, -0.035, 0.62, 0.07);
    shaded(0.75);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  // inner ring and hub
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 0.42, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, 0.34, 2 * kPi, 0);
  shaded(0.9);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 0.22, 0, 2 * kPi);
  shaded(1.1);
  cairo_new_path(cr);
  // lights round the rings
  for (int i = 0; i < 96; ++i) {
    double a = i * 2 * kPi / 96 + rng.range(0, 0.03);
    // About a third of the lamps sit on the inner ring and the rest on the outer, each at the
    // middle of its band: 0.38 between 0.34 and 0.42, 0.92 between 0.84 and 1.
    double rr = rng.below(3) == 0 ? 0.38 : 0.92;
    double dx = std::cos(a) * rr, dy = std::sin(a) * rr;
    cairo_user_to_device(cr, &dx, &dy);
    out.wx.push_back(dx);
    out.wy.push_back(dy);
  }
  out.engine_size = radius * 0.03;
  cairo_restore(cr);
  return out;
}

void lattice(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb c, uint64_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  int n = 10;
  double step = length / n;
  cairo_set_line_width(cr, 1.5);
  // side mirrors the beam, and subtracting side * width points the teeth inwards on both. With
  // width 100 the beams lie at 50, the teeth reach in to 32 and the posts to 16.
  for (int side = -1; side <= 1; side += 2) {
    double yy = side * width / 2;
    set_rgb(cr, c * 0.9);
    cairo_rectangle(cr, -length / 2, yy - 3, length, 6);
    cairo_fill(cr);
    for (int i = 0; i <= n; ++i) {
      double xx = -length / 2 + i * step;
      set_rgb(cr, c * 0.7);
      cairo_move_to(cr, xx, yy);
      cairo_line_to(cr, xx + step * 0.5, yy - side * width * 0.18);
      cairo_line_to(cr, xx + step, yy);
      cairo_stroke(cr);
      set_rgb(cr, c * 0.5);
      cairo_move_to(cr, xx + step * 0.5, yy - side * width * 0.18);
      cairo_line_to(cr, xx + step * 0.5, yy - side * width * 0.34);
      cairo_stroke(cr);
    }
  }
  for (int i = 0; i <= n; i += 2) {
    double xx = -length / 2 + i * step;
    set_rgb(cr, c * 0.6, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, xx, -width / 2);
    // y grows downwards, so these masts stand on the upper beam, 10 to 18 pixels high.
    cairo_line_to(cr, xx, -width / 2 - 10 - rng.range(0, 8));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void explosion(Light& l, double cx, double cy, double r, Rgb hot, Rgb cool, uint64_t seed) {
  Noise n(seed);
  Rng rng(seed + 7);
  int ext = int(r * 1.6);
  for (int y = std::max(0, int(cy) - ext); y <= std::min(l.h - 1, int(cy) + ext); ++y)
    for (int x = std::max(0, int(cx) - ext); x <= std::min(l.w - 1, int(cx) + ext); ++x) {
      double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      double d = std::hypot(dx, dy);
      double turb = n.fbm(dx * 3, dy * 3, 5) * 0.5 + 0.5;
      // Noise moves the fireball's outline between about 0.65 and 1.35 radii, which stays inside
      // the box of 1.6 radii, so the ragged edge is not cut off.
      double edge = 1.0 + 0.35 * (turb - 0.5) * 2;
      if (d > edge * 1.4) continue;
      double k = clamp01(1 - d / edge);
      Rgb c = lerp(cool, hot, std::pow(k, 0.7)) * (std::pow(k, 0.8) * (0.6 + 0.8 * turb));
      // The fourth power limits this extra light to the centre, where the sum goes well above 1
      // and tone mapping turns it white.
      c = c + Rgb{1, 0.95, 0.8} * std::pow(k, 4) * 1.5;
      l.at(x, y) = l.at(x, y) + c;
    }
  l.glow(cx, cy, r * 2.6, cool * 0.35, 2.5);
  for (int i = 0; i < 40; ++i) {
    double a = rng.uniform() * 2 * kPi;
    // Sparks start inside the fireball and end at up to 0.9 + 1.3 = 2.2 radii, beyond its edge;
    // streak clips them to the buffer.
    double d0 = r * rng.range(0.3, 0.9), d1 = d0 + r * rng.range(0.3, 1.3);
    l.streak(cx + std::cos(a) * d0, cy + std::sin(a) * d0, cx + std::cos(a) * d1, cy + std::sin(a) * d1,
             rng.range(0.5, 1.2), lerp(hot, Rgb{1, 1, 1}, 0.4) * rng.range(0.3, 0.8));
  }
}

}  // namespace contentgen::battle
