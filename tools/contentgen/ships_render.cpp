/*
 * Draws a ship design with cairo as a battle sprite, a 70 by 50 preview or a heads-up wireframe.
 * Painter holds the context and the palette, and its path() turns a Part into an outline that the
 * hull and wire methods then fill, clip or stroke. For the coloured pictures render_colour paints
 * the hull parts in file order on one surface, shades them, paints the lights on a second surface
 * and merges the two pixel by pixel. The wireframe takes two passes over the parts, fills first
 * and lines second. The current cairo path is shared state: a plain fill or stroke uses it up, so
 * the order of path(), clip, fill and stroke calls matters throughout.
 */
#include "ships_render.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::ships {

namespace {

struct Rgb {
  double r, g, b;
};
// Splits a packed colour into the 0..1 channels cairo takes, so 0xFF maps to 1.0 and 0x80 to about
// 0.5.
Rgb rgbf(uint32_t c) { return {red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0}; }

// Colours of a style. Keys: base, light, dark, accent, trim, window, warp, bussard, impulse, deflector.
std::map<std::string, uint32_t> palette_of(const Design& d) {
  // Built once and kept for later calls. The style names do more than pick colours:
  // Painter::details compares d.style with "borg", "klingon", "breen" and "bio" to choose plates
  // and seams, so renaming a key here means changing it there as well.
  static const std::map<std::string, std::map<std::string, uint32_t>> styles = {
      {"federation",
       {{"base", 0xB4BAC6},
        {"light", 0xDDE2EA},
        {"dark", 0x6E7686},
        {"accent", 0xA83A36},
        {"trim", 0x8A93A6},
        {"window", 0xFFF4C8},
        {"warp", 0x5AAEFF},
        {"bussard", 0xFF5A32},
        {"impulse", 0xFF6A3C},
        {"deflector", 0x64B4FF}}},
      {"klingon",
       {{"base", 0x66745A},
        {"light", 0x98A488},
        {"dark", 0x3C4436},
        {"accent", 0x9A3A26},
        {"trim", 0x7C6A4E},
        {"window", 0xFFB870},
        {"warp", 0xFF7A3A},
        {"bussard", 0xFF4A28},
        {"impulse", 0xFF6030},
        {"deflector", 0xFF8A40}}},
      {"romulan",
       {{"base", 0x4E8874},
        {"light", 0x8CC0A6},
        {"dark", 0x2E5448},
        {"accent", 0x3CB46A},
        {"trim", 0x6E9C7E},
        {"window", 0xC8FFD2},
        {"warp", 0x64FF8C},
        {"bussard", 0x7CFF6A},
        {"impulse", 0x8CFF78},
        {"deflector", 0x78FFB4}}},
      {"cardassian",
       {{"base", 0xB08C5C},
        {"light", 0xDCBE8C},
        {"dark", 0x6C4E32},
        {"accent", 0xD8923C},
        {"trim", 0x947048},
        {"window", 0xFFD278},
        {"warp", 0xFFA03C},
        {"bussard", 0xFFC850},
        {"impulse", 0xFF9A3C},
        {"deflector", 0xFFB450}}},
      {"borg",
       {{"base", 0x4A504E},
        {"light", 0x7E8884},
        {"dark", 0x2C302E},
        {"accent", 0x3CFF5A},
        {"trim", 0x5E6662},
        {"window", 0x64FF78},
        {"warp", 0x3CFF5A},
        {"bussard", 0x3CFF5A},
        {"impulse", 0x50FF6E},
        {"deflector", 0x50FF6E}}},
      {"dominion",
       {{"base", 0x7C7296},
        {"light", 0xB4AACC},
        {"dark", 0x4A4260},
        {"accent", 0x8C5ACC},
        {"trim", 0x6A6488},
        {"window", 0xD2D2FF},
        {"warp", 0x8C78FF},
        {"bussard", 0xB48CFF},
        {"impulse", 0x9A86FF},
        {"deflector", 0xA08CFF}}},
      {"breen",
       {{"base", 0x7C8A64},
        {"light", 0xAAB690},
        {"dark", 0x485238},
        {"accent", 0x5A9AA0},
        {"trim", 0x6A7656},
        {"window", 0xC8FFF0},
        {"warp", 0x6EE6FF},
        {"bussard", 0x6EE6FF},
        {"impulse", 0x78DCFF},
        {"deflector", 0x78DCFF}}},
      {"ferengi",
       {{"base", 0xBC7A40},
        {"light", 0xE8AA6A},
        {"dark", 0x6E4222},
        {"accent", 0x5E8A4A},
        {"trim", 0x9C6434},
        {"window", 0xFFE6A0},
        {"warp", 0xFFB450},
        {"bussard", 0x9CFF64},
        {"impulse", 0xFF9040},
        {"deflector", 0x9CFF64}}},
      {"sona",
       {{"base", 0xC8C2B0},
        {"light", 0xEEEADC},
        {"dark", 0x807868},
        {"accent", 0xB4644A},
        {"trim", 0xA69E8A},
        {"window", 0xFFF0C8},
        {"warp", 0xFFC878},
        {"bussard", 0xFF8C5A},
        {"impulse", 0xFFA05A},
        {"deflector", 0xFFC878}}},
      {"terran",
       {{"base", 0x5E6674},
        {"light", 0x98A2B2},
        {"dark", 0x363C46},
        {"accent", 0xD2A23C},
        {"trim", 0x7A8290},
        {"window", 0xFFE6A0},
        {"warp", 0x64B4FF},
        {"bussard", 0xFFB43C},
        {"impulse", 0x7CC8FF},
        {"deflector", 0x7CC8FF}}},
      {"protoss",
       {{"base", 0xC8A45A},
        {"light", 0xF0D496},
        {"dark", 0x7A5E2C},
        {"accent", 0x4696FF},
        {"trim", 0xA88A4A},
        {"window", 0x9CD2FF},
        {"warp", 0x50A0FF},
        {"bussard", 0x64B4FF},
        {"impulse", 0x64B4FF},
        {"deflector", 0x64C8FF}}},
      {"bio",
       {{"base", 0xC49A5C},
        {"light", 0xEAC890},
        {"dark", 0x7A5230},
        {"accent", 0x8C4E3A},
        {"trim", 0xA47A48},
        {"window", 0xFFE08C},
        {"warp", 0xFFD26E},
        {"bussard", 0xFFE6A0},
        {"impulse", 0xFFC864},
        {"deflector", 0xFFE08C}}},
      {"temporal",
       {{"base", 0xD2DAE4},
        {"light", 0xF4F8FC},
        {"dark", 0x7C8898},
        {"accent", 0x3C78D2},
        {"trim", 0xA4B0C0},
        {"window", 0xDCF0FF},
        {"warp", 0x78C8FF},
        {"bussard", 0x8CDCFF},
        {"impulse", 0x8CDCFF},
        {"deflector", 0xA0E6FF}}},
  };
  auto it = styles.find(d.style);
  if (it == styles.end()) throw std::runtime_error(d.source + ": unknown style '" + d.style + "'");
  // Works on a copy, because the table is shared by all designs. The design's own entries replace
  // colours of the same key, and a key the style lacks is added, which makes it usable as a tone
  // name in the parts.
  auto p = it->second;
  for (const auto& [k, v] : d.palette) p[k] = v;
  return p;
}

// Reads "x,y", or a single number used for both axes: "r=12" gives {12, 12} and "r=12,8" gives
// {12, 8}. The default is returned only when the key is absent; a value that does not start with a
// number makes std::stod throw.
Vec opt_vec(const Part& p, const char* k, Vec def = {0, 0}) {
  auto it = p.opts.find(k);
  if (it == p.opts.end()) return def;
  size_t c = it->second.find(',');
  if (c == std::string::npos) {
    double v = std::stod(it->second);
    return {v, v};
  }
  return {std::stod(it->second.substr(0, c)), std::stod(it->second.substr(c + 1))};
}
double opt_num(const Part& p, const char* k, double def) {
  auto it = p.opts.find(k);
  return it == p.opts.end() ? def : std::stod(it->second);
}
std::string opt_str(const Part& p, const char* k, const std::string& def) {
  auto it = p.opts.find(k);
  return it == p.opts.end() ? def : it->second;
}
// Tests only that the key is present and ignores its value, so "plain=0" turns the flag on just
// like "plain=1".
bool opt_flag(const Part& p, const char* k) { return p.opts.count(k) != 0; }

enum class Mode { Sprite, Wire };

// Draws parts through one cairo context whose matrix the caller has already moved and scaled, so
// coordinates here are design units. Line widths are mostly multiples of px, which keeps them the
// same number of pixels at any scale: at half scale px is 2 units, and 0.9 * px is still 0.9 of a
// pixel. The design is held by reference and must outlive the painter.
struct Painter {
  const Design& d;
  std::map<std::string, uint32_t> pal;
  cairo_t* cr;
  double px;  // one device pixel in design units
  Mode mode;

