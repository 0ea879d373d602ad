// The flagship's heads-up display, drawn over the panel once a running frame
// while the player's side still fights. It is also where the power split
// takes effect: every frame it sets the flagship's recharge and regeneration
// intervals, maximum speed and spare power from the units the player gave to
// weapons, shields and engines.
#include "panel/hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

using namespace hud_colour;

// A power split entry; units beyond the table take its last entry.
int32_t by_units(const std::array<int32_t, 11>& table, int units) { return table[size_t(std::clamp(units, 0, 10))]; }

// The small font every HUD text but the large labels is drawn in.
void small_font(Canvas& c) {
  c.Font.face = "default";
  c.Release();
  c.Font.size = 1;
}

void large_font(Canvas& c, int size, uint32_t color) {
  c.BrushColor = kBlack;
  c.Font.color = color;
  c.Font.size = size;
  c.Font.face = "haettenschweiler";
}

// A 2 x 2 dot with its top-left pixel at (x, y).
void dot(Canvas& c, int x, int y, uint32_t color) {
  c.SetPixel(x, y, color);
  c.SetPixel(x + 1, y, color);
  c.SetPixel(x, y + 1, color);
  c.SetPixel(x + 1, y + 1, color);
}

// Where a world position lies on the radar about the centre (rx, ry), and
// whether it is within `reach` radar pixels of the flagship.
struct RadarPoint {
  int x = 0, y = 0;
  bool within = false;
};

RadarPoint radar_point(const BattleState& g, const Tlod& f, double x, double y, double reach, int rx, int ry) {
  RadarPoint p;
  const int64_t scale = g.RadarScale;
  if (scale == 0) return p;
  const double ddx = (x - f.X) / double(scale), ddy = (y - f.Y) / double(scale);
  p.within = std::sqrt(ddx * ddx + ddy * ddy) < reach;
  p.x = rx + int(round_half_even(x - f.X) / scale);
  p.y = ry + int(round_half_even(y - f.Y) / scale);
  return p;
}

bool on_radar(const Tlod& s) {
  if (s.Side == 1) return true;
  if (s.Side != 2) return false;
  return SensorsHold(s);
}

void draw_sensor_labels(BattleState& g, const Tlod& f, int px, int py) {
  if (f.SensorState < 3 || !f.Living()) return;
  Canvas& c = g.Draw.Canv();
  large_font(c, 20, kRed);
  c.TextOut(px + 43, py + 70, "SENSORS");
  c.TextOut(px + 40, py + 100, "DAMAGED");
  if (f.SensorState == 4) c.TextOut(px + 34, py + 100, "DESTROYED");
  small_font(c);
}

