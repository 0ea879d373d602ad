// The fleet map beside the tool column: the tools that add, target and remove
// ships and assign targets round-robin, the reset button, the ship icons with
// their target lines, the prices of the ships and the start of a battle.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "frontend/catalogue.hpp"
#include "frontend/fleet_editor.hpp"
#include "frontend/game.hpp"
#include "frontend/user_files.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

// The numbers match the button order: tool n is kToolButtons[n - 1], and ToolMode holds the same
// number.
constexpr int kAddTool = 1, kTargetTool = 2, kRemoveTool = 3, kAutoTargetTool = 4;
constexpr int kSideSlots = 9;
constexpr uint32_t kRubberLineColour = 0x00FFFF;
constexpr uint32_t kTargetLineColour = 0x0000FF;

// The bounds are strict, so x 171 to 499 counts as on the map. The height follows the layout: 60
// pixels are kept free below the ship strip and the same margin, measured from the screen's
// bottom, is kept at the foot.
bool on_map(const Game& g) {
  const double top = 1.2 * g.PreviewWidth + g.StripY + 60;
  const double bottom = g.ScreenHeight - 1.2 * g.PreviewWidth - 60;
  return g.MouseX > 170 && g.MouseX < 500 && g.MouseY > top && g.MouseY < bottom;
}

// The side of the map under the pointer: 1 the player's, 2 the enemy's, 0 off the map.
int side_under_pointer(const Game& g) {
  // The sides split at a third of the screen's width, not at the middle of the map. At width 1024
  // the split is 341.3, so x 341 is the player's side and x 342 the enemy's. On a screen 600 wide,
  // x 400 and above gives 0 although on_map holds.
  if (!on_map(g)) return 0;
  if (g.MouseX < g.ScreenWidth / 3.0) return 1;
  return g.MouseX < 2.0 * g.ScreenWidth / 3.0 ? 2 : 0;
}

Arr<IconPos, 1, 9>& icons_of(Game& g, int side) { return side == 1 ? g.PlayerIconPos : g.EnemyIconPos; }

// The slot of `side` whose icon (where it was drawn last) is under the pointer; 0 none.
int icon_under_pointer(Game& g, int side) {
  // Half of the 0.65 scale at which FleetMap draws the icons, so the clickable box matches the
  // picture; change both together.
  const int half_w = round32(0.325 * g.PreviewWidth), half_h = round32(0.325 * g.PreviewHeight);
  const Arr<IconPos, 1, 9>& icons = icons_of(g, side);
  for (int j = 1; j <= std::min(g.FleetCount[side], kSideSlots); ++j)
    if (std::abs(g.MouseX - icons[j].X) < half_w && std::abs(g.MouseY - icons[j].Y) < half_h) return j;
  return 0;
}

// A fleet edit on a loaded scenario makes the setup hand-made.
void leave_scenario(Game& g) {
  // Without a loaded scenario the panel keeps its text, so ordinary edits do not wipe it.
  if (g.ScenarioName.empty()) return;
  ClearTextLines(g, 59);
  g.TextCount = 1;
  g.TextTop = 0;
  g.ScenarioName.clear();
}

void refuse(Game& g, const char* line1, const std::string& line2 = {}) {
  // This needs the old TextCount, so it must run before the new count is set, or lines of a longer
  // text would stay behind.
  ClearTextLines(g, g.TextCount);
  g.TextTop = 0;
  g.TextCount = line2.empty() ? 1 : 2;
  g.TextLines[1] = line1;
  if (!line2.empty()) g.TextLines[2] = line2;
  PlayEditorSound(g, "notavailable");
}

// Both refusals come before the first change, so a refused ship leaves fleet, prestige and
// scenario as they were. The caller must make sure the side has a free slot, as the count is not
// checked here.
void add_ship(Game& g, int side) {
  const int type = g.SelectedShipType;
  // StationPlaced is one flag for both sides: a station in either fleet bars a second one in the
  // other.
  if (g.StationPlaced == 1 && is_station_type(type)) {
    refuse(g, kOneStationOnly);
    return;
  }
  const int32_t cost = g.ShipCost(type);
  if (side == 1 && g.Prestige < cost) {
    refuse(g, kNoPrestigeForShip, "Požadovaná prestiž : " + std::to_string(cost));
    return;
  }
  leave_scenario(g);
  if (is_station_type(type)) g.StationPlaced = 1;
  if (side == 1) {
    // The price moves from Prestige to FleetCost and their sum stays the same: 1000 and 0 become
    // 700 and 300 for a ship of 300. Enemy ships cost the player nothing and only raise
    // EnemyRating.
    g.Prestige -= cost;
    g.FleetCost += cost;
  } else {
    g.EnemyRating += cost;
  }
  // Slots count from 1, so the raised count is itself the new ship's slot.
  const int slot = ++g.FleetCount[side];
  ++g.ShipsOnMap;
  g.FleetShipType[side][slot] = type;
  if (side == 1) g.PlayerTarget[slot] = 0;
  PlayEditorSound(g, "beep");
}

