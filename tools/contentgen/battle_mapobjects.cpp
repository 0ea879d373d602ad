// Map objects of the battle: five nebulae, planets, moons and suns, each as a
// JPEG at zoom 1, 2 and 4 (full, half and quarter size) on a pure black
// background, which the game draws as transparent.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "battle_art.hpp"

namespace contentgen::battle {
namespace {

// All planets and moons share one light direction, from the upper left.
constexpr double kLightX = -0.75, kLightY = -0.45;

// Lowers every value a little, so that soft halos reach pure black smoothly
// instead of ending in a visible step where the key cuts them.
void sink(Light& l, double floor) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      Rgb& c = l.at(x, y);
      // The division stretches the remaining range so that full brightness stays at 1: with a
      // floor of 0.04, a value of 0.04 becomes 0, 0.52 becomes 0.5 and 1 stays 1. The floor must
      // stay below 1.
      c = {std::max(0.0, c.r - floor) / (1 - floor), std::max(0.0, c.g - floor) / (1 - floor),
           std::max(0.0, c.b - floor) / (1 - floor)};
    }
}

struct NebulaMask {
  // Centre and radii in pixels. The noise is borrowed, so it must outlive the mask.
  double cx, cy, rx, ry;
  const Noise* edge;
};

// Passed to nebula() as a callback; arg must point to a NebulaMask. The result is 1 near the
// centre and falls to 0 at the ragged rim.
double nebula_mask(double x, double y, const void* arg) {
  const auto* m = static_cast<const NebulaMask*>(arg);
  double dx = (x - m->cx) / m->rx, dy = (y - m->cy) / m->ry;
  double a = std::atan2(dy, dx);
  double d = std::sqrt(dx * dx + dy * dy);
  // Sampling the noise along a circle, not by the angle itself, makes the outline join up where
  // atan2 jumps from pi to -pi. A wobble of 0.1 brings the rim in from d = 1 to d = 0.9.
  double wobble = 0.22 * m->edge->fbm(std::cos(a) * 1.6 + 3, std::sin(a) * 1.6 - 2, 4);
  return smoothstep(1.0, 0.25, d + wobble);
}

Image render_nebula(int w, int h, Rgb inner, Rgb outer, uint64_t seed) {
  Light l(w, h);
  Noise edge(seed + 11);
  NebulaMask m{w / 2.0, h / 2.0, w * 0.5, h * 0.5, &edge};
  NebulaLook look;
  look.inner = inner;
  look.outer = outer;
  // Dividing by the width ties the noise to the picture size, so a wider nebula shows larger
  // shapes, not more of them.
  look.scale = 2.6 / w;
  look.threshold = 0.12;
  look.density = 2.4;
  look.warp = 1.8;
  nebula(l, look, seed, nebula_mask, &m);
  // a second, finer veil in the outer colour
  NebulaLook veil = look;
  veil.inner = outer * 0.8;
  veil.outer = outer * 0.4;
  veil.scale = 7.0 / w;
  veil.threshold = 0.3;
  veil.density = 0.9;
  // The same mask keeps the veil inside the outline of the main cloud, while the shifted seed
  // gives it a different pattern.
  nebula(l, veil, seed + 5, nebula_mask, &m);
  // a few young stars glowing inside the cloud
  Rng rng(seed + 3);
  // Each star is a tight white core under a wider tinted halo. One random s drives both size and
  // brightness: s = 1 gives radii 8 and 28, s = 0.4 gives 5 and 19.6.
  for (int i = 0; i < 7; ++i) {
    double x = w * rng.range(0.3, 0.7), y = h * rng.range(0.3, 0.7);
    double s = rng.range(0.4, 1.0);
    l.glow(x, y, 3 + 5 * s, Rgb{1, 1, 1} * (0.7 * s), 1.5);
    l.glow(x, y, 14 + 14 * s, lerp(inner, Rgb{1, 1, 1}, 0.5) * (0.2 * s), 2.5);
  }
  // This has to come before to_image(), while the faint tails still have fractional values.
  sink(l, 0.04);
  Image img = l.to_image();
  clean_black(img, 12);
  return img;
}

struct Kind {
  // Called when the job runs, so building the list draws nothing.
  std::string name;
  std::function<Image()> render;
};

// Rounds up to a multiple of 4, so that the half and quarter pictures come out in whole pixels:
// 401.2 becomes 402, then 404.
int even4(double v) { return (int(std::ceil(v)) + 3) / 4 * 4; }

Image render_planet(double r, const PlanetLook& look, uint64_t seed, double tilt = 0.0) {
  // Leaves room for the atmosphere on both sides plus 8 pixels: r = 130 with width 0.04 gives
  // 295.04, hence 296.
  int size = even4(2 * r * (1 + look.atmosphere_width * 2.6) + 8);
  Light l(size, size);
  planet(l, size / 2.0, size / 2.0, r, look, kLightX, kLightY, seed, tilt);
  Image img = l.to_image();
  clean_black(img, 10);
  return img;
}

