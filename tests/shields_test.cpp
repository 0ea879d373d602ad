// Shields: the arcs of the four facings with their colour bands and widths,
// when they show, and the regeneration of the shields and the energy reserve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

constexpr double kPi = 3.14159265358979323846;

// One ship at the screen centre with a shield radius of 100 and 400 points of
// class maximum on each facing, on a black surface.
struct ShieldRig {
  k2test::GameRig rig;
  Game& g;
  explicit ShieldRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod s = k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY);
    s.Radius = 100;
    k2test::add_ship(g, s);
    g.HudMode = 1;
    g.Draw.Fill(0);
  }
  Tlod& ship() { return g.Ship(1); }
  int cx() const { return g.ScreenCentreX; }
  int cy() const { return g.ScreenCentreY; }
  const k2::Surface& surf() { return g.Draw.Surf(); }

  // Pixels of the colour (any lit pixel when colour is negative) within two
  // pixels of the ring at the angle, in 256ths of a turn on the screen.
  int lit_near(double angle, long colour = -1) {
    const double a = angle * 2 * kPi / 256;
    const int x = int(std::lround(cx() + 99.5 * std::cos(a))), y = int(std::lround(cy() + 99.5 * std::sin(a)));
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint16_t p = surf().Get(x + dx, y + dy);
        if (colour < 0 ? p != 0 : p == k2::to565(uint32_t(colour))) ++n;
      }
    return n;
  }
  // Lit pixels anywhere in the ring's square.
  int lit_anywhere() {
    int n = 0;
    for (int y = cy() - 110; y <= cy() + 110; ++y)
      for (int x = cx() - 110; x <= cx() + 110; ++x)
        if (surf().Get(x, y) != 0) ++n;
    return n;
  }
};

// Each facing in its own span relative to the heading, in its own band, with
// the gaps between them left dark, whichever way the ship faces.
TEST(Shields, EachFacingIsDrawnInItsSpanAndBand) {
  constexpr uint32_t kFore = 0x1AC501, kRight = 0x01C55E, kLeft = 0x03BBD6, kAft = 0x808080;
  for (int heading : {0, 64, 200}) {
    ShieldRig r("shields_spans");
    Tlod& s = r.ship();
    s.Heading = uint8_t(heading);
    s.Shield[1] = 380;  // 95 %
    s.Shield[2] = 340;  // 85 %
    s.Shield[3] = 220;  // 55 %
    s.Shield[4] = 20;   // 5 %
    s.UpdateShields(r.g);
    struct Probe {
      int angle;
      uint32_t colour;
    } lit[] = {{-27, kFore}, {0, kFore},  {27, kFore}, {37, kRight}, {64, kRight}, {91, kRight},
               {101, kAft},  {128, kAft}, {155, kAft}, {165, kLeft}, {192, kLeft}, {219, kLeft}};
    for (const Probe& p : lit) EXPECT_GT(r.lit_near(heading + p.angle, p.colour), 0) << heading << " at " << p.angle;
    for (int gap : {32, 96, 160, 224}) EXPECT_EQ(r.lit_near(heading + gap), 0) << heading << " gap " << gap;
  }
}

// The band of each percentage: its colour and the pen width at zoom 1, 2 and 4,
// measured across the ring straight ahead.
TEST(Shields, TheBandSetsColourAndWidthByZoom) {
  struct Case {
    double percent;
    uint32_t colour;
    int w1, w2, w4;
  } cases[] = {
      {100, 0x1AC501, 4, 2, 1}, {90.5, 0x1AC501, 4, 2, 1}, {90, 0x01C55E, 3, 2, 1}, {80, 0x00C686, 3, 2, 1},
      {70, 0x01D8CD, 3, 2, 1},  {60, 0x03BBD6, 3, 2, 1},   {50, 0x0392D6, 3, 2, 1}, {40, 0x0457D5, 3, 2, 1},
      {30, 0x032ED5, 3, 2, 1},  {20, 0x0000FF, 2, 1, 1},   {10, 0x808080, 1, 1, 1}, {0.25, 0x808080, 1, 1, 1},
  };
  for (const Case& c : cases) {
    for (int zoom : {1, 2, 4}) {
      ShieldRig r("shields_bands");
      r.g.Zoom = uint8_t(zoom);
      Tlod& s = r.ship();
      s.Shield[1] = c.percent * 4;
      s.UpdateShields(r.g);
      int run = 0;
      for (int x = r.cx() + 90; x <= r.cx() + 110; ++x) {
        const uint16_t p = r.surf().Get(x, r.cy());
        if (p == 0) continue;
        EXPECT_EQ(p, k2::to565(c.colour)) << c.percent << " at zoom " << zoom;
        ++run;
      }
      EXPECT_EQ(run, zoom == 1 ? c.w1 : zoom == 2 ? c.w2 : c.w4) << c.percent << " at zoom " << zoom;
      EXPECT_EQ(r.g.Draw.Canv().PenWidth, 1);
    }
  }
}

