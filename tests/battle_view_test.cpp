// The battle view: the switch between the two battle sizes, the world's
// motion past the flagship, the observation scroll and the zoom change.
#include "battle/battle_view.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// A flagship at the centre and two other ships, each with a torpedo and a bolt
// in flight, one launcher's second tube empty, trails and intercept points.
struct ViewRig {
  // The game belongs to rig and g only refers to it, so rig has to be declared, and thus built,
  // first.
  k2test::GameRig rig;
  Game& g;
  explicit ViewRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    g.fullscreen(1024, 768, 1);
    for (int k = 1; k <= 3; ++k) {
      // Ship 1 is the flagship on side 1. Ships 2 and 3 are on side 2, at (600, 181) and (900,
      // 271.5).
      Tlod s =
          k2test::make_ship(k == 1 ? 1 : 2, k == 1 ? g.ScreenCentreX : 300.0 * k, k == 1 ? g.ScreenCentreY : 90.5 * k);
      s.Speed = 3.5;
      s.MaxSpeed = 6;
      s.BaseMaxSpeed = 6;
      s.MinSpeed = -1.5;
      s.Acceleration = 0.25;
      s.TorpedoLifetime = 90;
      // Distances for engines 1 to 3. The 254 sits just below the limit of a byte, so rounding up
      // on the way back can push it over.
      s.EngineDistance = {{20, 254, 3}};
      s.BeamEmitterDistance[1] = 37;
      s.HitFlashRadius = 21;
      s.InterceptX = 801;
      s.InterceptY = -33;
      for (int e = 1; e <= 3; ++e)
        for (int p = 1; p <= 16; ++p) {
          s.TrailX[e][p] = 100 + p;
          s.TrailY[e][p] = 200 - p;
        }
      k2::TorpedoArc& ta = s.TorpedoArc[2];
      ta.TorpedoLauncherCount = 1;
      ta.TorpedoTubeCount[1] = 2;
      ta.TorpedoSpeed = 7;
      ta.LauncherDistance[1] = 11;
      ta.TubeInFlight[1][1] = 1;
      // Quarters are exact in binary, so this point can be halved and doubled again without loss.
      ta.TorpedoX[1][1] = 700.25;
      ta.TorpedoY[1][1] = 90;
      ta.TorpedoX[1][2] = 5;  // not in flight
      k2::PulseArc& pa = s.PulseArc[4];
      pa.PulseMountCount = 1;
      pa.PulseBarrelCount[1] = 1;
      pa.PulseBoltSpeed = 9;
      pa.PulseMountDistance[1] = 13;
      pa.BoltInFlight[1][1] = 1;
      pa.BoltX[1][1] = 33;
      pa.BoltY[1][1] = 640.75;
      k2test::add_ship(g, s);
    }
    for (int i = 1; i <= 21; ++i) {
      // The map objects are moved far away, and only number 4 gets a place that the tests follow.
      g.MapObjectX[i] = 50000;
      g.MapObjectY[i] = 50000;
    }
    g.MapObjectX[4] = -1200;
    g.MapObjectY[4] = 2000;
  }
};

// The zoom-scaled values of every ship, in one list.
std::vector<double> scaled_values(Game& g) {
  // Holds the real-valued fields that zooming scales, with the radar scale and one map object.
  // Rounded fields such as Radius are left out because they do not come back exactly.
  std::vector<double> v = {double(g.RadarScale), g.MapObjectX[4], g.MapObjectY[4]};
  for (int k = 1; k <= g.ShipCount; ++k) {
    Tlod& s = g.Ship(k);
    for (double x : {s.X, s.Y, s.Speed, s.MaxSpeed, s.BaseMaxSpeed, s.MinSpeed, s.Acceleration,
                     s.TorpedoArc[2].TorpedoSpeed, s.TorpedoArc[2].LauncherDistance[1], s.TorpedoArc[2].TorpedoX[1][1],
                     s.TorpedoArc[2].TorpedoY[1][1], s.PulseArc[4].PulseBoltSpeed, s.PulseArc[4].PulseMountDistance[1],
                     s.PulseArc[4].BoltX[1][1], s.PulseArc[4].BoltY[1][1]})
      v.push_back(x);
  }
  return v;
}

