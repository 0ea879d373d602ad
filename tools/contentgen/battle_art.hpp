// Painting helpers shared by the battle's pictures: a floating-point light
// buffer for glows and noise, cairo surfaces, gradient noise, planets, suns,
// nebulae, starfields, ship silhouettes and a JPEG writer that keeps a clean
// black key around map objects.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common.hpp"

namespace contentgen::battle {

// A colour with channels 0..1 (may exceed 1 in the light buffer).
struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb hex(uint32_t rrggbb);
Rgb lerp(Rgb a, Rgb b, double t);
double clamp01(double v);
double smoothstep(double e0, double e1, double x);
constexpr double kPi = 3.14159265358979323846;

// True when the game's 16-bit key test would make this colour transparent.
bool is_key(uint32_t c);

// Floating-point picture: layers are painted and added here, then tone-mapped.
class Light {
 public:
  Light(int width, int height);
  int w, h;
  Rgb& at(int x, int y) { return px_[size_t(y) * size_t(w) + size_t(x)]; }
  const Rgb& at(int x, int y) const { return px_[size_t(y) * size_t(w) + size_t(x)]; }
  void add(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = at(x, y) + c;
  }
  void blend(int x, int y, Rgb c, double a) {
    if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = lerp(at(x, y), c, a);
  }
  // Adds a round glow: c * (1 - d/radius)^power inside the radius.
  void glow(double cx, double cy, double radius, Rgb c, double power = 2.0);
  // Adds a glow with a bright core and a wide halo.
  void flare(double cx, double cy, double radius, Rgb c, double intensity = 1.0);
  // Adds a thin glowing line from (x0, y0) to (x1, y1).
  void streak(double x0, double y0, double x1, double y1, double width, Rgb c);
  // Paints a premultiplied ARGB32 cairo surface over the buffer (offset ox, oy).
  void over(cairo_surface_t* s, int ox = 0, int oy = 0);
  // Adds the colour of a cairo surface (its alpha ignored), scaled by gain.
  void add_surface(cairo_surface_t* s, double gain);
  // Tone-maps into a 24-bit picture: soft shoulder, bright colours bleed to white.
  Image to_image(double exposure = 1.0) const;

 private:
  std::vector<Rgb> px_;
};

// Gradient noise, deterministic from its seed.
class Noise {
 public:
  explicit Noise(uint64_t seed);
  double at(double x, double y) const;  // about -1..1
  double fbm(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;
  double ridged(double x, double y, int octaves) const;  // 0..1, sharp crests
  // Domain-warped fbm, for cloudy structures.
  double warped(double x, double y, int octaves, double strength) const;

 private:
  uint8_t perm_[512];
  double gx_[256], gy_[256];
};

// A cairo image surface with its context; transparent black when created.
class Paint {
 public:
  Paint(int width, int height);
  ~Paint();
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;
  cairo_surface_t* surface() const { return s_; }
  cairo_t* cr() const { return cr_; }
  int width() const;
  int height() const;
  // The picture composited on black.
  Image on_black() const;
  // For key-coloured sprites: pixels with alpha below cut become black, the
  // rest take their full (unpremultiplied) colour, lifted clear of the key.
  Image keyed(double cut = 0.4) const;

