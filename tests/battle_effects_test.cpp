// Battle effects: the pictures chosen for flashes, smoke and explosions; map
// objects centred at each zoom; hit flashes riding on their ship for sixteen
// frames; trails that stream back from the engines, with their draws by
// effects level; and the explosion with its one-time count and sound.
#include "battle/battle_effects.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "platform/pictures.hpp"
#include "platform/random.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// The colour of pattern p in the test strips (never the black key).
uint16_t pattern_colour(int p) { return static_cast<uint16_t>(0x0841 * (p + 1)); }

// A strip of `patterns` cells of w x h, each cell a solid colour of its own.
void put_strip(k2::PictureList& list, int item, int w, int h, int patterns) {
  auto pic = std::make_shared<k2::Picture>();
  pic->width = w * patterns;
  pic->height = h;
  pic->pixels.resize(size_t(pic->width * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < pic->width; ++x) pic->pixels[size_t(y * pic->width + x)] = pattern_colour(x / w);
  while (list.Count() <= item) list.AddPicture("", std::make_shared<k2::Picture>());
  list[item] = k2::PictureItem("strip", pic);
  list[item].SetPatternWidth(w);
  list[item].SetPatternHeight(h);
}

// How many draws the generator made to get from `from` to `to`.
int draws_between(uint32_t from, uint32_t to) {
  k2::RandomGenerator r(from);
  for (int n = 0; n < 10000; ++n) {
    if (r.state() == to) return n;
    r.Random(2);
  }
  return -1;
}

// A running battle of two on a black surface: the flagship at the centre and
// an enemy 200 pixels to its right.
struct EffectsRig {
  k2test::GameRig rig;
  Game& g;
  explicit EffectsRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    k2test::start_duel(g, k2test::make_ship(2, g.ScreenCentreX + 200, g.ScreenCentreY));
    g.Draw.Fill(0);
  }
  Tlod& ship(int k) { return g.Ship(k); }
  uint16_t at(int x, int y) const { return g.Draw.Surf().Get(x, y); }
  std::vector<k2::SoundLogEntry> plays() const {
    std::vector<k2::SoundLogEntry> v;
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play") v.push_back(e);
    return v;
  }
};