  // The part's "tone" option wins over def. It is either "#" followed by hex digits or a palette
  // key, and an unknown key is reported with the design's source.
  Rgb tone(const Part& p, const std::string& def) const {
    std::string t = opt_str(p, "tone", def);
    if (!t.empty() && t[0] == '#') return rgbf(uint32_t(std::stoul(t.substr(1), nullptr, 16)));
    auto it = pal.find(t);
    if (it == pal.end()) throw std::runtime_error(d.source + ": unknown tone '" + t + "'");
    return rgbf(it->second);
  }
  // Looks up a palette key only, with no "#" form, and std::map::at throws when the key is
  // missing. The glowtone and captone options come through here, so they accept names but not hex
  // colours.
  Rgb col(const std::string& k) const { return rgbf(pal.at(k)); }
  void set(Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

  // Path of a part's outline; false for parts without an area.
  bool path(const Part& p) {
    // Clears whatever path is left over, so the outline never joins an earlier shape. When the
    // result is false, the current path is therefore empty.
    cairo_new_path(cr);
    const std::string& k = p.kind;
    if (k == "ellipse" || k == "saucer" || k == "dome" || k == "sphere" || k == "dish" || k == "ring") {
      Vec c = opt_vec(p, "c");
      Vec r = opt_vec(p, "r", {10, 10});
      // The outline is a unit circle seen through a moved, turned and stretched matrix. The matrix
      // is restored before anything is stroked, because a pen used under the stretch would be
      // thick on one axis and thin on the other.
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, opt_num(p, "rot", 0) * M_PI / 180);
      // A scale of zero would make the matrix singular and put the context into an error state
      // that stops all later drawing, hence the floor of 0.01.
      cairo_scale(cr, std::max(r.x, 0.01), std::max(r.y, 0.01));
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_close_path(cr);
      return true;
    }
    if (k == "poly") {
      const auto& v = p.pts;
      if (v.size() < 3) throw std::runtime_error(d.source + ": poly needs 3 points");
      // A closed Catmull-Rom curve written as Bezier pieces. Each piece runs from p1 to p2, and
      // its handles are a sixth of the chord between the neighbours, so the curve passes through
      // the given points with no kinks. The indices wrap round, which makes the last piece end on
      // the first point again.
      if (opt_flag(p, "smooth")) {
        size_t n = v.size();
        cairo_move_to(cr, v[0].x, v[0].y);
        for (size_t i = 0; i < n; ++i) {
          Vec p0 = v[(i + n - 1) % n], p1 = v[i], p2 = v[(i + 1) % n], p3 = v[(i + 2) % n];
          cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                         p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
      } else {
        cairo_move_to(cr, v[0].x, v[0].y);
        for (size_t i = 1; i < v.size(); ++i) cairo_line_to(cr, v[i].x, v[i].y);
      }
      cairo_close_path(cr);
      return true;
    }
    if (k == "capsule" || k == "nacelle") {
      Vec a = opt_vec(p, "a"), b = opt_vec(p, "b");
      // From here on w is half the width. The shape is built in a frame with a at the origin and b
      // at (len, 0). With a=0,0 b=20,0 w=6 the half width is 3, the corner radius rr is 3, and the
      // straight sides run from x = 3 to x = 17.
      double w = opt_num(p, "w", 6) / 2;
      double ang = std::atan2(b.y - a.y, b.x - a.x);
      double len = std::hypot(b.x - a.x, b.y - a.y);
      // The radius is limited to half the length so the two ends cannot overlap on a short
      // capsule. round=0 gives square ends. The factor 0.45 in the curves below places the handles
      // about 0.55 of a radius from the arc ends, the usual Bezier approximation of a quarter
      // circle.
      double rr = std::min(w, len / 2) * opt_num(p, "round", 1.0);
      cairo_save(cr);
      cairo_translate(cr, a.x, a.y);
      cairo_rotate(cr, ang);
      cairo_move_to(cr, rr, -w);
      cairo_line_to(cr, len - rr, -w);
      cairo_curve_to(cr, len - rr * 0.45, -w, len, -w + rr * 0.45, len, -w + rr);
      cairo_line_to(cr, len, w - rr);
      cairo_curve_to(cr, len, w - rr * 0.45, len - rr * 0.45, w, len - rr, w);
      cairo_line_to(cr, rr, w);
      cairo_curve_to(cr, rr * 0.45, w, 0, w - rr * 0.45, 0, w - rr);
      cairo_line_to(cr, 0, -w + rr);
      cairo_curve_to(cr, 0, -w + rr * 0.45, rr * 0.45, -w, rr, -w);
      cairo_restore(cr);
      cairo_close_path(cr);
      return true;
    }
    if (k == "cube") {
      Vec c = opt_vec(p, "c");
      double s = opt_num(p, "s", 40) / 2;
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, opt_num(p, "rot", 0) * M_PI / 180);
      cairo_rectangle(cr, -s, -s, 2 * s, 2 * s);
      cairo_restore(cr);
      return true;
    }
    // Reached by glow, line and windows, which have no outline, and by any kind not named above.
    // Such an unknown kind is simply not drawn; no error is raised here.
    return false;
  }

