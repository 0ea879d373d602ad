// The fleet editor's bottom row: saving and loading battles, previous and
// next, the effects and sound levels, and the statistics page.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "frontend/scenario_file.hpp"
#include "platform/files.hpp"
#include "ships/class_file.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Game;
using k2test::read_file;
using k2test::write_file;

// User "Orrin" in the fleet editor with 20000 prestige and the sound on.
struct RowRig {
  // Declared before g on purpose: members are initialised in the order they are declared, and g is
  // bound to the game that rig owns.
  k2test::GameRig rig;
  Game& g;
  fs::path scenarios, settings;
  // Sets the editor's state directly, without a sign-in or a menu click. The user's name matters
  // later, as it is the prefix of the settings files the tests read, such as Orrinsettings.dat.
  explicit RowRig(const std::string& name) : rig(name), g(*rig.game) {
    scenarios = rig.dir.path() / "data/scenarios";
    settings = rig.dir.path() / "data/settings";
    fs::create_directories(scenarios);
    fs::create_directories(settings);
    g.UserEdit.SetText("Orrin");
    g.SignedInUser = "Orrin";
    g.MenuState = 3;
    g.Prestige = 20000;
    g.RankPrestige = 20000;
    g.SoundLevel = 1;
    g.SoundOn = 1;
  }
  // Hands the press straight to both button handlers without running a frame. The button is
  // released afterwards so that a later call doesn't find it still down.
  void click(int x, int y) {
    g.MouseX = x;
    g.MouseY = y;
    g.LeftClick = 1;
    g.ScenarioButtons();
    g.SettingsButtons();
    g.LeftClick = 0;
  }
  void click_save() { click(800, 740); }
  void click_previous() { click(450, 740); }
  void click_next() { click(650, 740); }
  // Puts two fleets on the map as if bought in the editor. Ship slots count from 1, and the first
  // index is 1 for the player and 2 for the enemy. `targets` needs an entry for each player ship.
  // The cost is taken off the prestige, so a fleet of 11520 leaves 8480 of the 20000, and a test
  // can tell whether it was given back.
  void place(std::vector<int> player, std::vector<int> targets, std::vector<int> enemy, int cost, int rating) {
    g.ClearFleets();
    for (size_t i = 0; i < player.size(); ++i) {
      g.FleetShipType[1][int(i) + 1] = player[i];
      g.PlayerTarget[int(i) + 1] = uint8_t(targets[i]);
    }
    for (size_t i = 0; i < enemy.size(); ++i) g.FleetShipType[2][int(i) + 1] = enemy[i];
    g.FleetCount[1] = int(player.size());
    g.FleetCount[2] = int(enemy.size());
    g.ShipsOnMap = uint8_t(player.size() + enemy.size());
    g.FleetCost = cost;
    g.Prestige -= cost;
    g.EnemyRating = rating;
  }
  // The names played since the rig was made, in order and in lower case. The log is not emptied
  // between clicks, so expectations list the sounds of the whole test so far.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : rig.backend.SoundLog())
      if (e.what == "play") out.push_back(k2::ascii_lower(e.name));
    return out;
  }
};

TEST(ScenarioRow, ASavedBattleIsWrittenInItsFormatAndLoadedBackAtOnce) {
  RowRig r("scenario_row_round_trip");
  r.place({7}, {1}, {44}, 11520, 8120);
  r.g.Edit1.SetText("Duel");
  r.click_save();
  // The order in the file: ships in all, player ships, enemy ships, the player's type 7 with its
  // target 1, the enemy's type 44, then the cost and the rating, each followed by its check value.
  // The text comes last and ends with "#".
  EXPECT_EQ(read_file(r.scenarios / "Duel.dat"),
            k2test::lines({2, 1, 1, 7, 1, 44, 11520, k2::CheckValue(11520), 8120, k2::CheckValue(8120)}) + "#\n");
  EXPECT_EQ(r.g.ScenarioName, "Duel.dat");
  EXPECT_EQ(r.g.ScenarioCount, 1);
  EXPECT_EQ(r.g.ScenarioIndex, 1);
  // The round trip leaves the account and the fleets as they were.
  EXPECT_EQ(r.g.Prestige, 20000 - 11520);
  EXPECT_EQ(r.g.FleetCost, 11520);
  EXPECT_EQ(r.g.EnemyRating, 8120);
  EXPECT_EQ(r.g.FleetShipType[1][1], 7);
  EXPECT_EQ(r.g.PlayerTarget[1], 1);
  EXPECT_EQ(r.g.FleetShipType[2][1], 44);
  // The end mark is itself kept as a line, so a battle without a text still counts one.
  EXPECT_EQ(r.g.TextLines[1], "#");
  EXPECT_EQ(r.g.TextCount, 1);
  EXPECT_EQ(r.sounds(), std::vector<std::string>{"confirm"});
}