TEST(BattleEffects, PicturesFollowKindFactionRadiusAndStyle) {
  // Hit flashes: shield, armour and hull by faction column; 0 and 7 are outside the six.
  struct Flash {
    uint8_t kind, faction;
    int item;
  } flashes[] = {
      {2, 1, 9},  {2, 4, 9},  {2, 6, 9},  {2, 2, 11}, {2, 3, 10}, {2, 5, 10}, {2, 0, -1}, {2, 7, -1},
      {3, 1, 14}, {3, 2, 18}, {3, 3, 18}, {3, 5, 18}, {3, 6, 14}, {3, 7, 14}, {4, 1, 15}, {4, 2, 16},
      {4, 5, 16}, {4, 4, 15}, {4, 0, 15}, {1, 1, -1}, {0, 1, -1}, {5, 1, -1},
  };
  for (const Flash& c : flashes)
    EXPECT_EQ(k2::hit_flash_picture(c.kind, c.faction), c.item) << int(c.kind) << "/" << int(c.faction);
  EXPECT_EQ(k2::hit_flash_size(2, 1), 32);
  EXPECT_EQ(k2::hit_flash_size(2, 4), 8);
  EXPECT_EQ(k2::hit_flash_size(3, 2), 32);
  EXPECT_EQ(k2::hit_flash_size(4, 4), 16);

  // Sized smoke: the nine steps at their lower edges and just below them.
  struct Smoke {
    int32_t radius;
    uint8_t style;
    int item, offset;
  } smokes[] = {
      {80, 2, 22, 16}, {50, 2, 22, 16}, {49, 2, 23, 13}, {45, 1, 32, 13}, {44, 3, 42, 11}, {40, 2, 24, 11},
      {39, 2, 25, 8},  {35, 1, 34, 8},  {34, 2, 26, 7},  {30, 3, 44, 7},  {29, 2, 27, 5},  {25, 2, 27, 5},
      {24, 1, 37, 4},  {20, 2, 28, 4},  {19, 3, 47, 3},  {15, 2, 29, 3},  {14, 2, 30, 2},  {10, 1, 39, 2},
      {10, 3, 48, 2},  {9, 2, -1, 0},   {0, 1, -1, 0},   {50, 0, -1, 0},  {50, 4, -1, 0},
  };
  for (const Smoke& c : smokes) {
    const k2::SizedSmoke s = k2::sized_smoke(c.radius, c.style);
    EXPECT_EQ(s.item, c.item) << c.radius << "/" << int(c.style);
    if (c.item >= 0) {
      EXPECT_EQ(s.offset, c.offset) << c.radius;
    }
  }

  EXPECT_EQ(k2::scaled_smoke_picture(1), 12);
  EXPECT_EQ(k2::scaled_smoke_picture(2), 8);
  EXPECT_EQ(k2::scaled_smoke_picture(3), 13);
  EXPECT_EQ(k2::scaled_smoke_picture(0), -1);
  struct Size {
    int32_t radius;
    int zoom, size;
  } sizes[] = {
      {9, 1, 7},    // 32 x 9 / 40 = 7.2
      {30, 2, 12},  // 16 x 30 / 40
      {5, 4, 1},    // 8 x 5 / 40
      {25, 1, 20},  // 32 x 25 / 40
      {15, 4, 3},   // 8 x 15 / 40 = 3
      {39, 1, 31},  // 31.2
      {40, 1, 32}, {120, 2, 16}, {45, 4, 8},
  };
  for (const Size& c : sizes) EXPECT_EQ(k2::scaled_smoke_size(c.radius, c.zoom), c.size) << c.radius << "@" << c.zoom;

  for (uint8_t f : {2, 3, 5}) EXPECT_EQ(k2::explosion_picture(f), 17) << int(f);
  for (uint8_t f : {0, 1, 4, 6, 7}) EXPECT_EQ(k2::explosion_picture(f), 7) << int(f);

  EXPECT_EQ(k2::map_object_zoom_picture(1), 0);
  EXPECT_EQ(k2::map_object_zoom_picture(2), 1);
  EXPECT_EQ(k2::map_object_zoom_picture(4), 2);
}

TEST(BattleEffects, MapObjectsAreCentredByThePictureOfTheZoom) {
  EffectsRig r("effects-map-objects");
  Game& g = r.g;
  // Two objects: kinds 3 and 7, three zoom pictures each (colours of patterns 0 and 1).
  g.ImageListNebulae.Clear();
  const int sizes[3][2] = {{10, 6}, {5, 4}, {3, 2}};
  for (int obj = 0; obj < 2; ++obj)
    for (int z = 0; z < 3; ++z) {
      auto pic = std::make_shared<k2::Picture>();
      pic->width = sizes[z][0];
      pic->height = sizes[z][1];
      pic->pixels.assign(size_t(pic->width * pic->height), pattern_colour(obj));
      g.ImageListNebulae.AddPicture("", pic);
    }
  g.NebulaImageCount = 6;
  g.MapObjectCount = 2;
  g.MapObjectKind[1] = 3;
  g.MapObjectKind[2] = 7;
  g.MapObjectX[3] = 200;
  g.MapObjectY[3] = 100;
  g.MapObjectX[7] = 400.25;
  g.MapObjectY[7] = 300;

  g.Zoom = 2;
  g.DrawMapObjects();
  // Kind 3 at zoom 2: 5 x 4 from (round(197.5), 98) = (198, 98).
  EXPECT_EQ(r.at(198, 98), pattern_colour(0));
  EXPECT_EQ(r.at(202, 101), pattern_colour(0));
  EXPECT_EQ(r.at(197, 98), 0);
  EXPECT_EQ(r.at(203, 98), 0);
  EXPECT_EQ(r.at(198, 102), 0);
  // Kind 7: (round(397.75), 298) = (398, 298).
  EXPECT_EQ(r.at(398, 298), pattern_colour(1));
  EXPECT_EQ(r.at(397, 298), 0);

  // Zoom 4 takes the third picture; with only five pictures loaded the second object is not drawn.
  g.Draw.Fill(0);
  g.Zoom = 4;
  g.NebulaImageCount = 5;
  g.DrawMapObjects();
  EXPECT_EQ(r.at(199, 99), pattern_colour(0));  // 3 x 2 from (round(198.5), 99) = (198, 99)
  EXPECT_EQ(r.at(198, 99), pattern_colour(0));
  EXPECT_EQ(r.at(201, 99), 0);
  EXPECT_EQ(r.at(400, 300), 0);
}