  // Measures the current path in design units, so the outline must be in place when this is
  // called. The path itself is left as it was.
  void bbox(double& x0, double& y0, double& x1, double& y1) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_restore(cr);
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  }

  void gradient_fill(double a_light, double a_dark) {
    double x0, y0, x1, y1;
    bbox(x0, y0, x1, y1);
    // The end point lies only 35% of the width across, so the shading runs mainly down the part
    // with a slight slant. White fades out by 45% of the way, and black grows from there to the
    // far end.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.35, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a_light);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, a_dark);
    cairo_set_source(cr, g);
    // Keeps the outline, which hull_part still needs for the windows and the rim.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  }

  // Seams and plates inside the current path (clip set by the caller).
  void details(const Part& p, Rng& rng, Rgb base) {
    // The box must be taken first, since the fills and strokes below use up the outline. Positions
    // are drawn from the whole box, and what falls outside the hull is cut off by the clip.
    double x0, y0, x1, y1;
    bbox(x0, y0, x1, y1);
    double w = x1 - x0, h = y1 - y0, area = w * h;
    const std::string& st = d.style;
    Rgb dk = {base.r * 0.45, base.g * 0.45, base.b * 0.45};
    Rgb lt = {std::min(1.0, base.r * 1.3 + 0.08), std::min(1.0, base.g * 1.3 + 0.08),
              std::min(1.0, base.b * 1.3 + 0.08)};
    // hull plates: small, on a coarse grid, a shade lighter or darker than the hull
    int plates = int(opt_num(p, "plates", std::min(area / (st == "borg" ? 18 : 60), st == "borg" ? 400.0 : 90.0)));
    double cell = st == "borg" ? 3 : 4;
    for (int i = 0; i < plates; ++i) {
      double pw = cell * (1 + rng.below(st == "borg" ? 3 : 4)), ph = cell * (1 + rng.below(2));
      // Rounds the random offset down to a whole cell so that plates line up with each other: with
      // a cell of 4, an offset of 13.7 becomes 12.
      double px0 = x0 + cell * std::floor(rng.range(0, w) / cell), py0 = y0 + cell * std::floor(rng.range(0, h) / cell);
      bool light = rng.below(2) == 0;
      set(light ? lt : dk, st == "borg" ? 0.35 : 0.08);
      cairo_rectangle(cr, px0, py0, pw, ph);
      cairo_fill(cr);
    }
    // Grows with the side length instead of the area, so big hulls do not fill up with lines: an
    // area of 1800 gives 42.4 / 7, which is 6 seams.
    int seams = int(opt_num(p, "seams", std::sqrt(area) / 7));
    cairo_set_line_width(cr, 0.7 * px);
    for (int i = 0; i < seams; ++i) {
      set(dk, 0.35);
      double sx = rng.range(x0, x1), sy = rng.range(y0, y1);
      // These two styles get slanted seams, 0.3 to 0.8 radians to either side of the long axis.
      if (st == "klingon" || st == "breen") {
        double l = rng.range(w * 0.1, w * 0.4), a = (rng.below(2) ? 1 : -1) * rng.range(0.3, 0.8);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + l * std::cos(a), sy + l * std::sin(a));
      } else if (st == "bio") {
        cairo_move_to(cr, sx, sy);
        double cx = sx, cy = sy;
        // Three joined curves, each starting where the last one ended, make a wandering vein. A
        // step is at most a fifth of the box size on each axis.
        for (int k = 0; k < 3; ++k) {
          double nx = cx + rng.range(-w, w) * 0.2, ny = cy + rng.range(-h, h) * 0.2;
          cairo_curve_to(cr, cx + rng.range(-4, 4), cy + rng.range(-4, 4), nx + rng.range(-4, 4), ny + rng.range(-4, 4),
                         nx, ny);
          cx = nx;
          cy = ny;
        }
        cairo_set_line_width(cr, rng.range(0.8, 1.8) * px);
        set(dk, 0.5);
      } else if (rng.below(3) == 0) {
        cairo_move_to(cr, sx, y0);
        cairo_line_to(cr, sx, y1);
      } else {
        double l = rng.range(w * 0.15, w * 0.6);
        cairo_move_to(cr, sx - l / 2, sy);
        cairo_line_to(cr, sx + l / 2, sy);
      }
      cairo_stroke(cr);
    }
    int ribs = int(opt_num(p, "ribs", 0));
    for (int i = 1; i <= ribs; ++i) {
      // Dividing by ribs + 1 leaves an equal gap at both ends: 3 ribs on a width of 40 stand at
      // 10, 20 and 30. The light line one pixel beside each dark one makes the rib look raised.
      double rx = x0 + w * i / (ribs + 1.0);
      set(dk, 0.45);
      cairo_set_line_width(cr, 1.0 * px);
      cairo_move_to(cr, rx, y0);
      cairo_line_to(cr, rx, y1);
      cairo_stroke(cr);
      set(lt, 0.3);
      cairo_move_to(cr, rx + px, y0);
      cairo_line_to(cr, rx + px, y1);
      cairo_stroke(cr);
    }
    if (opt_flag(p, "feather") && p.pts.size() > 3) {
      // feathers fan out from the wing root (the first point) to the rest of the outline
      Vec root = p.pts[0];
      int n = std::max(5, int(opt_num(p, "feather", 7)));
      Rgb ac = col("accent");
      // The number of outline segments between the second point and the last. With 6 points it is
      // 4; for 7 feathers the first has t = 0.29, between points 1 and 2, and the last has t =
      // 3.71, between points 4 and 5. The half step in t keeps it below m, so the index 1 + k
      // stays inside the outline.
      double m = double(p.pts.size() - 2);
      for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n * m;
        size_t k = size_t(std::floor(t));
        double f = t - double(k);
        Vec a = p.pts[1 + k], b = p.pts[std::min(p.pts.size() - 1, 2 + k)];
        Vec e{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        double len = std::hypot(e.x - root.x, e.y - root.y);
        set(i % 2 ? dk : ac, i % 2 ? 0.5 : 0.45);
        cairo_set_line_width(cr, (i % 2 ? 1.0 : 1.8) * px);
        cairo_move_to(cr, root.x, root.y);
        // The first handle is pulled towards -x by 12% of the feather's length, which bends the
        // feather back towards the stern.
        cairo_curve_to(cr, root.x + (e.x - root.x) * 0.45 - 0.12 * len, root.y + (e.y - root.y) * 0.45,
                       e.x - (e.x - root.x) * 0.2, e.y - (e.y - root.y) * 0.2, e.x, e.y);
        cairo_stroke(cr);
      }
    }
  }

