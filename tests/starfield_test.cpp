// The starfield: a new field for each screen size drawn in its fixed order,
// the two layers' parallax and wrap, dots at cruising speed and streaks once
// the flagship races.
#include "battle/starfield.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// A battle with only the flagship at the centre, cruising at rest, unpaused.
struct StarRig {
  // Must stay declared before g: members are initialised in declaration order, and g is bound to
  // the game this rig owns.
  k2test::GameRig rig;
  Game& g;
  explicit StarRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    // The screen size is set before the ship is made, because the ship's place is read from the
    // screen centre.
    g.fullscreen(1024, 768, 1);
    k2test::add_ship(g, k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY));
    g.Paused = 0;
    g.QuoteScreen = 0;
    // Clears the surface to 0, the value the pixel checks take to mean that nothing was drawn.
    g.Draw.Fill(0);
  }
  Tlod& flagship() { return g.Ship(1); }
  // One star of each layer.
  void star(int i, double nx, double ny, double fx, double fy, int kind) {
    g.NearStarX[i] = nx;
    g.NearStarY[i] = ny;
    g.FarStarX[i] = fx;
    g.FarStarY[i] = fy;
    g.StarKind[i] = kind;
  }
  // Returns the raw 16-bit pixel, so expected colours have to go through to565 before comparing.
  uint16_t pixel(int x, int y) { return g.Draw.Surf().Get(x, y); }
};

TEST(Starfield, EachScreenSizeGetsItsOwnFieldDrawnStarByStar) {
  struct Case {
    int w, h, count;
  };
  StarRig r("stars-generate");
  Game& g = r.g;
  // One game runs through all three sizes, so the last case also proves that the star count
  // shrinks again after a larger field.
  for (const Case& c : {Case{800, 600, 244}, Case{1024, 768, 400}, Case{800, 600, 244}}) {
    g.fullscreen(c.w, c.h, 1);
    // A copy of the generator, taken after the mode switch and just before the field is made, so
    // both start from the same state and the copy can replay the draws.
    k2::RandomGenerator expected = g.Rng;
    g.generujhvezdy();
    ASSERT_EQ(g.StarCount, c.count) << c.w;
    for (int i = 0; i < c.count; ++i) {
      // The order of these draws is the rule under test: near x, near y, far x, far y, then kind.
      // Separate declarators keep it fixed, whereas function arguments could be evaluated in any
      // order.
      const double nx = expected.Random(c.w), ny = expected.Random(c.h);
      const double fx = expected.Random(c.w), fy = expected.Random(c.h);
      const int kind = expected.Random(5);
      ASSERT_EQ((std::vector<double>{g.NearStarX[i], g.NearStarY[i], g.FarStarX[i], g.FarStarY[i]}),
                (std::vector<double>{nx, ny, fx, fy}))
          << "star " << i << " at " << c.w;
      ASSERT_EQ(g.StarKind[i], kind) << "star " << i;
    }
    // Equal states rule out extra draws, which would shift all later random results. A field of
    // 244 stars uses 1220 draws.
    EXPECT_EQ(g.Rng.state(), expected.state()) << "five draws a star and no more";
  }
  EXPECT_EQ(g.Draw.Canv().PenColor, 0xFFFFFFu);
  EXPECT_EQ(g.Draw.Canv().BrushColor, 0x00FFFFu);
}

TEST(Starfield, LayersDriftAgainstTheFlagshipAndWrapAtTheEdges) {
  struct Case {
    const char* what;
    uint8_t paused, engines, course;
    double speed;
    double near_x, near_y, far_x, far_y;        // before
    double want_nx, want_ny, want_fx, want_fy;  // after
    double want_dx, want_dy;                    // the frame's scroll vector
  };
  // The near layer moves by 0.8 of the scroll vector and the far layer by 0.666666, so a scroll of
  // -2 takes 100 to 98.4 and 98.666668. A course has 256 steps to a turn: 32 is 45 degrees, where
  // a speed of 2.5 times the root of 2 gives 2.5 on each axis. Wrapping adds or subtracts the
  // screen size: 1 - 2 = -1 becomes 1023.
  const Case cases[] = {
      {"cruising right: the world slides left, the far layer slower", 0, 1, 0, 2, 100, 100, 100, 100, 98.4, 100,
       100 - 1.333332, 100, -2, 0},
      {"destroyed engines: a quarter of the speed", 0, 4, 0, 8, 100, 100, 100, 100, 98.4, 100, 100 - 1.333332, 100, -2,
       0},
      {"through the left and top edges", 0, 1, 32, 2.5 * 1.4142135623730951, 1, 1, 0.5, 700, 1023, 767, 1024 - 1.166665,
       700 - 1.666665, -2.5, -2.5},
      {"through the right and bottom edges", 0, 1, 160, 2.5 * 1.4142135623730951, 1023, 767, 10, 767.5, 1, 1,
       10 + 1.666665, 1.166665, 2.5, 2.5},
      {"paused: nothing moves, a star on the far edge stays", 1, 1, 0, 5, 1024, 768, 1024, 768, 1024, 768, 1024, 768, 0,
       0},
  };
  for (const Case& c : cases) {
    StarRig r("stars-drift");
    Game& g = r.g;
    g.Paused = c.paused;
    r.flagship().EngineState = c.engines;
    r.flagship().Course = c.course;
    r.flagship().Speed = c.speed;
    g.StarCount = 1;
    r.star(0, c.near_x, c.near_y, c.far_x, c.far_y, 2);
    g.vykreslihvezdy();
    EXPECT_NEAR(g.ScrollDX, c.want_dx, 1e-9) << c.what;
    EXPECT_NEAR(g.ScrollDY, c.want_dy, 1e-9) << c.what;
    EXPECT_NEAR(g.NearStarX[0], c.want_nx, 1e-6) << c.what;
    EXPECT_NEAR(g.NearStarY[0], c.want_ny, 1e-6) << c.what;
    // The tolerance is tight enough to tell the factor 0.666666 from two thirds: at a scroll of 2
    // they differ by about 1.3e-6.
    EXPECT_NEAR(g.FarStarX[0], c.want_fx, 1e-6) << c.what;
    EXPECT_NEAR(g.FarStarY[0], c.want_fy, 1e-6) << c.what;
  }
}

