// The heads-up display's weapon marks over the flagship's wireframe, fitted to
// the wireframe pictures of the ship designs and written as a C++ source that
// the game compiles in (contentgen --marker-tables CONTENT_DIR OUT.cpp).
//
// Every beam emitter gets a short stroke across its radial (an ellipse for an
// emitter at the centre of the hull), every torpedo tube a 2 x 2 dot and every
// pulse barrel a 2 x 2 square; the tubes of a launcher and the barrels of a
// mount lie in a row centred on it. Every mark is placed where all of its
// pixels fall on the drawn wireframe and clear of the marks placed before it.
#include "marker_tables.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>

#include "ships_model.hpp"
#include "ships_render.hpp"

namespace contentgen::ships {
namespace {

// The keys of the three tables, in table order. The six stations are keyed by
// their ship name, every other ship by its class name.
const std::vector<std::string> kBeamKeys = {"Protoss Destroyer",
                                            "Unknown class",
                                            "Son´a DD",
                                            "Wells class BB-TS",
                                            "Warship Voyager BB-WS",
                                            "Species 8472 Bioship",
                                            "NX class FF-EX",
                                            "Devoras class Battlestation",
                                            "Ejyowaw class Battlestation",
                                            "Starbase 375",
                                            "Deep space 9",
                                            "Terok Nor",
                                            "Empok Nor",
                                            "TU",
                                            "D´Kora class CA-CC",
                                            "Shadow class CL-SC",
                                            "Cube class BB-CC",
                                            "Tactical Cube class BB-WS",
                                            "Vareta class BB-WS",
                                            "Diamond class CA-SC",
                                            "Interceptor class WD-EX",
                                            "Sphere class BC-CC",
                                            "Sphere class BB-WS",
                                            "Sphere class CA-EX",
                                            "Premonition class BB-TS",
                                            "Titan class BB-WS",
                                            "Paladin class BC-WS",
                                            "Galaxy R class BB-WS",
                                            "Oberth class FF-SC",
                                            "Ronin class BC-FS",
                                            "Son´a BB",
                                            "Prometheus class BC-WS",
                                            "Hutet class BC-WS",
                                            "Tonga class WD-FS",
                                            "Norin class DD-ES",
                                            "Norway class DD-EX",
                                            "Raptor class WD-FS",
                                            "Griffin class CL-EX",
                                            "Fek´Lhr class CA-SC",
                                            "Centaur class FF-ES",
                                            "Nova R class DD-ES",
                                            "Steamrunner class CL-ES",
                                            "Nova class FF-SC",
                                            "Keldon class CA-WS",
                                            "K´Tinga class CL-WS",
                                            "Galor class CA-WS",
                                            "Hideki class FF-EX",
                                            "Tenak class BC-WS",
                                            "Fighter class DD-ES",
                                            "D´Deridex class CA-CC",
                                            "D´Deridex V class BC-CC",
                                            "D´Deridex R class DN-WS",
                                            "Miranda class DD-CC",
                                            "Vor´Cha class BC-WS",
                                            "Negh´Var class BB-WS",
                                            "Excelsior R class BC-WS",
                                            "Excelsior class CL-CC",
                                            "Sabre class DD-ES",
                                            "Galaxy class BC-CC",
                                            "Ambassador class CL-CC",
                                            "Norexan class BC-WS",
                                            "Nebula class CA-FS",
                                            "Nebula class CA-SC",
                                            "Akira class CA-FS",
                                            "Sovereign class BB-WS",
                                            "Sovereign R class BB-WS",
                                            "Intrepid class CL-EX",
                                            "Endgame Voyager",
                                            "Defiant class CL-WS"};

std::vector<std::string> torpedo_keys() {
  std::vector<std::string> k;
  for (const auto& b : kBeamKeys)
    if (b != "Species 8472 Bioship") k.push_back(b);
  for (const char* extra : {"Behemoth class BC-WS", "Breen FF-WS", "Scimitar class BB-WS", "Shrike class FF-ES",
                            "K´Vort class CL-WS", "Negh´Var V class BB-WS", "B´Rel class DD-ES", "B´Rel class FF-EX"})
    k.push_back(extra);
  return k;
}

const std::vector<std::string> kPulseKeys = {"Behemoth class BC-WS",    "Breen FF-WS",
                                             "Cube class BB-CC",        "Tactical Cube class BB-WS",
                                             "Sphere class BB-WS",      "Paladin class BC-WS",
                                             "Ronin class BC-FS",       "Scimitar class BB-WS",
                                             "Negh´Var V class BB-WS",  "Shrike class FF-ES",
                                             "K´Vort class CL-WS",      "D´Deridex class CA-CC",
                                             "D´Deridex V class BC-CC", "D´Deridex R class DN-WS",
                                             "Vor´Cha class BC-WS",     "B´Rel class DD-ES",
                                             "B´Rel class FF-EX",       "Norexan class BC-WS",
                                             "Defiant class CL-WS"};

const std::set<std::string> kStationKeys = {"Devoras class Battlestation",
                                            "Ejyowaw class Battlestation",
                                            "Starbase 375",
                                            "Deep space 9",
                                            "Terok Nor",
                                            "Empok Nor"};

// A design with the wireframe it is shown with, for fitting marks.
struct Fitted {
  const Design* design = nullptr;
  Image wire;
  std::set<std::pair<int, int>> taken;  // panel pixels covered by marks already placed

