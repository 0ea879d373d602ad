// The heads-up display: the effects of the power split, the radar with its
// ships, map objects and ping ring, the sensor and warp core labels, the helm
// readouts and key highlights, the power bars, the display modes and a lost
// flagship.
#include "panel/hud.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "frontend/game.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// These are in $BBGGRR order like the bar colours, so red sits in the low byte and blue in the
// high one. is() hands them to to565 unchanged.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF, kGrey = 0x808080, kWhite = 0xFFFFFF;
constexpr uint32_t kPurple = 0x800080, kHelmPurple = 0xA800A8, kAzure = 0xFF8000;

// The five bar segments each in a colour of their own ($BBGGRR).
uint32_t bar_colour(int item) {
  // Indexed by item - 3, so only items 3 to 7 are valid. The colours differ from each other, which
  // lets a single pixel tell which bar image was drawn.
  static constexpr uint32_t kColours[] = {0x40C0C0, 0xC040C0, 0xC0C040, 0x4040C0, 0x40C040};
  return kColours[item - 3];
}
// Swaps the red and blue bytes and keeps green, so 0x40C0C0 becomes 0xC0C040. The top byte has to
// be zero, because c >> 16 is not masked.
uint32_t bgr_to_rgb(uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | c >> 16; }

// A flagship on a black surface with the panel at (100, 500), the radar centre
// 70, 80 and the helm 600, 90 from its corner.
struct HudRig {
  // The order of these members matters: they are destroyed in reverse, so the game goes before the
  // backend and the directory it was constructed with.
  k2test::TempDir dir;
  k2::HeadlessBackend backend;
  std::unique_ptr<Game> game;
  explicit HudRig(const char* name) : dir(name) {
    k2test::make_minimal_root(dir.path());
    const auto& names = k2::PanelResourceNames();
    // The bar images are written before the Game is constructed below, so they are in place
    // whenever it loads them. Each is 28 by 5 pixels, the size the sampling points in the bar test
    // rely on.
    for (int item = 3; item <= 7; ++item)
      k2test::write_file(dir.path() / "data/resource/panel" / (names[size_t(item)] + ".bmp"),
                         k2test::solid_bmp(28, 5, bgr_to_rgb(bar_colour(item))));
    game = std::make_unique<Game>(backend, dir.path(), 7);
    Game& g = *game;
    k2test::start_battle(g);
    g.PanelX = 100;
    g.PanelY = 500;
    g.RadarX = 70;
    g.RadarY = 80;
    g.HelmX = 600;
    g.HelmY = 90;
    g.HudMode = 1;
    g.EffectsLevel = 0;
    // The first ship added gets index 1, which is what flagship() looks up. A test that adds one
    // more ship therefore targets it as index 2. The split of 3, 4 and 3 uses up a core of 10
    // exactly.
    Tlod f = k2test::make_ship(1, 512, 300);
    f.BaseMaxSpeed = 6;
    f.WeaponPower = 3;
    f.ShieldPower = 4;
    f.EnginePower = 3;
    k2test::add_ship(g, f);
    clear();
  }
  Game& g() { return *game; }
  Tlod& flagship() { return g().Ship(1); }
  // Taking the texts and dropping them empties the record, so the next hud() returns only what its
  // own frame wrote.
  void clear() {
    g().Draw.Fill(0);
    g().Draw.Canv().BrushColor = 0;
    g().Draw.Canv().TakeTexts();
  }
  // A fresh surface, then the HUD; returns the texts it wrote.
  std::vector<k2::TextRecord> hud() {
    clear();
    // Drawing also changes state: it sets the intervals and spare power, advances the ping ring
    // and puts out lit keys. Each hud() call therefore counts as one frame, and two calls in a row
    // can give different pictures.
    flagship().DrawHud(g());
    return g().Draw.Canv().TakeTexts();
  }
  int rx() { return g().PanelX + g().RadarX; }
  int ry() { return g().PanelY + g().RadarY; }
  int hx() { return g().PanelX + g().HelmX; }
  int hy() { return g().PanelY + g().HelmY; }
  // The comparison is made in 16-bit 565 form, so colours that differ only in the bits lost there
  // count as equal.
  bool is(int x, int y, uint32_t colour) { return g().Draw.Surf().Get(x, y) == k2::to565(colour); }
  bool lit(int x, int y) { return g().Draw.Surf().Get(x, y) != 0; }
  // Both corners belong to the box, so a box from -1 to 0 on each axis covers four pixels.
  int count(uint32_t colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (is(x, y, colour)) ++n;
    return n;
  }
  int lit_pixels() {
    const k2::Surface& s = g().Draw.Surf();
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.Get(x, y) != 0) ++n;
    return n;
  }
};

