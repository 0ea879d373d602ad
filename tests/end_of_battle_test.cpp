// The end of a battle: the outcome headlines with their prestige lines, the
// statistics page and file, the prestige files, and the return to the menu.
#include "battle/end_of_battle.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Game;
using k2::Tlod;
using k2test::read_file;
using k2test::write_file;

// Takes the check as it is given, so that a test can store one that does not fit the figure; the
// overload with one argument stores the fitting one.
std::string prestige_file(int32_t figure, int32_t check) { return k2test::lines({figure, check, 0, 0}); }
std::string prestige_file(int32_t figure) { return prestige_file(figure, k2::CheckValue(figure)); }

// A battle of user "Orrin" with a flagship at the centre and two enemies, its
// per-user files in place, paused and ready to end.
struct EndRig {
  // Must stay the first member: g refers to the game that rig owns, and members are set up in the
  // order they are declared.
  k2test::GameRig rig;
  Game& g;
  fs::path settings;
  explicit EndRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    g.FirstEntry = 0;
    g.SignedInUser = "Orrin";
    settings = rig.dir.path() / "data/settings";
    // Ship 1 is alone on side 1 and aims at ship 2; ships 2 and 3 are on side 2 and aim at ship 1.
    // They stand 300 apart in a row from the screen centre.
    for (int k = 1; k <= 3; ++k) {
      Tlod s = k2test::make_ship(k == 1 ? 1 : 2, g.ScreenCentreX + 300.0 * (k - 1), g.ScreenCentreY);
      s.TargetIndex = k == 1 ? 2 : 1;
      k2test::add_ship(g, s);
    }
    // Gives the list an entry, so that the test for an empty list after the battle has something
    // to prove.
    g.ImageListLoading.Add(rig.dir.path() / "data/resource/panel" / (k2::PanelResourceNames()[0] + ".bmp"));
    g.Paused = 1;
    write_file(file("stats.dat"), k2test::lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    write_file(file("prestige.dat"), prestige_file(12000));
    write_file(file("prestigetemp.dat"), k2test::lines({0, 0, 0, 0}));
  }
  fs::path file(const std::string& n) const { return settings / ("Orrin" + n); }
};

// The texts drawn, as "dx dy colour text" from the screen's middle column and
// the battle's centre line.
std::vector<std::string> drawn(Game& g) {
  // Takes the texts out of the canvas record. "-80 40 008000 MISSION COMPLETED" stands for x 432,
  // 40 below the centre line. Face, size and background are the same for each battle text and are
  // checked here, not in the tables.
  std::vector<std::string> v;
  for (const k2::TextRecord& t : g.Draw.Canv().TakeTexts()) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", t.color);
    v.push_back(std::to_string(t.x - 512) + " " + std::to_string(t.y - g.ScreenCentreY) + " " + colour + " " + t.text);
    EXPECT_EQ(t.face, "haettenschweiler");
    EXPECT_EQ(t.size, 20);
    EXPECT_EQ(t.background, 0u);
  }
  return v;
}

