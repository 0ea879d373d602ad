// The fleet editor, played with the pointer on the real content: ships bought
// and placed on both sides, refusals, targets, removal, reset, the text panel,
// the tabs and the strip, and the start of a battle from the start button.
#include "frontend/fleet_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "ships/class_file.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Game;
using k2::InputEvent;

// The fleet editor as a sign-in leaves it for user "Orrin", over the
// generated content, with pointer input scripted by tick. Checks run after
// the frame of their tick.
struct EditorRig {
  // The order of the members matters: the game is built on the backend and the folder, and g
  // refers to the game, so each must be declared after what it needs.
  k2test::TempDir dir;
  fs::path root;
  k2::HeadlessBackend backend;
  std::unique_ptr<Game> game;
  Game& g;
  std::multimap<int64_t, std::function<void()>> checks;

  explicit EditorRig(const std::string& name, int32_t prestige = 100000, int sound = 1)
      : dir(name), root(k2test::generated_root(dir)), game(std::make_unique<Game>(backend, root, 7)), g(*game) {
    // The figures in the user's files and in the game's fields below must agree, as the reset
    // reads the prestige back from the file. Its check has to fit, or the figure would count as 0.
    write_file("prestige.dat", k2test::lines({prestige, k2::CheckValue(prestige), 0, 0}));
    write_file("prestigetemp.dat", k2test::lines({0, 0, 0, 0}));
    write_file("settings.dat", k2test::lines({sound, 0}));
    write_file("stats.dat", k2test::lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    g.FormCreate();
    g.FirstEntry = 0;
    g.UserEdit.SetText("Orrin");
    g.SignedInUser = "Orrin";
    g.Prestige = prestige;
    g.PrestigeCheck = k2::CheckValue(prestige);
    g.RankPrestige = prestige;
    g.SoundLevel = static_cast<uint8_t>(sound);
    g.EffectsLevel = 0;
    g.MenuState = 3;
  }
  fs::path user_file(const std::string& n) const { return root / "data/settings" / ("Orrin" + n); }
  void write_file(const std::string& n, const std::string& text) const { k2test::write_file(user_file(n), text); }

  void event(InputEvent::Kind kind, int64_t tick, int x = 0, int y = 0, int button = 1, int delta = 0) {
    InputEvent e;
    e.kind = kind;
    e.tick = tick;
    e.x = x;
    e.y = y;
    e.button = button;
    e.delta = delta;
    backend.Schedule(e);
  }
  void move(int64_t tick, int x, int y) { event(InputEvent::Move, tick, x, y); }
  // Move, button down at `tick`, up at the next.
  void click(int64_t tick, int x, int y, int button = 1) {
    move(tick, x, y);
    event(InputEvent::ButtonDown, tick, x, y, button);
    event(InputEvent::ButtonUp, tick + 1, x, y, button);
  }
  void wheel(int64_t tick, int delta, int x, int y) {
    move(tick, x, y);
    event(InputEvent::Wheel, tick, x, y, 1, delta);
  }
  void key(int64_t tick, k2::Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::KeyDown : InputEvent::KeyUp;
    e.tick = tick;
    e.key = k;
    backend.Schedule(e);
  }
  // Functions for the same tick run in the order they were added. They may change the game as well
  // as check it; such a change takes effect from the next frame.
  void at(int64_t tick, std::function<void()> f) { checks.emplace(tick, std::move(f)); }
  // Plays frames until the frame of `last` has run.
  void run(int64_t last) {
    // Room for 100 more frames and another minute beyond the last tick, so that the limit does not
    // cut a script short.
    backend.SetTimeLimit(uint64_t(last + 100) * k2::HeadlessBackend::kFrameMs + 60000);
    g.App.Run(g.Input, [&] {
      const int64_t tick = backend.Tick();
      // Runs everything due up to this tick, not just on it, so that nothing is lost if a tick is
      // passed over. The map is sorted, so the loop ends at the first later entry; one set beyond
      // `last` does not run at all.
      for (auto it = checks.begin(); it != checks.end() && it->first <= tick;) {
        it->second();
        it = checks.erase(it);
      }
      if (tick >= last) g.App.Terminate();
    });
  }
};

// Buttons and places on the screen.
constexpr int kToolX = 60;
constexpr int kAddY = 383, kTargetY = 403, kRemoveY = 423, kAutoTargetY = 443, kResetY = 463, kStartY = 503,
              kExitY = 523;
constexpr int kPlayerX = 234, kEnemyX = 490;

// The y of slot k's icon on a side of m ships.
int icon_y(int m, int k) {
  const int top = int(k2::round_half_even(284 + (400 - 35.0 * m) / 2));
  return int(k2::round_half_even((k - 0.7) * 35 + top)) + 8;
}

// The sounds played so far, as "tick name".
std::vector<std::string> played(const EditorRig& r) {
  std::vector<std::string> v;
  for (const k2::SoundLogEntry& e : r.backend.SoundLog())
    if (e.what == "play") v.push_back(std::to_string(e.tick) + " " + e.name);
  return v;
}

// The books of the editor in one value, so that a step can be compared as a whole; the output
// operator lets a failed comparison print both sides.
struct Account {
  int32_t prestige, fleet_cost, enemy_rating, players, enemies;
  bool operator==(const Account&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Account& a) {
  return o << "{" << a.prestige << ", " << a.fleet_cost << ", " << a.enemy_rating << ", " << a.players << ", "
           << a.enemies << "}";
}
Account account(const Game& g) { return {g.Prestige, g.FleetCost, g.EnemyRating, g.FleetCount[1], g.FleetCount[2]}; }

TEST(FleetMap, ShipsBoughtRefusedAndRefundedOnBothSides) {
  EditorRig r("fm_buy", 20000);
  // Costs are read from the content and not written out here, so the test holds when a class file
  // changes. The ASSERT guards what the refusal at tick 13 depends on.
  const int32_t c0 = k2::nactiprestige(r.root, 0), c2 = k2::nactiprestige(r.root, 2);
  ASSERT_GT(c0, 20000 - c2 - c0 + 1);  // a second ship of type 0 is beyond the purse
  struct Step {
    int64_t tick;
    int x, y;
    Account after;
    const char* sound;  // played at that tick, or nullptr
  };
  const int32_t left = 20000 - c2 - c0;
  // Player ships move prestige into the fleet cost and back; enemy ships change just the enemy
  // rating. Removing slot 1 refunds c2, the price of the type that stood there. The previews in
  // the strip are 95 wide from x 192, so 2 * 95 reaches the third.
  const std::vector<Step> steps = {
      {3, 192 + 2 * 95 + 30, 225, {20000, 0, 0, 0, 0}, "Beep"},              // type 2 chosen in the strip
      {5, 250, 400, {20000 - c2, c2, 0, 1, 0}, "Beep"},                      // bought for the player
      {7, 420, 400, {20000 - c2, c2, c2, 1, 1}, "Beep"},                     // an enemy costs nothing
      {9, 192 + 30, 225, {20000 - c2, c2, c2, 1, 1}, "Beep"},                // type 0 chosen
      {11, 250, 400, {left, c2 + c0, c2, 2, 1}, "Beep"},                     // bought
      {13, 250, 400, {left, c2 + c0, c2, 2, 1}, "Notavailable"},             // too little prestige
      {15, 420, 400, {left, c2 + c0, c2 + c0, 2, 2}, "Beep"},                // the enemy's is placed
      {17, kToolX, kRemoveY, {left, c2 + c0, c2 + c0, 2, 2}, "Beep"},        // the remove tool
      {19, kPlayerX, icon_y(2, 1), {left + c2, c0, c2 + c0, 1, 2}, "Beep"},  // player slot 1 goes
      {21, kEnemyX, icon_y(2, 2), {left + c2, c0, c2, 1, 1}, "Beep"},        // enemy slot 2 goes
      {23, kEnemyX, icon_y(1, 1), {left + c2, c0, 0, 1, 0}, "Beep"},
      {25, kPlayerX, icon_y(1, 1), {20000, 0, 0, 0, 0}, "Beep"},
  };
  for (const Step& s : steps) {
    r.click(s.tick, s.x, s.y);
    // The step is copied, since the check runs much later, inside run().
    r.at(s.tick, [&r, s] { EXPECT_EQ(account(r.g), s.after) << "tick " << s.tick; });
  }
  r.at(13, [&] {
    EXPECT_EQ(r.g.TextLines[1], "Málo prestiže k zařazení této lodi do vaší flotily.");
    EXPECT_EQ(r.g.TextLines[2], "Požadovaná prestiž : " + std::to_string(c0));
    EXPECT_EQ(r.g.TextCount, 2);
  });
  r.at(15, [&] {
    // Slots fill in the order of buying, and the refused ship took none.
    EXPECT_EQ(r.g.FleetShipType[1][1], 2);
    EXPECT_EQ(r.g.FleetShipType[1][2], 0);
    EXPECT_EQ(r.g.FleetShipType[2][2], 0);
  });
  // Removal closes the gap: the ship of slot 2 has moved up to slot 1.
  r.at(19, [&] { EXPECT_EQ(r.g.FleetShipType[1][1], 0); });
  r.at(26, [&] { EXPECT_EQ(r.g.ToolMode, 1) << "an empty map shows the add tool"; });
  r.run(26);
  std::vector<std::string> expected;
  for (const Step& s : steps) expected.push_back(std::to_string(s.tick) + " " + s.sound);
  // The whole list is compared, so a second sound in one step would fail as well as a missing one.
  EXPECT_EQ(played(r), expected);
}

TEST(FleetMap, ShipLimitsAndTheOneStation) {
  // Nine cheap ships for the player, one enemy: the map is full.
  {
    EditorRig r("fm_limits");
    r.g.SelectedShipType = 21;
    // Clicks at ticks 3 to 21. Type 21 costs 40, so the limit is met long before the purse is
    // empty.
    for (int k = 0; k < 10; ++k) r.click(3 + 2 * k, 250, 360);  // the tenth on this side is refused
    r.click(23, 420, 360);
    r.click(25, 420, 360);  // the eleventh does nothing
    r.click(27, 250, 360);
    r.at(21, [&] { EXPECT_EQ(r.g.FleetCount[1], 9); });
    r.at(28, [&] {
      EXPECT_EQ(account(r.g), (Account{100000 - 9 * 40, 9 * 40, 40, 9, 1}));
      EXPECT_EQ(r.g.ShipsOnMap, 10);
    });
    r.run(28);
    // Nine for the player and one for the enemy; the three refused clicks add none.
    EXPECT_EQ(played(r).size(), 10u) << "clicks beyond the limits are silent";
  }
  // A station on each side is one too many, wherever the text panel stood.
  {
    EditorRig r("fm_station");
    for (int i = 1; i <= 40; ++i) r.g.TextLines[i] = "line " + std::to_string(i);
    r.g.TextCount = 40;
    r.g.TextTop = 9;
    r.g.SelectedShipType = 4;
    r.click(3, 420, 360);
    // Runs after frame 4, in time for the click at 5. Types 4 and 19 are both stations, one for
    // each side, so the limit is for the map and not for a side.
    r.at(4, [&] { r.g.SelectedShipType = 19; });
    r.click(5, 250, 360);
    r.at(5, [&] {
      EXPECT_EQ(r.g.FleetCount[1], 0);
      EXPECT_EQ(r.g.TextLines[1], "Na mapu nelze umístit více základen.");
      EXPECT_EQ(r.g.TextLines[2], "");
      EXPECT_EQ(r.g.TextTop, 0);
    });
    r.at(6, [&] {
      const auto& texts = r.g.Draw.PresentedTexts();
      const auto first = std::find_if(texts.begin(), texts.end(), [](const k2::TextRecord& t) { return t.x == 610; });
      ASSERT_NE(first, texts.end());
      EXPECT_EQ(first->text, "Na mapu nelze umístit více základen.");
      EXPECT_EQ(first->color, 0x0000FFu);
    });
    // Taking the enemy's station away frees the place: the same click that was refused at tick 5
    // is accepted at 13.
    r.click(7, kToolX, kRemoveY);
    r.click(9, kEnemyX, icon_y(1, 1));
    r.click(11, kToolX, kAddY);
    r.click(13, 250, 360);
    r.at(13, [&] {
      EXPECT_EQ(r.g.FleetShipType[1][1], 19);
      EXPECT_EQ(r.g.StationPlaced, 1);
      EXPECT_EQ(r.g.FleetCount[2], 0);
    });
    r.run(14);
  }
  // The last prestige buys a ship that costs exactly that; the enemy still gets ships.
  {
    // Read from the build folder, because the rig's own content does not exist until the rig is
    // made with this figure.
    const int32_t c2 = k2::nactiprestige(fs::path(K2_BUILD_DIR), 2);
    EditorRig r("fm_exact", c2);
    r.g.SelectedShipType = 2;
    r.click(3, 250, 360);
    r.click(5, 420, 360);
    // The enemy's ship is placed with a purse of 0, as it costs the player nothing.
    r.at(6, [&] { EXPECT_EQ(account(r.g), (Account{0, c2, c2, 1, 1})); });
    r.run(6);
  }
}

TEST(FleetMap, TargetToolAndRoundRobinTargets) {
  EditorRig r("fm_targets");
  r.g.SelectedShipType = 21;
  for (int k = 0; k < 3; ++k) r.click(3 + 2 * k, 250, 360);
  for (int k = 0; k < 2; ++k) r.click(9 + 2 * k, 420, 360);
  r.click(13, kToolX, kTargetY);
  r.click(15, kPlayerX, icon_y(3, 3));
  r.at(15, [&] { EXPECT_EQ(r.g.TargetingShip, 3); });
  r.move(16, 300, 600);
  r.at(16, [&] {
    // The rubber line runs yellow from the chosen ship towards the pointer.
    const uint32_t px = k2::from565(r.backend.Presented().Pixels()[size_t(560 * 1024 + 267)]);
    EXPECT_EQ(px & 0xE0E0E0, 0xE0E000u) << std::hex << px;
  });
  r.click(17, kEnemyX, icon_y(2, 2));
  r.at(17, [&] {
    EXPECT_EQ(r.g.PlayerTarget[3], 2);
    EXPECT_EQ(r.g.TargetingShip, 0);
  });
  // Round-robin: each use rotates the assignment by one enemy.
  r.click(19, kToolX, kAutoTargetY);
  // With two enemies the assignment repeats after two rounds. The first round also replaces the
  // target 2 picked by hand for ship 3 with 1.
  const std::vector<std::vector<int>> rounds = {{1, 2, 1}, {2, 1, 2}, {1, 2, 1}, {2, 1, 2}};
  for (size_t n = 0; n < rounds.size(); ++n) {
    const int64_t t = 21 + 2 * int64_t(n);
    r.click(t, 300, 500);
    r.at(t, [&r, &rounds, n] {
      const std::vector<int> got = {r.g.PlayerTarget[1], r.g.PlayerTarget[2], r.g.PlayerTarget[3]};
      EXPECT_EQ(got, rounds[n]) << "round " << n;
    });
  }
  // Four right clicks come back to the same tool.
  for (int k = 0; k < 4; ++k) r.click(29 + 2 * k, 700, 700, 2);
  // The first right click goes from the last tool, 4, around to 1; the fourth is back at 4.
  r.at(29, [&] { EXPECT_EQ(r.g.ToolMode, 1); });
  r.at(35, [&] { EXPECT_EQ(r.g.ToolMode, 4); });
  // With the map empty a right click still shows the add tool.
  r.at(36, [&] {
    r.g.FleetCount[1] = r.g.FleetCount[2] = 0;
    r.g.ShipsOnMap = 0;
  });
  r.click(37, 700, 700, 2);
  r.at(37, [&] { EXPECT_EQ(r.g.ToolMode, 1); });
  r.run(38);
  const auto sounds = played(r);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "21 Confirm"), 1);
}