bool has_text(const std::vector<k2::TextRecord>& texts, const std::string& text, int x, int y) {
  for (const auto& t : texts)
    if (t.text == text && t.x == x && t.y == y) return true;
  return false;
}

// Returns the first match as a pointer into the caller's vector. It is valid only as long as that
// vector is neither reassigned nor destroyed, so the result of hud() has to be stored before
// searching it.
const k2::TextRecord* find_text(const std::vector<k2::TextRecord>& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(Hud, PowerSplitSetsIntervalsSpeedAndSparePower) {
  struct Case {
    int weapons, shields, engines, core, zoom;
    int recharge, regen;
    double max_speed;
    int spare, spare_interval;
  };
  // Spare power is the core less the three shares, and not below zero: 10 - (2 + 4 + 3) = 1, while
  // 5 - (3 + 3 + 3) gives 0. With a base speed of 6, no engine power costs 8 / zoom, so the
  // maximum is 4 at zoom 4 and -2 at zoom 1; the negative result is expected and not clamped.
  const Case cases[] = {
      {3, 4, 3, 10, 1, 900, 36, 6, 0, 180},    // full split: base speed, nothing spare
      {2, 4, 3, 10, 1, 1300, 36, 6, 1, 80},    // one unit spare
      {0, 0, 3, 10, 1, 18000, 180, 6, 7, 28},  // no weapon power: practically no recharge
      {10, 0, 0, 10, 4, 500, 180, 4, 0, 180},  // no engines at zoom 4: 8 / 4 slower
      {0, 0, 10, 10, 2, 18000, 180, 8, 0, 180},
      {0, 1, 0, 2, 1, 18000, 64, -2, 1, 80},  // shield and spare tables differ at 1 and 2
      {0, 2, 0, 4, 1, 18000, 48, -2, 2, 64},
      {0, 0, 0, 0, 1, 18000, 180, -2, 0, 180},
      {3, 3, 3, 5, 1, 900, 40, 6, 0, 180},  // a split beyond the core leaves nothing spare
  };
  HudRig r("hud_power");
  // All cases share one rig, so each must set every input that varies: the three shares, the core
  // and the zoom. One left out would carry over from the case before.
  for (const Case& c : cases) {
    const std::string what = "split " + std::to_string(c.weapons) + "/" + std::to_string(c.shields) + "/" +
                             std::to_string(c.engines) + " core " + std::to_string(c.core) + " zoom " +
                             std::to_string(c.zoom);
    Tlod& f = r.flagship();
    f.WeaponPower = uint8_t(c.weapons);
    f.ShieldPower = uint8_t(c.shields);
    f.EnginePower = uint8_t(c.engines);
    f.WarpCore = uint8_t(c.core);
    r.g().Zoom = uint8_t(c.zoom);
    r.hud();
    EXPECT_EQ(f.WeaponRechargeInterval, c.recharge) << what;
    EXPECT_EQ(f.ShieldRegenInterval, c.regen) << what;
    EXPECT_DOUBLE_EQ(f.MaxSpeed, c.max_speed) << what;
    EXPECT_EQ(f.SparePower, c.spare) << what;
    EXPECT_EQ(f.SparePowerInterval, c.spare_interval) << what;
  }
}

TEST(Hud, DestroyedEnginesKeepTheMaximumSpeed) {
  HudRig r("hud_engines");
  Tlod& f = r.flagship();
  // Engine state 4 leaves MaxSpeed alone, although full engine power would otherwise have replaced
  // the 1.5. The recharge of 18000 for no weapon power shows that the rest of the split was still
  // applied.
  f.EngineState = 4;
  f.MaxSpeed = 1.5;
  f.EnginePower = 10;
  f.WeaponPower = 0;
  r.hud();
  EXPECT_DOUBLE_EQ(f.MaxSpeed, 1.5);
  EXPECT_EQ(f.WeaponRechargeInterval, 18000);
}

TEST(Hud, PanelOffDrawsNothingButThePowerSplitStillActs) {
  HudRig r("hud_mode3");
  Tlod& f = r.flagship();
  // Destroyed sensors and a dead core would each write labels with the panel on, so the empty text
  // list shows that mode 3 holds them back too.
  f.SensorState = 4;
  f.WarpCore = 0;
  f.WeaponPower = 1;
  r.g().HudMode = 3;
  r.g().HelmHighlight[1] = 1;
  const auto texts = r.hud();
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(r.lit_pixels(), 0);
  EXPECT_EQ(f.WeaponRechargeInterval, 1900);
  EXPECT_EQ(r.g().HelmHighlight[1], 1) << "a key lit with the panel off waits for the panel";

  // In mode 2 the panel is drawn again, and the key left waiting from the mode 3 frame lights once
  // and is cleared.
  r.g().HudMode = 2;
  r.hud();
  EXPECT_TRUE(r.is(r.hx() - 12, r.hy(), kHelmPurple));
  EXPECT_EQ(r.g().HelmHighlight[1], 0);
  const k2::Canvas& c = r.g().Draw.Canv();
  // The HUD must leave the canvas with the default font at size 1, black, and a pen width of 1,
  // whatever it used for its labels and rings.
  EXPECT_EQ(c.Font.face, "default");
  EXPECT_EQ(c.Font.size, 1);
  EXPECT_EQ(c.Font.color, 0u);
  EXPECT_EQ(c.PenWidth, 1);
}

TEST(Hud, ALostFlagshipLeavesARadarOnABlackDisc) {
  HudRig r("hud_lost");
  Tlod& f = r.flagship();
  // World distances are divided by 64 for the radar, so 640 to the right becomes the blue dot 10
  // pixels right of the centre checked below.
  Tlod friend_ship = k2test::make_ship(1, f.X + 640, f.Y);
  k2test::add_ship(r.g(), friend_ship);
  f.Hull = 0;
  f.WarpCore = 3;
  // With the split applied, zero weapon power would turn the interval into 18000. The odd values
  // 123 and 2.5 can only survive if a ship with no hull skips that step.
  f.WeaponPower = 0;
  f.WeaponRechargeInterval = 123;
  f.MaxSpeed = 2.5;
  for (const k2::TextRecord& t : r.hud())
    EXPECT_EQ(t.y, 0) << "no helm numbers or labels, only the target line: " << t.text;
  EXPECT_EQ(f.WeaponRechargeInterval, 123);
  EXPECT_DOUBLE_EQ(f.MaxSpeed, 2.5);
  EXPECT_GT(r.count(kGrey, r.rx() - 61, r.ry() - 61, r.rx() + 61, r.ry() + 61), 100);
  // The leftmost point of the rim may fall on either of two rows, depending on how the circle is
  // rounded, so both are accepted.
  EXPECT_TRUE(r.is(r.rx() - 60, r.ry(), kGrey) || r.is(r.rx() - 60, r.ry() - 1, kGrey));
  EXPECT_TRUE(r.is(r.rx(), r.ry(), kWhite));
  EXPECT_TRUE(r.is(r.rx() + 10, r.ry(), kBlue));
  EXPECT_EQ(r.count(bar_colour(3), 0, 0, 1023, 767), 0) << "no power bars";
}

TEST(Hud, SensorDamageReplacesTheRadar) {
  HudRig r("hud_sensors");
  r.g().RadarY = -100;  // clear of the labels
  Tlod& f = r.flagship();
  f.SensorState = 3;
  auto texts = r.hud();
  const k2::TextRecord* sensors = find_text(texts, "SENSORS");
  ASSERT_NE(sensors, nullptr);
  // The labels are placed from the panel's corner, not from the radar: 100 + 43 and 500 + 70.
  // Moving RadarY does not shift them.
  EXPECT_EQ(sensors->x, 143);
  EXPECT_EQ(sensors->y, 570);
  EXPECT_EQ(sensors->face, "haettenschweiler");
  EXPECT_EQ(sensors->size, 20);
  EXPECT_EQ(sensors->color, kRed);
  EXPECT_TRUE(has_text(texts, "DAMAGED", 140, 600));
  EXPECT_EQ(find_text(texts, "DESTROYED"), nullptr);
  EXPECT_FALSE(r.lit(r.rx(), r.ry())) << "no radar";

  // State 4 adds DESTROYED to the state 3 labels instead of replacing DAMAGED. Both are written on
  // the same row, DESTROYED starting 6 pixels further left.
  f.SensorState = 4;
  texts = r.hud();
  EXPECT_TRUE(has_text(texts, "DAMAGED", 140, 600));
  EXPECT_TRUE(has_text(texts, "DESTROYED", 134, 600));
  const k2::TextRecord* heading = find_text(texts, "0");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->face, "default") << "the helm is written in the small font again";

  // State 2 is still good enough for the radar, so the labels take over only from state 3 on.
  f.SensorState = 2;
  texts = r.hud();
  EXPECT_EQ(find_text(texts, "SENSORS"), nullptr);
  EXPECT_TRUE(r.is(r.rx(), r.ry(), kWhite));
}

