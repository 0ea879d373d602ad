// The 38 pictures the game keeps with its form: the title picture, the
// maker's emblem, a raster overlay, the power bar segments, the targeting
// brackets and ticks, the target pointers and the "LOADING" caption.
// Written as resource/panel/<name>.bmp.
#include <cmath>
#include <string>

#include "battle_art.hpp"

namespace contentgen::battle {
namespace {

void put(const Context& ctx, const std::string& name, const Image& img, int w = 0, int h = 0) {
  if (w > 0) expect_size(img, w, h, name);
  write_bmp24(ctx, "resource/panel/" + name + ".bmp", img);
}

// ---- Power bar segments (28 x 5, drawn without a key colour) -------------

Image bar(Rgb c) {
  Image img(28, 5);
  const double row_gain[5] = {1.35, 1.1, 1.0, 0.85, 0.55};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 28; ++x) {
      double k = row_gain[y] * ((x == 0 || x == 27) ? 0.7 : 1.0);
      Rgb v = c * k;
      if (y == 0) v = lerp(v, Rgb{1, 1, 1}, 0.25);
      img.at(x, y) = rgb(int(clamp01(v.r) * 255), int(clamp01(v.g) * 255), int(clamp01(v.b) * 255));
    }
  return img;
}

// ---- Target side ticks (solid, no key colour) ----------------------------

Image tick(int w, int h) {
  Image img(w, h, rgb(250, 196, 70));
  for (int x = 0; x < w; ++x) img.at(x, 0) = rgb(255, 236, 170);
  if (h >= 3) {
    for (int x = 0; x < w; ++x) img.at(x, h - 1) = rgb(150, 100, 24);
    for (int y = 0; y < h; ++y) {
      img.at(0, y) = rgb(150, 100, 24);
      img.at(w - 1, y) = rgb(150, 100, 24);
    }
  }
  return img;
}

// ---- Bracket corners (black key) ----------------------------------------

struct BracketColour {
  uint32_t hi, base, lo;
};
const BracketColour kEnemy{rgb(255, 176, 150), rgb(240, 62, 40), rgb(128, 24, 14)};
const BracketColour kFriend{rgb(176, 222, 255), rgb(64, 150, 255), rgb(22, 62, 140)};

enum Corner { RT, LT, LB, RB };

// One corner piece: a bar along the box edge running outwards past the
// corner, with a leg down (top corners) or up (bottom corners) at the corner.
// The box corner sits at column vx of the piece.
Image corner(int w, int h, int vx, int bar_top, int bar_rows, int leg_w, bool top, const BracketColour& c) {
  Image img(w, h);
  for (int r = 0; r < bar_rows; ++r)
    for (int x = 0; x < w; ++x) {
      uint32_t col = r == 0 ? c.hi : (r == bar_rows - 1 && bar_rows > 2 ? c.lo : c.base);
      img.at(x, bar_top + r) = col;
    }
  int leg_from = top ? bar_top : 0, leg_to = top ? h - 1 : bar_top + bar_rows - 1;
  int lx0 = vx - leg_w / 2;
  for (int y = leg_from; y <= leg_to; ++y)
    for (int x = lx0; x < lx0 + leg_w; ++x)
      if (x >= 0 && x < w) img.at(x, y) = (x == lx0 && leg_w > 1) ? c.hi : c.base;
  return img;
}

void brackets(const Context& ctx, const std::string& prefix, const BracketColour& c) {
  // size suffix, picture size, column of the box corner for right and left
  // corners, bar rows for top and bottom corners, leg width
  struct Size {
    const char* suffix;
    int w, h, v_right, v_left, top_bar, bottom_bar, rows, leg;
  } sizes[3] = {{"", 33, 10, 20, 12, 4, 3, 3, 3}, {"2", 17, 5, 10, 6, 1, 2, 2, 2}, {"3", 9, 3, 5, 3, 0, 2, 1, 1}};
  for (const auto& s : sizes) {
    Image rt = corner(s.w, s.h, s.v_right, s.top_bar, s.rows, s.leg, true, c);
    Image lt = corner(s.w, s.h, s.v_left, s.top_bar, s.rows, s.leg, true, c);
    Image lb = corner(s.w, s.h, s.v_left, s.bottom_bar, s.rows, s.leg, false, c);
    Image rb = corner(s.w, s.h, s.v_right, s.bottom_bar, s.rows, s.leg, false, c);
    put(ctx, prefix + "EtargetRT" + s.suffix, rt, s.w, s.h);
    put(ctx, prefix + "EtargetLT" + s.suffix, lt, s.w, s.h);
    put(ctx, prefix + "EtargetLB" + s.suffix, lb, s.w, s.h);
    put(ctx, prefix + "EtargetRB" + s.suffix, rb, s.w, s.h);
  }
}

// ---- Target pointers (16 x 28, pointing along +x, black key) -------------

Image pointer(Rgb base, Rgb hi, Rgb edge) {
  Paint p(16, 28);
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 15.6, 14);
  cairo_line_to(cr, 0.6, 0.8);
  cairo_line_to(cr, 5.5, 14);
  cairo_line_to(cr, 0.6, 27.2);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(2, 0, 14, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, base.r * 0.7, base.g * 0.7, base.b * 0.7);
  cairo_pattern_add_color_stop_rgb(g, 1, hi.r, hi.g, hi.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, edge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // a bright spine
  set_rgb(cr, hi, 0.8);
  cairo_move_to(cr, 14, 14);
  cairo_line_to(cr, 7, 14);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  return p.keyed(0.45);
}

// ---- LOADING caption (420 x 48, black key) -------------------------------

Image loading_caption() {
  Paint p(420, 48);
  cairo_t* cr = p.cr();
  const std::string word = "L O A D I N G";
  double size = 30;
  double w = text_width(cr, word, size, true);
  double x = std::round((420 - w) / 2), y = 33;
  cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, word.c_str());
  set_rgb(cr, Rgb{0.22, 0.14, 0.05});
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 34);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.75);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 1.0, 0.72, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.42, 0.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // a rule under the word, fading to either side in steps
  for (int i = 0; i < 14; ++i) {
    double a = 1 - i / 14.0;
    set_rgb(cr, Rgb{1.0, 0.7, 0.25} * (0.35 + 0.65 * a));
    cairo_rectangle(cr, 210 + i * 14, 41, 10, 2);
    cairo_rectangle(cr, 200 - i * 14, 41, 10, 2);
    cairo_fill(cr);
  }
  return p.keyed(0.5);
}