  // Scatters n short rows over the current outline and leaves that outline as the current path,
  // including when n is zero. hull_part relies on this, as it strokes the rim straight afterwards.
  void windows(const Part&, Rng& rng, int n) {
    if (n <= 0) return;
    double x0, y0, x1, y1;
    bbox(x0, y0, x1, y1);
    cairo_path_t* saved = cairo_copy_path(cr);
    Rgb wc = col("window");
    int placed = 0;
    // A position may miss the shape, so each row has 30 tries on average. The limit ends the loop
    // on thin shapes, where fewer than n rows may then appear.
    for (int tries = 0; tries < n * 30 && placed < n; ++tries) {
      double x = rng.range(x0, x1), y = rng.range(y0, y1);
      // Drawing a window uses up the path, so the outline is put back from the saved copy before
      // the next hit test.
      cairo_new_path(cr);
      cairo_append_path(cr, saved);
      if (!cairo_in_fill(cr, x, y)) continue;
      // windows sit in short rows
      int run = 1 + rng.below(3);
      for (int k = 0; k < run; ++k) {
        set(wc, 0.95);
        cairo_new_path(cr);
        // Only the first window of a row was tested against the outline; the others, two pixels
        // apart, may run past it and are held back by the caller's clip. n counts rows, so n = 10
        // can give up to 30 windows.
        cairo_rectangle(cr, x + k * 2 * px, y, px * 1.0, px * 1.0);
        cairo_fill(cr);
      }
      ++placed;
    }
    cairo_new_path(cr);
    cairo_append_path(cr, saved);
    cairo_path_destroy(saved);
  }

  void cube_detail(const Part& p, Rng& rng) {
    Vec c = opt_vec(p, "c");
    double s = opt_num(p, "s", 40) / 2;
    Rgb base = tone(p, "base");
    // dark machinery under everything
    set({base.r * 0.45, base.g * 0.45, base.b * 0.45}, 1);
    cairo_rectangle(cr, c.x - s, c.y - s, 2 * s, 2 * s);
    cairo_fill(cr);
    // plates: a recursive split of the face down to a few pixels
    std::vector<std::array<double, 4>> cells = {{c.x - s, c.y - s, 2 * s, 2 * s}}, done;
    while (!cells.empty()) {
      // Has to be a copy: the cell is popped at once, and the pushes below may move the vector's
      // storage.
      auto q = cells.back();
      cells.pop_back();
      bool small = q[2] < 6 || q[3] < 6;
      // A cell is finished once either side is below 6 units. One narrower than 26 may also stop
      // early, which leaves larger plates among the small ones. The others are cut across the
      // longer side at 30 to 70%, so the pieces keep shrinking and the loop ends.
      if (small || (q[2] < 26 && rng.below(4) == 0)) {
        done.push_back(q);
        continue;
      }
      double t = rng.range(0.3, 0.7);
      if (q[2] >= q[3]) {
        cells.push_back({q[0], q[1], q[2] * t, q[3]});
        cells.push_back({q[0] + q[2] * t, q[1], q[2] * (1 - t), q[3]});
      } else {
        cells.push_back({q[0], q[1], q[2], q[3] * t});
        cells.push_back({q[0], q[1] + q[3] * t, q[2], q[3] * (1 - t)});
      }
    }
    for (auto& q : done) {
      if (rng.below(7) == 0) continue;  // open bays show the dark machinery
      double f = rng.range(0.7, 1.45);
      double inset = 0.9 * px;
      set({std::min(1.0, base.r * f), std::min(1.0, base.g * f), std::min(1.0, base.b * f)}, 1);
      cairo_rectangle(cr, q[0] + inset, q[1] + inset, q[2] - 2 * inset, q[3] - 2 * inset);
      cairo_fill(cr);
      if (q[2] > 8 && q[3] > 8 && rng.below(3) == 0) {
        set({base.r * 0.6, base.g * 0.6, base.b * 0.6}, 0.9);
        cairo_set_line_width(cr, 0.8 * px);
        // Louvre lines every 2.2 units, kept clear of the plate's edges. A plate 12 high gets four
        // of them, at 2.5, 4.7, 6.9 and 9.1.
        for (double yy = q[1] + 2.5; yy < q[1] + q[3] - 1.5; yy += 2.2) {
          cairo_move_to(cr, q[0] + 1.5, yy);
          cairo_line_to(cr, q[0] + q[2] - 1.5, yy);
        }
        cairo_stroke(cr);
      }
    }
    // conduits across the face
    cairo_set_line_width(cr, 1.1 * px);
    // s is half the side, so a cube of 40 has 20 / 5 = 4 conduits. A conduit that would pass the
    // far edge is shortened by the std::min below.
    for (int i = 0; i < int(s / 5); ++i) {
      set({base.r * 0.3, base.g * 0.32, base.b * 0.3}, 0.9);
      double o = rng.range(-s, s), l0 = rng.range(-s, s), l1 = l0 + rng.range(s * 0.2, s * 0.9);
      if (rng.below(2)) {
        cairo_move_to(cr, c.x + o, c.y + l0);
        cairo_line_to(cr, c.x + o, c.y + std::min(s, l1));
      } else {
        cairo_move_to(cr, c.x + l0, c.y + o);
        cairo_line_to(cr, c.x + std::min(s, l1), c.y + o);
      }
      cairo_stroke(cr);
    }
  }