  // A panel pixel on the wireframe's drawn pixels.
  bool drawn(int x, int y) const {
    const int wx = x - int(kPanelWireX), wy = y - int(kPanelWireY);
    return wire.inside(wx, wy) && wire.at(wx, wy) != 0;
  }
  bool fits(const std::vector<std::pair<int, int>>& px) const {
    for (const auto& p : px)
      if (!drawn(p.first, p.second) || taken.count(p) != 0) return false;
    return true;
  }
  void take(const std::vector<std::pair<int, int>>& px) { taken.insert(px.begin(), px.end()); }
};

// The pixels the game's canvas sets for a line, the end pixel left out.
std::vector<std::pair<int, int>> line_pixels(int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> px;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    px.push_back({x0, y0});
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return px;
}

// Angle on the screen, counter-clockwise from +x, in 0..2 pi.
double screen_angle(double dx, double dy) {
  const double a = std::atan2(-dy, dx);
  return a < 0 ? a + 2 * M_PI : a;
}

// The pixels the game's canvas sets for the outline of the ellipse in the box
// (x1, y1)-(x2, y2) with a pen of width 1, or for its arc counter-clockwise
// from the ray through (x3, y3) to the ray through (x4, y4).
std::vector<std::pair<int, int>> ellipse_pixels(int x1, int y1, int x2, int y2, const int* ends = nullptr) {
  std::vector<std::pair<int, int>> px;
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  auto inside = [&](double x, double y, double ax, double ay) {
    if (ax <= 0 || ay <= 0) return false;
    const double u = (x - cx) / ax, v = (y - cy) / ay;
    return u * u + v * v <= 1.0;
  };
  double a0 = 0, span = 2 * M_PI;
  if (ends != nullptr) {
    a0 = screen_angle(ends[0] - cx, ends[1] - cy);
    span = screen_angle(ends[2] - cx, ends[3] - cy) - a0;
    if (span < 0) span += 2 * M_PI;
  }
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const double fx = x + 0.5, fy = y + 0.5;
      if (!inside(fx, fy, rx, ry) || inside(fx, fy, rx - 1, ry - 1)) continue;
      double off = screen_angle(fx - cx, fy - cy) - a0;
      if (off < 0) off += 2 * M_PI;
      if (ends != nullptr && off > span) continue;
      px.push_back({x, y});
    }
  return px;
}

std::vector<std::pair<int, int>> box_pixels(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> px;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) px.push_back({x, y});
  return px;
}