TEST(BattleView, ZoomRoundTripsBringRealValuesBackExactly) {
  // The trips go straight there and back, or by way of the middle zoom in either direction. Each
  // ends at zoom 1, where it began.
  const std::vector<std::vector<int>> trips = {{4, 1}, {2, 4, 1}, {4, 2, 1}};
  for (const auto& trip : trips) {
    ViewRig v("view-zoom-trip");
    const std::vector<double> before = scaled_values(v.g);
    const double flag_x = v.g.Ship(1).X, flag_y = v.g.Ship(1).Y;
    std::vector<int> radar;
    for (int z : trip) {
      v.g.zmenmeritko(uint8_t(z), 0);
      // The call itself brings ZoomLevel up to date, while Zoom is set by the caller.
      v.g.Zoom = uint8_t(z);
      radar.push_back(v.g.RadarScale);
      EXPECT_EQ(v.g.ZoomLevel, z);
      // Scaling is done about the screen centre. The flagship stands exactly there, so it must not
      // move at all.
      EXPECT_EQ(v.g.Ship(1).X, flag_x);
      EXPECT_EQ(v.g.Ship(1).Y, flag_y);
    }
    // Exact comparison of doubles works here because the factors are powers of two and the values
    // have few binary digits.
    EXPECT_EQ(scaled_values(v.g), before) << "trip of " << trip.size() << " steps";
    EXPECT_EQ(radar.back(), 64);
    EXPECT_EQ(v.g.Ship(2).TorpedoArc[2].TorpedoX[1][2], 5) << "a tube not in flight keeps its point";
  }
}

TEST(BattleView, ZoomRulesForWholeNumbersAndBytes) {
  // The middle radar value is the one after the first step of the trip: 64 / 4 = 16 or 64 / 2 =
  // 32. The other two are read at the end.
  struct Case {
    std::vector<int> trip;
    int radius, radar_mid, engine_far;
  };
  // Radius 37 at zoom 4 is round(9.25) = 9 and comes back as 36 (at zoom 2
  // round(18.5) = 18, back as 36 too); an engine
  // distance of 254 is 63.5 -> 64 at zoom 4 and 256 on the way back, held at 255.
  const Case cases[] = {
      {{4, 1}, 36, 16, 255}, {{2, 4, 1}, 36, 32, 255}, {{4, 2, 1}, 36, 16, 255}, {{2, 1}, 36, 32, 254}};
  for (const Case& c : cases) {
    ViewRig v("view-zoom-rules");
    v.g.zmenmeritko(uint8_t(c.trip[0]), 0);
    EXPECT_EQ(v.g.RadarScale, c.radar_mid);
    if (c.trip[0] == 4) {
      EXPECT_EQ(v.g.Ship(2).Radius, 9);
      EXPECT_EQ(v.g.Ship(2).EngineDistance[2], 64);
      EXPECT_EQ(v.g.Ship(2).EngineDistance[3], 1);  // round(0.75)
      // Halves go to the even neighbour, so 22.5 becomes 22 here while 63.5 above becomes 64.
      EXPECT_EQ(v.g.Ship(2).TorpedoLifetime, 22);   // round(22.5)
      EXPECT_EQ(v.g.Ship(2).HitFlashRadius, 5);     // round(5.25)
      EXPECT_EQ(v.g.Ship(2).BeamEmitterDistance[1], 9);
    }
    // The first step was made above, so the trip goes on from its second entry. With {2, 1} the
    // engine distance is 127 and then 254 again, without any loss.
    for (size_t i = 1; i < c.trip.size(); ++i) v.g.zmenmeritko(uint8_t(c.trip[i]), 0);
    EXPECT_EQ(v.g.Ship(2).Radius, c.radius);
    EXPECT_EQ(v.g.Ship(2).EngineDistance[2], c.engine_far);
    EXPECT_EQ(v.g.RadarScale, 64);
  }
}

TEST(BattleView, ZoomScalesWholeNumberPointsAboutTheCentreAndSizesFromThePictures) {
  ViewRig v("view-zoom-points");
  Game& g = v.g;
  g.ImageListShips.Clear();
  // An odd width shows where the size comes from. At zoom 2 it is 40, and back at zoom 1 it must
  // be 81 again, while doubling the 40 would give 80.
  g.ImageListShips.AddPicture("big",
                              std::make_shared<k2::Picture>(k2::Picture{81, 42, std::vector<uint16_t>(81 * 42)}));
  Tlod& s = g.Ship(2);
  s.ImageIndex = 0;
  s.WarheadType = 1;
  s.WarheadSprite[1] = 1;
  g.zmenmeritko(2, 0);
  EXPECT_EQ(s.SpriteWidth, 40);
  EXPECT_EQ(s.SpriteHeight, 21);
  EXPECT_EQ(s.TorpedoSpriteWidth[3], 1);
  EXPECT_EQ(s.TorpedoSpriteHeight[1], 1);
  const int cx = g.ScreenCentreX, cy = g.ScreenCentreY;
  // Whole-number points are scaled about the centre and then rounded. With the centre at 512, 801
  // becomes 0.5 x 289 + 512 = 656.5, which rounds to the even 656.
  EXPECT_EQ(s.InterceptX, k2::round_half_even(0.5 * (801 - cx) + cx));
  EXPECT_EQ(s.InterceptY, k2::round_half_even(0.5 * (-33 - cy) + cy));
  EXPECT_EQ(s.TrailX[2][5], k2::round_half_even(0.5 * (105 - cx) + cx));
  EXPECT_EQ(s.TrailY[3][16], k2::round_half_even(0.5 * (184 - cy) + cy));
  g.zmenmeritko(1, 0);
  EXPECT_EQ(s.SpriteWidth, 81);
  EXPECT_EQ(s.SpriteHeight, 42);
}