TEST(BattleEffects, HitFlashRidesOnTheShipForSixteenFrames) {
  EffectsRig r("effects-hit-flash");
  Game& g = r.g;
  put_strip(g.ImageListParticles, 9, 32, 32, 16);
  Tlod& s = r.ship(2);
  s.HitFlashKind = 2;
  s.HitFlashAngle = 90;  // 90 / 57 radians, a little past straight down
  s.HitFlashRadius = 100;
  s.HitFlashFrame = 5;

  g.DrawHitFlashes();
  const int x = static_cast<int>(k2::round_half_even(s.X)) - 1, y = static_cast<int>(k2::round_half_even(s.Y)) + 100;
  EXPECT_EQ(s.HitFlashX, x) << "cos(90 / 57) x 100 = -0.8";
  EXPECT_EQ(s.HitFlashY, y);
  // Pattern 5, 32 x 32 about the point.
  EXPECT_EQ(r.at(x, y), pattern_colour(5));
  EXPECT_EQ(r.at(x - 16, y - 16), pattern_colour(5));
  EXPECT_EQ(r.at(x + 15, y + 15), pattern_colour(5));
  EXPECT_EQ(r.at(x - 17, y), 0);
  EXPECT_EQ(r.at(x + 16, y), 0);
  EXPECT_EQ(s.HitFlashFrame, 6);

  // The flash follows the ship; it ends after frame 15, even on a wreck.
  s.X += 30;
  s.Hull = 0;
  for (int n = 0; n < 9; ++n) g.DrawHitFlashes();
  EXPECT_EQ(s.HitFlashX, x + 30);
  EXPECT_EQ(s.HitFlashKind, 2);
  EXPECT_EQ(s.HitFlashFrame, 15);
  g.Draw.Fill(0);
  g.DrawHitFlashes();
  EXPECT_EQ(r.at(x + 30, y), pattern_colour(15));
  EXPECT_EQ(s.HitFlashKind, 1);
  EXPECT_EQ(s.HitFlashFrame, 0);
  s.X += 30;
  g.Draw.Fill(0);
  g.DrawHitFlashes();
  EXPECT_EQ(s.HitFlashX, x + 30) << "no flash, nothing placed";
  EXPECT_EQ(r.at(x + 60, y), 0);

  // A shield flash on a ship outside the six factions is not drawn, but its frames run.
  s.Faction = 7;
  s.HitFlashKind = 2;
  s.HitFlashFrame = 0;
  g.DrawHitFlashes();
  EXPECT_EQ(r.at(x + 60, y), 0);
  EXPECT_EQ(s.HitFlashFrame, 1);
}