TEST(FleetMap, StaleTargetsNeverReachTheBattle) {
  EditorRig r("fm_stale");
  r.g.SelectedShipType = 21;
  r.click(3, 250, 360);
  r.click(5, 250, 360);
  for (int k = 0; k < 3; ++k) r.click(7 + 2 * k, 420, 360);
  r.click(13, kToolX, kTargetY);
  r.click(15, kPlayerX, icon_y(2, 1));
  r.click(17, kEnemyX, icon_y(3, 2));   // slot 1 aims at enemy 2
  r.click(19, kPlayerX, icon_y(2, 2));  // slot 2 is being aimed
  r.click(21, kToolX, kRemoveY);
  r.click(23, kPlayerX, icon_y(2, 1));  // slot 1 goes: the aimed ship is slot 1 now
  r.at(23, [&] {
    // The choice follows the ship, not the slot number: it was slot 2 when picked. Its target,
    // still 0, moves along, and the old target 2 of the removed ship must not stay behind in
    // either slot.
    EXPECT_EQ(r.g.TargetingShip, 1);
    EXPECT_EQ(r.g.PlayerTarget[1], 0);
    EXPECT_EQ(r.g.PlayerTarget[2], 0);
  });
  r.click(25, kToolX, kTargetY);
  // The ship picked at tick 19 is still being aimed after two changes of tool, so one click on the
  // enemy is enough.
  r.click(27, kEnemyX, icon_y(3, 3));
  r.at(27, [&] { EXPECT_EQ(r.g.PlayerTarget[1], 3); });
  r.click(29, kToolX, kRemoveY);
  r.click(31, kEnemyX, icon_y(3, 1));
  // Enemy 3 became enemy 2 when the first one went, and the stored target follows it.
  r.at(31, [&] { EXPECT_EQ(r.g.PlayerTarget[1], 2); });
  r.click(33, kEnemyX, icon_y(2, 2));
  // This time the target itself is removed, so the ship is left without one.
  r.at(33, [&] { EXPECT_EQ(r.g.PlayerTarget[1], 0); });
  r.click(35, kToolX, kAddY);
  r.click(37, 250, 360);
  r.at(37, [&] {
    EXPECT_EQ(r.g.FleetCount[1], 2);
    EXPECT_EQ(r.g.FleetCount[2], 1);
    EXPECT_EQ(r.g.PlayerTarget[2], 0) << "a new slot starts without a target";
  });
  // A target left beyond the enemy fleet counts as none at the start.
  r.at(38, [&] { r.g.PlayerTarget[1] = 2; });
  r.click(39, kToolX, kStartY);
  r.run(80);
  ASSERT_EQ(r.g.ShipCount, 3);
  EXPECT_EQ(r.g.PlayerTarget[1], 1);
  EXPECT_EQ(r.g.PlayerTarget[2], 1);
  // In the battle the ships are numbered through, the player's first: enemy 1 follows two player
  // ships and is ship 3.
  EXPECT_EQ(r.g.Ship(1).TargetIndex, 3);
  EXPECT_EQ(r.g.Ship(2).TargetIndex, 3);
}