  void sphere_detail(const Part& p, Rng& rng) {
    Vec c = opt_vec(p, "c");
    double r = opt_vec(p, "r", {10, 10}).x;
    Rgb base = tone(p, "base");
    for (int i = 0; i < int(r * r / 6); ++i) {
      // The square root spreads the patches evenly over the disc. With a plain uniform radius they
      // would crowd at the centre.
      double a = rng.range(0, 2 * M_PI), rr = r * std::sqrt(rng.uniform());
      double f = rng.range(0.55, 1.35);
      set({base.r * f, base.g * f, base.b * f}, 0.8);
      double sz = rng.range(1.5, 4);
      cairo_rectangle(cr, c.x + rr * std::cos(a) - sz / 2, c.y + rr * std::sin(a) - sz / 2, sz,
                      sz * rng.range(0.5, 1.5));
      cairo_fill(cr);
    }
    cairo_set_line_width(cr, 0.8 * px);
    set({0.1, 0.12, 0.11}, 0.6);
    for (int k = 1; k < 6; ++k) {
      cairo_new_path(cr);
      cairo_arc(cr, c.x, c.y, r * k / 6.0, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
    for (int k = 0; k < 6; ++k) {
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      // Circles squeezed by the cosine read as meridians of a ball. At k = 3 the cosine is
      // practically zero, and the added 0.01 keeps the matrix usable.
      cairo_scale(cr, r * std::cos(k * M_PI / 6) + 0.01, r);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_stroke(cr);
    }
  }

  void saucer_detail(const Part& p, Rng& rng) {
    Vec c = opt_vec(p, "c");
    Vec r = opt_vec(p, "r", {10, 10});
    Rgb base = tone(p, "base");
    Rgb dk = {base.r * 0.5, base.g * 0.5, base.b * 0.5};
    cairo_set_line_width(cr, 0.8 * px);
    for (double f : {0.32, 0.58, 0.82}) {
      set(dk, 0.45);
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, r.x * f, r.y * f);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_stroke(cr);
    }
    int spokes = int(opt_num(p, "spokes", 16));
    for (int i = 0; i < spokes; ++i) {
      // The spokes start at the innermost ring. The 0.1 radian turn keeps the first one off the
      // bow line.
      double a = 2 * M_PI * i / spokes + 0.1;
      set(dk, 0.25);
      cairo_move_to(cr, c.x + r.x * 0.32 * std::cos(a), c.y + r.y * 0.32 * std::sin(a));
      cairo_line_to(cr, c.x + r.x * std::cos(a), c.y + r.y * std::sin(a));
      cairo_stroke(cr);
    }
    // windows on the rings
    Rgb wc = col("window");
    // Here "win" counts single windows, and the default depends on size: radii of 20 and 20 give
    // 48. This differs from other hull kinds, where it counts rows and defaults to none.
    int nw = int(opt_num(p, "win", (r.x + r.y) * 1.2));
    for (int i = 0; i < nw; ++i) {
      double a = rng.range(0, 2 * M_PI);
      // One band lies between the outer ring and the rim, the other just outside the middle ring,
      // so windows do not sit on the ring lines.
      double f = rng.below(2) ? rng.range(0.86, 0.93) : rng.range(0.62, 0.7);
      set(wc, 0.95);
      cairo_rectangle(cr, c.x + r.x * f * std::cos(a), c.y + r.y * f * std::sin(a), px, px);
      cairo_fill(cr);
    }
    // bridge module
    double br = std::min(r.x, r.y) * 0.16;
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, br, 0, 2 * M_PI);
    // The bright centre is shifted towards small x and y, the same side that gradient_fill
    // lightens.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x - br * 0.4, c.y - br * 0.4, 0, c.x, c.y, br);
    Rgb lt = col("light");
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, lt.r * 0.8, lt.g * 0.8, lt.b * 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(dk, 0.8);
    cairo_stroke(cr);
  }

