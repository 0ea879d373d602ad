// The 19 loading pictures shown while a battle is being prepared: space
// scenes of fleets, stations, planets and nebulae, 650 x 492, JPEG.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle_art.hpp"

namespace contentgen::battle {
namespace {

// The scenes below place everything at literal pixel positions chosen for this frame: the warp
// streaks, for example, spread from (325, 246), its exact middle. Changing the size here rescales
// none of them, so the compositions would slide off centre.
constexpr int kW = 650, kH = 492;

// Hull palettes, free of any emblem: steel, ivory, ochre, olive, violet, rust.
const ShipLook kSteel{{0.62, 0.66, 0.72}, {0.3, 0.33, 0.38}, {0.35, 0.65, 1.0}, {1.0, 0.92, 0.7}};
const ShipLook kIvory{{0.82, 0.8, 0.74}, {0.42, 0.4, 0.36}, {0.4, 0.85, 1.0}, {1.0, 0.95, 0.8}};
// The palettes are shared between scenes, so a change to one recolours every picture that uses it;
// this one dresses battle group, station and raiders alike.
const ShipLook kOchre{{0.7, 0.58, 0.4}, {0.35, 0.28, 0.2}, {1.0, 0.6, 0.2}, {1.0, 0.8, 0.45}};
const ShipLook kOlive{{0.45, 0.55, 0.42}, {0.25, 0.3, 0.22}, {0.4, 1.0, 0.5}, {0.7, 1.0, 0.6}};
const ShipLook kViolet{{0.52, 0.47, 0.64}, {0.28, 0.24, 0.36}, {0.9, 0.4, 1.0}, {0.9, 0.8, 1.0}};
const ShipLook kRust{{0.62, 0.4, 0.33}, {0.32, 0.2, 0.16}, {1.0, 0.35, 0.2}, {1.0, 0.6, 0.4}};

// Ships are painted on one cairo layer; their lights are added afterwards.
class Fleet {
 public:
  // The layer is as large as the picture, so a position given to a ship is the same pixel in the
  // Light it is later laid over.
  Fleet() : paint_(kW, kH) {}
  // Paints the hull at once but holds its lights back for finish(). Hulls cover one another in
  // call order, so distant ships have to be added before near ones.
  void ship(HullKind k, double x, double y, double len, double angle, const ShipLook& look, double light,
            uint64_t seed) {
    // The namespace is spelled out because the member of the same name hides the free function.
    // The look is stored next to the returned lights since finish() needs both to colour the
    // glows.
    lights_.push_back({battle::ship(paint_.cr(), k, x, y, len, angle, look, light, seed), look});
  }
  // Stations go into the same list as ships, so finish() lights both in one pass and they overlap
  // by call order too.
  void station(double x, double y, double r, double angle, const ShipLook& look, double light, uint64_t seed) {
    lights_.push_back({battle::station(paint_.cr(), x, y, r, angle, look, light, seed), look});
  }
  // Lets debris() and the construction lattice draw straight onto the ships' layer, between or
  // over hulls. Such drawing has to happen before finish(), which is when the layer reaches the
  // picture.
  cairo_t* cr() { return paint_.cr(); }
  // Paints the layer over the scene, then the engine and window lights.
  void finish(Light& l, double strength = 1.0) {
    // Whatever the scene put into the Light before this call ends up behind the hulls, and beams
    // or explosions added after it lie in front. The glows must follow the layer, or the hull
    // paint would cover its own windows and engines.
    l.over(paint_.surface());
    for (auto& [s, look] : lights_) ship_glows(l, s, look, strength);
  }

 private:
  Paint paint_;
  // One entry per ship or station, in painting order. finish() does not empty the list, so it is
  // meant to be called once per fleet.
  std::vector<std::pair<ShipLights, ShipLook>> lights_;
};

void vignette(Light& l, double strength) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      double dx = (x - l.w / 2.0) / (l.w / 2.0), dy = (y - l.h / 2.0) / (l.h / 2.0);
      double k = 1 - strength * smoothstep(0.6, 1.5, std::sqrt(dx * dx + dy * dy));
      l.at(x, y) = l.at(x, y) * k;
    }
}

// Lays down the farthest layer, so scenes call it before anything else. Stars draw from seed and
// the nebula from seed + 1, which is why the scenes start their own offsets at 2 or higher.
void backdrop(Light& l, uint64_t seed, int stars, Rgb inner, Rgb outer, double density, double threshold = 0.3) {
  Rng rng(seed);
  starfield(l, rng, stars, 1.0);
  // A density of zero leaves only stars, and the two colours are then ignored; scenes wanting
  // plain space pass black for both.
  if (density > 0) {
    NebulaLook look;
    look.inner = inner;
    look.outer = outer;
    look.scale = 0.004;
    look.threshold = threshold;
    look.density = density;
    nebula(l, look, seed + 1, nullptr, nullptr);
  }
}

