// The battle's control panel: "general" (800 x 168, under the heads-up
// display), its two side pieces for wide screens, the pause sign and the
// panel layout file that tells the game where the radar, the helm and the
// armour and hull readouts sit on the picture.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "battle_art.hpp"

namespace contentgen::battle {
namespace {

constexpr int kPanelW = 800, kPanelH = 168, kSideW = 112;

// Places fixed by the game's code, relative to the panel's top-left corner.
constexpr int kWireX = 165, kWireY = 32;        // the flagship's wireframe
constexpr int kBarX[4] = {463, 495, 527, 559};  // power columns, 28 wide
constexpr int kBarBottom = 128, kBarStep = 7;   // segment k covers y 130-7k .. 134-7k
constexpr int kBarSlots = 15;                   // slots drawn in each column

struct Layout {
  int radar_x, radar_y, armour_x, armour_y, hull_x, hull_y, helm_x, helm_y;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The layout source has the game's own format: eight pairs of a comment line
// and a value line whose first token is an integer.
Layout read_layout(const Context& ctx) {
  auto lines = lines_of(read_source(ctx, "battle/panel.txt"));
  if (lines.size() != 16) throw std::runtime_error("battle/panel.txt must have 16 lines");
  int v[8];
  for (int i = 0; i < 8; ++i) {
    std::istringstream in(lines[size_t(2 * i + 1)]);
    if (!(in >> v[i]))
      throw std::runtime_error("battle/panel.txt: line " + std::to_string(2 * i + 2) + " is not a number");
  }
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// ---- Palette ----
const Rgb kMetal = hex(0x2C3138), kMetalHi = hex(0x59626E), kMetalLo = hex(0x14171B);
const Rgb kScreen = hex(0x05090E), kGrid = hex(0x102430), kRing = hex(0x1C4A56);
const Rgb kLabel = hex(0x8FB4C8), kAccent = hex(0x38B8D8), kAmber = hex(0xE8A030);
const Rgb kHelm = hex(0x4A2A50), kHelmEdge = hex(0x9A5AA8);

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w = 1, double a = 1) {
  set_rgb(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A plate of brushed metal with a lit top edge and a dark bottom edge.
void plate(cairo_t* cr, double x, double y, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  Rgb top = kMetal * 1.25, bottom = kMetal * 0.8;
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  line(cr, x, y + 0.5, x + w, y + 0.5, kMetalHi * 1.3);
  line(cr, x, y + 1.5, x + w, y + 1.5, kAccent, 1, 0.55);
  line(cr, x, y + h - 0.5, x + w, y + h - 0.5, kMetalLo);
}

// A screen sunk into the plate: dark outer rim, lit lower-right lip, dark glass.
void recess(cairo_t* cr, double x, double y, double w, double h, Rgb glass = kScreen) {
  set_rgb(cr, kMetalLo);
  cairo_rectangle(cr, x - 3, y - 3, w + 6, h + 6);
  cairo_fill(cr);
  line(cr, x - 3, y + h + 2.5, x + w + 3, y + h + 2.5, kMetalHi);
  line(cr, x + w + 2.5, y - 3, x + w + 2.5, y + h + 3, kMetalHi);
  set_rgb(cr, glass);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void label(cairo_t* cr, const std::string& s, double x, double y, Rgb c = kLabel, double size = 9) {
  set_rgb(cr, c);
  text(cr, s, x, y, size, true);
}

void label_centred(cairo_t* cr, const std::string& s, double cx, double y, Rgb c = kLabel, double size = 9) {
  double w = text_width(cr, s, size, true);
  label(cr, s, std::round(cx - w / 2), y, c, size);
}

void rivet(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 1.8, 0, 2 * kPi);
  set_rgb(cr, kMetalLo);
  cairo_fill(cr);
  cairo_arc(cr, x - 0.4, y - 0.4, 1.0, 0, 2 * kPi);
  set_rgb(cr, kMetalHi * 1.4);
  cairo_fill(cr);
}

// Brushed texture: faint streaks along each row of metal-coloured pixels.
void brush(Image& img, uint64_t seed) {
  Rng rng(seed);
  Noise n(seed);
  for (int y = 0; y < img.h; ++y) {
    double row = rng.range(-2, 2);
    for (int x = 0; x < img.w; ++x) {
      uint32_t c = img.at(x, y);
      int lum = (red(c) + green(c) + blue(c)) / 3;
      if (lum < 26 || lum > 110) continue;
      int d = int(std::lround(row + 2.5 * n.at(x * 0.02, y * 0.9) + rng.range(-1.5, 1.5)));
      img.at(x, y) = rgb(red(c) + d, green(c) + d, blue(c) + d);
    }
  }
}

void draw_radar(cairo_t* cr, const Layout& L) {
  double cx = L.radar_x + 0.5, cy = L.radar_y + 0.5;
  // bezel
  cairo_arc(cr, cx, cy, 69, 0, 2 * kPi);
  set_rgb(cr, kMetalLo);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 60, cy - 60, cx + 60, cy + 60);
  cairo_pattern_add_color_stop_rgb(g, 0, kMetalHi.r * 1.2, kMetalHi.g * 1.2, kMetalHi.b * 1.2);
  cairo_pattern_add_color_stop_rgb(g, 1, kMetalLo.r, kMetalLo.g, kMetalLo.b);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 67, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, 63, 2 * kPi, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // glass: the game plots ships within 60 pixels and map objects within 58
  cairo_arc(cr, cx, cy, 62.5, 0, 2 * kPi);
  set_rgb(cr, kScreen);
  cairo_fill(cr);
  for (int r : {20, 40, 60}) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    set_rgb(cr, r == 60 ? kRing : kGrid * 1.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  line(cr, cx - 60, cy, cx + 60, cy, kGrid * 1.2);
  line(cr, cx, cy - 60, cx, cy + 60, kGrid * 1.2);
  for (int i = 0; i < 32; ++i) {
    double a = i * kPi / 16, r0 = i % 4 == 0 ? 55 : 58;
    line(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * 60, cy + std::sin(a) * 60, kRing);
  }
  // bearing marks on the bezel
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    line(cr, cx + std::cos(a) * 63.5, cy + std::sin(a) * 63.5, cx + std::cos(a) * 67, cy + std::sin(a) * 67, kAccent,
         1.5, 0.8);
  }
}

void draw_wire_window(cairo_t* cr) {
  // the weapon marks lie within x 195..417 and y 26..142 of the panel
  double x = 156, y = 21, w = 300, h = 137;
  recess(cr, x, y, w, h, hex(0x060B12));
  for (double gx = x + 8; gx < x + w; gx += 16) line(cr, gx + 0.5, y, gx + 0.5, y + h, hex(0x0C1822));
  for (double gy = y + 9; gy < y + h; gy += 16) line(cr, x, gy + 0.5, x + w, gy + 0.5, hex(0x0C1822));
  // the ship's axis through the middle of the wireframe area
  line(cr, x + 4, kWireY + 55.5, x + w - 4, kWireY + 55.5, hex(0x123040));
  // corner marks framing the wireframe
  Rgb c = kAccent * 0.7;
  double x0 = x + 3.5, y0 = y + 3.5, x1 = x + w - 3.5, y1 = y + h - 3.5;
  for (auto [px, py, sx, sy] : {std::tuple{x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}}) {
    line(cr, px, py, px + 10 * sx, py, c);
    line(cr, px, py, px, py + 10 * sy, c);
  }
}

const Rgb kBarColour[5] = {hex(0xF04A2C), hex(0x3C8CFF), hex(0x7CDC3C), hex(0xFFC02A), hex(0xC060FF)};

void draw_columns(cairo_t* cr) {
  const char* names[4] = {"WPN", "SHD", "ENG", "PWR"};
  for (int i = 0; i < 4; ++i) {
    double x = kBarX[i];
    double top = kBarBottom + 2 - kBarStep * kBarSlots - 2;
    recess(cr, x - 1, top, 30, kBarBottom + 2 - top, hex(0x04070A));
    for (int k = 1; k <= kBarSlots; ++k) {
      double sy = kBarBottom + 2 - kBarStep * k;
      set_rgb(cr, k <= 10 ? kBarColour[i] * 0.16 : kBarColour[i] * 0.08);
      cairo_rectangle(cr, x, sy, 28, 5);
      cairo_fill(cr);
    }
    // tens mark at the tenth slot
    double ty = kBarBottom + 2 - kBarStep * 10 - 1;
    line(cr, x - 1, ty + 0.5, x + 29, ty + 0.5, kAccent * 0.45);
    label_centred(cr, names[i], x + 14, 146);
    set_rgb(cr, kBarColour[i]);
    cairo_rectangle(cr, x + 4, 150, 20, 3);
    cairo_fill(cr);
  }
  // the reserve column also shows spare power at its foot
  set_rgb(cr, kBarColour[4]);
  cairo_rectangle(cr, kBarX[3] + 16, 150, 8, 3);
  cairo_fill(cr);
  label_centred(cr, "POWER", kBarX[0] + (kBarX[3] + 28 - kBarX[0]) / 2.0, 12);
}

void readout(cairo_t* cr, const std::string& name, int tx, int ty) {
  // the game writes "100%" at (tx, ty) and shorter values 6 pixels further right
  double x = tx - 8, y = ty - 3, w = 46, h = 20;
  label(cr, name, x - 1, y - 5);
  recess(cr, x, y, w, h, hex(0x06090C));
  line(cr, x + 1, y + h - 1.5, x + w - 1, y + h - 1.5, kAccent * 0.35);
}

void draw_helm(cairo_t* cr, const Layout& L) {
  double hx = L.helm_x, hy = L.helm_y;
  // the dial
  double cx = hx + 1, cy = hy - 1;
  cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
  set_rgb(cr, kMetalLo);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 38, 0, 2 * kPi);
  set_rgb(cr, hex(0x0A0710));
  cairo_fill(cr);
  for (int i = 0; i < 16; ++i) {
    double a = i * kPi / 8, r0 = i % 4 == 0 ? 32 : 35;
    line(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * 37, cy + std::sin(a) * 37,
         kHelmEdge * 0.6);
  }
  // high-energy turns: quarter discs of radius 25 about (-5, -5) and (8, -5)
  auto quarter = [&](double px, double py, double a0, double a1) {
    cairo_move_to(cr, px, py);
    cairo_arc(cr, px, py, 24.5, a0, a1);
    cairo_close_path(cr);
    set_rgb(cr, kHelm * 0.55);
    cairo_fill_preserve(cr);
    set_rgb(cr, kHelmEdge * 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // a curved arrow inside
    cairo_arc(cr, px, py, 17, a0 + 0.25, a1 - 0.25);
    set_rgb(cr, kHelmEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    bool left = a0 > kPi * 0.9;  // the left quarter turns anticlockwise
    double ae = left ? a0 + 0.25 : a1 - 0.25;
    double ex = px + std::cos(ae) * 17, ey = py + std::sin(ae) * 17;
    double tx = left ? std::sin(ae) : -std::sin(ae), ty = left ? -std::cos(ae) : std::cos(ae);
    cairo_move_to(cr, ex + tx * 5, ey + ty * 5);
    cairo_line_to(cr, ex + std::cos(ae) * 4, ey + std::sin(ae) * 4);
    cairo_line_to(cr, ex - std::cos(ae) * 4, ey - std::sin(ae) * 4);
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  quarter(hx - 5, hy - 5, kPi, 1.5 * kPi);
  quarter(hx + 8, hy - 5, 1.5 * kPi, 2 * kPi);
  // the four keys, exactly where the game lights them
  auto key = [&](int x1, int y1, int x2, int y2, int dir) {
    double x = hx + x1, y = hy + y1, w = x2 - x1, h = y2 - y1;
    set_rgb(cr, kHelm);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    set_rgb(cr, kHelmEdge);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    double mx = x + w / 2, my = y + h / 2, s = 3;
    set_rgb(cr, hex(0xE8D0F0));
    switch (dir) {
      case 0:  // left
        cairo_move_to(cr, mx - s, my);
        cairo_line_to(cr, mx + s, my - s);
        cairo_line_to(cr, mx + s, my + s);
        break;
      case 1:  // right
        cairo_move_to(cr, mx + s, my);
        cairo_line_to(cr, mx - s, my - s);
        cairo_line_to(cr, mx - s, my + s);
        break;
      case 2:  // up
        cairo_move_to(cr, mx, my - s);
        cairo_line_to(cr, mx - s, my + s);
        cairo_line_to(cr, mx + s, my + s);
        break;
      default:  // down
        cairo_move_to(cr, mx, my + s);
        cairo_line_to(cr, mx - s, my - s);
        cairo_line_to(cr, mx + s, my - s);
        break;
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  key(-20, -4, -5, 5, 0);
  key(7, -4, 22, 5, 1);
  key(-4, -16, 6, -5, 2);
  key(-4, 6, 6, 22, 3);
  // speed above the helm at (40, -71), heading below at (52, 48)
  double sx = hx + 40 - 6, sy = hy - 71 - 3;
  label(cr, "SPEED", sx - 46, sy + 13);
  recess(cr, sx, sy, 44, 19, hex(0x06090C));
  double bx = hx + 52 - 6, by = hy + 48 - 3;
  label(cr, "HDG", bx - 28, by + 13);
  recess(cr, bx, by, 34, 19, hex(0x06090C));
  label_centred(cr, "HELM", cx, 12);
}

Image draw_general(const Layout& L) {
  Paint p(kPanelW, kPanelH);
  cairo_t* cr = p.cr();
  plate(cr, 0, 0, kPanelW, kPanelH);
  // section seams
  for (double x : {150.5, 459.5, 597.5}) {
    line(cr, x, 4, x, kPanelH - 4, kMetalLo);
    line(cr, x + 1, 4, x + 1, kPanelH - 4, kMetalHi * 0.9);
  }
  for (double x : {6.0, 144.0, 465.0, 591.0, 603.0, 794.0}) {
    rivet(cr, x, 8);
    rivet(cr, x, kPanelH - 8);
  }
  draw_radar(cr, L);
  label(cr, "SENSORS", 8, 12);
  draw_wire_window(cr);
  label(cr, "TACTICAL", 160, 12);
  draw_columns(cr);
  readout(cr, "ARMOUR", L.armour_x, L.armour_y);
  readout(cr, "HULL", L.hull_x, L.hull_y);
  draw_helm(cr, L);
  Image img = p.on_black();
  brush(img, seed_of("general"));
  return img;
}

// A side piece for wide screens; the right one is the mirror of the left.
Image draw_side(bool right) {
  Paint p(kSideW, kPanelH);
  cairo_t* cr = p.cr();
  plate(cr, 0, 0, kSideW, kPanelH);
  // an air grille, a row of status lamps and a small engraved plate
  recess(cr, 14, 24, 84, 58, hex(0x0B0D10));
  for (int i = 0; i < 9; ++i) {
    double y = 28 + i * 6;
    set_rgb(cr, kMetalLo * 0.6);
    rounded_rect(cr, 18, y, 76, 3, 1.5);
    cairo_fill(cr);
    line(cr, 19, y + 3.5, 93, y + 3.5, kMetalHi * 0.7);
  }
  Rgb lamps[6] = {hex(0x30E060), hex(0x30E060), hex(0xE8A030), hex(0x30E060), hex(0x2A2F36), hex(0x38B8D8)};
  for (int i = 0; i < 6; ++i) {
    double x = 22 + i * 13.5, y = 102;
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    set_rgb(cr, kMetalLo);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 2.8, 0, 2 * kPi);
    set_rgb(cr, lamps[i]);
    cairo_fill(cr);
    cairo_arc(cr, x - 0.8, y - 0.8, 1.0, 0, 2 * kPi);
    set_rgb(cr, lerp(lamps[i], Rgb{1, 1, 1}, 0.6));
    cairo_fill(cr);
  }
  recess(cr, 14, 122, 84, 22, hex(0x0E1216));
  label_centred(cr, right ? "AUX POWER" : "LIFE SUPPORT", 56, 137, kLabel * 0.9, 8.5);
  for (double y : {8.0, kPanelH - 8.0}) {
    rivet(cr, 7, y);
    rivet(cr, kSideW - 7, y);
  }
  // the outer edge rolls away
  double ex = right ? kSideW - 3 : 0;
  cairo_rectangle(cr, ex, 0, 3, kPanelH);
  set_rgb(cr, kMetalLo);
  cairo_fill(cr);
  Image img = p.on_black();
  brush(img, seed_of(right ? "rightbar" : "leftbar"));
  return img;
}

Image draw_paused() {
  const int w = 336, h = 72;
  Paint p(w, h);
  cairo_t* cr = p.cr();
  plate(cr, 0, 0, w, h);
  recess(cr, 8, 8, w - 16, h - 16, hex(0x07090C));
  double tw = text_width(cr, "PAUSED", 30, true);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 44);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.5, 0.12);
  cairo_set_source(cr, g);
  cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 30);
  cairo_move_to(cr, std::round((w - tw) / 2), 42);
  cairo_show_text(cr, "PAUSED");
  cairo_pattern_destroy(g);
  label_centred(cr, "ESC  resume        Q  leave the battle", w / 2.0, 57, kLabel, 9.5);
  line(cr, 20, 48.5, w - 20, 48.5, kAccent, 1, 0.4);
  Image img = p.on_black();
  brush(img, seed_of("paused"));
  return img;
}

std::string layout_file(const Context& ctx) {
  read_layout(ctx);  // refuse to write a file the game could not read
  std::string text = read_source(ctx, "battle/panel.txt");
  std::string out;
  for (const auto& l : lines_of(text)) out += l + "\n";
  return out;
}

Register reg_general("battle-interface-general", [](const Context& ctx) {
  write_bmp24(ctx, "game/interface/general.bmp", draw_general(read_layout(ctx)));
});
Register reg_sides("battle-interface-sides", [](const Context& ctx) {
  write_bmp24(ctx, "game/interface/leftbar.bmp", draw_side(false));
  write_bmp24(ctx, "game/interface/rightbar.bmp", draw_side(true));
});
Register reg_paused("battle-interface-paused",
                    [](const Context& ctx) { write_bmp24(ctx, "game/interface/paused.bmp", draw_paused()); });
Register reg_layout("battle-interface-layout",
                    [](const Context& ctx) { write_text(ctx, "game/interface/panel.txt", layout_file(ctx)); });

}  // namespace
}  // namespace contentgen::battle