TEST(MissionTexts, HeadlinesAndPrestigeLinesByOutcome) {
  struct Case {
    const char* name;
    uint8_t esd, osd, ee, pe;
    bool flagship_dead;
    int32_t enemy_value;  // ship 2, destroyed when not 0
    int32_t own_value;    // ship 1's worth (counted only when it is dead)
    std::vector<std::string> texts;
    int32_t completed, failed, not_completed;
  };
  const std::vector<Case> cases = {
      {"nothing decided", 0, 0, 0, 0, false, 0, 0, {}, 0, 0, 0},
      {"observation", 0, 0, 0, 0, true, 0, 40, {"-78 160 FFA000 OBSERVATION MODE"}, 0, 0, 0},
      {"won",
       1,
       0,
       0,
       0,
       false,
       400,
       0,
       {"-80 40 008000 MISSION COMPLETED", "-85 80 008000 prestige gained : 100",
        "-80 160 008000 prestige total : 100"},
       1,
       0,
       0},
      {"won with nothing to balance",
       1,
       0,
       0,
       0,
       false,
       0,
       0,
       {"-80 40 008000 MISSION COMPLETED", "-70 160 0000FF prestige total : 0"},
       1,
       0,
       0},
      {"half a point goes to the even side",
       1,
       0,
       0,
       0,
       false,
       6,
       0,
       {"-80 40 008000 MISSION COMPLETED", "-75 80 008000 prestige gained : 2", "-70 160 008000 prestige total : 2"},
       1,
       0,
       0},
      {"a quarter below 1 shows nothing", 0, 0, 1, 0, false, 3, 0, {"-60 40 0000FF MISSION FAILED"}, 0, 1, 0},
      {"lost",
       0,
       1,
       0,
       0,
       true,
       0,
       40,
       {"-60 40 0000FF MISSION FAILED", "-70 120 0000FF prestige lost : 10", "-75 160 0000FF prestige total : -10"},
       0,
       1,
       0},
      {"a million and more",
       0,
       0,
       1,
       0,
       false,
       4000000,
       0,
       {"-60 40 0000FF MISSION FAILED", "-105 80 008000 prestige gained : 1000000",
        "-100 160 008000 prestige total : 1000000"},
       0,
       1,
       0},
      {"escaped over a won battle",
       1,
       0,
       0,
       1,
       false,
       0,
       0,
       {"-80 40 008000 MISSION COMPLETED", "-70 160 0000FF prestige total : 0", "-95 40 0000FF MISSION NOT COMPLETED"},
       1,
       0,
       1},
  };
  for (const Case& c : cases) {
    // Each case gets a new battle, because drawing the texts also sets the mission marks on ship
    // 1.
    EndRig r("mission-texts");
    Game& g = r.g;
    g.EnemySideDestroyed = c.esd;
    g.OwnSideDestroyed = c.osd;
    g.EnemyEscaped = c.ee;
    g.PlayerEscaped = c.pe;
    g.Ship(1).PrestigeValue = c.own_value;
    if (c.flagship_dead) g.Ship(1).Hull = 0;
    g.Ship(2).PrestigeValue = c.enemy_value;
    if (c.enemy_value != 0) g.Ship(2).Hull = 0;
    g.Ship(3).PrestigeValue = 1000;  // alive: never counted
    // Throws away whatever the setup drew, so that the list compared holds the mission texts
    // alone.
    g.Draw.Canv().TakeTexts();
    g.DrawMissionTexts();
    EXPECT_EQ(drawn(g), c.texts) << c.name;
    EXPECT_EQ(g.Ship(1).MissionCompleted, c.completed) << c.name;
    EXPECT_EQ(g.Ship(1).MissionFailed, c.failed) << c.name;
    EXPECT_EQ(g.Ship(1).MissionNotCompleted, c.not_completed) << c.name;
    // The battle font must not leak into later drawing. When no headline is drawn the font is not
    // touched, so it is not checked then.
    if (!c.texts.empty()) {
      EXPECT_EQ(g.Draw.Canv().Font.face, "default") << c.name;
      EXPECT_EQ(g.Draw.Canv().Font.size, 1) << c.name;
    }
  }
}