// A glowing shell around an ellipse, as a shield struck by fire.
void shield(Light& l, double cx, double cy, double rx, double ry, double angle, Rgb c, double hx, double hy) {
  // The ellipse may be tilted, so each pixel is turned into the ellipse's own axes before its
  // distance is taken.
  double ca = std::cos(angle), sa = std::sin(angle);
  // Half the side of the square that gets visited. It uses the larger radius so that the ellipse
  // fits at any angle, and 1.3 matches the cut-off below: radii 150 and 105 give 195 pixels.
  int ext = int(std::max(rx, ry) * 1.3);
  // Clamping to the image lets a shield hang over the border without touching pixels outside it.
  for (int y = std::max(0, int(cy) - ext); y < std::min(l.h, int(cy) + ext); ++y)
    for (int x = std::max(0, int(cx) - ext); x < std::min(l.w, int(cx) + ext); ++x) {
      double px = x - cx, py = y - cy;
      // Dividing by the radii makes d equal 1 exactly on the ellipse, below 1 inside and above 1
      // outside, so the shell's thickness is relative to the radii and not in pixels.
      double u = (px * ca + py * sa) / rx, v = (-px * sa + py * ca) / ry;
      double d = std::sqrt(u * u + v * v);
      // A sharp rim plus a wide, weak halo. On the ellipse they add up to 1.25; at d = 1.2 the rim
      // has vanished and the halo still gives about 0.09.
      double shell =
          std::exp(-((d - 1) / 0.06) * ((d - 1) / 0.06)) + 0.25 * std::exp(-((d - 1) / 0.2) * ((d - 1) / 0.2));
      // Brightness around the point of impact, falling off with true pixel distance; for rx = 150
      // the spread is 52.5 pixels.
      double hit = std::exp(-(std::pow(x - hx, 2) + std::pow(y - hy, 2)) / (2 * std::pow(rx * 0.35, 2)));
      // Far from the impact the shell keeps 0.12 of its strength, and at the impact it reaches
      // 1.02. The cut at 1.3 drops the halo's faint tail, which would otherwise end at the edges
      // of the square.
      l.at(x, y) = l.at(x, y) + c * (shell * (0.12 + 0.9 * hit) * (d < 1.3 ? 1 : 0));
    }
}

// The order of the end points matters: the second is the target and gets the larger, stronger
// flare. At the default width the flare sizes are 28.8 at the target and 12.8 at the source.
void beam(Light& l, double x0, double y0, double x1, double y1, Rgb c, double width = 1.6) {
  // A wide, dim streak in the beam's own colour surrounds a narrow one pulled 60% towards white,
  // so the core looks hotter than its edge.
  l.streak(x0, y0, x1, y1, width * 2.5, c * 0.35);
  l.streak(x0, y0, x1, y1, width, lerp(c, Rgb{1, 1, 1}, 0.6));
  l.flare(x1, y1, 18 * width, c, 0.8);
  l.flare(x0, y0, 8 * width, c, 0.5);
}

// The head sits at (x, y) and (dx, dy) is the way it flies, its length being the length of the
// trail. The vector must not be zero, because its length is used as a divisor.
void torpedo(Light& l, double x, double y, double dx, double dy, Rgb c, double size) {
  double len = std::hypot(dx, dy);
  for (int i = 0; i < 12; ++i) {
    double t = i / 12.0;
    // Steps backwards from the head while size and brightness shrink: the first glow has the full
    // size and 0.35 of the colour, the last about 0.36 of the size and 0.03 of the colour.
    l.glow(x - dx * t, y - dy * t, size * (1 - t * 0.7), c * (0.35 * (1 - t)), 2.0);
  }
  l.flare(x, y, size * 2.5, c, 1.2);
  l.streak(x - size * 3 * dx / len, y, x + size * 3 * dx / len, y, 0.6, c * 0.6);
  l.streak(x, y - size * 3, x, y + size * 3, 0.6, c * 0.6);
}

// Draws a jagged bolt of twelve equal steps and calls itself for side branches. Callers leave
// depth at 0. All branches take numbers from the same generator, so changing any draw here
// reshapes the rest of the bolt and whatever uses that generator next.
void lightning(Light& l, Rng& rng, double x, double y, double angle, double len, Rgb c, int depth = 0) {
  double px = x, py = y;
  for (int i = 0; i < 12; ++i) {
    // The turn is taken from the bolt's overall angle and not from the previous step, so the line
    // zigzags but keeps its heading instead of curling away.
    double a = angle + rng.range(-0.7, 0.7);
    double step = len / 12;
    double nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
    l.streak(px, py, nx, ny, 0.8, lerp(c, Rgb{1, 1, 1}, 0.5));
    l.streak(px, py, nx, ny, 4, c * 0.15);
    // About one step in five sprouts a branch. Depth stops the recursion after two generations,
    // and each is 0.35 as long as its parent: a bolt of 300 has branches of 105, and those have
    // twigs of about 37.
    if (depth < 2 && rng.below(5) == 0) lightning(l, rng, nx, ny, a + rng.range(-1, 1), len * 0.35, c * 0.7, depth + 1);
    px = nx;
    py = ny;
  }
}