TEST(FleetMap, RemovalAfterAScenarioAndTheRefundLimit) {
  // Fleets as a loaded scenario leaves them: nothing paid, no enemy rating.
  EditorRig r("fm_scenario", 5000);
  // Set by hand instead of loading a file: the fleets are there while FleetCost and EnemyRating
  // are still 0, a state that buying cannot produce.
  r.g.ScenarioName = "Ambush.dat";
  r.g.FleetCount[1] = 1;
  r.g.FleetCount[2] = 3;
  r.g.ShipsOnMap = 4;
  r.g.FleetShipType[1][1] = 0;
  for (int k = 1; k <= 3; ++k) r.g.FleetShipType[2][k] = 2;
  r.g.TextLines[1] = "Ambush";
  r.g.TextLines[30] = "old";
  r.g.TextCount = 30;
  r.g.ToolMode = 3;
  const int32_t c2 = k2::nactiprestige(r.root, 2);
  r.click(3, kEnemyX, icon_y(3, 2));
  r.at(3, [&] {
    EXPECT_EQ(r.g.EnemyRating, -c2) << "one of several enemies may leave the rating below 0";
    EXPECT_EQ(r.g.ScenarioName, "");
    EXPECT_EQ(r.g.TextLines[1], "");
    EXPECT_EQ(r.g.TextLines[30], "");
    EXPECT_EQ(r.g.TextCount, 1);
  });
  r.click(5, kPlayerX, icon_y(1, 1));
  // FleetCost is 0, so nothing can be given back, though the ship has a price.
  r.at(5, [&] { EXPECT_EQ(account(r.g), (Account{5000, 0, -c2, 0, 2})) << "no refund beyond what was paid"; });
  r.click(7, kEnemyX, icon_y(2, 1));
  r.click(9, kEnemyX, icon_y(1, 1));
  r.at(9, [&] { EXPECT_EQ(r.g.EnemyRating, 0) << "the only enemy leaves the rating at 0 or more"; });
  r.run(10);
}