TEST(Starfield, AtCruisingSpeedEveryNearStarIsADotAndEveryFarStarAPixel) {
  StarRig r("stars-dots");
  Game& g = r.g;
  g.Paused = 1;  // the stars stay where they are put
  g.StarCount = 2;
  r.star(0, 50.4, 60.6, 200.5, 300.5, 1);
  r.star(1, 400, 100, 401, 300, 4);
  g.vykreslihvezdy();
  const uint16_t near1 = k2::to565(0xA08080), far1 = k2::to565(0x808080);
  // The dot covers round(x - 1) .. round(x + 1) - 1 on both axes.
  for (int y = 59; y <= 62; ++y)
    for (int x = 48; x <= 51; ++x) {
      // For the star at 50.4, 60.6 the rule gives x 49 to 50 and y 60 to 61. The loops reach one
      // pixel further on each side to catch a dot that is too large or shifted.
      const bool in = x >= 49 && x <= 50 && y >= 60 && y <= 61;
      EXPECT_EQ(r.pixel(x, y), in ? near1 : 0) << x << "," << y;
    }
  // Rounding halves up would put this star at 201, 301, which the next check requires to be blank.
  EXPECT_EQ(r.pixel(200, 300), far1) << "the far star's position is rounded half to even";
  EXPECT_EQ(r.pixel(201, 301), 0);
  EXPECT_EQ(r.pixel(399, 99), k2::to565(0xF0F0F0));
  EXPECT_EQ(r.pixel(401, 300), k2::to565(0xF0F0F0));
  EXPECT_EQ(r.pixel(1, 1), 0);
}

TEST(Starfield, AboveThirteenPixelsAFrameEveryThirdNearStarStreaksBehindTheFlagship) {
  struct Case {
    const char* what;
    uint8_t zoom;
    double speed;
    double length;  // of the streak, 0 for dots
  };
  // The deciding value is speed times zoom: 3.25 x 4 is exactly 13 and still gives dots, while 3.3
  // x 4 = 13.2 gives streaks. Half that product is the length, so the three warp cases all come to
  // 40.
  const Case cases[] = {
      {"at zoom 4 the threshold is 3.25", 4, 3.25, 0},
      {"just above it: 3.3 x 4 / 2 = 6.6 pixels", 4, 3.3, 6.6},
      {"warp speed at zoom 1", 1, 80, 40},
      {"warp speed at zoom 2", 2, 40, 40},
      {"warp speed at zoom 4", 4, 20, 40},
  };
  for (const Case& c : cases) {
    StarRig r("stars-streaks");
    Game& g = r.g;
    g.Zoom = c.zoom;
    g.ZoomLevel = c.zoom;
    r.flagship().Course = 0;  // moving right: the streaks trail to the left
    r.flagship().Speed = c.speed;
    g.StarCount = 3;
    // Each near star has a row of its own, so its pixels can be checked without the others
    // interfering, and the far stars share a row well below them.
    r.star(0, 600, 100, 10, 700, 3);
    r.star(1, 600, 200, 20, 700, 3);
    r.star(2, 600, 300, 30, 700, 3);
    g.vykreslihvezdy();
    const uint16_t near = k2::to565(0xD0C0C0);
    // Positions are read after drawing, because the call moves the stars before it paints them.
    const int y2 = int(k2::round_half_even(g.NearStarY[2]));
    const int x2 = int(k2::round_half_even(g.NearStarX[2]));
    const int x0 = int(k2::round_half_even(g.NearStarX[0]));
    if (c.length == 0) {
      EXPECT_EQ(r.pixel(x0, 100), near) << c.what << ": every star is a dot";
      EXPECT_EQ(r.pixel(x2 - 1, y2 - 1), near) << c.what;
      // A dot covers x2 - 1 and x2, so the pixel before that must be blank; a streak would have
      // coloured it.
      EXPECT_EQ(r.pixel(x2 - 2, y2), 0) << c.what;
    } else {
      EXPECT_EQ(r.pixel(x0, 100), 0) << c.what << ": the first star is not drawn near";
      EXPECT_EQ(r.pixel(int(k2::round_half_even(g.NearStarX[1])), 200), 0) << c.what;
      EXPECT_EQ(r.pixel(x2, y2), near) << c.what << ": the third streaks from where it is";
      // The far end is exclusive and the streak is one pixel high. With the star at 597.36 and a
      // length of 6.6, end is 591 and pixels 592 to 597 are lit.
      const int end = int(k2::round_half_even(g.NearStarX[2] - c.length));
      EXPECT_EQ(r.pixel(end + 1, y2), near) << c.what;
      EXPECT_EQ(r.pixel(end, y2), 0) << c.what << ": up to its end";
      EXPECT_EQ(r.pixel(x2 + 1, y2), 0) << c.what;
      EXPECT_EQ(r.pixel(x2, y2 - 1), 0) << c.what;
    }
    // Taken from the first star, whose near half is left out while streaking, to show that its far
    // half is still drawn.
    EXPECT_EQ(r.pixel(int(k2::round_half_even(g.FarStarX[0])), 700), k2::to565(0xC0C0C0))
        << c.what << ": far stars always show";
  }
}

}  // namespace