TEST(BattleView, TheSetupsZoomKeepsTheMapObjects) {
  ViewRig v("view-zoom-map");
  // A second argument of 1 leaves the map objects where they are, whichever zoom is chosen.
  v.g.zmenmeritko(1, 1);
  EXPECT_EQ(v.g.MapObjectX[4], -1200);
  v.g.zmenmeritko(2, 1);
  EXPECT_EQ(v.g.MapObjectX[4], -1200);
  EXPECT_EQ(v.g.MapObjectY[4], 2000);
  v.g.zmenmeritko(4, 0);
  // With 0 they are scaled as well. The factor is 0.5 and not 0.25, because the step goes from
  // zoom 2 to zoom 4.
  EXPECT_EQ(v.g.MapObjectX[4], 0.5 * (-1200 - v.g.ScreenCentreX) + v.g.ScreenCentreX);
}

TEST(BattleView, SwitchingTo800x600MovesShipsAndProjectilesOnly) {
  ViewRig v("view-800");
  Game& g = v.g;
  // Copies, not references, because the ships themselves are changed by the switch.
  const Tlod before2 = g.Ship(2);
  const Tlod before1 = g.Ship(1);
  g.fullscreen(800, 600, 0);
  EXPECT_EQ(g.Draw.Width(), 800);
  EXPECT_EQ(g.ScreenCentreX, 400);
  // The panel covers the bottom of the screen, so the centre is that of the area above it.
  EXPECT_EQ(g.ScreenCentreY, 300 - k2test::kPanelHeight / 2);
  EXPECT_EQ(g.PanelX, 400 - k2test::kPanelWidth / 2);
  EXPECT_EQ(g.PanelY, 600 - k2test::kPanelHeight);
  const Tlod& s = g.Ship(2);
  // The world shifts by the change of the centre: 400 - 512 = -112 across and 300 - 384 = -84
  // down.
  EXPECT_EQ(s.X, before2.X - 112);
  EXPECT_EQ(s.Y, before2.Y - 84);
  EXPECT_EQ(s.TorpedoArc[2].TorpedoX[1][1], before2.TorpedoArc[2].TorpedoX[1][1] - 112);
  // A tube with nothing in flight keeps its stored point.
  EXPECT_EQ(s.TorpedoArc[2].TorpedoX[1][2], 5);
  EXPECT_EQ(s.PulseArc[4].BoltY[1][1], before2.PulseArc[4].BoltY[1][1] - 84);
  EXPECT_EQ(s.TrailX[1][1], before2.TrailX[1][1]);
  EXPECT_EQ(s.InterceptX, before2.InterceptX);
  // The flagship's own projectiles move, the flagship itself is put on the new centre by its caller.
  EXPECT_EQ(g.Ship(1).X, before1.X);
  EXPECT_EQ(g.Ship(1).TorpedoArc[2].TorpedoY[1][1], before1.TorpedoArc[2].TorpedoY[1][1] - 84);
  EXPECT_EQ(g.MapObjectX[4], -1200);
  // The menu layout is left alone by a battle switch.
  EXPECT_EQ(g.TabWidth, 102);

  // Switching back adds the same shift again, so the ships return to where they were.
  g.fullscreen(1024, 768, 0);
  EXPECT_EQ(g.Ship(2).X, before2.X);
  EXPECT_EQ(g.Ship(2).Y, before2.Y);
}

TEST(BattleView, MenuLayoutAtBothWidths) {
  ViewRig v("view-layout");
  // A last argument of 1 sets the menu layout, and the ships stay in place. With 0 it is the other
  // way round.
  v.g.fullscreen(800, 600, 1);
  EXPECT_EQ((std::vector<int>{v.g.TabWidth, v.g.TabRowY, v.g.StripY, v.g.PreviewWidth, v.g.PreviewHeight,
                              v.g.StripArrowSize}),
            (std::vector<int>{80, 4, 156, 55, 39, 16}));
  const double x2 = v.g.Ship(2).X;
  EXPECT_EQ(x2, 600) << "a menu-layout switch does not move the world";
  v.g.fullscreen(1024, 768, 1);
  EXPECT_EQ((std::vector<int>{v.g.TabWidth, v.g.TabRowY, v.g.StripY, v.g.PreviewWidth, v.g.PreviewHeight,
                              v.g.StripArrowSize}),
            (std::vector<int>{102, 5, 200, 70, 50, 20}));
}