TEST(FleetMap, ResetReadsThePrestigeBackAndClearsTheMap) {
  EditorRig r("fm_reset", 30000);
  r.g.SelectedShipType = 2;
  r.click(3, 250, 360);
  r.click(5, 420, 360);
  // The file gets another figure than the 30000 the editor started with, so a reset that just
  // added up refunds would be found out.
  r.at(6, [&] { r.write_file("prestige.dat", k2test::lines({41000, k2::CheckValue(41000), 7, 0})); });
  r.click(7, kToolX, kResetY);
  r.at(7, [&] {
    EXPECT_EQ(account(r.g), (Account{41000, 0, 0, 0, 0}));
    EXPECT_EQ(r.g.RankPrestige, 41000);
    EXPECT_EQ(r.g.ShipsOnMap, 0);
    EXPECT_EQ(r.g.TextLines[1], "Vložte lodě na mapu");
    EXPECT_EQ(r.g.TextCount, 1);
    EXPECT_EQ(r.g.ToolMode, 1);
  });
  // The same figure with a check that does not fit it.
  r.at(8, [&] { r.write_file("prestige.dat", k2test::lines({41000, 1, 0, 0})); });
  r.click(9, kToolX, kResetY);
  r.at(9, [&] { EXPECT_EQ(r.g.Prestige, 0) << "a figure whose check fails reads as 0"; });
  r.run(10);
  EXPECT_EQ(played(r).back(), "9 Back");
}