// Finds the offset nearest to 0 (at most 2 pixels each way) at which the
// pixels of a mark fit, first clear of the other marks, then over them; takes
// the pixels.
template <class Pixels>
bool near(Fitted& f, Pixels&& pixels_at, int& dx, int& dy) {
  for (bool clear : {true, false})
    for (int r = 0; r <= 2; ++r)
      for (int oy = -r; oy <= r; ++oy)
        for (int ox = -r; ox <= r; ++ox) {
          if (std::max(std::abs(ox), std::abs(oy)) != r) continue;
          const auto px = pixels_at(ox, oy);
          bool fits = true;
          for (const auto& p : px) fits = fits && f.drawn(p.first, p.second) && (!clear || f.taken.count(p) == 0);
          if (!fits) continue;
          f.take(px);
          dx = ox;
          dy = oy;
          return true;
        }
  return false;
}

struct Shape {
  const char* kind;  // "Line", "Arc" or "Ellipse"
  int points;
  int v[8];
};

// An arc along the rim of a saucer for an emitter that sits on it: the part
// of the ellipse through the emitter, concentric with the saucer, about 14
// pixels long, shortened until it fits.
bool rim_arc(Fitted& f, double cx, double cy, Shape& out) {
  for (const Part& part : f.design->parts) {
    if (part.kind != "saucer") continue;
    auto pair_of = [&](const char* key, double& a, double& b) {
      auto it = part.opts.find(key);
      return it != part.opts.end() && std::sscanf(it->second.c_str(), "%lf,%lf", &a, &b) == 2;
    };
    double sx = 0, sy = 0, srx = 0, sry = 0;
    if (!pair_of("c", sx, sy) || !pair_of("r", srx, sry)) continue;
    const double scale = f.design->wire_scale;
    const double ox = kPanelWireX + kWireCx + sx * scale, oy = kPanelWireY + kWireCy + sy * scale;
    const double ax = srx * scale, ay = sry * scale;
    const double k = std::hypot((cx - ox) / ax, (cy - oy) / ay);
    if (ax < 8 || ay < 8 || k < 0.8 || k > 1.02) continue;
    const int x1 = int(std::lround(ox - ax * k)), x2 = int(std::lround(ox + ax * k));
    const int y1 = int(std::lround(oy - ay * k)), y2 = int(std::lround(oy + ay * k));
    const double bx = (x1 + x2) / 2.0, by = (y1 + y2) / 2.0;
    const double mid = screen_angle(cx - bx, cy - by), reach = (x2 - x1 + y2 - y1) / 2.0 + 20;
    for (double half = 7.0; half >= 3.0; half -= 1.0) {
      const double t = half / ((x2 - x1 + y2 - y1) / 4.0);
      const int ends[4] = {
          int(std::lround(bx + reach * std::cos(mid - t))), int(std::lround(by - reach * std::sin(mid - t))),
          int(std::lround(bx + reach * std::cos(mid + t))), int(std::lround(by - reach * std::sin(mid + t)))};
      const auto px = ellipse_pixels(x1, y1, x2, y2, ends);
      if (px.size() < 3 || !f.fits(px)) continue;
      f.take(px);
      out = {"Arc", 4, {x1, y1, x2, y2, ends[0], ends[1], ends[2], ends[3]}};
      return true;
    }
  }
  return false;
}