TEST(ScenarioRow, ANameThatDiffersOnlyInCaseRewritesTheListedBattleAndLoadsIt) {
  RowRig r("scenario_row_case");
  write_file(r.scenarios / "Ambush.dat",
             k2test::lines({2, 1, 1, 0, 1, 9, 0, k2::CheckValue(0), 0, k2::CheckValue(0)}) + "#\n");
  r.place({7}, {1}, {44}, 100, 200);
  r.g.Edit1.SetText("AMBUSH");
  r.click_save();
  // One file must remain even where the file system tells AMBUSH.dat from Ambush.dat. The listed
  // spelling wins over the typed one.
  EXPECT_EQ(k2test::file_tree(r.scenarios).size(), 1u);
  EXPECT_EQ(r.g.ScenarioName, "Ambush.dat");
  // The old file held type 0 here, so a 7 shows that it was rewritten before it was loaded.
  EXPECT_EQ(r.g.FleetShipType[1][1], 7);
  EXPECT_EQ(r.g.Prestige, 20000 - 100);
}

TEST(ScenarioRow, UnsafeOrOverlongBattleNamesWriteNothing) {
  // Besides path parts, the list holds characters and endings that Windows does not allow or drops
  // from a file name; they are refused on every platform alike. "ninechars" is made of plain
  // letters, so only its length can refuse it.
  const std::vector<std::string> names = {"",        "Zadej nazev bitvy",
                                          "../x",    "..\\x",
                                          "a/b",     "a\\b",
                                          "..",      ".",
                                          "c:x",     "a*",
                                          "a?",      "a\"b",
                                          "<a>",     "a|b",
                                          " lead",   "trail ",
                                          "trail.",  "tab\t",
                                          "\x1b[2J", "ninechars"};
  RowRig r("scenario_row_unsafe");
  r.place({7}, {1}, {44}, 100, 200);
  // Taken over the whole temporary folder, not just the scenarios, so that a name like "../x"
  // landing one level up would show as well.
  const auto before = k2test::file_tree(r.rig.dir.path());
  for (const std::string& name : names) {
    r.g.Edit1.SetText(name);
    r.click_save();
    EXPECT_EQ(r.g.ScenarioName, "") << name;
  }
  EXPECT_EQ(k2test::file_tree(r.rig.dir.path()), before);
  EXPECT_EQ(r.sounds(), std::vector<std::string>(names.size(), "notavailable"));
}