TEST(FleetMap, StartButtonOpensTheBattleWithTheFleetsAsPlaced) {
  EditorRig r("fm_start", 50000);
  r.g.SelectedShipType = 2;
  r.click(3, kToolX, kStartY);  // an empty side: nothing happens
  r.click(5, 250, 360);
  // The player has a ship now but the enemy none, so this start is ignored too; the menu timer at
  // tick 11 shows that no battle has begun.
  r.click(7, kToolX, kStartY);
  r.at(8, [&] { r.g.SelectedShipType = 0; });
  r.click(9, 250, 360);
  r.at(10, [&] { r.g.SelectedShipType = 29; });
  r.click(11, 420, 360);
  r.at(11, [&] { EXPECT_TRUE(r.g.menutimer.Enabled); });
  r.click(13, kToolX, kStartY);
  r.run(60);
  const Game& g = r.g;
  // The two timers take turns: the battle's runs and the menu's has stopped. The battle opens
  // paused.
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_FALSE(g.menutimer.Enabled);
  EXPECT_EQ(g.QuoteScreen, 1);
  EXPECT_EQ(g.Paused, 1);
  ASSERT_EQ(g.ShipCount, 3);
  EXPECT_EQ(g.Ship(1).Side, 1);
  EXPECT_EQ(g.Ship(2).Side, 1);
  EXPECT_EQ(g.Ship(3).Side, 2);
  EXPECT_EQ(g.Ship(1).X, g.ScreenCentreX);
  EXPECT_EQ(g.Ship(3).Faction, 4) << "the enemy is the Cardassian ship placed";
  const int32_t left = 50000 - k2::nactiprestige(r.root, 2) - k2::nactiprestige(r.root, 0);
  // Starting saves what is left after buying, with the enemy rating and a check for each, in the
  // file the return from the battle reads.
  EXPECT_EQ(k2test::read_file(r.user_file("prestigetemp.dat")),
            k2test::lines({left, k2::CheckValue(left), g.EnemyRating, k2::CheckValue(g.EnemyRating)}));
  const auto sounds = played(r);
  EXPECT_EQ(sounds.back(), "13 Confirm");
}