TEST(Hud, RadarShowsShipsInReachAndInSight) {
  struct Case {
    const char* what;
    int side;
    double dx, dy;
    uint8_t visibility, detected;
    const char* class_name;
    double hull;
    bool shown;
    int qx, qy;  // expected radar point from the centre
  };
  // Friends need no detection. An enemy shows when detected or when its visibility is above 50,
  // but for the stealth class detection does not help and only visibility counts. Reach is
  // strictly below 60 radar pixels: 59.9 is drawn at 59, and 60 is left out. Offsets are truncated
  // towards zero, so -65 / 64 gives -1, not -2.
  const Case cases[] = {
      {"friend", 1, 640, -320, 0, 0, "", 1000, true, 10, -5},
      {"enemy 65 to the left truncates to 1", 2, -65, 0, 255, 1, "", 1000, true, -1, 0},
      {"enemy at 59.9", 2, 59.9 * 64, 0, 255, 1, "", 1000, true, 59, 0},
      {"enemy at 60", 2, 0, 60 * 64, 255, 1, "", 1000, false, 0, 60},
      {"undetected enemy at visibility 50", 2, 640, 0, 50, 0, "", 1000, false, 10, 0},
      {"undetected enemy at visibility 51", 2, 640, 0, 51, 0, "", 1000, true, 10, 0},
      {"detected enemy", 2, 640, 0, 0, 1, "", 1000, true, 10, 0},
      {"detected stealth ship at 50", 2, 640, 0, 50, 1, "Scimitar class BB-WS", 1000, false, 10, 0},
      {"stealth ship at 51", 2, 640, 0, 51, 1, "Scimitar class BB-WS", 1000, true, 10, 0},
      {"dead friend", 1, 640, 0, 255, 1, "", 0, false, 10, 0},
  };
  for (const Case& c : cases) {
    HudRig r("hud_radar");
    Tlod& f = r.flagship();
    Tlod s = k2test::make_ship(uint8_t(c.side), f.X + c.dx, f.Y + c.dy);
    s.Visibility = c.visibility;
    s.Detected = c.detected;
    s.ClassName = c.class_name;
    s.Hull = c.hull;
    k2test::add_ship(r.g(), s);
    r.hud();
    const uint32_t colour = c.side == 1 ? kBlue : kRed;
    const int x = r.rx() + c.qx, y = r.ry() + c.qy;
    // A dot is at least 2 by 2 pixels with its upper left corner at (x, y), hence the two diagonal
    // pixels. A hidden ship must leave the point fully black, not merely another colour.
    EXPECT_EQ(r.is(x, y, colour) && r.is(x + 1, y + 1, colour), c.shown) << c.what;
    if (!c.shown) {
      EXPECT_FALSE(r.lit(x, y)) << c.what;
    }
  }
}