TEST(ScenarioRow, AHeaderBeyondTheLimitsIsUnplayableWithoutEndingTheGame) {
  // The first three numbers are the total and the two sides, and each header breaks a single rule.
  // For example 11 = 6 + 5 adds up with both sides within 9, while 10 = 10 + 0 keeps the total but
  // overfills one side.
  const std::vector<std::string> headers = {
      k2test::lines({11, 6, 5}),            // more than 10 in all
      k2test::lines({10, 10, 0}),           // more than 9 a side
      k2test::lines({3, 1, 1, 7, 1, 44}),   // a total that does not add up
      k2test::lines({2, 1, 1, 81, 1, 44}),  // a type beyond the catalogue
      k2test::lines({2, 1, 1, 7, 2, 44}),   // a target beyond the enemy fleet
      k2test::lines({2, 1, 1, -1, 1, 44}),  // a negative type
      "2\n1\n1\nseven\n1\n44\n",            // not a number
  };
  for (const std::string& header : headers) {
    // A new rig for each header, as the load changes the fleets and the prestige and adds to the
    // sound log.
    RowRig r("scenario_row_limits");
    write_file(r.scenarios / "Bad.dat", header + "0\n0\n0\n0\n#\n");
    r.place({7}, {1}, {44}, 100, 200);
    // Next picks from this list, which must be filled by hand after files are written behind the
    // game's back.
    r.g.ScenarioCount = r.g.ListDatFiles("data\\scenarios\\", 10000, r.g.ScenarioFiles);
    r.click_next();
    EXPECT_EQ(r.g.ShipsOnMap, 0) << header;
    EXPECT_EQ(r.g.FleetCount[1] + r.g.FleetCount[2], 0) << header;
    EXPECT_EQ(r.g.FleetCost, 0) << header;
    EXPECT_EQ(r.g.Prestige, 20000) << header;  // the fleet on the map was given back
    // The press is confirmed first; the refusal sounds once the header has been found bad.
    EXPECT_EQ(r.sounds(), (std::vector<std::string>{"confirm", "notavailable"})) << header;
  }
}

TEST(ScenarioRow, PreviousAndNextWrapRoundTheListAndAnEmptyListLoadsNothing) {
  RowRig r("scenario_row_wrap");
  r.click_next();
  r.click_previous();
  // Index 0 means that no battle is chosen, as the list counts from 1.
  EXPECT_EQ(r.g.ScenarioIndex, 0);
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"notavailable", "notavailable"}));

  // Each battle's text is its own file's letter, so the first text line proves which file was
  // really loaded.
  for (const char* n : {"a", "b", "c"})
    write_file(r.scenarios / (std::string(n) + ".dat"),
               k2test::lines({2, 1, 1, 9, 1, 9, 0, k2::CheckValue(0), 0, k2::CheckValue(0)}) + n + "\n#\n");
  r.g.ScenarioCount = r.g.ListDatFiles("data\\scenarios\\", 10000, r.g.ScenarioFiles);
  // From 0, next gives 1, previous wraps to 3 and then gives 2, next gives 3 and then wraps to 1.
  const std::vector<std::pair<bool, int>> steps = {{true, 1}, {false, 3}, {false, 2}, {true, 3}, {true, 1}};
  for (const auto& [next, expected] : steps) {
    next ? r.click_next() : r.click_previous();
    EXPECT_EQ(r.g.ScenarioIndex, expected);
    EXPECT_EQ(r.g.ScenarioName, r.g.ScenarioFiles[expected]);
    EXPECT_EQ(r.g.TextLines[1], r.g.ScenarioFiles[expected].substr(0, 1));
  }
  // An index left beyond a shrunken list is brought back before loading.
  r.g.ScenarioIndex = 7;
  // From 7 in a list of three, next lands on 1, just as it does from the last entry.
  r.click_next();
  EXPECT_EQ(r.g.ScenarioIndex, 1);
}