TEST(FleetEditor, TextPanelScrollsByWheelAndByClick) {
  struct Case {
    const char* name;
    int count, top;
    bool wheel;  // else a click
    int delta_or_y;
    int after;
  };
  // A wheel notch of 120 is 3 lines. The top line can go to count - 19 and at most 38: 60 lines
  // from 36 would reach 42, then 41, and stop at 38. A wheel result below 3 goes back to 0, so 21
  // lines, with a limit of 2, do not move. A click does not have that limit at 20 lines: it goes
  // from 0 to 3.
  const std::vector<Case> cases = {
      {"notch towards the user, 40 lines", 40, 0, true, -120, 3},
      {"notch away from the user", 40, 6, true, 120, 3},
      {"two notches up from 3 reach the top", 40, 3, true, 240, 0},
      {"22 lines: a notch shows line 4", 22, 0, true, -120, 3},
      {"21 lines: clamped to 2, snaps back", 21, 0, true, -120, 0},
      {"20 lines: clamped to 1, snaps back", 20, 0, true, -120, 0},
      {"19 lines do not scroll", 19, 0, true, -120, 0},
      {"the deepest position is 38", 60, 36, true, -240, 38},
      {"20 lines: a click on the lower half", 20, 0, false, 550, 3},
      {"lower half at the last line", 40, 21, false, 550, 21},
      {"upper half", 40, 6, false, 400, 3},
      {"upper half below 3 stays", 40, 2, false, 400, 2},
  };
  for (const Case& c : cases) {
    EditorRig r("fe_scroll");
    for (int i = 1; i <= c.count; ++i) r.g.TextLines[i] = "line " + std::to_string(i);
    r.g.TextCount = c.count;
    r.g.TextTop = c.top;
    if (c.wheel) {
      r.wheel(3, c.delta_or_y, 700, 500);
    } else {
      r.click(3, 700, c.delta_or_y);
    }
    r.run(4);
    EXPECT_EQ(r.g.TextTop, c.after) << c.name;
    const bool moved = c.after != c.top;
    // Only a click that moves the text is heard; the wheel is silent, and so is a click at either
    // end.
    EXPECT_EQ(played(r).size(), !c.wheel && moved ? 1u : 0u) << c.name;
    // The panel shows lines from the top line on.
    const auto& texts = r.g.Draw.PresentedTexts();
    const auto first = std::find_if(texts.begin(), texts.end(), [](const k2::TextRecord& t) { return t.x == 610; });
    ASSERT_NE(first, texts.end()) << c.name;
    EXPECT_EQ(first->text, "line " + std::to_string(c.after + 1)) << c.name;
    EXPECT_EQ(first->y, 345) << c.name;
  }
}