void remove_ship(Game& g, int side, int j) {
  leave_scenario(g);
  const int type = g.FleetShipType[side][j];
  const int32_t cost = g.ShipCost(type);
  if (side == 1) {
    // What comes back is never more than the fleet was bought for.
    const int32_t refund = std::min(cost, g.FleetCost);
    g.Prestige += refund;
    g.FleetCost -= refund;
  } else {
    g.EnemyRating -= cost;
    // The removed ship is still counted here, so 1 means it is the last enemy. A rating below zero
    // is then lifted to 0; a positive rest stays.
    if (g.FleetCount[2] == 1) g.EnemyRating = std::max(g.EnemyRating, 0);
  }
  if (is_station_type(type)) g.StationPlaced = 0;
  PlayEditorSound(g, "beep");

  // Closes the gap so that slots 1..count stay filled: removing slot 2 of A, B, C leaves A, C. A
  // player ship's target moves along with it.
  const int last = g.FleetCount[side];
  for (int k = j; k < last; ++k) {
    g.FleetShipType[side][k] = g.FleetShipType[side][k + 1];
    if (side == 1) g.PlayerTarget[k] = g.PlayerTarget[k + 1];
  }
  // The slot that falls free must not hand its old target to a ship added later.
  if (side == 1) g.PlayerTarget[last] = 0;
  --g.FleetCount[side];
  --g.ShipsOnMap;
  if (side == 1) {
    // A ship waiting for its target may have moved down a slot, so the number follows it, or
    // becomes 0 when that very ship was removed.
    if (g.TargetingShip == j) {
      g.TargetingShip = 0;
    } else if (g.TargetingShip > j) {
      --g.TargetingShip;
    }
  } else {
    // Targets are enemy slot numbers and must follow the shift. With enemy 2 removed, targets 1,
    // 2, 3 become 1, 0, 2; a 0 stays 0 because j is at least 1.
    for (uint8_t& t : g.PlayerTarget) {
      if (t == j) {
        t = 0;
      } else if (t > j) {
        --t;
      }
    }
  }
}

void reset_fleets(Game& g) {
  PlayEditorSound(g, "back");
  const PrestigeFile stored = PrestigeFile::Read(g.UserFile("prestige.dat"));
  // Prestige returns to the value stored in the user's file; the ships on the map are not refunded
  // one by one.
  g.Prestige = stored.CheckedPrestige();
  g.PrestigeCheck = stored.PrestigeCheck;
  g.EnemyRating = stored.EnemyRating;
  g.RankPrestige = g.Prestige;
  g.EnemyRating = 0;
  g.FleetCost = 0;
  g.ScenarioName.clear();
  g.FleetCount[1] = 0;
  g.FleetCount[2] = 0;
  // The zero also makes FleetToolColumn, which calls this, clear StationPlaced in the same frame.
  g.ShipsOnMap = 0;
  for (uint8_t& t : g.PlayerTarget) t = 0;
  ClearTextLines(g, g.TextCount);
  g.TextCount = 1;
  g.TextLines[1] = kPlaceShipsHint;
  g.TextTop = 0;
  g.ToolMode = kAddTool;
}

void line(Canvas& c, uint32_t colour, const IconPos& from, int to_x, int to_y) {
  c.PenColor = colour;
  c.MoveTo(from.X, from.Y);
  c.LineTo(to_x, to_y);
}

}  // namespace

int32_t Game::ShipCost(int type) { return Costs.Cost(ProgramPath(""), type); }

void Game::FleetToolColumn() {
  // A right click steps through the tools 1, 2, 3, 4 and back to 1. It is handled before the
  // buttons, so a button clicked in the same frame wins.
  if (RightClick == 1) ToolMode = ToolMode >= 4 ? 1 : ToolMode + 1;
  for (int tool = 1; tool <= 4; ++tool) {
    const MenuButton& b = kToolButtons[tool - 1];
    if (ClickedOn(*this, b)) {
      ToolMode = tool;
      PlayEditorSound(*this, "beep");
    }
    DrawMenuButton(*this, b, PointerOn(*this, b) || ToolMode == tool);
  }
  DrawMenuButton(*this, kResetButton, PointerOn(*this, kResetButton));
  if (ClickedOn(*this, kResetButton)) reset_fleets(*this);
  // An empty map has nothing to target or remove.
  if (ShipsOnMap == 0) {
    // This runs after the clicks and the reset, so no tool chosen this frame outlasts an empty
    // map.
    ToolMode = kAddTool;
    StationPlaced = 0;
  }
}