TEST(ScenarioRow, TooLittlePrestigeRefusesTheBattleAndAStationIsRemembered) {
  RowRig r("scenario_row_prestige");
  write_file(r.scenarios / "Big.dat",
             k2test::lines({2, 1, 1, 19, 1, 22, 38000, k2::CheckValue(38000), 23300, k2::CheckValue(23300)}) + "#\n");
  write_file(r.scenarios / "Cheap.dat",
             k2test::lines({2, 1, 1, 4, 1, 22, 9000, k2::CheckValue(9000), 23300, k2::CheckValue(23300)}) + "#\n");
  // The numbers 1 and 2 stand where the check values of 9000 and 23300 belong.
  write_file(r.scenarios / "Forged.dat", k2test::lines({2, 1, 1, 9, 1, 22, 9000, 1, 23300, 2}) + "#\n");
  r.g.ScenarioCount = r.g.ListDatFiles("data\\scenarios\\", 10000, r.g.ScenarioFiles);
  // Set beforehand, so that the refused battle has to clear it.
  r.g.StationPlaced = 1;

  r.click_next();  // Big
  EXPECT_EQ(r.g.ShipsOnMap, 0);
  // In English: "Too little prestige to play this battle", then "Required prestige: 38000". The
  // battle needs more than the 20000 held, yet its name is still taken over, so the following next
  // goes on from it.
  EXPECT_EQ(r.g.TextLines[1], "Málo prestiže k přehrání této bitvy.");
  EXPECT_EQ(r.g.TextLines[2], "Požadovaná prestiž : 38000");
  EXPECT_EQ(r.g.TextCount, 2);
  EXPECT_EQ(r.g.FleetCost, 0);
  EXPECT_EQ(r.g.StationPlaced, 0);
  EXPECT_EQ(r.g.ScenarioName, "Big.dat");

  r.click_next();  // Cheap, with a station
  // 20000 - 9000: the refused battle cost nothing.
  EXPECT_EQ(r.g.Prestige, 11000);
  EXPECT_EQ(r.g.EnemyRating, 23300);
  // The flag follows the loaded fleet. Cheap flies type 4 and sets it; Forged flies type 9 and
  // clears it again, though both face type 22.
  EXPECT_EQ(r.g.StationPlaced, 1);

  r.click_next();  // Forged: both figures read as 0
  // The 9000 paid for Cheap comes back, and a cost read as 0 takes nothing off.
  EXPECT_EQ(r.g.Prestige, 20000);
  EXPECT_EQ(r.g.FleetCost, 0);
  EXPECT_EQ(r.g.EnemyRating, 0);
  EXPECT_EQ(r.g.StationPlaced, 0);
}