// ---- Raster overlay (white is its key colour) ---------------------------

Image raster() {
  Image img(256, 256, rgb(255, 255, 255));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      if (y % 2 == 1) img.at(x, y) = rgb(8, 20, 24);                    // scan lines
      if (x % 32 == 0 || y % 32 == 0) img.at(x, y) = rgb(24, 92, 110);  // grid
    }
  return img;
}

// ---- The maker's emblem (172 x 96, drawn without a key) -----------------

Image emblem() {
  Light l(172, 96);
  Paint p(172, 96);
  cairo_t* cr = p.cr();
  // a pair of wide-open eyes in the intro's purple, on a rounded plate
  rounded_rect(cr, 6.5, 8.5, 159, 79, 18);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 88);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.05, 0.18);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.01, 0.06);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, hex(0xA800A8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double ex : {58.0, 114.0}) {
    cairo_save(cr);
    cairo_translate(cr, ex, 44);
    cairo_scale(cr, 1.0, 1.25);
    cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
    cairo_restore(cr);
    set_rgb(cr, hex(0xF4E6F4));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0xA800A8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, ex + 4, 38, 8, 0, 2 * kPi);
    set_rgb(cr, hex(0x2A0030));
    cairo_fill(cr);
    cairo_arc(cr, ex + 6.5, 35, 2.5, 0, 2 * kPi);
    set_rgb(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
  }
  // a wave underneath
  cairo_move_to(cr, 30, 80);
  for (int i = 0; i <= 56; ++i) cairo_line_to(cr, 30 + i * 2, 80 + 3.5 * std::sin(i * 0.45));
  set_rgb(cr, hex(0xD040D0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  l.over(p.surface());
  l.glow(86, 48, 90, Rgb{0.66, 0.0, 0.66} * 0.12, 2.0);
  return l.to_image();
}

// ---- Title picture (798 x 368, drawn without a key) ---------------------

Image title() {
  const int w = 798, h = 368;
  Light l(w, h);
  Rng rng(seed_of("hlkr2"));
  starfield(l, rng, 700, 1.0);
  NebulaLook neb;
  neb.inner = {0.9, 0.45, 1.0};
  neb.outer = {0.15, 0.05, 0.35};
  neb.scale = 0.0045;
  neb.threshold = 0.3;
  neb.density = 0.8;
  nebula(l, neb, seed_of("hlkr2 nebula"), nullptr, nullptr);
  PlanetLook g;
  g.c0 = {0.25, 0.12, 0.4};
  g.c1 = {0.45, 0.25, 0.6};
  g.c2 = {0.7, 0.5, 0.85};
  g.c3 = {0.35, 0.2, 0.55};
  g.bands = 18;
  g.atmosphere = {0.75, 0.55, 1.0};
  planet(l, 680, 540, 320, g, -0.6, -1.0, seed_of("hlkr2 planet"), -0.2);
  l.flare(120, 60, 220, {1.0, 0.85, 0.65}, 1.1);
  // two warships closing on each other beneath the title
  Paint ships(w, h);
  ShipLook steel{{0.62, 0.66, 0.72}, {0.3, 0.33, 0.38}, {0.35, 0.65, 1.0}, {1.0, 0.92, 0.7}};
  ShipLook rust{{0.62, 0.4, 0.33}, {0.32, 0.2, 0.16}, {1.0, 0.35, 0.2}, {1.0, 0.6, 0.4}};
  ShipLights a = ship(ships.cr(), HullKind::Arrow, 190, 280, 190, -0.08, steel, -2.3, seed_of("hlkr2 a"));
  ShipLights b = ship(ships.cr(), HullKind::Trident, 610, 250, 150, 3.3, rust, -2.3, seed_of("hlkr2 b"));
  l.over(ships.surface());
  ship_glows(l, a, steel);
  ship_glows(l, b, rust);
  l.streak(280, 272, 540, 250, 1.5, Rgb{1.0, 0.55, 0.15});
  l.streak(280, 272, 540, 250, 4, Rgb{1.0, 0.4, 0.1} * 0.3);
  l.flare(540, 250, 30, {1.0, 0.5, 0.15}, 0.9);
  // the title, in brushed gold with a dark outline and a soft glow
  Paint t(w, h);
  cairo_t* cr = t.cr();
  const std::string name = "HALVERN : KORRATH";
  double size = 50;
  double tw = text_width(cr, name, size, true, "DejaVu Serif");
  double tx = std::round((w - tw) / 2), ty = 104;
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, name.c_str());
  set_rgb(cr, Rgb{0.1, 0.05, 0.0});
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, ty - 40, 0, ty + 5);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.96, 0.8);
  cairo_pattern_add_color_stop_rgb(gold, 0.45, 0.98, 0.78, 0.32);
  cairo_pattern_add_color_stop_rgb(gold, 0.55, 0.72, 0.46, 0.12);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.95, 0.7, 0.25);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  // the numeral below, set apart between two rules
  const std::string two = "I I";
  double nw = text_width(cr, two, 34, true, "DejaVu Serif");
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 34);
  cairo_move_to(cr, std::round((w - nw) / 2), 152);
  cairo_text_path(cr, two.c_str());
  set_rgb(cr, Rgb{0.1, 0.05, 0.0});
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  set_rgb(cr, Rgb{0.98, 0.8, 0.4});
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    cairo_pattern_t* r = cairo_pattern_create_linear(w / 2.0, 0, w / 2.0 + side * 260, 0);
    cairo_pattern_add_color_stop_rgba(r, 0, 1.0, 0.8, 0.4, 1.0);
    cairo_pattern_add_color_stop_rgba(r, 1, 1.0, 0.8, 0.4, 0.0);
    cairo_set_source(cr, r);
    cairo_rectangle(cr, side < 0 ? w / 2.0 - 260 : w / 2.0 + nw / 2 + 14, 139, 260 - nw / 2 - 14, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(r);
  }
  l.glow(w / 2.0, 95, 330, Rgb{1.0, 0.7, 0.3} * 0.1, 2.0);
  l.over(t.surface());
  // darken the frame edges so the picture melts into the black intro screen
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double ex = std::min(x, w - 1 - x) / 40.0, ey = std::min(y, h - 1 - y) / 40.0;
      double k = smoothstep(0, 1, std::min(1.0, std::min(ex, ey)));
      l.at(x, y) = l.at(x, y) * k;
    }
  return l.to_image();
}