TEST(BattleView, WorldMotionOfWrecksDriftersAndTheFlagship) {
  ViewRig v("view-motion");
  Game& g = v.g;
  Tlod& f = g.Ship(1);
  f.Course = 0;  // moving right, so the world moves left
  f.Speed = 8;
  f.EngineState = 4;
  g.UpdateScrollVector();
  // The world moves against the flagship's course: a speed of 8 to the right, divided by 4, gives
  // -2.
  EXPECT_DOUBLE_EQ(g.ScrollDX, -2.0) << "destroyed engines divide the flagship's speed by 4";
  EXPECT_NEAR(g.ScrollDY, 0.0, 1e-12);

  Tlod& wreck = g.Ship(2);
  wreck.Hull = 0;
  wreck.Course = 64;  // down the screen
  wreck.Speed = 3;
  wreck.EngineState = 2;
  Tlod& drifter = g.Ship(3);
  drifter.Course = 0;
  drifter.Speed = 3;
  drifter.EngineState = 4;
  const double wx = wreck.X, wy = wreck.Y, dx = drifter.X;
  g.odectinepritel();
  // The wreck's course of 64 points straight down, so across the screen it has only the world's
  // motion.
  EXPECT_NEAR(wreck.X, wx - 2.0, 1e-9);
  // The wreck drifts at half its speed, 3 / 2 = 1.5.
  EXPECT_NEAR(wreck.Y, wy + 1.5, 1e-9) << "a wreck drifts on along its course";
  EXPECT_NEAR(drifter.X, dx - 2.0 + 3.0, 1e-9) << "destroyed engines drift at the full speed";
  // The intercept point moves with the world too, from 801 to 799.
  EXPECT_EQ(wreck.InterceptX, 799);
  EXPECT_EQ(f.X, g.ScreenCentreX);
  // Map objects move a little faster than the ships: 1.08 x 2 = 2.16.
  EXPECT_NEAR(g.MapObjectX[4], -1200 - 2.16, 1e-9);
  EXPECT_NEAR(wreck.TorpedoArc[2].TorpedoX[1][1], 700.25 - 2.0, 1e-9);
  EXPECT_NEAR(f.PulseArc[4].BoltX[1][1], 33 - 2.0, 1e-9);
  EXPECT_EQ(wreck.TrailX[1][1], 101) << "trails are moved by their own step";

  // A paused battle has no world motion, although the flagship still has its speed.
  g.Paused = 1;
  g.UpdateScrollVector();
  EXPECT_EQ(g.ScrollDX, 0);
  EXPECT_EQ(g.ScrollDY, 0);
}

TEST(BattleView, ObservationScrollMovesEverythingButInterceptsAndWrapsTheStars) {
  ViewRig v("view-observe");
  Game& g = v.g;
  g.StarCount = 2;
  g.NearStarX[0] = 5;
  g.NearStarY[0] = 760;
  g.FarStarX[0] = 1020;
  g.FarStarY[0] = 0;
  g.NearStarX[1] = 1014;
  g.prepoctiobjekty(-10, 10);
  // A near star moves by the full step and wraps at the screen edge: 5 - 10 = -5 becomes 1019, and
  // 760 + 10 = 770 becomes 2.
  EXPECT_EQ(g.NearStarX[0], 1019);
  EXPECT_EQ(g.NearStarY[0], 2);
  // A far star moves by only 0.8 of the step: 1020 - 8 = 1012.
  EXPECT_EQ(g.FarStarX[0], 1012);
  EXPECT_EQ(g.FarStarY[0], 8);
  EXPECT_EQ(g.NearStarX[1], 1004);
  EXPECT_EQ(g.Ship(2).X, 590);
  // Unlike the flagship's own motion, this scroll takes the trails along: 199 + 10 = 209.
  EXPECT_EQ(g.Ship(2).TrailY[1][1], 209);
  EXPECT_EQ(g.Ship(2).InterceptX, 801);
  EXPECT_EQ(g.Ship(1).X, g.ScreenCentreX);
  EXPECT_EQ(g.Ship(1).TorpedoArc[2].TorpedoX[1][1], 690.25);
  EXPECT_EQ(g.MapObjectY[4], 2010);
  // A star moved to exactly the width stays there.
  g.NearStarX[1] = 1014;
  g.prepoctiobjekty(10, 0);
  // The wrap applies only beyond the width, so 1014 + 10 = 1024 is kept.
  EXPECT_EQ(g.NearStarX[1], 1024);

  // Has to run after the scroll, because it takes the enemy's position as it is at that moment.
  g.aktivninepritel();
  EXPECT_EQ(g.ActiveEnemyX, g.Ship(2).X);
  EXPECT_EQ(g.ActiveEnemyY, g.Ship(2).Y);
}

}  // namespace