void draw_radar(BattleState& g, Tlod& f, int rx, int ry) {
  if (f.SensorState >= 3 || f.Hull < 0) return;
  Canvas& c = g.Draw.Canv();
  c.BrushColor = kBlack;

  // The ping ring while the target is a cloaked enemy not yet found.
  if (g.HasShip(f.TargetIndex)) {
    const Tlod& t = g.Ship(f.TargetIndex);
    if (t.CloakTimer > 1 && t.Detected == 0 && t.Living() && f.SensorState == 1 && f.Living() && t.Side == 2) {
      const int p = f.PingRadius;
      c.PenColor = kBlue;
      c.Ellipse(rx - p, ry - p, rx + p, ry + p);
      f.PingRadius = static_cast<uint8_t>(p + 1 > kPingRadiusMax ? 0 : p + 1);
    }
  }

  // Without the panel picture behind it, a lost flagship's radar gets a disc of its own.
  if (f.Hull == 0) {
    c.PenColor = kGrey;
    c.Ellipse(rx - 60, ry - 60, rx + 60, ry + 60);
  }

  dot(c, rx, ry, kWhite);

  for (int i = 2; i <= g.ShipCount; ++i) {
    if (!g.HasShip(i) || !g.Ship(i).Living()) continue;
    const Tlod& s = g.Ship(i);
    const RadarPoint q = radar_point(g, f, s.X, s.Y, kRadarShipReach, rx, ry);
    if (!q.within || !on_radar(s)) continue;
    const uint32_t colour = s.Side == 1 ? kBlue : kRed;
    dot(c, q.x, q.y, colour);
    if (i == f.TargetIndex) {
      c.PenColor = colour;
      c.Rectangle(q.x - 1, q.y - 1, q.x + 3, q.y + 3);
    }
  }

  if (g.EffectsLevel == 0) return;
  for (int k = 1; k <= 21; ++k) {
    const RadarPoint q = radar_point(g, f, g.MapObjectX[k], g.MapObjectY[k], kRadarObjectReach, rx, ry);
    if (!q.within) continue;
    // The five nebulae in their own colours, planets, moons and suns grey.
    static constexpr uint32_t kNebula[] = {kYellow, kRed, kDarkGreen, kBlue, kPurple};
    c.PenColor = k <= 5 ? kNebula[k - 1] : kGrey;
    if (g.MapObjectUsed[k] != 1) continue;
    const int r = k <= 5 ? 4 : 2;
    c.Ellipse(q.x - r, q.y - r, q.x + r, q.y + r);
  }
}

void draw_helm_readouts(BattleState& g, const Tlod& f, int hx, int hy) {
  if (!f.Living()) return;
  Canvas& c = g.Draw.Canv();
  c.Font.color = kAzure;
  c.TextOut(hx + 52, hy + 48, std::to_string(int(f.Heading)));
  if (f.AtWarp != 0) {
    c.TextOut(hx + 40, hy - 71, "WARP");
  } else {
    // A ship without a drive state reads its speed as with intact engines.
    const double engine = f.EngineState != 0 ? f.EngineState : 1;
    c.TextOut(hx + 40, hy - 71, std::to_string(round_half_even(f.Speed / engine * g.Zoom)));
  }
}

// Each helm key lights its part of the widget for the frame it acted in.
void draw_helm_highlights(BattleState& g, int hx, int hy) {
  Canvas& c = g.Draw.Canv();
  c.PenColor = kHelmPurple;
  c.BrushColor = kHelmPurple;
  struct Box {
    int x1, y1, x2, y2;
  };
  static constexpr Box kKeys[] = {{-20, -4, -5, 5}, {7, -4, 22, 5}, {-4, -16, 6, -5}, {-4, 6, 6, 22}};
  for (int k = 1; k <= 4; ++k) {
    if (g.HelmHighlight[k] != 1) continue;
    const Box& b = kKeys[k - 1];
    c.Rectangle(hx + b.x1, hy + b.y1, hx + b.x2, hy + b.y2);
    g.HelmHighlight[k] = 0;
  }
  if (g.HelmHighlight[5] == 1) {
    c.Pie(hx - 30, hy - 30, hx + 20, hy + 20, hx - 5, hy - 80, hx - 80, hy - 5);
    g.HelmHighlight[5] = 0;
  }
  if (g.HelmHighlight[6] == 1) {
    c.Pie(hx - 17, hy - 30, hx + 33, hy + 20, hx + 33, hy - 5, hx + 8, hy - 80);
    g.HelmHighlight[6] = 0;
  }
}

void draw_power_bars(BattleState& g, const Tlod& f, int px, int py) {
  Canvas& c = g.Draw.Canv();
  c.PenColor = kBlue;
  c.Font.color = kBlue;
  c.BrushColor = kBlack;
  c.Release();
  auto stack = [&](int item, int x, int n) {
    if (!g.ImageListPanel.Has(item)) return;
    const PictureItem& segment = g.ImageListPanel[item];
    // Segments above the top of the screen would not show.
    for (int k = 1; k <= n && py + 130 - 7 * k + segment.Height() > 0; ++k)
      segment.Draw(g.Draw.Surf(), px + x, py + 130 - 7 * k, 0);
  };
  stack(3, 463, f.WeaponPower);
  stack(4, 495, f.ShieldPower);
  stack(5, 527, f.EnginePower);
  stack(6, 559, EnergySegments(f));
  stack(7, 559, f.SparePower);
}