Register reg_bars("battle-panel-bars", [](const Context& ctx) {
  put(ctx, "wbar", bar(hex(0xF04A2C)), 28, 5);
  put(ctx, "sbar", bar(hex(0x3C8CFF)), 28, 5);
  put(ctx, "ebar", bar(hex(0x7CDC3C)), 28, 5);
  put(ctx, "bbar", bar(hex(0xFFC02A)), 28, 5);
  put(ctx, "bbbar", bar(hex(0xC060FF)), 28, 5);
  put(ctx, "targetrectangle", tick(13, 5), 13, 5);
  put(ctx, "targetrectangle2", tick(7, 3), 7, 3);
  put(ctx, "targetrectangle3", tick(4, 2), 4, 2);
});
Register reg_brackets("battle-panel-brackets", [](const Context& ctx) {
  brackets(ctx, "", kEnemy);
  brackets(ctx, "B", kFriend);
  put(ctx, "Pointer", pointer(hex(0xF04028), hex(0xFFB098), hex(0x801810)), 16, 28);
  put(ctx, "Pointer2", pointer(hex(0x3C90FF), hex(0xB0DCFF), hex(0x163C8C)), 16, 28);
  put(ctx, "LOADING", loading_caption());
  put(ctx, "rastr", raster());
});
Register reg_title("battle-panel-title", [](const Context& ctx) {
  put(ctx, "hlkr2", title());
  put(ctx, "myval", emblem());
});

}  // namespace
}  // namespace contentgen::battle
