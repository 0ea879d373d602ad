// The last pieces of the heads-up display: the arrow round the flagship that
// points at its target with the target's distance, the alert frame along the
// screen edges, the target line across the top of the screen and, on
// request, the fleet list with a row for every living ship.
#include <algorithm>
#include <cmath>
#include <string>

#include "panel/hud.hpp"
#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/ship.hpp"

namespace k2 {

using namespace hud_colour;

namespace {

// The pointer pictures of the panel list: at an enemy, at a friend.
constexpr int kEnemyPointer = 11;
constexpr int kFriendPointer = 36;

// The shield letters (fore, right, left, aft) and where they stand in a row.
constexpr const char* kShieldLetters[] = {"F", "S", "P", "A"};
constexpr int kShieldLetterX[] = {430, 450, 470, 490};

std::string percent_text(int64_t p) { return std::to_string(p) + " %"; }

// Armour and hull percentages: orange while high, yellow, red at 25 or less.
uint32_t percent_colour(int64_t p) {
  if (p > 69) return kOrange;
  if (p >= 26) return kYellow;
  return kRed;
}

// A facing's band colour; black (unseen on the black line) for a facing with
// no shield and for one whose shield is spent.
uint32_t shield_colour(const Tlod& s, int facing) {
  if (s.ShieldPercentUnit[facing] <= 0) return kBlack;
  const double p = s.Shield[facing] / s.ShieldPercentUnit[facing];
  if (p >= 80) return kDarkGreen;
  if (p >= 40) return kYellow;
  if (p >= 10) return kRed;
  if (p > 0) return kGrey;
  return kBlack;
}

// The facing of `target` that points at (x, y): 1 fore, 2 right, 3 left,
// 4 aft; 0 on a border between two.
int facing_towards(const Tlod& target, double x, double y) {
  double b = ExactBearing(target.X, target.Y, x, y) - target.Heading;
  if (b < 0) b += 256;
  if (b < 32 || b > 224) return 1;
  if (b > 32 && b < 96) return 2;
  if (b > 96 && b < 160) return 4;
  if (b > 160 && b < 224) return 3;
  return 0;
}

// A ship's armour and hull percentages at the row's height.
void draw_armour_and_hull(Canvas& c, const Tlod& s, int y) {
  const int64_t armour = round_half_even(s.ArmourPercent());
  const int64_t hull = round_half_even(s.HullPercent());
  c.Font.color = percent_colour(armour);
  c.TextOut(590, y, percent_text(armour));
  c.Font.color = percent_colour(hull);
  c.TextOut(705, y, percent_text(hull));
}

// Whether the player's sensors show a ship's state.
bool readouts_seen(const Tlod& player, const Tlod& s) {
  return player.SensorState < 4 && (s.Visibility > 50 || s.Detected == 1);
}

// The colour of the target's subsystem that the player aims at, by its state.
uint32_t subsystem_colour(const Tlod& player, const Tlod& t) {
  auto by_state = [](int state) {
    if (state > 3) return kGrey;
    if (state > 2) return kRed;
    if (state > 1) return kYellow;
    return kOrange;
  };
  switch (player.TargetSubsystem) {
    case 4:
      return by_state(t.EngineState);
    case 7:
      return by_state(t.TractorState);
    case 8:
      return by_state(t.SensorState);
    case 9:
      return by_state(t.CloakDeviceState);
    case 5:
      if (t.WarpCore < 2) return kGrey;
      if (t.WarpCore < 5) return kRed;
      if (t.WarpCore < 8) return kYellow;
      return kOrange;
    default:
      return kOrange;
  }
}

}  // namespace

void Tlod::DrawTargetPointer(BattleState& game) {
  const Tlod* t = HudTarget(game, *this);
  if (t == nullptr || game.PlayerEscaped != 0 || game.EnemyEscaped != 0) return;
  Canvas& c = game.Draw.Canv();
  c.BrushColor = kBlack;
  const double v = ExactBearing(game.ScreenCentreX, game.ScreenCentreY, t->X, t->Y);
  const int a = int(round_half_even(v) % 256);
  const double dist = distance(X, Y, t->X, t->Y);
  if (dist <= 300) return;
  // Faint just outside 300 pixels, opaque from 500 on.
  const int64_t fade = round_half_even(dist) - 250;
  const int alpha = fade > 250 ? 255 : int(fade);

  int item = -1;
  if (t->Side == 2 && SensorState == 1 && SensorsHold(*t)) item = kEnemyPointer;
  if (t->Side == 1) item = kFriendPointer;
  if (item >= 0 && game.ImageListPanel.Has(item)) {
    const PictureItem& p = game.ImageListPanel[item];
    p.DrawRotateAlpha(game.Draw.Surf(), round32(X + 200 * Cos256(a)), round32(Y + 200 * Sin256(a)), p.Width(),
                      p.Height(), 0, a, alpha);
  }

  c.Font.color = kWhite;
  if (t->Visibility > 50 && SensorState == 1) {
    const std::string text =
        t->AtWarp == 0 ? std::to_string(round_half_even(dist * game.Zoom * 4)) + " m" : std::string("WARP");
    c.TextOut(round32(X + 160 * Cos256(a)), round32(Y + 160 * Sin256(a)), text);
  }
  c.Font.color = kBlack;
  c.Release();
}

void Tlod::DrawAlertFrame(BattleState& game) {
  if (game.HudMode >= 2 || !Living()) return;
  Canvas& c = game.Draw.Canv();
  const int w = game.Draw.Width(), py = game.PanelY;
  const bool enemies_left = game.EnemySideDestroyed == 0;
  const uint32_t frame = enemies_left ? kAlertRed : kAlertGreen;
  c.PenColor = frame;
  c.BrushColor = frame;
  c.Rectangle(5, py - 8, w - 5, py - 3);
  c.Rectangle(0, 10, 5, py - 13);
  c.Rectangle(w - 5, 10, w, py - 13);
  c.BrushColor = kBlack;
  const int mid = round32(w / 2.0);
  if (enemies_left) {
    c.Font.color = kRed;
    c.TextOut(mid - 35, py - 13, " RED ALERT ");
    if (HullPercent() <= 10) c.TextOut(mid - 75, py - 13, " CRITICAL SYSTEM FAILURE ");
  } else {
    c.Font.color = kDarkGreen;
    c.TextOut(mid - 55, py - 13, " CONDITION GREEN ");
  }
  c.Font.color = kBlack;
}

void Tlod::DrawTargetLine(BattleState& game) {
  Canvas& c = game.Draw.Canv();
  const int w = game.Draw.Width();
  const bool wide = game.ScreenWidth != 800;
  c.PenColor = kHelmPurple;
  c.BrushColor = kHelmPurple;
  c.Rectangle(10, 14, w - 10, 18);
  c.PenColor = kBlack;
  c.BrushColor = kBlack;
  c.Rectangle(0, 0, w, 14);

  c.Font.color = kAzure;
  c.TextOut(10, 0, "TARGET");
  c.TextOut(370, 0, "SHIELDS");
  c.TextOut(520, 0, "ARMOUR");
  c.TextOut(650, 0, "HULL");
  if (wide) c.TextOut(770, 0, "SUBSYSTEM");

  c.Font.color = kOrange;
  const Tlod* t = HudTarget(game, *this);
  if (t == nullptr) return;
  if (wide && SensorState < 4) {
    c.Font.color = subsystem_colour(*this, *t);
    c.TextOut(860, 0, TargetSubsystemName);
  }
  c.Font.color = kOrange;
  c.TextOut(80, 0, t->ShipName);
  c.TextOut(230, 0, t->ClassName);
  if (!readouts_seen(*this, *t)) return;
  draw_armour_and_hull(c, *t, 0);
  const bool shields_seen = t->Visibility > 250;
  const int exposed = shields_seen ? facing_towards(*t, X, Y) : 0;
  for (int f = 1; f <= 4; ++f) {
    const uint32_t band = shield_colour(*t, f);
    c.BrushColor = kBlack;
    c.Font.color = band;
    if (shields_seen) c.TextOut(kShieldLetterX[f - 1], 0, kShieldLetters[f - 1]);
    // The facing that points at the player: a black letter on its band colour.
    c.BrushColor = band;
    c.Font.color = kBlack;
    if (f == exposed) c.TextOut(kShieldLetterX[f - 1], 0, kShieldLetters[f - 1]);
  }
  c.BrushColor = kBlack;
}

void Tlod::DrawFleetList(BattleState& game) {
  Canvas& c = game.Draw.Canv();
  Tlod& player = *this;
  const int count = std::min<int>(game.ShipCount, BattleState::kMaxShips);
  int row = 0;
  for (int n = 1; n <= count; ++n) {
    if (!game.HasShip(n)) continue;
    Tlod& s = game.Ship(n);
    if (s.BlinkTimer > 0) --s.BlinkTimer;
    // A flagship near its end keeps calling: its row blinks while the hull is below 10 %.
    if (player.HullPercent() < 10 && player.BlinkTimer == 0) player.BlinkTimer = 400;
    if (!s.Living()) continue;
    const int y = 20 * ++row + 20;
    c.Font.color = kOrange;
    c.BrushColor = kBlack;
    c.TextOut(10, y, "SHIP " + std::to_string(n));
    if (n == 1) c.TextOut(10, y, "PLAYER");
    c.TextOut(370, y, "SHIELDS");
    c.TextOut(520, y, "ARMOUR");
    c.TextOut(650, y, "HULL");
    uint32_t name = s.Side == 1 ? kAzure : kRed;
    if (s.Side == 1 && s.BlinkTimer != 0) name = round_half_even(s.BlinkTimer / 20.0) % 2 == 0 ? kWhite : kAzure;
    c.Font.color = name;
    c.TextOut(80, y, s.ShipName);
    c.TextOut(230, y, s.ClassName);
    if (!readouts_seen(player, s)) continue;
    draw_armour_and_hull(c, s, y);
    if (s.Visibility <= 250) continue;
    for (int f = 1; f <= 4; ++f) {
      c.Font.color = shield_colour(s, f);
      c.TextOut(kShieldLetterX[f - 1], y, kShieldLetters[f - 1]);
    }
  }
}

}  // namespace k2