Image render_ringed(double r, const PlanetLook& look, Rgb ring, uint64_t seed) {
  double r_out = r * 2.1;
  // The rings set the width but the globe sets the height, because squash flattens the rings.
  // Check the height again if squash or tilt grows.
  int w = even4(2 * r_out + 8), h = even4(2 * r * (1 + look.atmosphere_width * 2.6) + 8);
  Light l(w, h);
  double tilt = -0.3, squash = 0.28;
  // One half of the rings goes down before the planet, which covers it, and the other half on top.
  // Both calls need the same geometry and seed, or the halves will not meet.
  rings(l, w / 2.0, h / 2.0, r * 1.3, r_out, tilt, squash, ring, seed + 9, false);
  planet(l, w / 2.0, h / 2.0, r, look, kLightX, kLightY, seed, tilt);
  rings(l, w / 2.0, h / 2.0, r * 1.3, r_out, tilt, squash, ring, seed + 9, true);
  Image img = l.to_image();
  clean_black(img, 10);
  return img;
}

Image render_sun(double r, Rgb core, Rgb corona, uint64_t seed) {
  // The corona's reach in radii. It sizes the canvas and is also passed to sun(), so the two stay
  // in step.
  double cs = 2.5;
  int size = even4(2 * r * cs + 8);
  Light l(size, size);
  sun(l, size / 2.0, size / 2.0, r, core, corona, seed, cs);
  sink(l, 0.04);
  Image img = l.to_image();
  clean_black(img, 12);
  return img;
}

// Sets just the colours; the other fields keep their defaults until the caller changes them.
PlanetLook rocky(Rgb c0, Rgb c1, Rgb c2, Rgb c3, Rgb atmo) {
  PlanetLook p;
  p.c0 = c0;
  p.c1 = c1;
  p.c2 = c2;
  p.c3 = c3;
  p.atmosphere = atmo;
  return p;
}

