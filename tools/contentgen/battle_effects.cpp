// The 49 effect sprites of the battle (game/effects/): torpedoes and pulse
// bolts facing +x, the beam emitter glow, explosions, hit flashes and the
// smoke trails in their nine sizes. Animated effects are single rows of
// cells, frame 0 on the left. Black is the key colour throughout.
#include <cmath>
#include <string>
#include <vector>

#include "battle_art.hpp"

namespace contentgen::battle {
namespace {

// Adds f(u, v) over a w x h rectangle at (ox, oy); u and v run from -1 to 1
// across it, sampled ss x ss times per pixel.
template <class F>
void field(Light& l, int ox, int oy, int w, int h, int ss, F f) {
  // The callback runs ss * ss times for each pixel, so cost grows with the square of ss. Sprite
  // strips pass ox = frame * cell width to paint one cell at a time.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum{0, 0, 0};
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          // Samples sit at sub-pixel centres, which keeps them symmetric about 0 and short of the
          // borders: with w = 32 and ss = 3 the first u is (0.1667 / 32) * 2 - 1 = -0.9896. Both
          // axes span -1..1 whatever the cell's shape, so a circle in (u, v) becomes an ellipse in
          // a cell that isn't square.
          double u = ((x + (i + 0.5) / ss) / w) * 2 - 1, v = ((y + (j + 0.5) / ss) / h) * 2 - 1;
          sum = sum + f(u, v);
        }
      // Dividing by the sample count makes this an average, so changing ss alters smoothness but
      // not brightness. The result is added to what the buffer already holds.
      l.add(ox + x, oy + y, sum * (1.0 / (ss * ss)));
    }
}

// Lowers the buffer slightly so every soft edge reaches black smoothly.
Image finish(Light& l, double floor = 0.03) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      Rgb& c = l.at(x, y);
      // Works on the light buffer in place, so a second call on the same buffer would darken it
      // again. With floor 0.04 a channel of 0.03 becomes 0 and one of 1.2 becomes 1.16; the max
      // stops faint channels from going negative before tone mapping.
      c = {std::max(0.0, c.r - floor), std::max(0.0, c.g - floor), std::max(0.0, c.b - floor)};
    }
  Image img = l.to_image();
  clean_black(img, 9);
  return img;
}

// Writes an effect sprite; animated ones are checked against their cell size
// and the number of cells the game draws from them.
void put(const Context& ctx, const std::string& name, const Image& img, int cell_w = 0, int cell_h = 0, int cells = 1) {
  // Callers that leave cell_w at 0 skip the size check. For a strip, the cell size and count
  // passed here must agree with the constants inside its painter, for example 95 * 17 = 1615
  // pixels wide for an explosion.
  if (cell_w > 0) expect_size(img, cell_w * cells, cell_h, name);
  write_bmp24(ctx, "game/effects/" + name + ".bmp", img);
}

// ---- Torpedoes: round glowing warheads with rays (they spin in flight) ----

Image warhead(int size, Rgb core, Rgb halo, int rays, double ray, double ring = 0) {
  Light l(size, size);
  field(l, 0, 0, size, size, 3, [&](double u, double v) {
    // Distance is 0 in the centre, 1 at the middle of each side and about 1.41 in the corners.
    // That is why 1 - d is clamped below: a negative base with a fractional exponent gives NaN.
    double d = std::sqrt(u * u + v * v);
    Rgb out = halo * (0.55 * std::pow(std::max(0.0, 1 - d), 2.2));
    out = out + core * (1.0 * std::exp(-d * d / 0.06));
    out = out + Rgb{1, 1, 1} * (1.1 * std::exp(-d * d / 0.018));
    if (ring > 0) out = out + halo * (0.6 * std::exp(-std::pow((d - ring) / 0.07, 2)));
    double a = std::atan2(v, u);
    // The cosine peaks at every multiple of 2 * pi / rays, so rays = 4 gives spokes at 0, 90, 180
    // and 270 degrees. The power of 40 narrows them, and each fades linearly to nothing at d =
    // ray.
    double spoke = std::pow(std::fabs(std::cos(a * rays / 2.0)), 40.0) * std::max(0.0, 1 - d / ray);
    out = out + lerp(core, Rgb{1, 1, 1}, 0.5) * (0.9 * spoke);
    return out;
  });
  return finish(l, 0.04);
}

// ---- Pulse bolts: elongated, bright head to the right --------------------