TEST(ScenarioRow, TheLevelButtonsGoRoundAndRewriteTheSettings) {
  RowRig r("scenario_row_levels");
  r.g.EffectsLevel = 0;
  // The texts for levels 1, 2, 3 and 0, in the order the clicks reach them. They say that map
  // objects are present, then also that simple or complex smoke effects are on, and at last that
  // all effects are off.
  const std::vector<std::pair<std::string, std::string>> effects = {
      {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", ""},
      {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", "Jednoduché kouřové efekty jsou zapnuty."},
      {"Na mapě budou přítomny objekty (planety, mlhoviny atd.)", "Složité kouřové efekty jsou zapnuty."},
      {"Všechny efekty jsou vypnuty.", ""}};
  for (size_t i = 0; i < effects.size(); ++i) {
    r.click(100, 740);
    EXPECT_EQ(r.g.EffectsLevel, (i + 1) % 4);
    EXPECT_EQ(r.g.TextLines[1], effects[i].first);
    EXPECT_EQ(r.g.TextLines[3], effects[i].second);
    EXPECT_EQ(r.g.TextCount, 4);
    // The sound level comes first, still 1 from the rig, then the effects level. Each click
    // rewrites both.
    EXPECT_EQ(read_file(r.settings / "Orrinsettings.dat"), k2test::lines({1, long(r.g.EffectsLevel)}));
  }
  // Starts from the rig's level 1 and passes through all five levels. The effects are back at 0
  // after the loop above, hence the second line of the file.
  for (int level : {2, 3, 4, 0, 1}) {
    r.click(300, 740);
    EXPECT_EQ(r.g.SoundLevel, level);
    EXPECT_EQ(read_file(r.settings / "Orrinsettings.dat"), k2test::lines({level, 0}));
  }
}

TEST(ScenarioRow, TheStatisticsPageShowsTheStoredFiguresAndTheRank) {
  RowRig r("scenario_row_statistics");
  write_file(r.settings / "Orrinprestige.dat", k2test::lines({60000, k2::CheckValue(60000), 0, 0}));
  // Four pairs of a sum and a count, then five single figures. 150 over 2 shows as 75%, and the
  // pair 0, 0 has no average, so its line stays empty.
  write_file(r.settings / "Orrinstats.dat", k2test::lines({150, 2, 5, 2, 0, 0, 81, 1, 3, 1, 0, 7, 2}));
  r.click(800, 710);
  // The stored figure replaces the 20000 the rig had set.
  EXPECT_EQ(r.g.RankPrestige, 60000);
  EXPECT_EQ(r.g.TextLines[6], "Prestige : 60000");
  EXPECT_EQ(r.g.TextLines[8], "75%");
  EXPECT_EQ(r.g.TextLines[11], "2%");  // 2.5 rounds to the even neighbour
  EXPECT_EQ(r.g.TextLines[14], "");
  EXPECT_EQ(r.g.TextLines[17], "81%");
  EXPECT_EQ(r.g.TextLines[20], "3");
  EXPECT_EQ(r.g.TextLines[32], "2");
  EXPECT_EQ(r.g.TextCount, 34);
  // The click alone doesn't fill the rank's line; this call does, from RankPrestige. The spaces
  // before the name differ with the rank.
  r.g.StatisticsInsignia();
  EXPECT_EQ(r.g.TextLines[4], std::string(44, ' ') + "Lieutenant Commander");

  // A tampered prestige file reads as 0, a missing statistics file as zeros.
  write_file(r.settings / "Orrinprestige.dat", k2test::lines({60000, 1, 0, 0}));
  fs::remove(r.settings / "Orrinstats.dat");
  r.click(800, 710);
  EXPECT_EQ(r.g.RankPrestige, 0);
  EXPECT_EQ(r.g.TextLines[8], "");
  EXPECT_EQ(r.g.TextLines[20], "0");
  r.g.StatisticsInsignia();
  EXPECT_EQ(r.g.TextLines[4], std::string(56, ' ') + "Ensign");
}

TEST(ScenarioRow, TheExampleSavesABattleLoadsAnotherAndComesBack) {
  k2test::TempDir dir("scenario_row_example");
  fs::path root;
  ASSERT_EQ(k2test::run_example(dir, "scenarios.k2s", root), 0);
  // Read from the example's own content, so the test holds for whatever type 30 costs there. With
  // one such ship on each side, the same number is both the cost and the enemy's rating.
  const int32_t cost = k2::nactiprestige(root, 30);
  // The file as the editor writes it: the header (the player ship has no
  // target yet), then "#".
  EXPECT_EQ(read_file(root / "data/scenarios/Duel.dat"),
            k2test::lines({2, 1, 1, 30, 0, 30, cost, k2::CheckValue(cost), cost, k2::CheckValue(cost)}) + "#\n");
  const auto has = [&](const char* file, const std::string& key_value) {
    // The comma and line end close the value, so that a 1 is not found in a 12.
    EXPECT_NE(read_file(dir.path() / file).find(key_value + ",\n"), std::string::npos) << file << ": " << key_value;
  };
  has("scenarios-saved.json", "\"ScenarioName\": \"Duel.dat\"");
  has("scenarios-saved.json", "\"Prestige\": " + std::to_string(12000 - cost));
  has("scenarios-saved.json", "\"FleetShipType[2][1]\": 30");
  const std::string next = read_file(dir.path() / "scenarios-next.json");
  EXPECT_EQ(next.find("\"ScenarioName\": \"Duel.dat\""), std::string::npos);
  has("scenarios-back.json", "\"ScenarioName\": \"Duel.dat\"");
  // Coming back to the battle charges its cost once, not on top of the earlier loads.
  has("scenarios-back.json", "\"Prestige\": " + std::to_string(12000 - cost));
  has("scenarios-back.json", "\"FleetCount[1]\": 1");
  // The new player's medium effects step on to maximal.
  EXPECT_EQ(read_file(root / "data/settings/Orrinsettings.dat"), k2test::lines({1, 3}));
  EXPECT_NE(read_file(dir.path() / "scenarios-effects-texts.txt").find("MAX"), std::string::npos);
}

}  // namespace