TEST(EndBattle, ADecidedBattleWritesThePageTheStatisticsAndBothPrestigeFiles) {
  EndRig r("end-decided");
  Game& g = r.g;
  // Four pairs of percentage sum and battle count come first (evasion, torpedoes, pulse weapons,
  // shields), then the missions completed, failed and not completed, the enemies destroyed, and
  // one more figure that this battle leaves at 5.
  write_file(r.file("stats.dat"), k2test::lines({25, 2, 35, 2, 0, 0, 30, 3, 1, 2, 3, 4, 5}));
  Tlod& f = g.Ship(1);
  f.ShotsAtShip = 8;
  f.ShotsHitShip = 1;  // 12.5 % hit: 88 % evaded
  f.TorpedoesFired = 8;
  f.TorpedoHits = 5;  // 62.5 %: 62
  f.ShieldStatBase = 1600;
  for (int s = 1; s <= 4; ++s) f.Shield[s] = 250.2;  // 1000.8: 1001 of 1600, 62.5625 % kept
  f.Armour = 400;                                    // 80 %
  f.MissionCompleted = 1;
  f.EnemiesDestroyed = 2;
  g.TextLines[60] = "kept";
  g.TextLines[30] = "old";
  g.EnemySideDestroyed = 1;
  // A quarter of 6 is 1.5 and rounds to 2, which goes to both accounts: 500 becomes 502 in the
  // interim file, 12000 becomes 12002 in the stored one.
  g.PrestigeBalance = 6;
  g.Prestige = 500;
  g.EnemyRating = 300;

  g.EndBattle();

  // The battle adds 88 to the 25, 62 to the 35 and 37 to the 30, and 1 to the count of each of
  // these pairs. No pulse weapon was fired, so that pair stays 0, 0 and does not pull the average
  // down.
  EXPECT_EQ(read_file(r.file("stats.dat")), k2test::lines({113, 3, 97, 3, 0, 0, 67, 4, 2, 2, 3, 6, 5}));
  EXPECT_EQ(read_file(r.file("prestigetemp.dat")), k2test::lines({502, k2::CheckValue(502), 300, k2::CheckValue(300)}));
  EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(12002));
  EXPECT_EQ(g.RankPrestige, 12002);
  EXPECT_EQ(g.Stats[1], 25);  // the sums in memory stay as read
  EXPECT_EQ(g.Stats[5], 2);
  EXPECT_EQ(g.Stats[10], 2);
  EXPECT_EQ(g.Stats[12], 6);

  const std::vector<std::pair<int, std::string>> page = {
      {1, "Uspesnost uhybnych manevru : "},
      {2, "88%"},
      {4, "Uspesnost strelby torpedy : "},
      {5, "62%"},
      {7, "Uspesnost strelby pulznimi zbranemi : "},
      {8, ""},
      {10, "Uspesnost vyuziti stitu : "},
      {11, "37%"},
      {14, "Celkova uspesnost uhybnych manevru : "},
      {15, "12%"},
      {17, "Celkova uspesnost strelby torpedy : "},
      {18, "18%"},
      {20, "Celkova uspesnost strelby pulznimi zbranemi : "},
      {21, ""},
      {23, "Celkova uspesnost vyuziti stitu : "},
      {24, "10%"},
      {30, ""},
      {60, "kept"},
  };
  for (const auto& [line, text] : page) EXPECT_EQ(g.TextLines[line], text) << line;
  EXPECT_EQ(g.TextCount, 25);

  // Back in the fleet editor, with the prestige in hand from the interim file.
  EXPECT_EQ(g.Prestige, 502);
  EXPECT_FALSE(g.Timer.Enabled);
  EXPECT_TRUE(g.menutimer.Enabled);
  EXPECT_FALSE(g.HasShip(1));
  EXPECT_EQ(g.ImageListLoading.Count(), 0);
  EXPECT_EQ(g.Paused, 0);
}

TEST(EndBattle, TheStoredPrestigeMovesByAQuarterOfTheBalance) {
  struct Case {
    int32_t balance;
    std::string stored;
    int32_t expected;
  };
  // The quarter rounds halves to the even side in both directions: 2 gives 0.5 and so 0, 6 gives
  // 2, -6 gives -2. In the last case the stored 12000 is dropped and the 2 is booked onto 0.
  const std::vector<Case> cases = {
      {2, prestige_file(12000), 12000},
      {6, prestige_file(12000), 12002},
      {-6, prestige_file(12000), 11998},
      {-400, prestige_file(12000), 11900},
      {6, prestige_file(12000, k2::CheckValue(12000) + 1), 2},  // edited by hand: counts as 0
  };
  for (const Case& c : cases) {
    EndRig r("end-balance");
    Game& g = r.g;
    write_file(r.file("prestige.dat"), c.stored);
    // An escape is an outcome too, so the balance is booked, whatever its sign.
    g.PlayerEscaped = 1;
    g.PrestigeBalance = c.balance;
    g.Prestige = 100;
    g.EndBattle();
    EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(c.expected)) << c.balance;
    EXPECT_EQ(g.RankPrestige, c.expected) << c.balance;
    EXPECT_EQ(g.Prestige, 100 + int32_t(k2::round_half_even(c.balance / 4.0))) << c.balance;
  }
}