TEST(BattleEffects, TrailsStreamBackFromTheirEnginesAndWaitThereWhenHidden) {
  EffectsRig r("effects-trail-motion");
  Game& g = r.g;
  g.EffectsLevel = 1;
  Tlod& f = r.ship(1);
  Tlod& s = r.ship(2);
  f.Heading = 64;  // the flagship moves down the screen by 2 a frame
  f.Speed = 2;
  s.X = 700;
  s.Y = 300;
  s.Heading = 0;
  s.Speed = 4;
  // Engine 1 of ship 2 is 20 behind its centre and shows; engine 2, 10 below, is hidden.
  s.EngineDistance[1] = 20;
  s.EngineAngle[1] = 128;
  s.TrailAge[1] = 10;
  s.EngineDistance[2] = 10;
  s.EngineAngle[2] = 64;
  for (int j = 1; j <= 16; ++j) {
    s.TrailX[1][j] = 1000 + 10 * j;
    s.TrailY[1][j] = 500;
    s.TrailX[2][j] = j;
    s.TrailY[2][j] = -j;
  }
  // The flagship's own engine 1 is 10 above its centre (heading 64 + 128).
  f.EngineDistance[1] = 10;
  f.EngineAngle[1] = 128;
  f.TrailAge[1] = 0;
  for (int j = 1; j <= 16; ++j) {
    f.TrailX[1][j] = 300;
    f.TrailY[1][j] = 501;
  }
  // A wreck with a showing trail.
  Tlod w = k2test::make_ship(2, 100, 100);
  w.Hull = 0;
  w.TrailAge[3] = 5;
  w.EngineDistance[3] = 0;
  w.TrailX[3][7] = 42;
  k2test::add_ship(g, w);
  const uint32_t before = g.Rng.state();

  g.UpdateEngineTrails();

  EXPECT_EQ(s.TrailAge[1], 11);
  EXPECT_EQ(s.TrailX[1][1], 676) << "engine at 680, lagging the ship's step of 4";
  EXPECT_EQ(s.TrailY[1][1], 300);
  for (int j = 2; j <= 16; ++j) {
    // A quarter of the ship's own motion (1 to the left) and the flagship's whole motion (2 up).
    EXPECT_EQ(s.TrailX[1][j], 1000 + 10 * (j - 1) - 1) << j;
    EXPECT_EQ(s.TrailY[1][j], 498) << j;
  }
  EXPECT_EQ(s.TrailAge[2], 250);
  for (int j = 1; j <= 16; ++j) {
    EXPECT_EQ(s.TrailX[2][j], 700) << j;
    EXPECT_EQ(s.TrailY[2][j], 310) << j;
  }
  // The flagship's smoke moves back by its own quarter step and its whole step: 501 - 2.5 rounds to even.
  EXPECT_EQ(f.TrailX[1][1], g.ScreenCentreX);
  EXPECT_EQ(f.TrailY[1][1], g.ScreenCentreY - 12);
  EXPECT_EQ(f.TrailY[1][2], 498);
  EXPECT_EQ(f.TrailY[1][16], 498);
  // The wreck's trail stays where it was aged and waits at its engine.
  EXPECT_EQ(g.Ship(3).TrailAge[3], 5);
  EXPECT_EQ(g.Ship(3).TrailX[3][7], 100);
  // Nothing is drawn or drawn for at effects level 1.
  EXPECT_EQ(g.Rng.state(), before);
  EXPECT_EQ(r.at(676, 300), 0);
}

