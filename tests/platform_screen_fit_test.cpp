// The picture on screens of every size: the whole factor, the final place with
// the aspect kept, the pointer mapped back, and the window that fits a desktop.
#include <gtest/gtest.h>

#include "platform/screen_fit.hpp"

using namespace k2;

namespace {

TEST(ScreenFit, WholeFactorThenTheLargestPlaceOfTheGamesShape) {
  struct Case {
    int out_w, out_h, game_w, game_h;
    ScreenFit expect;
  } cases[] = {
      {1024, 768, 1024, 768, {1, 0, 0, 1024, 768}},
      {1280, 800, 1024, 768, {1, 106, 0, 1067, 800}},  // fractional: no whole doubling of columns
      {2048, 1536, 1024, 768, {2, 0, 0, 2048, 1536}},
      {3840, 2160, 1024, 768, {2, 480, 0, 2880, 2160}},
      {2560, 1600, 800, 600, {2, 213, 0, 2133, 1600}},
      {1024, 1400, 1024, 768, {1, 0, 316, 1024, 768}},  // a tall screen: bars above and below
      {640, 480, 1024, 768, {1, 0, 0, 640, 480}},       // smaller than the game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.out_w) + "x" + std::to_string(c.out_h));
    const ScreenFit f = fit_screen(c.out_w, c.out_h, c.game_w, c.game_h);
    EXPECT_EQ(f.factor, c.expect.factor);
    EXPECT_EQ((std::vector<int>{f.x, f.y, f.w, f.h}),
              (std::vector<int>{c.expect.x, c.expect.y, c.expect.w, c.expect.h}));
    // The place's corners are the picture's corners; a point in the bars is held at its edge.
    int gx = 0, gy = 0;
    output_to_game(f, c.game_w, c.game_h, f.x + 0.5, f.y + 0.5, gx, gy);
    EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{0, 0}));
    output_to_game(f, c.game_w, c.game_h, f.x + f.w - 0.5, f.y + f.h - 0.5, gx, gy);
    EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{c.game_w - 1, c.game_h - 1}));
    output_to_game(f, c.game_w, c.game_h, -5, c.out_h + 5, gx, gy);
    EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{0, c.game_h - 1}));
  }
}

TEST(ScreenFit, TheWindowIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int usable_w, usable_h, w, h;
  } cases[] = {
      {1920, 1050, 1024, 768},  {2560, 1400, 1024, 768}, {3840, 2100, 2048, 1536},
      {3200, 2400, 3072, 2304}, {1000, 700, 933, 700},  // smaller than the game: its shape, made to fit
  };
  for (const Case& c : cases) {
    const WindowSize s = window_size_for(c.usable_w, c.usable_h, 1024, 768);
    EXPECT_EQ((std::vector<int>{s.w, s.h}), (std::vector<int>{c.w, c.h})) << c.usable_w << "x" << c.usable_h;
  }
}

}  // namespace