  void nacelle_detail(const Part& p) {
    Vec a = opt_vec(p, "a"), b = opt_vec(p, "b");
    double w = opt_num(p, "w", 6);
    double ang = std::atan2(b.y - a.y, b.x - a.x), len = std::hypot(b.x - a.x, b.y - a.y);
    // Works in a frame with a at the origin and b on the +x axis, so lengths along the nacelle are
    // fractions of len. Point b is the end that gets the cap.
    cairo_save(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_rotate(cr, ang);
    Rgb dk = col("dark");
    // dark grille channel
    set(dk, 0.9);
    cairo_rectangle(cr, len * 0.12, -w * 0.2, len * 0.72, w * 0.4);
    cairo_fill(cr);
    Rgb wc = col(opt_str(p, "glowtone", "warp"));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -w * 0.2, 0, w * 0.2);
    cairo_pattern_add_color_stop_rgba(g, 0, wc.r, wc.g, wc.b, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.5, std::min(1.0, wc.r + 0.4), std::min(1.0, wc.g + 0.4),
                                      std::min(1.0, wc.b + 0.4), 1);
    cairo_pattern_add_color_stop_rgba(g, 1, wc.r, wc.g, wc.b, 0.5);
    cairo_set_source(cr, g);
    // The lit strip covers 0.14 to 0.82 of the length, the same span as the inner line that
    // wire_lines draws. Keep the two in step.
    cairo_rectangle(cr, len * 0.14, -w * 0.16, len * 0.68, w * 0.32);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // cap at the bow end
    if (!opt_flag(p, "nocap")) {
      Rgb bc = col(opt_str(p, "captone", "bussard"));
      cairo_pattern_t* r = cairo_pattern_create_radial(len - w * 0.45, 0, 0, len - w * 0.45, 0, w * 0.5);
      cairo_pattern_add_color_stop_rgba(r, 0, 1, 1, 0.9, 1);
      cairo_pattern_add_color_stop_rgba(r, 0.45, bc.r, bc.g, bc.b, 1);
      cairo_pattern_add_color_stop_rgba(r, 1, bc.r * 0.6, bc.g * 0.6, bc.b * 0.6, 1);
      cairo_set_source(cr, r);
      cairo_new_path(cr);
      cairo_arc(cr, len - w * 0.45, 0, w * 0.42, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_pattern_destroy(r);
    }
    cairo_restore(cr);
  }

  void glow(Vec c, double r, Rgb g, double strength) {
    // White at the centre, the full colour at a quarter of the radius, then fading to nothing at
    // the rim, so the circle shows no edge.
    cairo_pattern_t* pat = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(pat, 0.25, g.r, g.g, g.b, strength);
    cairo_pattern_add_color_stop_rgba(pat, 1, g.r, g.g, g.b, 0);
    cairo_set_source(cr, pat);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
  }

  // The width is in the units of the current matrix: hull_part passes design units, so a line
  // scales with the ship, while wire_lines passes px and gets a line one pixel wide.
  void stroke_points(const Part& p, Rgb c, double width_px, double alpha) {
    if (p.pts.size() < 2) return;
    set(c, alpha);
    cairo_set_line_width(cr, width_px);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, p.pts[0].x, p.pts[0].y);
    for (size_t i = 1; i < p.pts.size(); ++i) cairo_line_to(cr, p.pts[i].x, p.pts[i].y);
    cairo_stroke(cr);
  }