TEST(FleetEditor, TabsStripAndDescriptions) {
  // The special ships are for admirals only.
  for (const int32_t rank : {499999, 500000}) {
    EditorRig r("fe_special", 0);
    r.g.RankPrestige = rank;
    // The tabs are 102 wide from x 151, so this is the middle of the eighth, number 7.
    r.click(3, 151 + 7 * 102 + 50, 50);
    r.run(4);
    if (rank < 500000) {
      EXPECT_EQ(r.g.CurrentTab, 0);
      EXPECT_EQ(r.g.TextLines[1], "Pouze admiralita má přístup ke specialním lodím");
      EXPECT_EQ(played(r), std::vector<std::string>{"3 Notavailable"});
    } else {
      EXPECT_EQ(r.g.CurrentTab, 7);
      EXPECT_EQ(r.g.SelectedShipType, 65);
      EXPECT_EQ(r.g.TabGlow[7], 255);
      EXPECT_EQ(r.g.TabGlow[0], 245) << "the old tab fades by 10 a frame";
    }
  }
  EditorRig r("fe_tabs", 5000);
  const auto pixel = [&](int x, int y) { return k2::from565(r.backend.Presented().Pixels()[size_t(y * 1024 + x)]); };
  // The Federation strip scrolls by seven, within 0..14, and marks what the player cannot afford.
  r.at(1, [&] {
    EXPECT_EQ(pixel(254, 252) & 0xF0F0F0, 0xF00000u) << "type 0 costs more than 5000";
    EXPECT_NE(pixel(444, 252) & 0xF0F0F0, 0xF00000u) << "type 2 costs less";
  });
  // Two clicks on the right arrow reach the end at 14, the third changes nothing, and two on the
  // left arrow lead back to 0.
  const std::vector<int> scrolls = {7, 14, 14, 7, 0};
  const std::vector<int> xs = {957, 957, 957, 162, 162};
  for (size_t k = 0; k < xs.size(); ++k) {
    r.click(3 + 2 * int64_t(k), xs[k], 225);
    r.at(3 + 2 * int64_t(k), [&r, &scrolls, k] { EXPECT_EQ(r.g.StripScroll, scrolls[k]) << k; });
  }
  r.click(13, 957, 225);
  // After the click at 13 the strip starts at type 7, so the fourth preview is type 10.
  r.click(15, 192 + 3 * 95 + 30, 225);  // type 10
  r.at(15, [&] {
    EXPECT_EQ(r.g.SelectedShipType, 10);
    EXPECT_EQ(r.g.TextLines[3], "Prestige cost : " + std::to_string(k2::nactiprestige(r.root, 10)));
    EXPECT_EQ(r.g.TextLines[r.g.TextCount], "#");
    EXPECT_EQ(r.g.ToolMode, 1);
  });
  // Dominion: three previews in the middle of the strip, no arrows.
  r.click(17, 151 + 5 * 102 + 50, 50);
  r.at(17, [&] {
    EXPECT_EQ(r.g.CurrentTab, 5);
    EXPECT_EQ(r.g.SelectedShipType, 38);
    EXPECT_EQ(r.g.StripScroll, 0);
    EXPECT_EQ(r.g.TextLines[r.g.TextCount], "#");
    EXPECT_EQ(r.g.TextTop, 0);
    // Both arrow places are plain black when the ships of a tab fit into the strip.
    EXPECT_EQ(pixel(162, 225), 0u);
    EXPECT_EQ(pixel(957, 225), 0u);
  });
  // Three previews start at x 430 instead of 192, so the second is 95 further on.
  r.click(19, 430 + 95 + 30, 225);
  r.at(19, [&] { EXPECT_EQ(r.g.SelectedShipType, 39); });
  // The click areas must move with the previews: here nothing is drawn any more, and the choice
  // stays.
  r.click(21, 222, 225);  // where a Federation preview stood
  r.at(21, [&] { EXPECT_EQ(r.g.SelectedShipType, 39); });
  r.run(22);
}

TEST(FleetEditor, LabelsAndTheWayOut) {
  EditorRig r("fe_labels", 80000);
  r.g.Prestige = 61000;
  r.g.EnemyRating = 4321;
  r.at(1, [&] {
    // Texts are looked up by position; a later text at the same place replaces the earlier one, as
    // it does on the screen.
    std::map<std::pair<int, int>, std::string> at;
    for (const k2::TextRecord& t : r.g.Draw.PresentedTexts()) at[{t.x, t.y}] = t.text;
    EXPECT_EQ(at[std::make_pair(238, 664)], "  PRESTIGE   61000");
    EXPECT_EQ(at[std::make_pair(130, 700)], "Commander     ORRIN");
    // 80000 - 61000: the rating comes from the rank prestige less the prestige in hand, as no ship
    // was bought here.
    EXPECT_EQ(at[std::make_pair(205, 644)], "Fleet rating : 19000");
    EXPECT_EQ(at[std::make_pair(428, 644)], "Fleet rating : 4321");
    EXPECT_EQ(at[std::make_pair(870, 670)], " Verze : 1.1.0 - 19.4.");
  });
  r.key(3, k2::Key::Escape, true);
  r.at(3, [&] { EXPECT_EQ(r.g.MenuState, 4); });
  r.run(3);
  EXPECT_EQ(played(r), std::vector<std::string>{"3 Confirm"});

  // One below 20000 gives the rank of ensign, and a sound setting of 0 keeps the exit button
  // silent.
  EditorRig ensign("fe_ensign", 19999, 0);
  ensign.click(3, kToolX, kExitY);
  ensign.run(3);
  EXPECT_EQ(ensign.g.MenuState, 4);
  EXPECT_TRUE(played(ensign).empty()) << "the sound is off";
  bool found = false;
  for (const k2::TextRecord& t : ensign.g.Draw.PresentedTexts())
    found |= t.x == 150 && t.y == 700 && t.text == "Ensign     ORRIN";
  EXPECT_TRUE(found);
}