Image bolt(int w, int h, Rgb c) {
  Light l(w, h);
  field(l, 0, 0, w, h, 3, [&](double u, double v) {
    // The bolt's axis runs from u = -0.75 to u = 0.85, leaving more room behind the tail than
    // ahead of the head.
    double t = (u + 0.75) / 1.6;  // 0 at the tail, 1 at the head
    double along = std::clamp(t, 0.0, 1.0);
    // dx is zero beside the axis and grows only past its ends, which gives rounded caps. At u = 1,
    // t is 1.094, along is clamped to 1 and dx is 0.15.
    double dx = (t - along) * 1.6, dy = v * 0.9;
    // The factor 6 makes distance past the ends count about 2.45 times as much, so the caps stay
    // short.
    double d = std::sqrt(dx * dx * 6 + dy * dy);
    double thick = 0.25 + 0.65 * along;
    double k = std::exp(-d * d / (0.12 * thick));
    Rgb out = c * (k * (0.35 + 0.9 * along));
    // Multiplying by along removes the white core at the tail and leaves it strongest at the head.
    out = out + Rgb{1, 1, 1} * (std::exp(-d * d / (0.025 * thick)) * along * 1.1);
    return out;
  });
  return finish(l, 0.04);
}

// ---- Beam emitter glow --------------------------------------------------

Image emitter_glow() {
  Light l(32, 32);
  field(l, 0, 0, 32, 32, 3, [](double u, double v) {
    double d = std::sqrt(u * u + v * v);
    return Rgb{1.0, 0.85, 0.55} * (0.7 * std::pow(std::max(0.0, 1 - d), 2.5)) +
           Rgb{1, 1, 1} * (1.2 * std::exp(-d * d / 0.05));
  });
  return finish(l, 0.04);
}

// ---- Explosions: 17 frames of 95 x 112 -----------------------------------

struct Fire {
  // Ordered from hottest to coldest; the palettes below are filled by position, so the order
  // matters.
  Rgb white, hot, warm, cool, smoke;
};
const Fire kFire{{1.0, 0.97, 0.85}, {1.0, 0.8, 0.35}, {1.0, 0.45, 0.1}, {0.6, 0.12, 0.04}, {0.3, 0.25, 0.22}};
const Fire kGreenFire{{0.9, 1.0, 0.85}, {0.7, 1.0, 0.45}, {0.25, 0.9, 0.2}, {0.05, 0.45, 0.1}, {0.18, 0.3, 0.2}};

// Expects temp in 0..1, which callers ensure by clamping. Each quarter blends two neighbouring
// colours and meets the next at a shared one, so there are no jumps: 0.6 is 40% of the way from
// warm to hot.
Rgb fire_colour(const Fire& f, double temp) {
  if (temp > 0.75) return lerp(f.hot, f.white, (temp - 0.75) / 0.25);
  if (temp > 0.5) return lerp(f.warm, f.hot, (temp - 0.5) / 0.25);
  if (temp > 0.25) return lerp(f.cool, f.warm, (temp - 0.25) / 0.25);
  return lerp(f.smoke, f.cool, temp / 0.25);
}

