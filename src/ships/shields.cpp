// Shields: each of the four facings that still holds shield is drawn as an
// arc round the ship, green when full through yellow and orange to red and
// grey, and the shields and the energy reserve regenerate at the intervals
// the power split sets.
#include <array>
#include <cstdint>

#include "platform/canvas.hpp"
#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

// Points a facing gains at each regeneration.
constexpr double kShieldRegen = 5;
// A facing at this percentage or more is full.
constexpr double kFullShield = 100;
// Arcs show on ships at least this visible (the Scimitar shows hers fainter).
constexpr int kArcSight = 250;
constexpr int kScimitarArcSight = 100;
// Distance of the points that fix the arcs' rays.
constexpr double kRayLength = 100;

// A colour band: above this percentage, this colour and pen width at zoom
// 1, 2 and 4.
struct Band {
  double above;
  uint32_t colour;
  int width1, width2, width4;
};
constexpr std::array<Band, 10> kBands = {{
    {90, 0x1AC501, 4, 2, 1},
    {80, 0x01C55E, 3, 2, 1},
    {70, 0x00C686, 3, 2, 1},
    {60, 0x01D8CD, 3, 2, 1},
    {50, 0x03BBD6, 3, 2, 1},
    {40, 0x0392D6, 3, 2, 1},
    {30, 0x0457D5, 3, 2, 1},
    {20, 0x032ED5, 3, 2, 1},
    {10, 0x0000FF, 2, 1, 1},
    {0, 0x808080, 1, 1, 1},
}};

// A span of a facing's arc from Heading, drawn counter-clockwise from its
// larger angle back to its smaller one.
struct Span {
  int from, to;
};
// The fore facing is two halves, first 0 back to -29, then +29 back to 0.
constexpr std::array<Span, 2> kForeSpans = {{{-29, 0}, {0, 29}}};
constexpr Span kRightSpan{35, 93};
constexpr Span kLeftSpan{163, 221};
constexpr Span kAftSpan{99, 157};

int zoom_width(const Band& b, int zoom) {
  if (zoom == 1) return b.width1;
  if (zoom == 2) return b.width2;
  return b.width4;
}

// Sets the pen to the band of percentage p; at 0 or below the pen is left.
void set_band_pen(Canvas& c, double p, int zoom) {
  for (const Band& b : kBands) {
    if (p > b.above) {
      c.PenColor = b.colour;
      c.PenWidth = zoom_width(b, zoom);
      return;
    }
  }
}

void draw_span(Canvas& c, const Tlod& s, const Span& span) {
  const double r = s.Radius;
  const int start = s.Heading + span.to;
  const int end = s.Heading + span.from;
  c.Arc(round32(s.X - r), round32(s.Y - r), round32(s.X + r), round32(s.Y + r),
        round32(s.X + kRayLength * Cos256(start)), round32(s.Y + kRayLength * Sin256(start)),
        round32(s.X + kRayLength * Cos256(end)), round32(s.Y + kRayLength * Sin256(end)));
}

void draw_facing(Canvas& c, const Tlod& s, int facing) {
  switch (facing) {
    case 1:
      for (const Span& span : kForeSpans) draw_span(c, s, span);
      break;
    case 2:
      draw_span(c, s, kRightSpan);
      break;
    case 3:
      draw_span(c, s, kLeftSpan);
      break;
    default:
      draw_span(c, s, kAftSpan);
      break;
  }
}

}  // namespace

void Tlod::UpdateShields(BattleState& game) {
  Canvas& c = game.Draw.Canv();
  const int sight = ClassName == kScimitarClass ? kScimitarArcSight : kArcSight;
  for (int f = 1; f <= 4; ++f) {
    if (!(ShieldPercentUnit[f] > 0)) continue;
    const double p = Shield[f] / ShieldPercentUnit[f];
    set_band_pen(c, p, game.Zoom);
    if (game.HudMode < 3 && p > 0 && Visibility > sight) draw_facing(c, *this, f);
  }

  if (ShieldRegenCounter < ShieldRegenInterval) {
    ++ShieldRegenCounter;
  } else {
    for (int f = 1; f <= 4; ++f)
      if (ShieldPercentUnit[f] > 0 && Shield[f] / ShieldPercentUnit[f] < kFullShield && ShieldEmitterState[f] < 3)
        Shield[f] += kShieldRegen;
    ShieldRegenCounter = 0;
  }

  if (EnergyRegenCounter < SparePowerInterval) {
    ++EnergyRegenCounter;
  } else {
    if (EnergyReserve < EnergyReserveMax) ++EnergyReserve;
    EnergyRegenCounter = 0;
  }

  c.PenWidth = 1;
  c.Release();
}

}  // namespace k2