// Clicks are handled first, against the icon positions of the frame before, which is what the
// player saw. Then the icons are laid out again from the changed fleets, the lines are drawn, and
// the icons go on top of the line ends.
void Game::FleetMap() {
  const int side = side_under_pointer(*this);
  if (ToolMode == kAutoTargetTool && LeftClick == 1 && on_map(*this) && FleetCount[2] > 0) {
    AssignRoundRobinTargets();
    PlayEditorSound(*this, "confirm");
  }
  // Two limits apply: ten ships on the map in all, and nine a side. With 9 against 0 the player's
  // side is full but one enemy still fits; at 10 the preview under the pointer disappears as well.
  if (ToolMode == kAddTool && ShipsOnMap <= 9 && side != 0) {
    if (ImageListPreviewShips.Has(SelectedShipType))
      ImageListPreviewShips[SelectedShipType].DrawRotate(Draw.Surf(), MouseX, MouseY, PreviewWidth, PreviewHeight, 0,
                                                         side == 1 ? 0 : 128);
    if (LeftClick == 1 && FleetCount[side] <= 8) add_ship(*this, side);
  }
  if (ToolMode == kRemoveTool && LeftClick == 1) {
    if (const int j = icon_under_pointer(*this, 1); j > 0) {
      remove_ship(*this, 1, j);
    } else if (const int e = icon_under_pointer(*this, 2); e > 0) {
      remove_ship(*this, 2, e);
    }
  }
  // Targeting takes two clicks: an own ship, which loses its present target at once, then an
  // enemy. Clicking another own ship instead moves the choice to that one.
  if (ToolMode == kTargetTool && LeftClick == 1) {
    if (const int j = icon_under_pointer(*this, 1); j > 0) {
      TargetingShip = j;
      PlayerTarget[j] = 0;
    } else if (const int e = icon_under_pointer(*this, 2); e > 0 && TargetingShip > 0) {
      PlayerTarget[TargetingShip] = static_cast<uint8_t>(e);
      TargetingShip = 0;
    }
  }

  // Where this frame's icons stand: one column a side, centred in the map.
  const double strip_bottom = 1.2 * PreviewWidth + StripY;
  // Entry 0 is a filler so that the side number indexes directly. At width 1024 the columns stand
  // at x 234 and 490.
  const int column_x[3] = {0, round32(ScreenWidth / 2.0 - ScreenWidth / 8.0) - 150,
                           round32(ScreenWidth / 2.0 + ScreenWidth / 8.0) - 150};
  for (int s = 1; s <= 2; ++s) {
    const int m = std::min(FleetCount[s], kSideSlots);
    const double top =
        round32(strip_bottom + (ScreenHeight - 1.2 * PreviewWidth - strip_bottom - 0.7 * PreviewHeight * m) / 2);
    // Rows are 0.7 of the preview height apart. With height 100 and top 200 the first two icons
    // stand at y 229 and 299.
    for (int k = 1; k <= m; ++k)
      icons_of(*this, s)[k] = IconPos{column_x[s], round32((k - 0.7) * 0.7 * PreviewHeight + top) + 8};
  }

  Canvas& c = Draw.Canv();
  if (ToolMode == kTargetTool && TargetingShip > 0 && TargetingShip <= FleetCount[1])
    line(c, kRubberLineColour, PlayerIconPos[TargetingShip], MouseX, MouseY);
  for (int k = 1; k <= std::min(FleetCount[1], kSideSlots); ++k) {
    // 0 means no target, and a number beyond the enemy fleet draws no line.
    const int t = PlayerTarget[k];
    if (t >= 1 && t <= FleetCount[2])
      line(c, kTargetLineColour, PlayerIconPos[k], EnemyIconPos[t].X, EnemyIconPos[t].Y);
  }
  c.Release();

  const int icon_w = round32(0.65 * PreviewWidth), icon_h = round32(0.65 * PreviewHeight);
  for (int s = 1; s <= 2; ++s) {
    for (int k = 1; k <= std::min(FleetCount[s], kSideSlots); ++k) {
      const int type = FleetShipType[s][k];
      const IconPos& p = icons_of(*this, s)[k];
      if (ImageListPreviewShips.Has(type))
        ImageListPreviewShips[type].DrawRotate(Draw.Surf(), p.X, p.Y, icon_w, icon_h, 0, s == 1 ? 0 : 128);
    }
  }
}

void Game::PressStartButton() {
  if (FleetCount[1] > 0 && FleetCount[2] > 0) StartBattle();
}

}  // namespace k2