// A beam emitter's mark: an arc along a saucer's rim, or the longest stroke
// across its radial that fits, or an ellipse round an emitter at the hull's
// centre.
Shape beam_mark(Fitted& f, double cx, double cy) {
  const double rx = cx - (kPanelWireX + kWireCx), ry = cy - (kPanelWireY + kWireCy);
  const double r = std::hypot(rx, ry);
  if (r < 3) {
    for (int h = 7; h >= 2; --h) {
      const int x1 = int(std::lround(cx)) - h, y1 = int(std::lround(cy)) - h;
      const auto px = ellipse_pixels(x1, y1, x1 + 2 * h + 1, y1 + 2 * h);
      if (f.fits(px)) {
        f.take(px);
        return {"Ellipse", 2, {x1, y1, x1 + 2 * h + 1, y1 + 2 * h}};
      }
    }
  }
  if (Shape arc; rim_arc(f, cx, cy, arc)) return arc;
  // Across the radial first, then along it.
  const double across[2][2] = {{r > 0 ? -ry / r : 0, r > 0 ? rx / r : 1}, {r > 0 ? rx / r : 1, r > 0 ? ry / r : 0}};
  for (const auto& d : across) {
    for (int len = 14; len >= 3; --len) {
      const int x0 = int(std::lround(cx - d[0] * len / 2)), y0 = int(std::lround(cy - d[1] * len / 2));
      const int x1 = int(std::lround(cx + d[0] * len / 2)), y1 = int(std::lround(cy + d[1] * len / 2));
      const auto px = line_pixels(x0, y0, x1, y1);
      if (!px.empty() && f.fits(px)) {
        f.take(px);
        return {"Line", 2, {x0, y0, x1, y1}};
      }
    }
  }
  // A crowded or narrow spot: a short stroke on or next to the emitter.
  const int x0 = int(std::lround(cx)), y0 = int(std::lround(cy));
  for (int len : {2, 1}) {
    int dx = 0, dy = 0;
    if (near(
            f, [&](int ox, int oy) { return line_pixels(x0 + ox, y0 + oy, x0 + ox + len, y0 + oy); }, dx, dy))
      return {"Line", 2, {x0 + dx, y0 + dy, x0 + dx + len, y0 + dy}};
  }
  throw std::runtime_error(f.design->source + ": no room on the wireframe for a beam emitter's mark");
}

struct Row {
  int base[4];  // rectangle of tube or barrel 0
  int step[2];
};

// A launcher's or mount's row of n dots centred on it; a single tube, or a
// row that fits nowhere, is one dot on or next to the mount for every tube.
Row dot_row(Fitted& f, double cx, double cy, int n, const std::vector<std::pair<int, int>>& steps) {
  for (const auto& s : steps) {
    const double c = (n + 1) / 2.0;
    const int bx = int(std::lround(cx - 1 - c * s.first)), by = int(std::lround(cy - 1 - c * s.second));
    std::vector<std::pair<int, int>> px;
    for (int t = 1; t <= n; ++t) {
      const auto dot = box_pixels(bx + t * s.first, by + t * s.second, bx + t * s.first + 2, by + t * s.second + 2);
      px.insert(px.end(), dot.begin(), dot.end());
    }
    if (f.fits(px)) {
      f.take(px);
      return {{bx, by, bx + 2, by + 2}, {s.first, s.second}};
    }
    if (n == 1) break;
  }
  const int bx = int(std::lround(cx - 1)), by = int(std::lround(cy - 1));
  int dx = 0, dy = 0;
  if (!near(
          f, [&](int ox, int oy) { return box_pixels(bx + ox, by + oy, bx + ox + 2, by + oy + 2); }, dx, dy))
    throw std::runtime_error(f.design->source + ": no room on the wireframe for a weapon's dot");
  return {{bx + dx, by + dy, bx + dx + 2, by + dy + 2}, {0, 0}};
}

std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace

std::string marker_tables_source(const Context& ctx) {
  std::vector<Design> designs;
  for (const auto& folder : folders())
    for (auto& d : load_folder(ctx, folder.game)) designs.push_back(std::move(d));
  std::map<std::string, Fitted> fitted;
  auto fit = [&](const std::string& key) -> Fitted& {
    auto it = fitted.find(key);
    if (it != fitted.end()) return it->second;
    const Design* found = nullptr;
    for (const auto& d : designs) {
      const bool match = kStationKeys.count(key) != 0
                             ? std::find(d.ship_names.begin(), d.ship_names.end(), key) != d.ship_names.end()
                             : d.class_name == key;
      if (match) {
        found = &d;
        break;
      }
    }
    if (found == nullptr) throw std::runtime_error("marker tables: no ship design for the key " + key);
    Fitted& f = fitted[key];
    f.design = found;
    f.wire = render_wireframe(*found);
    return f;
  };

  std::string beams, beam_keys, tubes, tube_keys, barrels, barrel_keys;
  char b[256];
  int beam_rows = 0;
  for (const auto& key : kBeamKeys) {
    Fitted& f = fit(key);
    const int first = beam_rows;
    for (const PanelMark& m : panel_marks(*f.design)) {
      if (m.kind != 'b' || m.index > 18) continue;
      const Shape s = beam_mark(f, m.x, m.y);
      std::snprintf(b, sizeof b, "    {%d, MarkShape::%s, %d, {", m.index, s.kind, s.points);
      beams += b;
      for (int k = 0; k < s.points; ++k) {
        std::snprintf(b, sizeof b, "%s{%d, %d}", k > 0 ? ", " : "", s.v[2 * k], s.v[2 * k + 1]);
        beams += b;
      }
      beams += "}},\n";
      ++beam_rows;
    }
    beam_keys +=
        "    {" + quoted(key) + ", " + std::to_string(first) + ", " + std::to_string(beam_rows - first) + "},\n";
  }

  auto dot_table = [&](const std::vector<std::string>& keys, char kind, const std::vector<std::pair<int, int>>& steps,
                       std::string& rows, std::string& key_rows) {
    int n = 0;
    for (const auto& key : keys) {
      Fitted& f = fit(key);
      const int first = n;
      for (const PanelMark& m : panel_marks(*f.design)) {
        if (m.kind != kind) continue;
        const Row r = dot_row(f, m.x, m.y, m.count, steps);
        std::snprintf(b, sizeof b, "    {%d, %d, {%d, %d, %d, %d}, {%d, %d}},\n", m.arc, m.index, r.base[0], r.base[1],
                      r.base[2], r.base[3], r.step[0], r.step[1]);
        rows += b;
        ++n;
      }
      key_rows += "    {" + quoted(key) + ", " + std::to_string(first) + ", " + std::to_string(n - first) + "},\n";
    }
  };
  dot_table(torpedo_keys(), 't', {{8, 0}, {0, 8}, {9, 0}, {0, 9}, {8, -4}, {8, 4}}, tubes, tube_keys);
  dot_table(kPulseKeys, 'p', {{8, 0}, {0, 8}, {9, 0}, {0, 9}}, barrels, barrel_keys);

  std::string s;
  s += "// Made by contentgen from the ship designs in content/ships; not to be edited.\n";
  s += "#include \"panel/marker_tables.hpp\"\n\nnamespace k2 {\nnamespace {\n\n";
  s += "constexpr MarkerKey kBeamKeys[] = {\n" + beam_keys + "};\n";
  s += "constexpr BeamMark kBeamMarks[] = {\n" + beams + "};\n";
  s += "constexpr MarkerKey kTubeKeys[] = {\n" + tube_keys + "};\n";
  s += "constexpr DotMark kTubeMarks[] = {\n" + tubes + "};\n";
  s += "constexpr MarkerKey kBarrelKeys[] = {\n" + barrel_keys + "};\n";
  s += "constexpr DotMark kBarrelMarks[] = {\n" + barrels + "};\n\n";
  s += "}  // namespace\n\n";
  s += "const MarkerTable<BeamMark> BeamMarkerTable{kBeamKeys, kBeamMarks};\n";
  s += "const MarkerTable<DotMark> TorpedoTubeMarkerTable{kTubeKeys, kTubeMarks};\n";
  s += "const MarkerTable<DotMark> PulseBarrelMarkerTable{kBarrelKeys, kBarrelMarks};\n\n";
  s += "}  // namespace k2\n";
  return s;
}

}  // namespace contentgen::ships
