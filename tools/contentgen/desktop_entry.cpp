// The desktop's view of the game: its menu entry and its icon, installed into
// the desktop's own folders (share/applications, share/icons) beside the data.
#include <cairo.h>

#include <cmath>
#include <string>

#include "common.hpp"

namespace contentgen {

namespace {

constexpr int kIconSize = 256;
constexpr double kPi = 3.14159265358979323846;

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A round badge of deep space: a ringed planet low on the left and a
// delta-winged ship climbing past it, its engine trail behind it.
std::string icon_png() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
  cairo_t* cr = cairo_create(surface);
  const double c = kIconSize / 2.0, r = kIconSize / 2.0 - 6;

  cairo_pattern_t* sky = cairo_pattern_create_radial(c * 0.8, c * 0.7, 10, c, c, r);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.14, 0.30);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.01, 0.02, 0.07);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_set_line_width(cr, 8);
  cairo_set_source_rgb(cr, 1.0, 0.61, 0.0);
  cairo_stroke(cr);

  // Stars, placed by a fixed little sequence so every build draws them alike.
  cairo_set_source_rgb(cr, 0.9, 0.92, 1.0);
  unsigned seed = 12345;
  for (int i = 0; i < 40; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double a = double(seed % 6283) / 1000.0;
    seed = seed * 1103515245u + 12345u;
    const double d = double(seed % 1000) / 1000.0 * (r - 18);
    cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), 1.0 + (seed >> 8) % 2, 0, 2 * kPi);
    cairo_fill(cr);
  }

  // The planet and its ring.
  cairo_pattern_t* globe = cairo_pattern_create_radial(70, 160, 4, 86, 176, 52);
  cairo_pattern_add_color_stop_rgb(globe, 0, 0.55, 0.80, 0.95);
  cairo_pattern_add_color_stop_rgb(globe, 1, 0.12, 0.30, 0.55);
  cairo_arc(cr, 86, 176, 46, 0, 2 * kPi);
  cairo_set_source(cr, globe);
  cairo_fill(cr);
  cairo_pattern_destroy(globe);
  cairo_save(cr);
  cairo_translate(cr, 86, 176);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1.0, 0.28);
  cairo_arc(cr, 0, 0, 72, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_line_width(cr, 5);
  cairo_set_source_rgb(cr, 0.80, 0.86, 0.95);
  cairo_stroke(cr);

  // The ship: a delta wing pointing to the upper right, with a blue trail.
  cairo_save(cr);
  cairo_translate(cr, 150, 108);
  cairo_rotate(cr, -kPi / 4);
  cairo_pattern_t* trail = cairo_pattern_create_linear(-110, 0, -18, 0);
  cairo_pattern_add_color_stop_rgba(trail, 0, 0.3, 0.6, 1.0, 0.0);
  cairo_pattern_add_color_stop_rgba(trail, 1, 0.5, 0.8, 1.0, 0.9);
  cairo_move_to(cr, -110, -4);
  cairo_line_to(cr, -18, -12);
  cairo_line_to(cr, -18, 12);
  cairo_line_to(cr, -110, 4);
  cairo_close_path(cr);
  cairo_set_source(cr, trail);
  cairo_fill(cr);
  cairo_pattern_destroy(trail);
  cairo_move_to(cr, 56, 0);
  cairo_line_to(cr, -30, -40);
  cairo_line_to(cr, -16, 0);
  cairo_line_to(cr, -30, 40);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.92, 0.93, 0.96);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 1.0, 0.61, 0.0);
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::string png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append_bytes, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode the icon");
  return png;
}

const char* const kDesktopEntry =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=Halvern : Korrath 2\n"
    "GenericName=Space fleet battle game\n"
    "Comment=Buy a fleet and fight real-time space battles against computer-driven ships\n"
    "Exec=korrath2\n"
    "Icon=korrath2\n"
    "Terminal=false\n"
    "Categories=Game;StrategyGame;\n"
    "Keywords=space;fleet;battle;starship;\n";

Register reg_icon("desktop-icon", [](const Context& ctx) { write_file(ctx, "desktop/korrath2.png", icon_png()); });
Register reg_entry("desktop-entry",
                   [](const Context& ctx) { write_text(ctx, "desktop/korrath2.desktop", kDesktopEntry); });

}  // namespace

}  // namespace contentgen