  // One part on the hull layer (sprite mode).
  void hull_part(const Part& p) {
    // Every part has its own generator, seeded from the design name, its position in the file and
    // its kind. An extra draw inside one part shifts the later details of that part but leaves the
    // others alone. Renaming the design or inserting a part earlier in the file changes the
    // details.
    Rng rng(seed_of(d.name + "/" + std::to_string(p.order) + p.kind));
    const std::string& k = p.kind;
    if (k == "glow") return;
    if (k == "line") {
      stroke_points(p, tone(p, "dark"), opt_num(p, "w", 1.0), opt_num(p, "alpha", 0.9));
      return;
    }
    if (k == "windows") {
      if (p.pts.size() < 2) return;
      int n = int(opt_num(p, "n", 6));
      Rgb wc = col("window");
      for (int i = 0; i < n; ++i) {
        // Spreads the windows from the first point to the second with one on each end; 6 windows
        // stand at 0, 0.2 and so on up to 1. A single window goes to the middle, which also avoids
        // dividing by zero.
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        double x = p.pts[0].x + (p.pts[1].x - p.pts[0].x) * t, y = p.pts[0].y + (p.pts[1].y - p.pts[0].y) * t;
        set(wc, 1);
        cairo_rectangle(cr, x - px * 0.5, y - px * 0.5, px, px);
        cairo_fill(cr);
      }
      return;
    }
    if (!path(p)) return;
    if (opt_flag(p, "hole")) {
      // Cuts the shape out of the parts painted so far by setting their alpha to zero; parts later
      // in the file can cover the gap again. The operator must go back to OVER, or the following
      // parts would erase as well.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      return;
    }
    Rgb base = tone(p, k == "dish" ? "deflector" : "base");
    if (k == "ring") {
      set(base, 0.9);
      cairo_set_line_width(cr, opt_num(p, "w", 1.5));
      cairo_stroke(cr);
      return;
    }
    if (k == "dish") {
      Vec c = opt_vec(p, "c");
      Vec r = opt_vec(p, "r", {5, 5});
      cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, std::max(r.x, r.y));
      cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
      cairo_pattern_add_color_stop_rgb(g, 0.4, base.r, base.g, base.b);
      cairo_pattern_add_color_stop_rgb(g, 1, base.r * 0.45, base.g * 0.45, base.b * 0.45);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      set({0.15, 0.15, 0.2}, 0.8);
      cairo_set_line_width(cr, px);
      cairo_stroke(cr);
      return;
    }
    set(base, 1);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // From here to the restore all painting stays inside the outline, so the detail methods can
    // work on whole boxes without checking edges.
    cairo_clip_preserve(cr);
    if (k == "cube") {
      cube_detail(p, rng);
    } else if (k == "sphere") {
      sphere_detail(p, rng);
    } else if (!opt_flag(p, "plain")) {
      details(p, rng, base);
    }
    cairo_new_path(cr);
    // The details have used up the outline, so it is built again. The same happens after the
    // saucer and nacelle details, because the shading, windows and rim below all work on the
    // current path.
    path(p);
    if (k == "saucer") saucer_detail(p, rng);
    if (k == "nacelle") nacelle_detail(p);
    cairo_new_path(cr);
    path(p);
    if (k == "dome") {
      Vec c = opt_vec(p, "c");
      Vec r = opt_vec(p, "r", {5, 5});
      cairo_pattern_t* g =
          cairo_pattern_create_radial(c.x - r.x * 0.3, c.y - r.y * 0.3, 0, c.x, c.y, std::max(r.x, r.y));
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
      cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
    } else {
      // Shading comes after the details so that it darkens plates and seams too, and before the
      // windows so that those keep their full brightness.
      gradient_fill(opt_num(p, "shine", 0.28), opt_num(p, "shadow", 0.35));
    }
    int nw = int(opt_num(p, "win", 0));
    // Saucers are left out because saucer_detail has already used their "win" option.
    if (k != "saucer") windows(p, rng, nw);
    // bevel: a light rim inside the outline
    Rgb lt = col("light");
    set(lt, 0.35);
    // The clip hides the outer half of this stroke, leaving a rim of about 1.1 pixels.
    cairo_set_line_width(cr, 2.2 * px);
    cairo_stroke_preserve(cr);
    // Drops the clip so that the dark outline shows on both sides of the edge. The path is not
    // part of cairo's saved state, so the outline is still there to be stroked.
    cairo_restore(cr);
    set({base.r * 0.3, base.g * 0.3, base.b * 0.3}, 0.9);
    cairo_set_line_width(cr, 0.9 * px);
    cairo_stroke(cr);
  }

  // Light sources on the glow layer.
  void glow_part(const Part& p) {
    const std::string& k = p.kind;
    if (opt_flag(p, "hole")) return;
    if (k == "glow") {
      Vec c = opt_vec(p, "c");
      glow(c, opt_num(p, "r", 4), tone(p, "impulse"), opt_num(p, "a", 0.95));
    } else if (k == "nacelle") {
      Vec a = opt_vec(p, "a"), b = opt_vec(p, "b");
      double w = opt_num(p, "w", 6);
      Rgb wc = col(opt_str(p, "glowtone", "warp"));
      // Five soft spots at 0.2, 0.35, 0.5, 0.65 and 0.8 of the length. They overlap and add up to
      // an even band.
      int n = 5;
      for (int i = 0; i < n; ++i) {
        double t = 0.2 + 0.6 * i / (n - 1);
        glow({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, w * 0.55, wc, 0.22);
      }
      if (!opt_flag(p, "nocap")) {
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // Puts the light on the centre of the cap drawn by nacelle_detail, 0.45 widths before b: a
        // length of 40 and a width of 8 give 36.4 / 40 = 0.91.
        double t = (len - w * 0.45) / len;
        glow({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, w * 0.7, col(opt_str(p, "captone", "bussard")), 0.45);
      }
    } else if (k == "dish") {
      Vec c = opt_vec(p, "c");
      Vec r = opt_vec(p, "r", {5, 5});
      glow(c, std::max(r.x, r.y) * 1.2, tone(p, "deflector"), 0.35);
    } else if (k == "cube" || k == "sphere") {
      // A separate seed keeps the lights where they are when the number of draws in the hull
      // details changes.
      Rng rng(seed_of(d.name + "/lights/" + std::to_string(p.order)));
      Vec c = opt_vec(p, "c");
      // Lights are spread over a square of half side s. For a sphere 0.75 of the radius puts the
      // square's corners at about 1.06 radii, so nearly all of them fall on the disc.
      double s = k == "cube" ? opt_num(p, "s", 40) / 2 : opt_vec(p, "r", {10, 10}).x * 0.75;
      int n = int(opt_num(p, "lights", s * 0.5));
      for (int i = 0; i < n; ++i) {
        Vec q{c.x + rng.range(-s, s), c.y + rng.range(-s, s)};
        glow(q, rng.range(1.5, 3.5), col("accent"), 0.8);
      }
    }
  }

  // Wireframe: faint fill of every part, then outlines and inner lines.
  void wire_fill(const Part& p) {
    // A ring has an outline that path() accepts, and filling it would give a solid disc where the
    // sprite has just a band.
    if (p.kind == "glow" || p.kind == "line" || p.kind == "windows" || p.kind == "ring") return;
    if (!path(p)) return;
    // The wireframe surface has no alpha, so a hole is painted in the background black instead of
    // being cleared.
    if (opt_flag(p, "hole"))
      cairo_set_source_rgb(cr, 0, 0, 0);
    else
      cairo_set_source_rgb(cr, 12 / 255.0, 34 / 255.0, 48 / 255.0);
    cairo_fill(cr);
  }
  void wire_lines(const Part& p) {
    Rgb bright = {120 / 255.0, 225 / 255.0, 255 / 255.0};
    Rgb dim = {50 / 255.0, 130 / 255.0, 165 / 255.0};
    const std::string& k = p.kind;
    if (k == "glow" || k == "windows") return;
    if (k == "line") {
      stroke_points(p, dim, 1.0 * px, 1);
      return;
    }
    if (!path(p)) return;
    set(k == "ring" || k == "dome" ? dim : bright, 1);
    cairo_set_line_width(cr, 1.0 * px);
    cairo_stroke(cr);
    if (k == "saucer") {
      Vec c = opt_vec(p, "c");
      Vec r = opt_vec(p, "r", {10, 10});
      for (double f : {0.3, 0.62}) {
        set(dim, 1);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, r.x * f, r.y * f);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
    } else if (k == "nacelle") {
      Vec a = opt_vec(p, "a"), b = opt_vec(p, "b");
      set(dim, 1);
      cairo_move_to(cr, a.x + (b.x - a.x) * 0.14, a.y + (b.y - a.y) * 0.14);
      cairo_line_to(cr, a.x + (b.x - a.x) * 0.82, a.y + (b.y - a.y) * 0.82);
      cairo_stroke(cr);
    } else if (k == "cube") {
      Vec c = opt_vec(p, "c");
      double s = opt_num(p, "s", 40) / 2;
      set(dim, 1);
      for (int i = 1; i < 4; ++i) {
        // Three lines each way divide the face into quarters: a half side of 20 gives offsets of
        // -10, 0 and 10.
        double o = -s + 2 * s * i / 4;
        cairo_move_to(cr, c.x + o, c.y - s);
        cairo_line_to(cr, c.x + o, c.y + s);
        cairo_move_to(cr, c.x - s, c.y + o);
        cairo_line_to(cr, c.x + s, c.y + o);
      }
      cairo_stroke(cr);
    } else if (k == "sphere") {
      Vec c = opt_vec(p, "c");
      double r = opt_vec(p, "r", {10, 10}).x;
      set(dim, 1);
      for (int i = 1; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, r * i / 3.0, r);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, r, r * i / 3.0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
    }
  }
};

// Whole-ship lighting over the hull layer: light from the port bow quarter.
void global_light(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.28);
  // ATOP tints the pixels the hull already covers and leaves their alpha unchanged. With OVER the
  // empty background would gain alpha as well, and render_colour uses alpha to tell hull from
  // space.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(g);
}