// The arcs show only on a ship visible enough (the Scimitar fainter), with the
// panel showing, and for a facing that holds shield in a class that has one.
TEST(Shields, ArcsShowOnlyWhenVisibleWithThePanelAndForAHeldFacing) {
  struct Case {
    const char* why;
    std::string cls;
    int visibility;
    int hud;
    double shield;
    double unit;
    bool drawn;
  } cases[] = {
      {"visible", "", 251, 1, 400, 4, true},
      {"cloaking", "", 250, 1, 400, 4, false},
      {"scimitar faint", k2::kScimitarClass, 101, 1, 400, 4, true},
      {"scimitar gone", k2::kScimitarClass, 100, 1, 400, 4, false},
      {"panel only", "", 255, 2, 400, 4, true},
      {"no panel", "", 255, 3, 400, 4, false},
      {"empty facing", "", 255, 1, 0, 4, false},
      {"overdrawn facing", "", 255, 1, -10, 4, false},
      {"no shield in class", "", 255, 1, 400, 0, false},
  };
  for (const Case& c : cases) {
    ShieldRig r("shields_sight");
    Tlod& s = r.ship();
    s.ClassName = c.cls;
    s.Visibility = uint8_t(c.visibility);
    r.g.HudMode = uint8_t(c.hud);
    for (int f = 1; f <= 4; ++f) {
      s.Shield[f] = c.shield;
      s.ShieldPercentUnit[f] = c.unit;
    }
    const long releases = r.g.Draw.Canv().Releases();
    s.UpdateShields(r.g);
    EXPECT_EQ(r.lit_anywhere() > 0, c.drawn) << c.why;
    EXPECT_EQ(r.g.Draw.Canv().Releases(), releases + 1) << c.why;
  }
}

// One facing set up as the case, the other three at half strength with their
// emitters intact; a regeneration frame raises every facing that may take it
// by 5, drawn or not.
TEST(Shields, ARegenerationRaisesEachFacingThatMayTakeIt) {
  struct Case {
    const char* why;
    double shield;
    double unit;
    int emitter;
    int hud;
    double after;
  } cases[] = {
      {"empty", 0, 4, 1, 1, 5},
      {"overdrawn", -12, 4, 2, 1, -7},
      {"full", 400, 4, 1, 1, 400},
      {"above full", 403, 4, 1, 1, 403},
      {"just short of full", 398, 4, 1, 1, 403},
      {"emitter out of action", 200, 4, 3, 1, 200},
      {"emitter destroyed", 200, 4, 4, 1, 200},
      {"no shield in class", 200, 0, 1, 1, 200},
      {"no panel", 200, 4, 1, 3, 205},
  };
  for (const Case& c : cases) {
    for (int facing = 1; facing <= 4; ++facing) {
      ShieldRig r("shields_regen");
      Tlod& s = r.ship();
      r.g.HudMode = uint8_t(c.hud);
      for (int f = 1; f <= 4; ++f) s.Shield[f] = 200;
      s.Shield[facing] = c.shield;
      s.ShieldPercentUnit[facing] = c.unit;
      s.ShieldEmitterState[facing] = uint8_t(c.emitter);
      s.ShieldRegenInterval = 0;
      s.UpdateShields(r.g);
      for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(s.Shield[f], f == facing ? c.after : 205.0) << c.why << ", facing " << facing << ", looking at " << f;
      EXPECT_EQ(s.ShieldRegenCounter, 0) << c.why;
    }
  }
}

// The shields regenerate every interval + 1 frames, every frame at interval
// 0; the reserve gains a point every interval + 1 frames up to its ceiling.
TEST(Shields, RegenerationComesEveryIntervalPlusOneFrames) {
  struct Case {
    int32_t shield_interval;
    int32_t spare_interval;
    const char* shields;  // '+' where a frame regenerates the shields
    const char* energy;   // '+' where a frame gains a reserve point
  } cases[] = {
      {3, 2, "...+...+", "..+..+.."},
      {0, 0, "++++++++", "+++....."},
      {1, 4, ".+.+.+.+", "....+..."},
  };
  for (const Case& c : cases) {
    ShieldRig r("shields_timing");
    Tlod& s = r.ship();
    for (int f = 1; f <= 4; ++f) s.Shield[f] = 100;
    s.ShieldRegenInterval = c.shield_interval;
    s.SparePowerInterval = c.spare_interval;
    s.EnergyReserveMax = 13;
    s.EnergyReserve = 10;
    const std::string expected_shields = c.shields;
    const std::string expected_energy = c.energy;
    std::string shields, energy;
    int reset_frames = 0;
    for (int frame = 0; frame < 8; ++frame) {
      const double before = s.Shield[1];
      const int32_t reserve = s.EnergyReserve;
      s.UpdateShields(r.g);
      shields += s.Shield[1] > before ? '+' : '.';
      energy += s.EnergyReserve > reserve ? '+' : '.';
      if (s.EnergyRegenCounter == 0) ++reset_frames;
      EXPECT_LE(s.EnergyReserve, s.EnergyReserveMax);
    }
    EXPECT_EQ(shields, expected_shields) << c.shield_interval;
    EXPECT_EQ(energy, expected_energy) << c.spare_interval;
    // The reserve's counter starts over at its ceiling too.
    EXPECT_EQ(reset_frames, 8 / (c.spare_interval + 1)) << c.spare_interval;
  }
}

}  // namespace