// All frames share one wide buffer, so glows and streaks have to stay inside their own cell or
// they would show up in the neighbouring frame.
Image explosion_strip(const Fire& f, uint64_t seed) {
  const int cw = 95, ch = 112, n = 17;
  Light l(cw * n, ch);
  Noise noise(seed);
  Rng rng(seed + 1);
  struct Spark {
    double a, speed, len;
  };
  std::vector<Spark> sparks;
  // Sparks are drawn once, before the frame loop, so each keeps its direction and speed through
  // the animation. Braced initialisation evaluates left to right, which fixes the order of the
  // random draws.
  for (int i = 0; i < 28; ++i) sparks.push_back({rng.uniform() * 2 * kPi, rng.range(0.6, 1.1), rng.range(0.05, 0.14)});
  for (int k = 0; k < n; ++k) {
    double t = k / double(n - 1);
    // Grows quickly, then settles: 0.3 at t = 0, 0.78 at t = 0.5 and 0.94 at t = 1.
    double radius = 0.3 + 0.64 * (1 - std::pow(1 - t, 2.0));  // of the half cell
    double heat = t < 0.12 ? 1.0 : std::pow(1 - (t - 0.12) / 0.88, 1.3);
    double shell = smoothstep(0.45, 1.0, t);  // the centre burns out late
    int ox = k * cw;
    // the picture is drawn squeezed into a square, so paint an ellipse of the cell's shape
    field(l, ox, 0, cw, ch, 2, [&](double u, double v) {
      double d = std::sqrt(u * u + v * v) / 0.92;
      // The noise window slides a little with each frame, so the outline churns instead of merely
      // scaling up.
      double turb = noise.fbm(u * 2.0 + k * 0.11, v * 2.0 - k * 0.08, 5) * 0.5 + 0.5;
      double edge = radius * (0.82 + 0.36 * turb);
      // Ends the sample well outside the ragged edge, where density is zero anyway. It also limits
      // how far out the flash ring below can show.
      if (d > edge * 1.25) return Rgb{0, 0, 0};
      double dens = clamp01(1 - d / edge);
      // The exponent below 1 fills out the body, lifting 0.5 to about 0.66. It needs the clamp
      // above, since a negative base would give NaN.
      dens = std::pow(dens, 0.6) * (0.65 + 0.6 * turb);
      // Hollows the fireball as shell rises: at t = 1 the centre keeps 15% of its density, while
      // anything beyond 0.75 of the edge is untouched.
      dens *= 1 - shell * (1 - smoothstep(0.0, 0.75, d / edge)) * 0.85;
      double temp = clamp01(heat * (0.25 + 0.95 * dens * (0.6 + 0.6 * turb)));
      double bright = dens * (0.75 + 0.6 * heat) * (1 - 0.3 * t);
      Rgb c = fire_colour(f, temp) * bright;
      // a flash ring racing outwards in the first frames
      double ring = std::exp(-std::pow((d - t * 4.2) / 0.08, 2)) * std::max(0.0, 1 - t * 3.5);
      c = c + f.hot * (ring * 0.8);
      return c;
    });
    double cx = ox + cw / 2.0, cy = ch / 2.0;
    // The radius of 43.7 pixels is below the half cell width of 47.5, so the flash stays within
    // its frame. It lasts for frames 0 to 4.
    if (t < 0.3) l.glow(cx, cy, cw * 0.46, f.hot * (0.6 * (1 - t / 0.3)), 2.4);
    for (const auto& s : sparks) {
      double r0 = (t * s.speed) * 1.05, r1 = r0 + s.len * (1 - t * 0.5);
      // Drops a spark once its tip nears the cell border, and drops all of them from frame 14 on,
      // which also keeps fade from going negative.
      if (r1 > 0.97 || t > 0.85) continue;
      double fade = 1 - t / 0.85;
      // Horizontal and vertical offsets use their own half sizes, so sparks spread over the same
      // ellipse as the fireball.
      l.streak(cx + std::cos(s.a) * r0 * cw / 2, cy + std::sin(s.a) * r0 * ch / 2, cx + std::cos(s.a) * r1 * cw / 2,
               cy + std::sin(s.a) * r1 * ch / 2, 0.6, lerp(f.hot, f.white, 0.5) * (0.9 * fade));
    }
  }
  return finish(l, 0.035);
}

// ---- Hit flashes: 16 frames of 32 x 32 -----------------------------------

Image shield_hit(Rgb c, uint64_t seed) {
  const int s = 32, n = 16;
  Light l(s * n, s);
  Noise noise(seed);
  for (int k = 0; k < n; ++k) {
    double t = k / double(n - 1);
    // The square root makes the ring leap out and then slow down: 0.12 at the start, 0.48 a
    // quarter of the way through, 0.84 at the end.
    double ring_r = 0.12 + 0.72 * std::sqrt(t);
    double fade = std::pow(1 - t, 1.3);
    field(l, k * s, 0, s, s, 3, [&](double u, double v) {
      double d = std::sqrt(u * u + v * v);
      double a = std::atan2(v, u);
      // a rippling ring with a faint hexagonal weave
      double weave = 0.75 + 0.25 * std::cos(a * 6 + noise.at(u * 3, v * 3) * 2);
      double ring = std::exp(-std::pow((d - ring_r) / (0.08 + 0.08 * t), 2)) * weave;
      double inner = std::exp(-std::pow((d - ring_r * 0.55) / 0.06, 2)) * 0.35 * weave;
      double core = std::exp(-d * d / 0.03) * std::max(0.0, 1 - t * 2.5);
      Rgb out = c * ((ring + inner) * 1.9 * fade) + lerp(c, Rgb{1, 1, 1}, 0.7) * (core * 1.5);
      // Cuts everything outside the inscribed circle, so cell corners and borders stay black.
      return out * (d < 0.98 ? 1.0 : 0.0);
    });
  }
  return finish(l, 0.04);
}