TEST(BattleEffects, TrailSmokeByEffectsLevelZoomAndRadius) {
  // Ship 2 at rest with one engine at its centre, away from its old trail
  // points, which stand 50 apart on a row; the flagship at rest.
  struct Case {
    const char* what;
    uint8_t level, zoom;
    int32_t radius;
    uint8_t style;
    int draws;
  } cases[] = {
      {"middle level, zoom 1: two draws a point", 2, 1, 12, 2, 32},
      {"middle level, zoom 4: no jitter", 2, 4, 12, 2, 32},
      {"middle level, blue", 2, 2, 12, 1, 32},
      {"middle level, radius 9: no smoke", 2, 1, 9, 2, 0},
      {"middle level, style 4: no smoke", 2, 1, 12, 4, 0},
      {"finest level, radius 9: smoke 7 x 7", 3, 1, 9, 2, 16},
      {"finest level, green", 3, 1, 60, 3, 16},
      {"finest level, style 0: no smoke", 3, 1, 60, 0, 0},
      {"level 0: nothing", 0, 1, 60, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EffectsRig r("effects-trail-smoke");
    Game& g = r.g;
    g.EffectsLevel = c.level;
    g.Zoom = c.zoom;
    const k2::SizedSmoke sized = k2::sized_smoke(c.radius, c.style);
    const int scaled = k2::scaled_smoke_picture(c.style);
    if (sized.item >= 0) put_strip(g.ImageListParticles, sized.item, 5, 5, 17);
    if (scaled >= 0) put_strip(g.ImageListParticles, scaled, 32, 32, 17);
    Tlod& s = r.ship(2);
    s.X = 900;
    s.Y = 600;
    s.Radius = c.radius;
    s.TrailStyle[1] = c.style;
    s.TrailAge[1] = 0;
    for (int j = 1; j <= 16; ++j) {
      s.TrailX[1][j] = 100 + 50 * j;
      s.TrailY[1][j] = 400;
    }
    const uint32_t before = g.Rng.state();
    g.UpdateEngineTrails();
    EXPECT_EQ(draws_between(before, g.Rng.state()), c.draws);

    // Point j now stands where point j - 1 stood; the head at the engine.
    auto point_x = [](int j) { return j == 1 ? 900 : 100 + 50 * (j - 1); };
    auto point_y = [](int j) { return j == 1 ? 600 : 400; };
    k2::RandomGenerator replay(before);
    for (int j = 1; j <= 16; ++j) {
      const int x = point_x(j), y = point_y(j);
      if (c.draws == 0) {
        EXPECT_EQ(r.at(x, y), 0) << j;
      } else if (c.level == 2) {
        const int r2 = replay.Random(5 - c.zoom), r1 = replay.Random(5 - c.zoom);
        if (c.zoom == 4) {
          EXPECT_EQ(r1 + r2, 0);
        }
        // A 5 x 5 cell, centred by the offset 2 and pushed up and left by the jitter.
        const int left = x - 2 - r1, top = y - 2 - r2;
        EXPECT_EQ(r.at(left, top), pattern_colour(j)) << j;
        EXPECT_EQ(r.at(left + 4, top + 4), pattern_colour(j)) << j;
        EXPECT_EQ(r.at(left - 1, top), 0) << j;
        EXPECT_EQ(r.at(left + 5, top), 0) << j;
      } else {
        // Blended at 150 over black, turned at random within its size.
        const int beyond = k2::scaled_smoke_size(c.radius, c.zoom) * 3 / 4 + 2;  // past the half diagonal
        EXPECT_EQ(r.at(x, y), k2::blend565(0, pattern_colour(j), 150)) << j;
        EXPECT_EQ(r.at(x + beyond, y), 0) << j;
      }
    }
  }
}

TEST(BattleEffects, ExplosionPlaysSeventeenFramesAndCountsItsDeathOnce) {
  EffectsRig r("effects-explosion");
  Game& g = r.g;
  put_strip(g.ImageListParticles, 7, 95, 112, 17);
  g.SoundOn = 1;
  g.SoundAttenuation = 100;
  g.Zoom = 2;
  Tlod& s = r.ship(2);
  s.ShipName = "Vorn";
  s.X = g.ScreenCentreX + 150;
  s.Y = g.ScreenCentreY + 200;
  s.Heading = 0;
  s.Hull = -50;
  s.Speed = 1.2;
  s.Radius = 20;
  s.SensorState = 3;
  s.TractorActive = 1;
  s.TrailAge[2] = 5;
  const int cx = g.ScreenCentreX + 150, cy = g.ScreenCentreY + 200;

  g.UpdateExplosions();
  EXPECT_EQ(s.Hull, 0);
  EXPECT_EQ(s.SensorState, 1);
  EXPECT_EQ(s.TractorActive, 0);
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(s.TrailAge[e], 250);
  EXPECT_DOUBLE_EQ(s.Speed, 0.7);
  EXPECT_EQ(g.PendingMessage, "Vorn destroyed");
  EXPECT_EQ(g.Ship(1).EnemiesDestroyed, 1);
  EXPECT_EQ(g.Ship(1).OwnLosses, 0);
  // Frame 0 as a 60 x 60 square on the wreck.
  EXPECT_EQ(r.at(cx, cy), pattern_colour(0));
  EXPECT_EQ(r.at(cx - 30, cy - 30), pattern_colour(0));
  EXPECT_EQ(r.at(cx + 30, cy), 0);
  EXPECT_EQ(s.ExplosionFrame, 1);
  // 250 pixels at zoom 2, a third of it: 166.7.
  ASSERT_EQ(r.plays().size(), 1u);
  EXPECT_EQ(r.plays()[0].name, "Exploze");
  EXPECT_EQ(r.plays()[0].volume, -100 - 167);
  EXPECT_EQ(g.DistanceAttenuation, 167);

  // Once the log shows the message it is not posted again.
  g.PendingMessage.clear();
  g.MessageLine2 = "Vorn destroyed";
  g.Draw.Fill(0);
  g.UpdateExplosions();
  EXPECT_EQ(g.PendingMessage, "");
  EXPECT_EQ(r.at(cx, cy), pattern_colour(1));
  EXPECT_DOUBLE_EQ(s.Speed, 0.2);

  for (int n = 2; n <= 16; ++n) g.UpdateExplosions();
  EXPECT_EQ(s.ExplosionPending, 0);
  EXPECT_EQ(s.ExplosionFrame, 17);
  EXPECT_EQ(s.Speed, 0) << "the wreck comes to rest, not drifting backwards";
  g.Draw.Fill(0);
  g.UpdateExplosions();
  EXPECT_EQ(r.at(cx, cy), 0);
  EXPECT_EQ(s.ExplosionFrame, 17);
  EXPECT_EQ(g.Ship(1).EnemiesDestroyed, 1);
  EXPECT_EQ(r.plays().size(), 1u);

  // A dead flagship is a loss of its own side and is heard from where it is.
  g.Ship(1).Hull = -1;
  g.Ship(1).Faction = 2;
  put_strip(g.ImageListParticles, 17, 95, 112, 17);
  g.UpdateExplosions();
  EXPECT_EQ(g.Ship(1).OwnLosses, 1);
  EXPECT_EQ(r.at(g.ScreenCentreX, g.ScreenCentreY), pattern_colour(0)) << "green fire";
  ASSERT_EQ(r.plays().size(), 2u);
  EXPECT_EQ(r.plays()[1].volume, -100);

  // With sound off nothing is heard and the distance term keeps its value.
  Tlod w = k2test::make_ship(1, 0, 0);
  w.Hull = 0;
  k2test::add_ship(g, w);
  g.SoundOn = 0;
  g.DistanceAttenuation = 1234;
  g.UpdateExplosions();
  EXPECT_EQ(g.Ship(1).OwnLosses, 2);
  EXPECT_EQ(g.DistanceAttenuation, 1234);
  EXPECT_EQ(r.plays().size(), 2u);
}

TEST(BattleEffects, ABattleFrameReportsTheDestroyedEnemyOnce) {
  EffectsRig r("effects-frame");
  Game& g = r.g;
  Tlod& e = r.ship(2);
  e.ShipName = "Vorn";
  e.Hull = 0;
  for (int n = 0; n < 20; ++n) g.TimerTimer();
  EXPECT_EQ(g.Ship(1).EnemiesDestroyed, 1);
  EXPECT_EQ(e.ExplosionPending, 0);
  EXPECT_EQ(e.DeathPending, 0);
  int lines = 0;
  for (const std::string* l : {&g.MessageLine1, &g.MessageLine2, &g.MessageLine3}) lines += *l == "Vorn destroyed";
  EXPECT_EQ(lines, 1);
}

}  // namespace