TEST(Hud, RadarFramesTheTargetInItsSideColour) {
  for (int side = 1; side <= 2; ++side) {
    HudRig r("hud_radar_target");
    Tlod& f = r.flagship();
    k2test::add_ship(r.g(), k2test::make_ship(uint8_t(side), f.X + 640, f.Y + 320));
    r.flagship().TargetIndex = 2;
    r.hud();
    const uint32_t colour = side == 1 ? kBlue : kRed;
    // The offset of 640, 320 divides by 64 to 10, 5. The frame runs from -1 to +2 around that
    // point, a square of 4 by 4 that encloses the 2 by 2 dot.
    const int x = r.rx() + 10, y = r.ry() + 5;
    EXPECT_TRUE(r.is(x - 1, y - 1, colour)) << side;
    EXPECT_TRUE(r.is(x + 2, y + 2, colour)) << side;
    EXPECT_FALSE(r.lit(x + 3, y + 3)) << side;
    EXPECT_FALSE(r.lit(x, y)) << "the square's black filling covers the dot, side " << side;
  }
}

TEST(Hud, RadarShowsMapObjectsInReachWithEffectsOn) {
  struct Case {
    const char* what;
    int kind;
    double distance;
    uint8_t used, effects;
    uint32_t colour;
    int radius;
    bool shown;
  };
  // Map objects have a shorter reach than ships, strictly below 58 instead of 60. Effects levels 1
  // to 3 all show them and level 0 hides them. The kind is also the slot index, and the slot
  // decides colour and ring size.
  const Case cases[] = {
      {"first nebula at 57.9", 1, 57.9, 1, 1, kYellow, 4, true},
      {"fifth nebula", 5, 20, 1, 2, kPurple, 4, true},
      {"planet", 9, 20, 1, 3, kGrey, 2, true},
      {"nebula at 58", 1, 58, 1, 1, kYellow, 4, false},
      {"unused slot", 2, 20, 0, 1, kRed, 4, false},
      {"effects off", 3, 20, 1, 0, 0x008000, 4, false},
  };
  for (const Case& c : cases) {
    HudRig r("hud_radar_objects");
    Game& g = r.g();
    g.EffectsLevel = c.effects;
    g.MapObjectUsed[c.kind] = c.used;
    g.MapObjectX[c.kind] = r.flagship().X;
    g.MapObjectY[c.kind] = r.flagship().Y - c.distance * 64;
    r.hud();
    const int qx = r.rx(), qy = r.ry() - int(c.distance);
    // The box reaches one pixel further to the left and top than to the right and bottom. The 2 by
    // 2 pixels around the centre must stay free of the colour, which tells a ring from a filled
    // disc.
    const int n = r.count(c.colour, qx - c.radius - 1, qy - c.radius - 1, qx + c.radius, qy + c.radius);
    EXPECT_EQ(n > 0, c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(r.count(c.colour, qx - 1, qy - 1, qx, qy), 0) << c.what << ": a hollow ring";
    }
  }
}