Image sparks_burst(Rgb c, uint64_t seed) {
  const int s = 32, n = 16;
  Light l(s * n, s);
  Rng rng(seed);
  struct Spark {
    double a, v, w;
  };
  std::vector<Spark> sp;
  for (int i = 0; i < 20; ++i) sp.push_back({rng.uniform() * 2 * kPi, rng.range(0.5, 1.0), rng.range(0.5, 0.9)});
  for (int k = 0; k < n; ++k) {
    double t = k / double(n - 1);
    double cx = k * s + s / 2.0, cy = s / 2.0;
    if (t < 0.4) l.glow(cx, cy, 12 * (1 - t), lerp(c, Rgb{1, 1, 1}, 0.6) * (1.6 * (1 - t / 0.4)), 1.6);
    for (const auto& p : sp) {
      // The tip reaches at most 14.5 pixels, inside the 16 pixel half cell. The tail trails by 8
      // pixels at first and 2 at the end, and is held at the centre while the spark is still
      // shorter than that.
      double r1 = (0.15 + 0.85 * t * p.v) * 14.5, r0 = std::max(0.0, r1 - 6 * (1 - t) - 2);
      // Reaches 0 at t = 1, so the last frame is empty.
      double fade = std::pow(1 - t, 1.2);
      l.streak(cx + std::cos(p.a) * r0, cy + std::sin(p.a) * r0, cx + std::cos(p.a) * r1, cy + std::sin(p.a) * r1, p.w,
               lerp(c, Rgb{1, 1, 1}, 0.3) * (1.7 * fade));
    }
  }
  return finish(l, 0.04);
}

Image small_blast(const Fire& f, uint64_t seed) {
  const int s = 32, n = 16;
  Light l(s * n, s);
  Noise noise(seed);
  for (int k = 0; k < n; ++k) {
    double t = k / double(n - 1);
    double radius = 0.32 + 0.6 * (1 - std::pow(1 - t, 2));
    double heat = std::pow(1 - t, 1.1);
    field(l, k * s, 0, s, s, 3, [&](double u, double v) {
      double d = std::sqrt(u * u + v * v);
      double turb = noise.fbm(u * 2.2 + k * 0.2, v * 2.2, 4) * 0.5 + 0.5;
      double edge = radius * (0.8 + 0.4 * turb);
      double dens = clamp01(1 - d / edge);
      dens = std::pow(dens, 0.7) * (0.6 + 0.6 * turb);
      // Cooling lowers heat to 0 by the last frame, where even the densest parts take the smoke
      // colour.
      double temp = clamp01(heat * (0.3 + 0.9 * dens));
      return fire_colour(f, temp) * (dens * (0.8 + heat) * (1 - 0.4 * t)) * (d < 0.97 ? 1.0 : 0.0);
    });
  }
  return finish(l, 0.04);
}

// ---- Smoke: 17 square cells; cell j is trail point j (1 at the engine) ---

struct SmokeLook {
  Rgb fresh, body, old;
};
const SmokeLook kGrey{{1.0, 0.7, 0.35}, {0.56, 0.55, 0.54}, {0.3, 0.3, 0.31}};
const SmokeLook kBlue{{0.85, 0.95, 1.0}, {0.35, 0.55, 1.0}, {0.16, 0.24, 0.6}};
const SmokeLook kGreen{{0.85, 1.0, 0.8}, {0.3, 0.9, 0.4}, {0.12, 0.45, 0.18}};

Image smoke_strip(int size, const SmokeLook& look, uint64_t seed) {
  const int n = 17;
  Light l(size * n, size);
  Noise noise(seed);
  // Smaller cells get more samples per pixel because each pixel covers more of the puff: 2 for 32,
  // 3 for 13, 4 for 5.
  int ss = size >= 24 ? 2 : size >= 12 ? 3 : 4;
  for (int k = 0; k < n; ++k) {
    // Cells 0 and 1 share the age 1/16, though their noise offsets differ; cell 16 has age 1.
    double a = std::max(1, k) / 16.0;  // age along the trail
    // Puffs widen from 0.525 in the first cells to 0.96 in the last, while dens_k thins them to
    // 0.4.
    double radius = 0.38 + 0.58 * std::sqrt(a);
    double dens_k = 1.0 - 0.6 * a;
    // Only cells 0 to 2 still carry the fresh tint; both blends meet at body when a = 0.15.
    Rgb tint = a < 0.15 ? lerp(look.fresh, look.body, a / 0.15) : lerp(look.body, look.old, (a - 0.15) / 0.85);
    field(l, k * size, 0, size, size, ss, [&](double u, double v) {
      double d = std::sqrt(u * u + v * v);
      double puff = noise.fbm(u * 1.8 + k * 0.37, v * 1.8 - k * 0.21, 4) * 0.5 + 0.5;
      double edge = radius * (0.75 + 0.45 * puff);
      double dens = clamp01(1 - d / edge);
      dens = std::pow(dens, 0.6) * (0.55 + 0.6 * puff) * dens_k;
      return tint * (dens * 1.5) * (d < 0.98 ? 1.0 : 0.0);
    });
  }
  return finish(l, 0.03);
}