std::vector<Kind> kinds() {
  std::vector<Kind> k;
  auto neb = [&](const std::string& name, int w, int h, Rgb inner, Rgb outer) {
    // The closure copies its values because it outlives this call. The seed comes from the name,
    // so renaming an object also changes its look.
    k.push_back({name, [=] { return render_nebula(w, h, inner, outer, seed_of(name)); }});
  };
  // Nebula sizes skip even4(), so keep both sides multiples of 4.
  neb("yellownebula", 720, 560, {1.0, 0.88, 0.5}, {0.8, 0.42, 0.06});
  neb("rednebula", 760, 600, {1.0, 0.45, 0.35}, {0.5, 0.05, 0.12});
  neb("greennebula", 680, 600, {0.6, 1.0, 0.6}, {0.05, 0.35, 0.25});
  neb("bluenebula", 800, 560, {0.55, 0.8, 1.0}, {0.08, 0.16, 0.55});
  neb("purplenebula", 720, 640, {0.95, 0.6, 1.0}, {0.35, 0.08, 0.5});

  auto pl = [&](const std::string& name, double r, PlanetLook look, double tilt = 0.0) {
    k.push_back({name, [=] { return render_planet(r, look, seed_of(name), tilt); }});
  };
  {  // a temperate world with seas, clouds and cities
    PlanetLook p =
        rocky({0.03, 0.1, 0.32}, {0.08, 0.3, 0.55}, {0.25, 0.42, 0.18}, {0.62, 0.55, 0.38}, {0.4, 0.65, 1.0});
    p.sea = 0.52;
    p.clouds = 0.45;
    p.ice = 0.12;
    p.lights = 0.8;
    pl("planet1", 170, p, 0.3);
  }
  {  // desert world
    PlanetLook p = rocky({0.45, 0.22, 0.1}, {0.7, 0.42, 0.2}, {0.85, 0.62, 0.35}, {0.95, 0.85, 0.6}, {0.9, 0.6, 0.3});
    p.atmosphere_width = 0.04;
    p.feature = 5;
    pl("planet2", 130, p);
  }
  {  // banded gas giant
    PlanetLook p = rocky({0.45, 0.3, 0.2}, {0.7, 0.55, 0.4}, {0.9, 0.8, 0.62}, {0.75, 0.45, 0.3}, {0.9, 0.75, 0.55});
    p.bands = 14;
    p.atmosphere_width = 0.05;
    pl("planet3", 210, p, 0.25);
  }
  {  // ice world
    PlanetLook p = rocky({0.5, 0.6, 0.75}, {0.7, 0.8, 0.9}, {0.85, 0.9, 0.97}, {1.0, 1.0, 1.0}, {0.6, 0.8, 1.0});
    p.feature = 6;
    p.clouds = 0.2;
    pl("planet4", 120, p);
  }
  {  // pale gold giant with rings
    PlanetLook p = rocky({0.5, 0.4, 0.24}, {0.7, 0.6, 0.38}, {0.85, 0.78, 0.55}, {0.62, 0.5, 0.32}, {0.95, 0.85, 0.6});
    p.bands = 10;
    p.atmosphere_width = 0.04;
    std::string name = "planet5";
    k.push_back({name, [=] { return render_ringed(140, p, Rgb{0.8, 0.72, 0.55}, seed_of(name)); }});
  }
  {  // lava world
    PlanetLook p = rocky({0.12, 0.1, 0.1}, {0.22, 0.18, 0.16}, {0.3, 0.25, 0.22}, {0.45, 0.4, 0.35}, {0.9, 0.3, 0.1});
    p.lava = 1.4;
    p.atmosphere_width = 0.04;
    p.night = {0.12, 0.09, 0.09};
    pl("planet6", 110, p);
  }
  {  // ocean world
    PlanetLook p = rocky({0.02, 0.07, 0.28}, {0.05, 0.25, 0.52}, {0.45, 0.5, 0.3}, {0.7, 0.65, 0.45}, {0.35, 0.6, 1.0});
    p.sea = 0.68;
    p.clouds = 0.55;
    p.feature = 3.5;
    pl("planet7", 160, p, -0.2);
  }
  {  // violet gas giant
    PlanetLook p = rocky({0.25, 0.12, 0.4}, {0.45, 0.25, 0.6}, {0.7, 0.5, 0.85}, {0.35, 0.2, 0.55}, {0.75, 0.55, 1.0});
    p.bands = 18;
    pl("planet8", 190, p, -0.35);
  }
  {  // toxic world under yellow-green haze
    PlanetLook p = rocky({0.3, 0.35, 0.1}, {0.5, 0.55, 0.15}, {0.7, 0.72, 0.3}, {0.85, 0.85, 0.5}, {0.7, 0.9, 0.3});
    p.clouds = 0.7;
    p.cloud = {0.8, 0.85, 0.45};
    p.atmosphere_width = 0.08;
    pl("planet9", 140, p);
  }
  {  // rusty red rock
    PlanetLook p = rocky({0.35, 0.12, 0.08}, {0.55, 0.22, 0.12}, {0.7, 0.35, 0.2}, {0.85, 0.6, 0.45}, {0.9, 0.5, 0.4});
    p.atmosphere_width = 0.03;
    p.ice = 0.08;
    p.craters = 0.5;
    pl("planet10", 100, p);
  }
  auto moon = [&](const std::string& name, double r, Rgb c0, Rgb c3) {
    // The middle colours lie 35% and 70% of the way from c0 to c3: for moon1, red runs 0.35,
    // 0.525, 0.7, 0.85. The black atmosphere adds no glow.
    PlanetLook p = rocky(c0, lerp(c0, c3, 0.35), lerp(c0, c3, 0.7), c3, {0, 0, 0});
    p.craters = 1.0;
    p.feature = 2.5;
    pl(name, r, p);
  };
  moon("moon1", 60, {0.35, 0.35, 0.36}, {0.85, 0.85, 0.85});
  moon("moon2", 46, {0.3, 0.24, 0.18}, {0.75, 0.65, 0.5});
  moon("moon3", 70, {0.55, 0.62, 0.7}, {0.95, 0.97, 1.0});
  auto star = [&](const std::string& name, double r, Rgb core, Rgb corona) {
    k.push_back({name, [=] { return render_sun(r, core, corona, seed_of(name)); }});
  };
  star("redsun", 92, {1.0, 0.55, 0.3}, {0.9, 0.2, 0.05});
  star("whitesun", 64, {0.95, 0.97, 1.0}, {0.55, 0.7, 1.0});
  star("yellowsun", 80, {1.0, 0.92, 0.6}, {1.0, 0.6, 0.12});
  return k;
}

void write_object(const Context& ctx, const Kind& kind) {
  Image full = kind.render();
  Image half = downscale(full, 2);
  // Scaled from the full picture, not from the half one, so it is resampled once.
  Image quarter = downscale(full, 4);
  // Scaling blends edge pixels with the background and makes new near-black ones, so each size is
  // cleaned again.
  clean_black(half, 10);
  clean_black(quarter, 10);
  const std::string base = "game/mapobjects/" + kind.name;
  write_keyed_jpeg(ctx, base + ".jpg", full);
  // The suffix is the size's rank, not its zoom: quarter size ends in 3. An object named planet12
  // would overwrite the half size of planet1.
  write_keyed_jpeg(ctx, base + "2.jpg", half);
  write_keyed_jpeg(ctx, base + "3.jpg", quarter);
}

struct Registrar {
  Registrar() {
    // The job keeps its own copy of k, since the list is gone once the loop ends.
    for (const auto& k : kinds()) Register("battle-map-" + k.name, [k](const Context& ctx) { write_object(ctx, k); });
  }
};
// Nothing refers to this object; constructing it at program start is what registers the jobs.
Registrar registrar;

}  // namespace
}  // namespace contentgen::battle