void draw_warp_core_labels(BattleState& g, const Tlod& f, int px, int py) {
  Canvas& c = g.Draw.Canv();
  large_font(c, 18, kRed);
  if (f.WarpCore < 10) {
    c.TextOut(px + 470, py + 30, "WARP CORE");
    c.TextOut(px + 472, py + 60, " DAMAGED");
  }
  if (f.WarpCore == 0) {
    c.TextOut(px + 470, py + 30, "WARP CORE");
    c.TextOut(px + 475, py + 60, " BREACH");
  }
  small_font(c);
}

}  // namespace

bool SensorsHold(const Tlod& ship) {
  return ship.Visibility > 50 || (ship.Detected == 1 && ship.ClassName != kScimitarClass);
}

const Tlod* HudTarget(const BattleState& game, const Tlod& flagship) {
  const int t = flagship.TargetIndex;
  if (t > game.ShipCount || !game.HasShip(t) || !game.Ship(t).Living()) return nullptr;
  return &game.Ship(t);
}

double ExactBearing(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double b = std::atan2(y2 - y1, x2 - x1) * 128.0 / M_PI;
  if (b < 0) b += 256;
  return b >= 256 ? 0 : b;
}

void ApplyPowerSplit(Tlod& ship, int zoom) {
  ship.WeaponRechargeInterval = by_units(kWeaponRechargeIntervals, ship.WeaponPower);
  ship.ShieldRegenInterval = by_units(kShieldRegenIntervals, ship.ShieldPower);
  if (ship.EngineState != 4)
    ship.MaxSpeed = ship.BaseMaxSpeed + by_units(kEngineSpeedOffsets, ship.EnginePower) / double(zoom > 0 ? zoom : 1);
  // A split that asks more than the core gives leaves nothing spare.
  const int spare = int(ship.WarpCore) - ship.WeaponPower - ship.ShieldPower - ship.EnginePower;
  ship.SparePower = static_cast<uint8_t>(std::clamp(spare, 0, 10));
  ship.SparePowerInterval = by_units(kSparePowerIntervals, ship.SparePower);
}

int EnergySegments(const Tlod& ship) {
  const double percent = double(round_half_even(ship.EnergyPercent()));
  return int(round_half_even(percent / 10));
}

void Tlod::DrawHud(BattleState& game) {
  const int px = game.PanelX, py = game.PanelY;
  const int rx = px + game.RadarX, ry = py + game.RadarY;
  const int hx = px + game.HelmX, hy = py + game.HelmY;
  Canvas& c = game.Draw.Canv();

  if (game.HudMode != 3) {
    draw_sensor_labels(game, *this, px, py);
    draw_radar(game, *this, rx, ry);
    draw_helm_readouts(game, *this, hx, hy);
    draw_helm_highlights(game, hx, hy);
  }

  if (Living()) {
    if (game.HudMode < 3) draw_power_bars(game, *this, px, py);
    ApplyPowerSplit(*this, game.Zoom);
    if (game.HudMode != 3) {
      draw_warp_core_labels(game, *this, px, py);
      DrawWeaponReadiness(game);
    }
  }

  c.PenWidth = 1;
  c.Font.color = kBlack;
  c.Release();

  if (game.HudMode < 3) {
    DrawTargetPointer(game);
    DrawAlertFrame(game);
    DrawTargetLine(game);
  }
  if (game.ShowShipNumbers == 1) DrawFleetList(game);

  c.Font.face = "default";
  c.Font.size = 1;
  c.Font.color = kBlack;
  c.Release();
}

}  // namespace k2
