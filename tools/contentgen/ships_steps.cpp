// Generator steps for the ships: class files, description texts, battle sprites,
// heads-up wireframes and menu previews, one step per faction folder.
#include <cmath>
#include <stdexcept>

#include "ships_model.hpp"
#include "ships_render.hpp"

namespace contentgen::ships {
namespace {

// Rounds the point to a pixel and accepts any non-zero pixel in the 3 x 3 block around it, so a
// mount may miss the hull by one pixel. For example (10.4, 7.6) becomes (10, 8) and x 9 to 11, y 7
// to 9 are searched. Neighbours outside the image are skipped.
bool on_hull(const Image& img, double x, double y) {
  int cx = int(std::lround(x)), cy = int(std::lround(y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.inside(cx + dx, cy + dy) && img.at(cx + dx, cy + dy) != 0) return true;
  return false;
}

// Every weapon and engine must sit on the hull that the sprite and wireframe show.
void check_mounts(const Design& d, const Image& sprite, const Image& wire) {
  // Gathers every misplaced mount, so that one exception lists them all.
  std::string errors;
  auto check = [&](Vec p, const char* what, size_t i) {
    // the class file stores angle and distance: test the point that they give back
    double a = angle256(p) * M_PI / 128, r = distance(p);
    Vec q{r * std::cos(a), r * std::sin(a)};
    // The point must pass in both images. The sprite takes design units as pixels from its centre,
    // and dividing by 2.0 keeps the half pixel of an odd size; the wireframe scales the offset
    // first.
    if (!on_hull(sprite, sprite.w / 2.0 + q.x, sprite.h / 2.0 + q.y) ||
        !on_hull(wire, kWireCx + q.x * d.wire_scale, kWireCy + q.y * d.wire_scale))
      errors += d.source + ": " + what + " " + std::to_string(i + 1) + " at " + std::to_string(p.x) + "," +
                std::to_string(p.y) + " is off the hull\n";
  };
  for (size_t i = 0; i < d.torpedoes.size(); ++i) check(d.torpedoes[i].at, "torpedo launcher", i);
  for (size_t i = 0; i < d.pulses.size(); ++i) check(d.pulses[i].at, "pulse mount", i);
  for (size_t i = 0; i < d.beams.size(); ++i) check(d.beams[i].at, "beam emitter", i);
  for (size_t i = 0; i < d.engines.size(); ++i) check(d.engines[i].at, "engine", i);
  if (!errors.empty()) throw std::runtime_error(errors);
}

// The mount check comes last, so a design that fails it has already been through all the write
// calls.
void build(const Context& ctx, const Design& d) {
  const Folder& f = folder_of_type(d.type);
  std::string game = std::string("game/") + f.game + "/";
  write_text(ctx, game + d.name + ".dat", class_file(d));
  write_text(ctx, game + d.name + ".txt", info_file(d));
  Image sprite = render_sprite(d);
  Image wire = render_wireframe(d);
  // A design that names another source for its picture or wireframe gets no file here, yet both
  // images are still rendered because check_mounts needs them.
  if (d.picture_from.empty()) write_bmp24(ctx, game + d.name + ".bmp", sprite);
  if (d.wireframe_from.empty()) write_bmp24(ctx, game + d.name + "w.bmp", wire);
  write_bmp24(ctx, std::string("menu/") + f.menu + "/" + d.name + ".bmp", render_preview(d));
  check_mounts(d, sprite, wire);
}

// Builds every design of the range and reports all faults together.
void build_range(const Context& ctx, const std::string& folder, int first, int last) {
  std::string errors;
  for (const auto& f : folders()) {
    if (folder != f.game) continue;
    // Both ends are inclusive and clamped to the folder's own types, so a wide range such as 0 to
    // 80 means the whole folder. The type number is also the index into the catalogue.
    for (int t = std::max(first, f.first); t <= std::min(last, f.last); ++t) {
      try {
        build(ctx, load_design(ctx, std::string(f.game) + "/" + catalogue()[size_t(t)]));
      } catch (const std::runtime_error& e) {
        errors += e.what();
        if (errors.back() != '\n') errors += '\n';
      }
    }
  }
  if (!errors.empty()) throw std::runtime_error(errors);
}

// The three Federation ranges must join without gap or overlap: a type above 21 would be built by
// none of them.
Register reg_fed_a("ships-federation-a", [](const Context& c) { build_range(c, "Federation", 0, 7); });
Register reg_fed_b("ships-federation-b", [](const Context& c) { build_range(c, "Federation", 8, 14); });
Register reg_fed_c("ships-federation-c", [](const Context& c) { build_range(c, "Federation", 15, 21); });
Register reg_borg("ships-borg", [](const Context& c) { build_range(c, "Borg", 0, 80); });
Register reg_card("ships-cardassian", [](const Context& c) { build_range(c, "Cardassian", 0, 80); });
Register reg_dom("ships-dominion", [](const Context& c) { build_range(c, "Dominion", 0, 80); });
Register reg_kl("ships-klingon", [](const Context& c) { build_range(c, "Klingon", 0, 80); });
Register reg_oth("ships-others", [](const Context& c) { build_range(c, "others", 0, 80); });
Register reg_rom("ships-romulan", [](const Context& c) { build_range(c, "Romulan", 0, 80); });
// These two ranges split at 72 and 73 in the same way.
Register reg_sp_a("ships-special-a", [](const Context& c) { build_range(c, "special", 65, 72); });
Register reg_sp_b("ships-special-b", [](const Context& c) { build_range(c, "special", 73, 80); });

}  // namespace
}  // namespace contentgen::ships