TEST(EndBattle, AnUndecidedBattleCountsOnlyWhatAppliedAndLeavesThePrestigeAlone) {
  EndRig r("end-undecided");
  Game& g = r.g;
  const std::string old_stats = k2test::lines({10, 1, 20, 2, 30, 3, 40, 4, 1, 1, 1, 1, 1});
  write_file(r.file("stats.dat"), old_stats);
  const std::string temp = k2test::lines({77, k2::CheckValue(77), 5, 6});
  write_file(r.file("prestigetemp.dat"), temp);
  g.PrestigeBalance = 400;  // left from an earlier frame: not booked without an outcome
  g.Prestige = 0;
  // Undamaged armour shows full use of the shields on the page, but with no
  // shields at the start the file counts none.
  g.Ship(1).ShieldStatBase = 0;
  g.Ship(1).PulseFired = 3;
  g.Ship(1).PulseHits = 2;  // 66.7 %: 67

  g.EndBattle();

  // Just the pulse pair moves: 30 + 67 = 97 and 3 + 1 = 4. No shots were fired at the ship and no
  // torpedoes by it, so those counts stand still, and so do all the mission counts.
  EXPECT_EQ(read_file(r.file("stats.dat")), k2test::lines({10, 1, 20, 2, 97, 4, 40, 4, 1, 1, 1, 1, 1}));
  EXPECT_EQ(read_file(r.file("prestigetemp.dat")), temp);
  EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(12000));
  EXPECT_EQ(g.Prestige, 77);  // the menu goes on from the interim file as it stood
  EXPECT_EQ(g.TextLines[2], "");
  EXPECT_EQ(g.TextLines[8], "67%");
  EXPECT_EQ(g.TextLines[11], "100%");
  // The earlier average of 30 / 3, without the 67 of this battle.
  EXPECT_EQ(g.TextLines[21], "10%");
  EXPECT_FALSE(g.Timer.Enabled);
}

TEST(EndBattle, EndingAt800RestoresTheMenuSizeAnd1024StaysAsItIs) {
  for (int width : {800, 1024}) {
    EndRig r("end-mode");
    Game& g = r.g;
    // Puts the battle on the small screen first; the ASSERT makes sure that both widths are really
    // tested.
    if (width == 800) g.fullscreen(800, 600, 0);
    ASSERT_EQ(g.ScreenWidth, width);
    g.EndBattle();
    EXPECT_EQ(g.ScreenWidth, 1024) << width;
    EXPECT_EQ(g.Draw.Width(), 1024) << width;
    EXPECT_EQ(g.Draw.Height(), 768) << width;
  }
}