// Scatters streaks that all point away from (vx, vy), the point the ship seems to fly towards.
void warp_streaks(Light& l, Rng& rng, double vx, double vy, int count) {
  for (int i = 0; i < count; ++i) {
    double a = rng.uniform() * 2 * kPi;
    // Starts lie 30 to 530 pixels out, which leaves a hole in the middle, and the power 0.7 pushes
    // more of them outwards. Because the end is a multiple of the start, streaks lengthen with
    // distance: 4.5 to 18 pixels at the inner edge, about 80 to 318 at the outer.
    double r0 = 30 + std::pow(rng.uniform(), 0.7) * 500, r1 = r0 * rng.range(1.15, 1.6);
    Rgb c = rng.below(3) == 0 ? Rgb{0.7, 0.8, 1.0} : Rgb{0.95, 0.95, 1.0};
    // Width grows with distance as well, from 0.45 to about 1.28, which adds to the feeling of
    // speed.
    l.streak(vx + std::cos(a) * r0, vy + std::sin(a) * r0, vx + std::cos(a) * r1, vy + std::sin(a) * r1, 0.4 + r0 / 600,
             c * (0.25 + 0.5 * rng.uniform()));
  }
}

// Writes to two places: shards go onto the fleet's layer, glows go directly into the Light. Call
// it before finish(), after the ships that the shards should cross.
void debris(Light& l, Fleet& f, Rng& rng, double cx, double cy, double spread, int count, Rgb hot) {
  cairo_t* cr = f.cr();
  for (int i = 0; i < count; ++i) {
    // The square root spreads the shards evenly over the disc. With a plain uniform radius they
    // would crowd round the centre.
    double a = rng.uniform() * 2 * kPi, d = spread * std::sqrt(rng.uniform());
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    double s = rng.range(2, 8);
    // Moving and turning the context add up, so without this save and the restore below each shard
    // would be placed relative to the one before.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.uniform() * 6.28);
    cairo_move_to(cr, -s, -s * 0.3);
    cairo_line_to(cr, s, -s * 0.5);
    cairo_line_to(cr, s * 0.6, s * 0.4);
    cairo_line_to(cr, -s * 0.8, s * 0.3);
    cairo_close_path(cr);
    set_rgb(cr, Rgb{0.25, 0.24, 0.23});
    cairo_fill(cr);
    cairo_restore(cr);
    // Roughly one shard in three is still hot. Its glow reaches the Light before the layer does,
    // so the shard lies in front of it and only the surrounding halo shows.
    if (rng.below(3) == 0) l.glow(x, y, s * 1.5, hot * 0.5, 2);
  }
}

using Scene = std::function<void(Light&, uint64_t)>;

// One loading picture. The name is more than a label: it forms the output file name and the
// registered name and also supplies the random seed, so renaming a picture changes its stars, hull
// details and everything else drawn at random.
struct Picture {
  std::string name;
  Scene scene;
};