// The position decides the file number: index 0 is written with suffix 1, index 8 with suffix 9.
const int kSmokeSizes[9] = {32, 27, 21, 16, 13, 11, 8, 7, 5};

void smoke_set(const Context& ctx, const std::string& base, const SmokeLook& look) {
  // The same seed serves all sizes, and the noise is sampled in u and v instead of pixels, so the
  // nine trails show the same puffs at different resolutions.
  put(ctx, base, smoke_strip(32, look, seed_of(base)), 32, 32, 17);
  for (int i = 0; i < 9; ++i)
    put(ctx, "smoke/" + base + std::to_string(i + 1), smoke_strip(kSmokeSizes[i], look, seed_of(base)), kSmokeSizes[i],
        kSmokeSizes[i], 17);
}

// The last two warhead arguments are spoke length and ring radius; leaving out the radius gives no
// ring. These single pictures pass no cell size, so put does not check them.
Register reg_warheads("battle-effects-warheads", [](const Context& ctx) {
  put(ctx, "quantum", warhead(22, {0.45, 0.7, 1.0}, {0.25, 0.45, 1.0}, 4, 1.0));
  put(ctx, "photon", warhead(20, {1.0, 0.45, 0.2}, {1.0, 0.25, 0.08}, 4, 0.9));
  put(ctx, "plasma", warhead(24, {0.5, 1.0, 0.4}, {0.15, 0.8, 0.2}, 6, 0.8));
  put(ctx, "ion", warhead(20, {1.0, 0.85, 0.35}, {1.0, 0.6, 0.1}, 4, 0.85));
  put(ctx, "polaron", warhead(20, {0.8, 0.45, 1.0}, {0.55, 0.2, 1.0}, 4, 0.9));
  put(ctx, "transphasic", warhead(26, {0.6, 1.0, 1.0}, {0.2, 0.75, 0.9}, 8, 1.0, 0.55));
  put(ctx, "chroniton", warhead(24, {1.0, 0.8, 0.4}, {0.85, 0.55, 0.15}, 6, 0.8, 0.6));
  put(ctx, "pulsep", bolt(26, 10, {1.0, 0.35, 0.12}));
  put(ctx, "pulsed", bolt(26, 10, {0.35, 1.0, 0.3}));
  put(ctx, "glow", emitter_glow());
});
// The numbers after each strip repeat cw, ch and n from explosion_strip and must change together
// with them.
Register reg_explosions("battle-effects-explosions", [](const Context& ctx) {
  put(ctx, "explosion", explosion_strip(kFire, seed_of("explosion")), 95, 112, 17);
  put(ctx, "explosiongreen", explosion_strip(kGreenFire, seed_of("explosiongreen")), 95, 112, 17);
});
// All seven strips share the layout of 16 cells of 32 x 32 that their painters hold as s and n.
Register reg_flashes("battle-effects-flashes", [](const Context& ctx) {
  put(ctx, "shieldhit", shield_hit({0.4, 0.7, 1.0}, seed_of("shieldhit")), 32, 32, 16);
  put(ctx, "shieldhitg", shield_hit({0.35, 1.0, 0.45}, seed_of("shieldhitg")), 32, 32, 16);
  put(ctx, "shieldhitgy", shield_hit({0.8, 1.0, 0.3}, seed_of("shieldhitgy")), 32, 32, 16);
  put(ctx, "particles", sparks_burst({1.0, 0.65, 0.25}, seed_of("particles")), 32, 32, 16);
  put(ctx, "particlesgreen", sparks_burst({0.5, 1.0, 0.35}, seed_of("particlesgreen")), 32, 32, 16);
  put(ctx, "smallexplosion", small_blast(kFire, seed_of("smallexplosion")), 32, 32, 16);
  put(ctx, "smallexplosiongreen", small_blast(kGreenFire, seed_of("smallexplosiongreen")), 32, 32, 16);
});
Register reg_smoke("battle-effects-smoke", [](const Context& ctx) { smoke_set(ctx, "smoke", kGrey); });
Register reg_bluesmoke("battle-effects-bluesmoke", [](const Context& ctx) { smoke_set(ctx, "bluesmoke", kBlue); });
Register reg_greensmoke("battle-effects-greensmoke", [](const Context& ctx) { smoke_set(ctx, "greensmoke", kGreen); });

}  // namespace
}  // namespace contentgen::battle