TEST(EndBattle, MissingStatisticsAndPrestigeFilesCountFromZero) {
  // A fresh program folder holds none of the per-user files: ending a battle
  // creates the statistics file and books the balance onto a stored 0.
  EndRig r("end-missing");
  Game& g = r.g;
  fs::remove(r.file("stats.dat"));
  fs::remove(r.file("prestige.dat"));
  fs::remove(r.file("prestigetemp.dat"));
  g.EnemySideDestroyed = 1;
  g.Ship(1).MissionCompleted = 1;
  g.Ship(2).Hull = 0;
  g.Ship(2).PrestigeValue = 400;
  g.PrestigeBalance = 400;
  g.Prestige = 100;
  g.EndBattle();
  EXPECT_FALSE(g.Timer.Enabled);
  EXPECT_EQ(read_file(r.file("stats.dat")), k2test::lines({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(100));
  // A quarter of 400 on top of the 100 in hand gives 200. The enemy rating is written next to it
  // with a check of its own.
  EXPECT_EQ(read_file(r.file("prestigetemp.dat")),
            k2test::lines({200, k2::CheckValue(200), g.EnemyRating, k2::CheckValue(g.EnemyRating)}));
}

TEST(EndBattle, AFileThatCannotBeReadLeavesAllThreeAsTheyWere) {
  // The prestige file is read before anything is written: when it fails, the
  // statistics and the interim prestige do not hold the battle either.
  EndRig r("end-unreadable");
  Game& g = r.g;
  g.EnemySideDestroyed = 1;
  g.PrestigeBalance = 400;
  g.Prestige = 100;
  // Text that is no number is a failure to read and throws, unlike a number with a wrong check,
  // which counts as 0.
  write_file(r.file("prestige.dat"), "not a number\n");
  const std::string stats = read_file(r.file("stats.dat"));
  const std::string interim = read_file(r.file("prestigetemp.dat"));
  EXPECT_THROW(g.EndBattle(), k2::FileError);
  EXPECT_EQ(read_file(r.file("stats.dat")), stats);
  EXPECT_EQ(read_file(r.file("prestigetemp.dat")), interim);
  EXPECT_EQ(read_file(r.file("prestige.dat")), "not a number\n");
  // The battle stands as before the call: still paused with its timer on, and the prestige in hand
  // not yet changed.
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_EQ(g.Paused, 1);
  EXPECT_EQ(g.Prestige, 100);
}

TEST(EndBattle, AUserNameThatCouldLeaveTheSettingsFolderIsRefused) {
  // Refused are names with either kind of slash, the parent folder and control characters, the
  // last being the delete character. The name becomes the start of a file name, so a slash in it
  // would point to another folder.
  for (const char* name : {"../Orrin", "..", "a/b", "a\\b", "sub\\..\\x", "tab\there", "line\nbreak", "\x7f"}) {
    EndRig r("end-unsafe");
    Game& g = r.g;
    g.SignedInUser = name;
    g.EnemySideDestroyed = 1;
    // Counts files and folders in the whole temporary tree, so that a file created outside the
    // settings folder shows as well.
    const auto before = std::distance(fs::recursive_directory_iterator(r.rig.dir.path()), {});
    EXPECT_FALSE(k2::UserNameStaysInSettings(name)) << name;
    EXPECT_THROW(g.EndBattle(), k2::FileError) << name;
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(r.rig.dir.path()), {}), before) << name;
    EXPECT_TRUE(g.Timer.Enabled) << name;
  }
}

TEST(EndBattle, QOnAPausedWonBattleBooksTheBalanceOfTheLastRunningFrame) {
  EndRig r("end-frame");
  Game& g = r.g;
  g.Paused = 0;
  g.QuoteScreen = 0;
  g.Ship(2).PrestigeValue = 800;
  g.Ship(3).PrestigeValue = 400;
  g.Ship(2).Hull = 0;
  g.Ship(3).Hull = 0;
  g.Prestige = 50;
  // This running frame sets the outcome and the balance of 800 + 400 = 1200. The paused frame with
  // Q then books a quarter of it: 12000 + 300 and 50 + 300.
  g.TimerTimer();
  ASSERT_EQ(g.EnemySideDestroyed, 1);
  EXPECT_EQ(g.PrestigeBalance, 1200);
  EXPECT_EQ(g.Ship(1).MissionCompleted, 1);
  g.Paused = 1;
  g.MenuState = 3;
  r.rig.backend.Schedule({k2::InputEvent::KeyDown, r.rig.backend.Tick(), k2::Key::Q});
  g.TimerTimer();
  EXPECT_FALSE(g.Timer.Enabled);
  EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(12300));
  EXPECT_EQ(g.Prestige, 350);
  k2::TextReader stats(r.file("stats.dat"));
  for (int line = 1; line <= 8; ++line) stats.ReadInt();
  EXPECT_EQ(stats.ReadInt(), 1);  // one more mission completed

  // Q still held, released and pressed again in the menu: booked once.
  const std::string booked = read_file(r.file("stats.dat"));
  const int64_t now = r.rig.backend.Tick();
  // Q is still down from the battle. Letting it go and pressing it again gives the menu a fresh
  // key press within the ten frames played, which must not book the battle a second time.
  r.rig.backend.Schedule({k2::InputEvent::KeyUp, now + 2, k2::Key::Q});
  r.rig.backend.Schedule({k2::InputEvent::KeyDown, now + 4, k2::Key::Q});
  int frames = 0;
  g.App.Run(g.Input, [&] {
    if (++frames == 10) g.App.Terminate();
  });
  EXPECT_EQ(read_file(r.file("stats.dat")), booked);
  EXPECT_EQ(read_file(r.file("prestige.dat")), prestige_file(12300));
}

}  // namespace
