// The targeting brackets about the flagship's target and the numbers of the
// ships in sight.
#include "battle/target_brackets.hpp"

#include <string>

#include "battle/battle_loop.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"

namespace k2 {

// Side is tested first: a ship of side 1 is shown whatever its Visibility, and one of neither side
// 1 nor 2 stays hidden. The limit is strict, so an enemy at Visibility 50 depends on Detected,
// while one at 51 does not.
bool shown_to_player(const Tlod& ship) {
  if (ship.Side == 1) return true;
  if (ship.Side != 2) return false;
  return ship.Visibility > 50 || (ship.Detected == 1 && ship.ClassName != kScimitarClass);
}

void Game::zamerovaciukazatel() {
  // Index 0 means no target, so without a flagship the brackets are left out and only the numbers
  // can follow.
  const int t = HasShip(1) ? Ship(1).TargetIndex : 0;
  if (t >= 1 && t <= ShipCount && HasShip(t) && Ship(t).Living() && shown_to_player(Ship(t))) {
    const Tlod& target = Ship(t);
    const BracketSet& set = bracket_set_for(target.Radius);
    // With X 300 and Radius 40 the edges are 260 and 340, and the medium set puts its right
    // corners at 330 and its left ones at 254.
    const int xr = round32(target.X + target.Radius);
    const int xl = round32(target.X - target.Radius);
    const int yb = round32(target.Y + target.Radius);
    const int yt = round32(target.Y - target.Radius);
    const int corners = target.Side == 1 ? set.friend_corners : set.enemy_corners;
    auto draw = [&](int item, int x, int y) {
      if (ImageListPanel.Has(item)) ImageListPanel[item].Draw(Draw.Surf(), x, y, 0);
    };
    draw(corners + 0, xr + set.right_dx, yt + set.corner_dy);
    draw(corners + 1, xl + set.left_dx, yt + set.corner_dy);
    draw(corners + 2, xl + set.left_dx, yb + set.corner_dy);
    draw(corners + 3, xr + set.right_dx, yb + set.corner_dy);
    draw(set.tick, xr, yb + set.low_tick_dy);
    draw(set.tick, xr, yt + set.high_tick_dy);
    draw(set.tick, xl + set.left_dx, yb + set.low_tick_dy);
    draw(set.tick, xl + set.left_dx, yt + set.high_tick_dy);
  }

  // The numbers the number keys choose ships by, white on black beside each
  // ship in sight; the flagship has none.
  Canvas& c = Draw.Canv();
  c.BrushColor = 0x000000;
  c.BrushClear = false;
  c.Font.color = 0xFFFFFF;
  if (ShowShipNumbers == 1) {
    for (int k = 2; k <= ShipCount; ++k) {
      if (!HasShip(k) || !Ship(k).Living() || !shown_to_player(Ship(k))) continue;
      const Tlod& s = Ship(k);
      // The gap shrinks as Zoom grows: 12 pixels across at Zoom 1, 6 at Zoom 2.
      c.TextOut(round32(s.X + s.Radius + 12.0 / Zoom), round32(s.Y + s.Radius + 5.0 / Zoom), std::to_string(k));
    }
  }
  c.Release();
}

}  // namespace k2