TEST(FleetEditor, ShipCostsFollowTheirClassFiles) {
  k2test::TempDir dir("fe_costs");
  const fs::path file = k2::ClassFilePath(dir.path(), k2::CostFileName(2));
  const fs::path real = k2::ClassFilePath(fs::path(K2_BUILD_DIR), k2::CostFileName(2));
  // Keeps the path relative to the content folder, so the copy lies where the cost lookup will
  // search under the new root.
  const fs::path copy = dir.path() / fs::relative(real, fs::path(K2_BUILD_DIR));
  fs::create_directories(copy.parent_path());
  fs::copy_file(real, copy);
  k2::ShipCostCache costs;
  const int32_t before = costs.Cost(dir.path(), 2);
  EXPECT_EQ(before, k2::nactiprestige(dir.path(), 2));
  // Another hull figure, written later: the price follows.
  std::string text = k2test::read_file(copy);
  std::vector<std::string> l;
  // Splits at the line ends without an empty last entry when the text ends with one, so the file
  // can be put together again with the same number of lines.
  for (size_t a = 0, b; a < text.size(); a = b + 1) {
    b = text.find('\n', a);
    if (b == std::string::npos) b = text.size();
    l.push_back(text.substr(a, b - a));
  }
  l[488] = std::to_string(std::stoi(l[488]) + 1000);  // line 489, the hull
  std::string out;
  for (const std::string& s : l) out += s + "\n";
  k2test::write_file(copy, out);
  // Both versions may be written within the same clock step of the file system. Five seconds
  // forward makes the times differ for certain, so the cache can see the change.
  fs::last_write_time(copy, fs::last_write_time(copy) + std::chrono::seconds(5));
  EXPECT_EQ(costs.Cost(dir.path(), 2), before + 1000);
  fs::remove(copy);
  // A price already known must not hide that the file is gone.
  EXPECT_THROW(costs.Cost(dir.path(), 2), k2::FileError);
  (void)file;
}

}  // namespace

namespace {

// The documented example: sign in, build both fleets with the pointer, start,
// fight, end the battle and come back to the editor.
TEST(FleetEditor, ExampleSignsInBuildsFleetsFightsAndComesBack) {
  k2test::TempDir dir("fe_example");
  fs::path root;
  // Nothing below can be read when the script fails, hence ASSERT. The call also fills in root,
  // which the costs below need.
  ASSERT_EQ(k2test::run_example(dir, "editor.k2s", root), 0);
  // The comma and line end are part of the search, so that a value of 3 does not match 30. A key
  // must therefore not be the last in its file.
  const auto has = [](const std::string& json, const std::string& key_value) {
    EXPECT_NE(json.find(key_value + ",\n"), std::string::npos) << key_value;
  };
  // Three ships of type 30 out of a purse of 12000. The same figure is expected before and after
  // the battle.
  const int32_t left = 12000 - 3 * k2::nactiprestige(root, 30);
  const std::string before = k2test::read_file(dir.path() / "editor-fleets.json");
  for (const std::string& kv :
       {std::string("\"MenuState\": 3"), std::string("\"FleetCount[1]\": 3"), std::string("\"FleetCount[2]\": 3"),
        std::string("\"FleetShipType[1][3]\": 30"), std::string("\"FleetShipType[2][3]\": 21"),
        std::string("\"PlayerTarget[1]\": 3"), std::string("\"PlayerTarget[2]\": 1"),
        std::string("\"PlayerTarget[3]\": 2"), "\"Prestige\": " + std::to_string(left),
        "\"EnemyRating\": " + std::to_string(3 * k2::nactiprestige(root, 21))})
    has(before, kv);
  // Back in the editor: the battle's ships still listed, the menu running,
  // the fleets and targets as they were, the prestige the battle left.
  const std::string after = k2test::read_file(dir.path() / "editor-after.json");
  for (const std::string& kv :
       {std::string("\"MenuState\": 3"), std::string("\"ShipCount\": 6"), std::string("\"Timer.Enabled\": 0"),
        std::string("\"menutimer.Enabled\": 1"), std::string("\"FleetCount[1]\": 3"),
        std::string("\"PlayerTarget[1]\": 3"), "\"Prestige\": " + std::to_string(left)})
    has(after, kv);
  EXPECT_NE(k2test::read_file(dir.path() / "editor-after-texts.txt").find("  PRESTIGE   " + std::to_string(left)),
            std::string::npos);
}

}  // namespace