 private:
  cairo_surface_t* s_;
  cairo_t* cr_;
};

// Cairo conveniences.
void set_rgb(cairo_t* cr, Rgb c, double a = 1.0);
void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold = true,
          const char* face = "DejaVu Sans Condensed");
double text_width(cairo_t* cr, const std::string& s, double size, bool bold = true,
                  const char* face = "DejaVu Sans Condensed");
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Refuses a picture whose size is not the one the game cuts it by.
void expect_size(const Image& img, int w, int h, const std::string& what);

// Box-filter reduction by a whole factor.
Image downscale(const Image& src, int factor);
// Copies the picture with every non-black pixel lifted clear of the key.
Image lift_above_key(const Image& src);

// ---- Scenery -------------------------------------------------------------

// Scatters stars: count points, a few brighter ones with soft halos.
void starfield(Light& l, Rng& rng, int count, double brightness = 1.0);

// A nebula cloud tinted between two colours, added to the buffer.
struct NebulaLook {
  Rgb inner, outer;
  double scale = 0.006;    // noise frequency per pixel
  double density = 1.0;    // brightness multiplier
  double threshold = 0.0;  // noise level below which the cloud is empty
  double warp = 1.5;
  int octaves = 6;
};
// mask(x, y) in 0..1 shapes the cloud; pass nullptr for the whole frame.
void nebula(Light& l, const NebulaLook& look, uint64_t seed, double (*mask)(double, double, const void*),
            const void* mask_arg);

struct PlanetLook {
  Rgb c0, c1, c2, c3;              // surface palette from low to high
  Rgb atmosphere;                  // rim glow colour (black for none)
  double atmosphere_width = 0.06;  // relative to the radius
  double bands = 0.0;              // 0 rocky, >0 banded gas giant (band count)
  double clouds = 0.0;             // cloud cover 0..1
  Rgb cloud = {1, 1, 1};
  double ice = 0.0;                  // polar caps 0..1
  double lights = 0.0;               // city lights on the night side
  Rgb night = {0.055, 0.055, 0.07};  // floor colour of the night side
  double craters = 0.0;              // crater density for moons
  double feature = 4.0;              // noise frequency over the disc
  double lava = 0.0;                 // glowing cracks
  double sea = 0.0;                  // sea level: below it c0..c1 is water, above it c2..c3 land
};
// Draws a shaded planet; (lx, ly) is the direction towards the light.
void planet(Light& l, double cx, double cy, double r, const PlanetLook& look, double lx, double ly, uint64_t seed,
            double tilt = 0.0);
// A ring system around a planet (drawn in two halves: call with front = false
// before the planet and front = true after it).
void rings(Light& l, double cx, double cy, double r_in, double r_out, double tilt, double squash, Rgb c, uint64_t seed,
           bool front);
// A star: bright disc with limb darkening, granulation and a corona.
void sun(Light& l, double cx, double cy, double r, Rgb core, Rgb corona, uint64_t seed, double corona_size = 2.2);

// ---- Ships ---------------------------------------------------------------

enum class HullKind { Arrow, Heavy, Trident, Crescent, Dart, Carrier, Needle };

struct ShipLook {
  Rgb hull = {0.55, 0.58, 0.62};
  Rgb trim = {0.3, 0.32, 0.36};
  Rgb engine = {0.4, 0.7, 1.0};
  Rgb windows = {1.0, 0.9, 0.6};
};

// Where a painted ship's lights are, for glows added afterwards.
struct ShipLights {
  std::vector<double> ex, ey;  // engines
  std::vector<double> wx, wy;  // window lights
  double engine_size = 1;
};

// Paints a ship silhouette centred on (x, y), bow along angle (radians,
// screen y down), length in pixels; light_angle is where the light comes from.
ShipLights ship(cairo_t* cr, HullKind kind, double x, double y, double length, double angle, const ShipLook& look,
                double light_angle, uint64_t seed);
// Adds the engine and window glows of a painted ship.
void ship_glows(Light& l, const ShipLights& s, const ShipLook& look, double strength = 1.0);

// A space station: hub, rings and docking arms.
ShipLights station(cairo_t* cr, double x, double y, double radius, double angle, const ShipLook& look,
                   double light_angle, uint64_t seed);
// A construction frame (lattice) around a rectangle, rotated.
void lattice(cairo_t* cr, double x, double y, double length, double width, double angle, Rgb c, uint64_t seed);

// A fireball with sparks and debris, added to the buffer.
void explosion(Light& l, double cx, double cy, double r, Rgb hot, Rgb cool, uint64_t seed);

}  // namespace contentgen::battle