// Renders hull and lights at `scale` device pixels per unit about (ox, oy).
Image render_colour(const Design& d, int W, int H, double scale, double ox, double oy) {
  // Two surfaces, because the hull's alpha is cut off sharply in the merge below while the lights
  // must keep their soft edges.
  cairo_surface_t* hs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_surface_t* gs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* hc = cairo_create(hs);
  cairo_t* gc = cairo_create(gs);
  for (cairo_t* c : {hc, gc}) {
    cairo_translate(c, ox, oy);
    cairo_scale(c, scale, scale);
  }
  // Overlapping lights brighten each other instead of covering each other, so their order does not
  // matter.
  cairo_set_operator(gc, CAIRO_OPERATOR_ADD);
  Painter hp{d, palette_of(d), hc, 1.0 / scale, Mode::Sprite};
  Painter gp{d, hp.pal, gc, 1.0 / scale, Mode::Sprite};
  for (const auto& p : d.parts) hp.hull_part(p);
  global_light(hc, -d.sprite_w / 2.0, -d.sprite_h / 2.0, d.sprite_w / 2.0, d.sprite_h / 2.0);
  for (const auto& p : d.parts) gp.glow_part(p);
  // Cairo requires a flush before the pixels of a surface are read directly; drawing may still be
  // pending without it.
  cairo_surface_flush(hs);
  cairo_surface_flush(gs);
  Image img(W, H);
  const unsigned char* hd = cairo_image_surface_get_data(hs);
  const unsigned char* gd = cairo_image_surface_get_data(gs);
  // Rows can be padded, so they are stepped by the stride and not by W * 4.
  int hst = cairo_image_surface_get_stride(hs), gst = cairo_image_surface_get_stride(gs);
  for (int y = 0; y < H; ++y) {
    const uint32_t* hr = reinterpret_cast<const uint32_t*>(hd + size_t(y) * size_t(hst));
    const uint32_t* gr = reinterpret_cast<const uint32_t*>(gd + size_t(y) * size_t(gst));
    for (int x = 0; x < W; ++x) {
      uint32_t h = hr[x], g = gr[x];
      int a = int(h >> 24);
      double r = 0, gg = 0, b = 0;
      // Pixels with a hull alpha below 90 count as empty space and show light only, which removes
      // the faint fringe of smoothed edges.
      if (a >= 90) {
        // Cairo stores colours multiplied by alpha; 255 / a undoes that, and the second factor
        // darkens partly covered edges. For a = 128 it is 0.83, so a white edge pixel stored as
        // 128 comes out at 211, while a full pixel is unchanged.
        double k = 255.0 / a * (0.65 + 0.35 * a / 255.0);
        r = ((h >> 16) & 255) * k;
        gg = ((h >> 8) & 255) * k;
        b = (h & 255) * k;
        double m = std::max({r, gg, b});
        // Lifts very dark hull pixels by an equal amount per channel until the brightest is 30,
        // which keeps the hue roughly: (10, 12, 8) becomes (28, 30, 26). This floor stands above
        // the 26 handed to clean_black below.
        if (m < 30) {
          r += 30 - m;
          gg += 30 - m;
          b += 30 - m;
        }
      }
      // The light's colours are already multiplied by their alpha, so they are added as they are,
      // over the hull and over empty space alike.
      r += (g >> 16) & 255;
      gg += (g >> 8) & 255;
      b += g & 255;
      img.at(x, y) = rgb(int(std::lround(r)), int(std::lround(gg)), int(std::lround(b)));
    }
  }
  clean_black(img, 26);
  cairo_destroy(hc);
  cairo_destroy(gc);
  cairo_surface_destroy(hs);
  cairo_surface_destroy(gs);
  return img;
}

}  // namespace

Image render_sprite(const Design& d) {
  return render_colour(d, d.sprite_w, d.sprite_h, 1.0, d.sprite_w / 2.0, d.sprite_h / 2.0);
}

Image render_preview(const Design& d) {
  const int W = 70, H = 50;
  // Fits the sprite's size into the picture with 2 pixels free on each side: 132 by 60 gives
  // min(0.5, 0.77) = 0.5. Small designs are enlarged by the same rule. The parts are drawn anew at
  // this scale, so px-based lines stay as thin as in the sprite.
  double s = std::min((W - 4.0) / d.sprite_w, (H - 4.0) / d.sprite_h);
  return render_colour(d, W, H, s, W / 2.0, H / 2.0);
}

Image render_wireframe(const Design& d) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWireW, kWireH);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_translate(cr, kWireCx, kWireCy);
  // The scale comes from the design and is not fitted to the picture, so a value too large for the
  // hull runs off the 282 by 110 area.
  cairo_scale(cr, d.wire_scale, d.wire_scale);
  Painter p{d, palette_of(d), cr, 1.0 / d.wire_scale, Mode::Wire};
  // All fills come before any line; in a single pass, the fill of a later part would cover the
  // outlines of the parts under it.
  for (const auto& part : d.parts) p.wire_fill(part);
  for (const auto& part : d.parts) p.wire_lines(part);
  Image img = from_cairo(s);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  clean_black(img, 10);
  return img;
}

}  // namespace contentgen::ships
