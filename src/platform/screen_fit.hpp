// How the game's picture fits a screen: whole-pixel scaling first, then a
// smooth last step, the aspect kept; and the window size that fits a desktop.
#pragma once

namespace k2 {

struct ScreenFit {
  int factor = 1;                  // the whole factor the picture is first enlarged by (nearest neighbour)
  int x = 0, y = 0, w = 0, h = 0;  // where it is shown, aspect kept and centred (the last step filtered)
};

// The placement of a game_w x game_h picture on an out_w x out_h output.
ScreenFit fit_screen(int out_w, int out_h, int game_w, int game_h);

struct WindowSize {
  int w = 0, h = 0;
};
// The largest whole multiple of the game's size that fits the usable desktop;
// on a desktop smaller than the game itself, the largest size of the game's
// shape that fits.
WindowSize window_size_for(int usable_w, int usable_h, int game_w, int game_h);

// A point of the output (in output pixels) as a point of the game's picture,
// held inside it.
void output_to_game(const ScreenFit& fit, int game_w, int game_h, double ox, double oy, int& gx, int& gy);

}  // namespace k2