TEST(Hud, PingRingGrowsWhileTheTargetIsACloakedEnemyNotFound) {
  struct Case {
    const char* what;
    int32_t cloak_timer;
    uint8_t detected, sensors;
    int side;
    bool ring;
  };
  // Every condition has to hold at once: a cloak timer above 1, not detected, sensors in state 1
  // and a target on the other side. Each later row breaks just one of them.
  const Case cases[] = {
      {"cloaked enemy", 2, 0, 1, 2, true},    {"cloak timer 1", 1, 0, 1, 2, false},  {"detected", 2, 1, 1, 2, false},
      {"damaged sensors", 2, 0, 2, 2, false}, {"cloaked friend", 2, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    HudRig r("hud_ping");
    Tlod& f = r.flagship();
    // 6400 is 100 radar pixels, far out of reach, so the target leaves no dot or frame. A friend's
    // would be blue like the ring and would upset the count.
    Tlod t = k2test::make_ship(uint8_t(c.side), f.X + 6400, f.Y);
    t.CloakTimer = c.cloak_timer;
    t.Detected = c.detected;
    t.Visibility = 0;
    k2test::add_ship(r.g(), t);
    Tlod& flag = r.flagship();
    flag.TargetIndex = 2;
    flag.SensorState = c.sensors;
    flag.PingRadius = 20;
    r.hud();
    EXPECT_EQ(flag.PingRadius, c.ring ? 21 : 20) << c.what;
    EXPECT_EQ(r.count(kBlue, r.rx() - 21, r.ry() - 21, r.rx() + 21, r.ry() + 21) > 0, c.ring) << c.what;
  }

  HudRig r("hud_ping_wrap");
  Tlod t = k2test::make_ship(2, 0, 0);
  t.CloakTimer = 50;
  t.Detected = 0;
  k2test::add_ship(r.g(), t);
  r.flagship().TargetIndex = 2;
  // From 58 the radius grows to 59, and that ring is still drawn before the counter returns to 0.
  // The next frame starts over at 1.
  r.flagship().PingRadius = 58;
  r.hud();
  EXPECT_EQ(r.flagship().PingRadius, 0);
  EXPECT_GT(r.count(kBlue, r.rx() - 59, r.ry() - 59, r.rx() + 59, r.ry() + 59), 100);
  r.hud();
  EXPECT_EQ(r.flagship().PingRadius, 1);
}

TEST(Hud, HelmShowsHeadingAndSpeedPerEngineState) {
  struct Case {
    double speed;
    uint8_t engine_state, zoom, at_warp;
    std::string shown;
  };
  const Case cases[] = {
      {3.0, 2, 2, 0, "3"},                                               // per engine state, at zoom 1
      {2.5, 1, 1, 0, "2"},                                               // halves go to the even number
      {3.5, 1, 1, 0, "4"}, {9.0, 1, 1, 1, "WARP"}, {4.0, 0, 1, 0, "4"},  // no drive state reads as intact engines
  };
  for (const Case& c : cases) {
    HudRig r("hud_helm");
    Tlod& f = r.flagship();
    // The heading of 200 matches none of the speeds shown, so find_text cannot pick up the speed
    // by mistake.
    f.Heading = 200;
    f.Speed = c.speed;
    f.EngineState = c.engine_state;
    f.AtWarp = c.at_warp;
    r.g().Zoom = c.zoom;
    // Both 2.5 and 3.5 are needed to pin the rounding: truncation would give 2 and 3, and rounding
    // halves up 3 and 4, while halves to even give 2 and 4. At warp the word takes the place of
    // the number.
    const auto texts = r.hud();
    EXPECT_TRUE(has_text(texts, c.shown, r.hx() + 40, r.hy() - 71)) << c.shown;
    const k2::TextRecord* heading = find_text(texts, "200");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, r.hx() + 52);
    EXPECT_EQ(heading->y, r.hy() + 48);
    EXPECT_EQ(heading->color, kAzure);
  }
}