// Builds the list without drawing; a scene runs only when its function is called. Scenes work from
// back to front: stars and nebula, planets, ships, finish(), then weapon fire and explosions. The
// numbers added to s give the parts separate random streams, so altering one part leaves the
// others as they were.
std::vector<Picture> pictures() {
  std::vector<Picture> p;
  // 0: an allied fleet setting out above a blue world
  p.push_back({"aliedfleet", [](Light& l, uint64_t s) {
                 backdrop(l, s, 500, {0.4, 0.5, 1.0}, {0.1, 0.1, 0.35}, 0.5);
                 PlanetLook w;
                 w.c0 = {0.03, 0.1, 0.32};
                 w.c1 = {0.08, 0.3, 0.55};
                 w.c2 = {0.3, 0.42, 0.2};
                 w.c3 = {0.65, 0.58, 0.42};
                 w.sea = 0.55;
                 w.clouds = 0.5;
                 w.lights = 0.7;
                 w.atmosphere = {0.4, 0.65, 1.0};
                 w.feature = 3;
                 // The centre lies below the frame, so only the upper limb is seen, rising to y =
                 // 620 - 360 = 260. Other scenes place planets off the frame in the same way.
                 planet(l, 560, 620, 360, w, -0.7, -0.8, s + 2);
                 l.flare(70, 50, 180, {1.0, 0.9, 0.7}, 1.2);
                 Fleet f;
                 // The angle from the fleet towards the flare at (70, 50), about -2.31. With y
                 // growing downwards that is up and to the left, so the hulls are lit from the
                 // visible star; moving the flare means changing these numbers too.
                 double la = std::atan2(50 - 300, 70 - 300);
                 struct P {
                   HullKind k;
                   double x, y, len;
                   const ShipLook* look;
                 } ships[] = {{HullKind::Arrow, 330, 250, 210, &kSteel}, {HullKind::Needle, 170, 330, 120, &kIvory},
                              {HullKind::Arrow, 480, 130, 110, &kSteel}, {HullKind::Trident, 520, 330, 90, &kIvory},
                              {HullKind::Arrow, 150, 170, 80, &kSteel},  {HullKind::Needle, 420, 420, 70, &kSteel},
                              {HullKind::Dart, 600, 220, 40, &kIvory},   {HullKind::Arrow, 260, 90, 55, &kIvory}};
                 int i = 0;
                 // The list is also the painting order, and the counter gives the eight ships
                 // seeds s + 10 to s + 17.
                 for (auto& sh : ships) f.ship(sh.k, sh.x, sh.y, sh.len, -0.42, *sh.look, la, s + 10 + i++);
                 f.finish(l);
               }});
  // 1: an ochre battle group passing a gas giant
  p.push_back({"cardassianfleet", [](Light& l, uint64_t s) {
                 backdrop(l, s, 450, {1.0, 0.6, 0.3}, {0.35, 0.12, 0.05}, 0.4);
                 PlanetLook g;
                 g.c0 = {0.45, 0.25, 0.12};
                 g.c1 = {0.7, 0.45, 0.22};
                 g.c2 = {0.88, 0.7, 0.45};
                 g.c3 = {0.6, 0.3, 0.15};
                 g.bands = 16;
                 g.atmosphere = {1.0, 0.7, 0.4};
                 g.atmosphere_width = 0.04;
                 planet(l, 60, 170, 300, g, 0.8, -0.2, s + 3, 0.15);
                 Fleet f;
                 double la = 0.0;
                 for (int i = 0; i < 7; ++i) {
                   // Rows of three, with i / 3 as the row and i % 3 as the column, each shifted a
                   // little to slant the grid. Ship 4 is in row 1, column 1, at (410, 255).
                   double x = 260 + (i % 3) * 120 + (i / 3) * 30, y = 120 + (i / 3) * 110 + (i % 3) * 25;
                   // Multiplying by 7 before taking the remainder mixes the sizes along the rows:
                   // 70, 150, 230, 110, 190, 70, 150.
                   double len = 70 + 40 * ((i * 7) % 5);
                   f.ship(i % 3 == 1 ? HullKind::Crescent : HullKind::Heavy, x, y, len, 0.12, kOchre, la, s + 20 + i);
                 }
                 f.finish(l);
               }});
  // 2: a station holding position before a glowing nebula
  p.push_back({"ds9", [](Light& l, uint64_t s) {
                 backdrop(l, s, 400, {0.5, 0.75, 1.0}, {0.15, 0.08, 0.4}, 1.1, 0.2);
                 l.flare(540, 80, 220, {0.6, 0.8, 1.0}, 0.8);
                 Fleet f;
                 // The light angle -0.6 points up and right, towards the flare, and the three
                 // ships use the same value so that the shading agrees.
                 f.station(325, 260, 185, 0.3, kOchre, -0.6, s + 4);
                 f.ship(HullKind::Arrow, 120, 120, 70, 0.6, kSteel, -0.6, s + 5);
                 f.ship(HullKind::Dart, 540, 400, 34, 2.6, kIvory, -0.6, s + 6);
                 f.ship(HullKind::Needle, 560, 170, 60, 2.9, kSteel, -0.6, s + 7);
                 f.finish(l);
               }});
  // 3: a long-hulled cruiser sweeping past a grey moon
  p.push_back({"excelsior", [](Light& l, uint64_t s) {
                 backdrop(l, s, 600, {0, 0, 0}, {0, 0, 0}, 0);
                 PlanetLook m;
                 m.c0 = {0.35, 0.35, 0.36};
                 m.c1 = {0.5, 0.5, 0.5};
                 m.c2 = {0.68, 0.68, 0.68};
                 m.c3 = {0.85, 0.85, 0.85};
                 m.craters = 1.2;
                 m.feature = 2.5;
                 planet(l, 500, 130, 110, m, -0.8, 0.3, s + 8);
                 l.flare(20, 300, 260, {1.0, 0.92, 0.75}, 1.0);
                 Fleet f;
                 // Light from the angle pi comes from the left, where the flare stands level with
                 // the ship at y = 300.
                 f.ship(HullKind::Needle, 300, 300, 520, -0.28, kIvory, kPi, s + 9);
                 f.finish(l, 1.3);
               }});
  // 4: a swarm of fighters launched from a carrier
  p.push_back({"fighters", [](Light& l, uint64_t s) {
                 backdrop(l, s, 450, {0.8, 0.4, 0.9}, {0.2, 0.05, 0.3}, 0.5);
                 Fleet f;
                 // Painted first, so that fighters crossing the carrier appear in front of it.
                 f.ship(HullKind::Carrier, 470, 120, 330, 2.75, kSteel, -2.0, s + 10);
                 Rng rng(s + 11);
                 for (int i = 0; i < 26; ++i) {
                   double x = rng.range(40, 560), y = rng.range(160, 470);
                   // Fighters lower in the picture count as nearer and are drawn larger: the
                   // factor is about 0.93 at y = 160 and 1.56 at y = 470.
                   double len = rng.range(16, 36) * (0.6 + y / kH);
                   double a = 2.45 + rng.range(-0.12, 0.12);
                   // The engine trail runs three lengths backwards along the heading. It goes into
                   // the Light before finish(), so hulls hide the parts that pass behind them.
                   l.streak(x, y, x - std::cos(a) * len * 3, y - std::sin(a) * len * 3, 0.7, Rgb{0.4, 0.6, 1.0} * 0.4);
                   f.ship(HullKind::Dart, x, y, len, a, kSteel, -2.0, s + 100 + i);
                 }
                 f.finish(l);
               }});
  // 5: a fleet in formation, reaching into the distance
  p.push_back(
      {"fleet", [](Light& l, uint64_t s) {
         backdrop(l, s, 500, {0.4, 0.9, 0.9}, {0.05, 0.2, 0.3}, 0.8, 0.35);
         Fleet f;
         int n = 0;
         // Counts down so that the farthest row is painted first and nearer ships overlap it. Row
         // r holds r + 1 ships, 21 in all, with column numbers two apart to keep every row
         // centred.
         for (int row = 5; row >= 0; --row)
           for (int col = -row; col <= row; col += 2) {
             // Perspective scale, 1 for the front row and about 0.27 for row 5, so ship lengths
             // fall from 210 to 56. As it shrinks, rows close in on the vanishing point (500, 50).
             double depth = 1.0 / (1 + row * 0.55);
             double x = 120 + 380 * (1 - depth) + col * 90 * depth, y = 380 - 330 * (1 - depth) + col * 30 * depth;
             f.ship(row % 2 ? HullKind::Needle : HullKind::Arrow, x, y, 210 * depth, -0.55, kSteel, -1.2, s + 30 + n++);
           }
         f.finish(l);
       }});
  // 6: a heavy warship emerging from a red cloud
  p.push_back({"neghvar", [](Light& l, uint64_t s) {
                 backdrop(l, s, 300, {1.0, 0.35, 0.2}, {0.35, 0.02, 0.05}, 1.4, 0.15);
                 Fleet f;
                 f.ship(HullKind::Heavy, 330, 250, 470, 0.25, kRust, -1.9, s + 12);
                 f.ship(HullKind::Heavy, 560, 90, 110, 0.25, kRust, -1.9, s + 13);
                 f.finish(l, 1.2);
               }});
  // 7: a cruiser struck hard, burning
  p.push_back({"hardhit", [](Light& l, uint64_t s) {
                 backdrop(l, s, 450, {0.9, 0.5, 0.3}, {0.25, 0.08, 0.1}, 0.5);
                 Fleet f;
                 Rng rng(s + 14);
                 f.ship(HullKind::Arrow, 320, 270, 400, -0.2, kSteel, -1.0, s + 15);
                 debris(l, f, rng, 380, 250, 150, 30, {1.0, 0.5, 0.2});
                 f.finish(l);
                 // Fired after finish() so that it crosses in front of the hull. It ends at (395,
                 // 245), where the largest explosion is centred; the two have to be moved
                 // together.
                 beam(l, 650, 40, 395, 245, {1.0, 0.3, 0.1}, 2.0);
                 explosion(l, 395, 245, 55, {1.0, 0.85, 0.5}, {0.9, 0.3, 0.05}, s + 16);
                 explosion(l, 300, 300, 24, {1.0, 0.8, 0.4}, {0.8, 0.25, 0.05}, s + 17);
                 explosion(l, 230, 240, 14, {1.0, 0.8, 0.4}, {0.8, 0.25, 0.05}, s + 18);
               }});
  // 8: an attack squadron diving on a planet
  p.push_back({"jemhadar", [](Light& l, uint64_t s) {
                 backdrop(l, s, 400, {0.7, 0.4, 1.0}, {0.2, 0.05, 0.35}, 0.6);
                 PlanetLook w;
                 w.c0 = {0.2, 0.3, 0.25};
                 w.c1 = {0.35, 0.45, 0.3};
                 w.c2 = {0.55, 0.55, 0.4};
                 w.c3 = {0.75, 0.7, 0.6};
                 w.clouds = 0.4;
                 w.atmosphere = {0.6, 0.8, 1.0};
                 w.feature = 3;
                 planet(l, 325, 780, 480, w, 0.3, -1.0, s + 19);
                 Fleet f;
                 for (int i = 0; i < 6; ++i) {
                   double x = 120 + i * 85, y = 80 + (i % 2) * 70 + i * 25, len = 80 + (i % 3) * 20;
                   // The trail points back along the dive: (90, 140) has an angle of about 1.0,
                   // the heading given to the ships.
                   l.streak(x, y, x - 90, y - 140, 1.2, Rgb{0.9, 0.4, 1.0} * 0.3);
                   f.ship(HullKind::Crescent, x, y, len, 1.0, kViolet, -1.3, s + 40 + i);
                 }
                 f.finish(l);
               }});
  // 9: a ship blown apart
  p.push_back({"jemhadarblow", [](Light& l, uint64_t s) {
                 backdrop(l, s, 450, {0.7, 0.4, 1.0}, {0.2, 0.05, 0.3}, 0.4);
                 Fleet f;
                 Rng rng(s + 20);
                 f.ship(HullKind::Crescent, 130, 380, 120, -0.4, kViolet, -0.4, s + 21);
                 debris(l, f, rng, 340, 230, 210, 60, {1.0, 0.6, 0.3});
                 f.finish(l);
                 explosion(l, 340, 230, 110, {1.0, 0.9, 0.6}, {0.9, 0.35, 0.08}, s + 22);
                 // The impact point is the centre of the ellipse, so no side stands out and the
                 // shell becomes a faint, nearly even ring, with a factor of about 0.14 to 0.16
                 // all round.
                 shield(l, 340, 230, 230, 200, 0, Rgb{1.0, 0.6, 0.3} * 0.35, 340, 230);
               }});
  // 10: warships against a red giant
  p.push_back({"klingon", [](Light& l, uint64_t s) {
                 backdrop(l, s, 350, {0, 0, 0}, {0, 0, 0}, 0);
                 sun(l, 470, 220, 150, {1.0, 0.5, 0.25}, {0.9, 0.15, 0.03}, s + 23, 2.3);
                 Fleet f;
                 // Light angle 0 points right, to where the sun stands, so the sides facing it are
                 // the lit ones.
                 f.ship(HullKind::Trident, 250, 300, 300, -0.1, kRust, 0.0, s + 24);
                 f.ship(HullKind::Trident, 120, 160, 150, -0.1, kRust, 0.0, s + 25);
                 f.ship(HullKind::Trident, 150, 420, 120, -0.1, kRust, 0.0, s + 26);
                 f.finish(l);
               }});
  // 11: raiders hiding in a stormy nebula
  p.push_back({"maquis", [](Light& l, uint64_t s) {
                 backdrop(l, s, 250, {0.95, 0.55, 1.0}, {0.3, 0.05, 0.4}, 2.0, 0.05);
                 Rng rng(s + 27);
                 // Both bolts share one generator, so a change to the first also alters the
                 // second. They are drawn before the fleet and therefore flash behind the ships.
                 lightning(l, rng, 80, 60, 0.6, 300, {0.8, 0.6, 1.0});
                 lightning(l, rng, 600, 380, 3.6, 260, {0.8, 0.6, 1.0});
                 Fleet f;
                 f.ship(HullKind::Dart, 300, 260, 90, 0.35, kOchre, -2.2, s + 28);
                 f.ship(HullKind::Dart, 200, 330, 60, 0.35, kOchre, -2.2, s + 29);
                 f.ship(HullKind::Arrow, 430, 190, 110, 0.35, kOchre, -2.2, s + 30);
                 f.finish(l);
               }});
  // 12: a spread of torpedoes closing on a shielded target
  p.push_back({"quantum", [](Light& l, uint64_t s) {
                 backdrop(l, s, 500, {0.3, 0.5, 1.0}, {0.05, 0.1, 0.3}, 0.6);
                 Fleet f;
                 f.ship(HullKind::Heavy, 500, 160, 230, 2.6, kOlive, -2.5, s + 31);
                 f.ship(HullKind::Arrow, 90, 420, 120, -0.6, kSteel, -2.5, s + 32);
                 f.finish(l);
                 // Centre and tilt repeat those of the target ship so that the shield follows its
                 // hull. The impact lies to the lower left, the side the torpedoes come from.
                 shield(l, 500, 160, 150, 105, 2.6, {0.4, 1.0, 0.5}, 430, 210);
                 double tx[] = {180, 270, 330, 390}, ty[] = {360, 300, 270, 235};
                 // Sizes drop from 9 to 6 as the torpedoes near the target, which makes them seem
                 // to recede.
                 for (int i = 0; i < 4; ++i) torpedo(l, tx[i], ty[i], 70, -45, {0.45, 0.65, 1.0}, 9 - i);
               }});
  // 13: a hull in its construction frame above a night-side world
  p.push_back({"shipyard2", [](Light& l, uint64_t s) {
                 backdrop(l, s, 400, {0, 0, 0}, {0, 0, 0}, 0);
                 PlanetLook w;
                 w.c0 = {0.03, 0.1, 0.3};
                 w.c1 = {0.08, 0.28, 0.5};
                 w.c2 = {0.3, 0.4, 0.22};
                 w.c3 = {0.6, 0.55, 0.4};
                 w.sea = 0.5;
                 w.clouds = 0.35;
                 w.lights = 1.2;
                 w.atmosphere = {0.4, 0.65, 1.0};
                 w.feature = 5;
                 planet(l, 250, 900, 620, w, 1.0, -0.15, s + 33);
                 Fleet f;
                 f.ship(HullKind::Arrow, 330, 190, 330, 0.08, kIvory, 0.2, s + 34);
                 // Same centre and angle as the hull, and painted after it, so the frame's members
                 // pass in front of the ship.
                 lattice(f.cr(), 330, 190, 380, 170, 0.08, {0.55, 0.55, 0.6}, s + 35);
                 f.ship(HullKind::Dart, 560, 90, 26, 2.8, kSteel, 0.2, s + 36);
                 f.finish(l);
                 Rng rng(s + 37);
                 // Work lamps in two rows, even i at y = 272 and odd i at y = 110, just inside the
                 // frame's long sides at 275 and 105. They come after finish() so that the hull
                 // cannot hide them.
                 for (int i = 0; i < 24; ++i)
                   l.glow(150 + i * 16 + rng.range(-3, 3), i % 2 ? 110 : 272, 5, Rgb{1.0, 0.85, 0.5} * 0.6, 1.5);
               }});
  // 14: an orbital dock with ships at their moorings
  p.push_back({"shipyard", [](Light& l, uint64_t s) {
                 backdrop(l, s, 450, {0.4, 0.6, 1.0}, {0.1, 0.1, 0.3}, 0.4);
                 PlanetLook w;
                 w.c0 = {0.45, 0.22, 0.1};
                 w.c1 = {0.7, 0.42, 0.2};
                 w.c2 = {0.85, 0.62, 0.35};
                 w.c3 = {0.95, 0.85, 0.6};
                 w.atmosphere = {0.9, 0.6, 0.3};
                 w.atmosphere_width = 0.03;
                 w.feature = 6;
                 planet(l, -150, 250, 300, w, 1.0, -0.3, s + 38);
                 Fleet f;
                 f.station(380, 240, 200, 0.1, kSteel, 3.0, s + 39);
                 // Shares the station's centre and is painted after it, so the ship appears moored
                 // in front of the structure.
                 f.ship(HullKind::Needle, 380, 240, 150, 0.1, kIvory, 3.0, s + 40);
                 f.ship(HullKind::Arrow, 560, 420, 90, -2.3, kSteel, 3.0, s + 41);
                 f.ship(HullKind::Arrow, 200, 440, 70, -0.8, kSteel, 3.0, s + 42);
                 f.finish(l);
               }});
  // 15: two lines of battle trading fire
  p.push_back({"SitakMajestic2", [](Light& l, uint64_t s) {
                 backdrop(l, s, 400, {1.0, 0.5, 0.4}, {0.3, 0.05, 0.15}, 0.7);
                 Fleet f;
                 double ax[] = {120, 80, 170}, ay[] = {170, 320, 430};
                 double bx[] = {520, 570, 470}, by[] = {120, 270, 400};
                 for (int i = 0; i < 3; ++i) {
                   f.ship(HullKind::Arrow, ax[i], ay[i], 140 - i * 20, -0.1, kSteel, -0.3, s + 50 + i);
                   f.ship(HullKind::Trident, bx[i], by[i], 150 - i * 20, 3.0, kRust, -0.3, s + 60 + i);
                 }
                 f.finish(l);
                 // The ends of the beams are typed in to match the ship positions above, not
                 // computed from them, so moving a ship means adjusting its beam. The second beam
                 // runs the other way, from the right-hand line to the left.
                 beam(l, 170, 165, 470, 125, {1.0, 0.5, 0.1});
                 beam(l, 520, 270, 120, 315, {0.3, 1.0, 0.3});
                 beam(l, 210, 425, 440, 395, {1.0, 0.5, 0.1});
                 explosion(l, 480, 400, 26, {1.0, 0.85, 0.5}, {0.9, 0.3, 0.05}, s + 70);
                 torpedo(l, 330, 230, 60, -10, {1.0, 0.5, 0.2}, 7);
               }});
  // 16: the grand battle over a ringed giant
  p.push_back({"SitakMajestic", [](Light& l, uint64_t s) {
                 backdrop(l, s, 400, {0.5, 0.7, 1.0}, {0.1, 0.1, 0.35}, 0.5);
                 PlanetLook g;
                 g.c0 = {0.5, 0.4, 0.24};
                 g.c1 = {0.7, 0.6, 0.38};
                 g.c2 = {0.85, 0.78, 0.55};
                 g.c3 = {0.62, 0.5, 0.32};
                 g.bands = 12;
                 g.atmosphere = {0.95, 0.85, 0.6};
                 g.atmosphere_width = 0.03;
                 // The rings are drawn in two passes with the planet between them, so that one
                 // part passes behind the globe and the other in front. Both passes need identical
                 // geometry and the same seed, or the parts would not join up.
                 rings(l, 480, 120, 190, 330, -0.25, 0.25, {0.8, 0.72, 0.55}, s + 71, false);
                 planet(l, 480, 120, 150, g, -0.9, 0.4, s + 72, -0.25);
                 rings(l, 480, 120, 190, 330, -0.25, 0.25, {0.8, 0.72, 0.55}, s + 71, true);
                 Fleet f;
                 Rng rng(s + 73);
                 // Ship centres are kept because the beams and explosions after finish() are aimed
                 // at them.
                 std::vector<double> sx, sy;
                 for (int i = 0; i < 14; ++i) {
                   bool left = i % 2 == 0;
                   double x = left ? rng.range(30, 280) : rng.range(370, 620), y = rng.range(200, 470);
                   double len = rng.range(40, 120);
                   f.ship(left ? HullKind::Arrow : HullKind::Heavy, x, y, len, left ? -0.15 : 3.0,
                          left ? kSteel : kOlive, -2.7, s + 80 + i);
                   sx.push_back(x);
                   sy.push_back(y);
                 }
                 f.finish(l);
                 // Pairs neighbours 0-1, 3-4, 6-7, 9-10 and 12-13. Even ships stand on the left
                 // and odd ones on the right, so every beam crosses the field, and the test on i
                 // gives each side its own colour: orange from the left, green from the right.
                 for (int i = 0; i + 1 < 14; i += 3)
                   beam(l, sx[i], sy[i], sx[i + 1], sy[i + 1], i % 2 ? Rgb{0.3, 1.0, 0.3} : Rgb{1.0, 0.5, 0.1}, 1.2);
                 explosion(l, sx[5], sy[5], 30, {1.0, 0.85, 0.5}, {0.9, 0.3, 0.05}, s + 74);
                 // Ship 10 is the target of the beam from ship 9, so this blast sits at the end of
                 // that beam.
                 explosion(l, sx[10], sy[10], 20, {0.8, 1.0, 0.6}, {0.2, 0.7, 0.1}, s + 75);
                 for (int i = 0; i < 6; ++i)
                   torpedo(l, rng.range(150, 500), rng.range(220, 450), rng.range(-50, 50), rng.range(-20, 20),
                           i % 2 ? Rgb{0.45, 0.65, 1.0} : Rgb{1.0, 0.45, 0.2}, 5);
               }});
  // 17: a raider's silhouette against a green cloud
  p.push_back({"vorcha", [](Light& l, uint64_t s) {
                 backdrop(l, s, 300, {0.6, 1.0, 0.5}, {0.05, 0.3, 0.15}, 1.5, 0.15);
                 Fleet f;
                 f.ship(HullKind::Trident, 320, 250, 420, -0.5, kOlive, 2.6, s + 90);
                 f.finish(l, 1.3);
               }});
  // 18: a sleek ship at warp speed
  p.push_back({"prometheus", [](Light& l, uint64_t s) {
                 // Stars and streaks share this generator, so changing the number of stars also
                 // changes the streaks.
                 Rng rng(s);
                 starfield(l, rng, 200, 0.7);
                 warp_streaks(l, rng, 325, 246, 420);
                 l.glow(325, 246, 260, Rgb{0.3, 0.45, 1.0} * 0.25, 2.0);
                 Fleet f;
                 f.ship(HullKind::Needle, 330, 260, 380, -0.15, kSteel, -1.6, s + 91);
                 f.finish(l, 1.4);
               }});
  return p;
}

// Turns one entry into a file. The seed depends on the name alone, so neither the order of the
// list nor the other pictures affect the result. The vignette comes last because it has to dim
// ships and weapon fire along with the sky.
void render(const Context& ctx, const Picture& pic) {
  Light l(kW, kH);
  pic.scene(l, seed_of(pic.name));
  vignette(l, 0.55);
  write_jpeg(ctx, "loading/" + pic.name + ".jpg", l.to_image(), 92);
}

struct Registrar {
  Registrar() {
    // The picture is captured by copy because the list is a temporary that is gone once the loop
    // ends, while the function is called later. The Register object itself is dropped at once, so
    // only what its constructor does remains.
    for (const auto& p : pictures()) Register("battle-loading-" + p.name, [p](const Context& ctx) { render(ctx, p); });
  }
};
// Its constructor runs during static initialisation, which adds the pictures to the generator's
// tasks without any call from elsewhere; rendering waits until a task is run.
Registrar registrar;

}  // namespace
}  // namespace contentgen::battle