TEST(Hud, HelmKeysLightForOneFrame) {
  // A point inside each key's shape, from the helm point.
  const int inside[7][2] = {{0, 0}, {-12, 0}, {14, 0}, {1, -10}, {1, 14}, {-15, -15}, {18, -15}};
  for (int flag = 1; flag <= 6; ++flag) {
    HudRig r("hud_keys");
    r.g().HelmHighlight[flag] = 1;
    r.hud();
    // Each lit key is tested at the points of all six, so a shape that spills over another key's
    // point fails as well. Entry 0 of the table is a filler, since the flags count from 1.
    for (int other = 1; other <= 6; ++other)
      EXPECT_EQ(r.is(r.hx() + inside[other][0], r.hy() + inside[other][1], kHelmPurple), other == flag)
          << "flag " << flag << " at the point of " << other;
    EXPECT_EQ(r.g().HelmHighlight[flag], 0) << flag;
    // The surface is cleared before this second frame, so purple here could only come from a flag
    // that was not put out.
    r.hud();
    EXPECT_FALSE(r.is(r.hx() + inside[flag][0], r.hy() + inside[flag][1], kHelmPurple)) << "flag " << flag;
  }
  // The quarter discs stop at their straight edges.
  HudRig r("hud_keys_quarter");
  r.g().HelmHighlight[5] = 1;
  r.g().HelmHighlight[6] = 1;
  r.hud();
  EXPECT_FALSE(r.is(r.hx() - 15, r.hy() + 3, kHelmPurple));
  EXPECT_FALSE(r.is(r.hx() + 18, r.hy() + 3, kHelmPurple));
}

TEST(Hud, PowerBarsStackPerUnitAndShareTheEnergyColumn) {
  HudRig r("hud_bars");
  Tlod& f = r.flagship();
  f.WeaponPower = 2;
  f.ShieldPower = 5;
  f.EnginePower = 1;
  f.WarpCore = 10;  // 2 spare
  f.EnergyPercentUnit = 10;
  f.EnergyReserve = 450;  // 45 %: 4 segments
  r.hud();
  // The colour of segment k of the column at x, black when there is none.
  auto segments = [&](int x) {
    std::vector<uint16_t> v;
    // Segment k starts 130 - 7k below the panel's top and is 5 pixels high, which leaves a gap of
    // 2. The sample is taken in the middle, 14 across and 2 down; segment 1 covers rows 123 to 127
    // and is read at 125.
    for (int k = 1; k <= 6; ++k) v.push_back(r.g().Draw.Surf().Get(100 + x + 14, 500 + 130 - 7 * k + 2));
    return v;
  };
  auto column = [](std::vector<int> items) {
    std::vector<uint16_t> v;
    for (int item : items) v.push_back(item == 0 ? 0 : k2::to565(bar_colour(item)));
    return v;
  };
  EXPECT_EQ(segments(463), column({3, 3, 0, 0, 0, 0}));
  EXPECT_EQ(segments(495), column({4, 4, 4, 4, 4, 0}));
  EXPECT_EQ(segments(527), column({5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(segments(559), column({6, 6, 6, 6, 0, 0})) << "the spare power of the frame before";
  // The bars are drawn from the SparePower already stored, and the first frame had none. It worked
  // out 10 - (2 + 5 + 1) = 2, which only this second frame can show. The spare segments cover the
  // lowest two of the four energy segments, so the column does not get taller.
  r.hud();
  EXPECT_EQ(segments(559), column({7, 7, 6, 6, 0, 0})) << "spare power over the lowest energy segments";
  EXPECT_EQ(r.g().Draw.Surf().Get(100 + 463, 500 + 128), 0) << "the stack grows up from 128 below the panel's top";
  EXPECT_EQ(r.g().Draw.Surf().Get(100 + 463, 500 + 127), k2::to565(bar_colour(3)));
}

TEST(Hud, EnergySegmentsAreTenthsOfTheReserve) {
  struct Case {
    int32_t reserve;
    double unit;
    int segments;
  };
  // A segment stands for ten units of one percent, so the count is reserve / (10 * unit), rounded
  // with halves to even: 4.5 gives 4 and 5.5 gives 6. A reserve over 100 % is not capped, as 1500
  // gives 15. A unit of 0 gives 0 segments instead of a division by zero.
  const Case cases[] = {{450, 10, 4}, {550, 10, 6}, {1040, 10, 10}, {1500, 10, 15}, {0, 10, 0}, {500, 0, 0}};
  for (const Case& c : cases) {
    Tlod s;
    s.EnergyReserve = c.reserve;
    s.EnergyPercentUnit = c.unit;
    EXPECT_EQ(k2::EnergySegments(s), c.segments) << c.reserve << " of unit " << c.unit;
  }
}

TEST(Hud, WarpCoreLabelsByItsDamage) {
  struct Case {
    uint8_t core;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {10, {}}, {5, {"WARP CORE", " DAMAGED"}}, {0, {"WARP CORE", " DAMAGED", "WARP CORE", " BREACH"}}};
  for (const Case& c : cases) {
    HudRig r("hud_core");
    Tlod& f = r.flagship();
    // No power is handed out, so the split does not exceed the core even when that is 0.
    f.WeaponPower = f.ShieldPower = f.EnginePower = 0;
    f.WarpCore = c.core;
    const auto texts = r.hud();
    std::vector<std::string> labels;
    // The large face picks out the labels, because the helm readouts use the default one. The list
    // keeps the order of writing, so a dead core must add the breach pair after the damage pair.
    for (const auto& t : texts)
      if (t.face == "haettenschweiler") {
        labels.push_back(t.text);
        EXPECT_EQ(t.size, 18);
        EXPECT_EQ(t.color, kRed);
      }
    EXPECT_EQ(labels, c.labels) << int(c.core);
    if (c.core == 0) {
      // These positions also count from the panel's corner: 100 + 470 and 500 + 30. BREACH shares
      // the row of DAMAGED, 30 pixels lower.
      EXPECT_TRUE(has_text(texts, "WARP CORE", 570, 530));
      EXPECT_TRUE(has_text(texts, " DAMAGED", 572, 560));
      EXPECT_TRUE(has_text(texts, " BREACH", 575, 560));
    }
  }
}

TEST(Hud, TheRunningBattleFrameAppliesThePowerSplit) {
  k2test::GameRig rig("hud_frame");
  Game& g = *rig.game;
  k2test::start_battle(g);
  k2test::start_duel(g, k2test::make_ship(2, g.ScreenCentreX + 300, g.ScreenCentreY));
  Tlod& f = g.Ship(1);
  f.WeaponPower = 7;
  f.ShieldPower = 0;
  f.EnginePower = 3;
  // This goes through the game's timer and not through DrawHud directly, to show that the frame
  // loop reaches the power split. The interval is still 0 after the paused tick, and the first
  // running tick sets it to 600 for a weapon share of 7.
  g.Paused = 1;
  g.TimerTimer();
  EXPECT_EQ(f.WeaponRechargeInterval, 0) << "not while paused";
  g.Paused = 0;
  g.TimerTimer();
  EXPECT_EQ(f.WeaponRechargeInterval, 600);
  EXPECT_EQ(f.ShieldRegenInterval, 180);
}

}  // namespace
