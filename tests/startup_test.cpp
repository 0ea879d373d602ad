// Program start and the menu entry: what the first entry loads and reads, the
// return from a battle, and the profile and scenario lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

using k2test::GameRig;
using k2test::write_file;

// Copies the used part of a game list into a vector for comparison. The game's lists count from 1,
// and entries past the count are ignored. The count must not exceed 51, the upper bound of the
// list.
std::vector<std::string> listed(const k2::Arr<std::string, 1, 51>& list, int count) {
  std::vector<std::string> v;
  for (int i = 1; i <= count; ++i) v.push_back(list[i]);
  return v;
}

// FormCreate is not called here, so this is the state the window has before its creation handler
// runs. That is why the battle timer is still on and the panel list holds 38 pictures, where the
// first-entry test finds 44.
TEST(Startup, TheWindowCarriesItsComponentsAsTheFormSetsThemUp) {
  GameRig rig("startup-form");
  const k2::Game& g = *rig.game;

  struct Box {
    const k2::EditBox& box;
    int left, top, width, height;
    uint32_t background, text_colour;
    const char* face;
    int pixels, max_length;
    bool lower_case;
    char32_t password_char;
    bool visible;
  };
  // One row per edit box, in the order of the members above. The pixel height of Edit1 is computed
  // from the default face at size 8 instead of being written as a number, so its size is also
  // checked on its own after the loop.
  const Box boxes[] = {
      {g.UserEdit, 340, 332, 121, 31, 0x000000, 0xFFFFFF, "haettenschweiler", 21, 20, false, 0, false},
      {g.PasswordEdit, 340, 412, 121, 31, 0x000000, 0xFFFFFF, "haettenschweiler", 21, 20, true, U'*', false},
      {g.Edit1, 877, 734, 121, 21, 0x202020, 0xFFFFFF, "default", k2::FontSystem::PixelSize({"default", 8}), 8, false,
       0, false},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.box.Name);
    EXPECT_EQ((std::vector<int>{b.box.Left, b.box.Top, b.box.Width, b.box.Height}),
              (std::vector<int>{b.left, b.top, b.width, b.height}));
    EXPECT_EQ(b.box.Color, b.background);
    EXPECT_EQ(b.box.Font.face, b.face);
    EXPECT_EQ(b.box.Font.color, b.text_colour);
    EXPECT_EQ(k2::FontSystem::PixelSize(b.box.Font), b.pixels);
    EXPECT_EQ(b.box.MaxLength, b.max_length);
    EXPECT_EQ(b.box.LowerCase, b.lower_case);
    EXPECT_EQ(b.box.PasswordChar, b.password_char);
  }
  EXPECT_EQ(g.Edit1.Font.size, 8);
  EXPECT_EQ(g.Edit1.Text(), "Zadej nazev bitvy");

  // Both frame timers at 33 ms; only the menu's runs without the focus, and the
  // battle's is on until the creation handler stops it.
  EXPECT_EQ(g.Timer.Interval, 33);
  EXPECT_EQ(g.menutimer.Interval, 33);
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_FALSE(g.menutimer.Enabled);
  EXPECT_FALSE(g.Timer.RunsWhenInactive);
  EXPECT_TRUE(g.menutimer.RunsWhenInactive);

  // The 22 sounds in order: only the tractor loops; four have a limit.
  const std::vector<std::string> names = {
      "Photonsnd", "Phaser",       "Rdisruptor",      "Kdisruptor", "Cbeam",   "Bbeam",      "Dbeam",        "Pulse",
      "HitShield", "HitArmour",    "HitHull",         "tractor",    "Exploze", "Beep",       "Notavailable", "Confirm",
      "Back",      "CloakEngaged", "CloakDisengaged", "WarpIn",     "WarpOut", "SensorSweep"};
  // Taken through the rig because g is a const reference.
  k2::SoundList& sounds = rig.game->DXWaveList1;
  // Stops the test on a wrong count, so the loop below never asks for a sound that is not there.
  ASSERT_EQ(sounds.Count(), 22);
  for (int i = 0; i < 22; ++i) {
    const std::string& n = names[size_t(i)];
    SCOPED_TRACE(n);
    EXPECT_EQ(sounds.Name(i), n);
    EXPECT_EQ(sounds.Looped(i), n == "tractor");
    // 0 stands for no limit, so the four limited sounds are Phaser with 3, WarpIn with 2, and
    // WarpOut and SensorSweep with 1 each.
    const int limit = n == "Phaser" ? 3 : n == "WarpIn" ? 2 : n == "WarpOut" || n == "SensorSweep" ? 1 : 0;
    EXPECT_EQ(sounds.MaxPlaying(i), limit);
  }
  // The stored name is "Notavailable", so this shows that the search ignores case. Positions count
  // from 0, which makes the fifteenth name 14.
  EXPECT_EQ(sounds.Find("notavailable"), 14);

  // The 38 panel pictures of the window, with their transparent colours.
  ASSERT_EQ(g.ImageListPanel.Count(), 38);
  for (int i = 0; i < 38; ++i) {
    SCOPED_TRACE(i);
    const k2::PictureItem& item = g.ImageListPanel[i];
    // Picture 2 uses white as its transparent colour, and pictures 11 to 37 use black. The other
    // ten are opaque, and their colour is not checked.
    EXPECT_EQ(item.Transparent, i == 2 || i >= 11);
    if (item.Transparent) {
      EXPECT_EQ(item.TransparentColor, i == 2 ? 0xFFFFFFu : 0u);
    }
  }
  // Names at chosen places pin the order: a picture inserted or dropped earlier in the list would
  // shift the later ones.
  EXPECT_EQ(g.ImageListPanel[0].Name(), "hlkr2");
  EXPECT_EQ(g.ImageListPanel[23].Name(), "EtargetRB3");
  EXPECT_EQ(g.ImageListPanel[24].Name(), "BEtargetRT");
  EXPECT_EQ(g.ImageListPanel[36].Name(), "Pointer2");
  EXPECT_EQ(g.ImageListPanel[37].Name(), "LOADING");
}

TEST(Startup, FirstEntryOpensTheIntroWithTheLastUser) {
  GameRig rig("startup-first");
  // The name in UserEdit and the CreditsOrder of 1 expected below go with this file; the
  // fresh-installation test, which has none, expects an empty box and 0.
  write_file(rig.dir.path() / "data/profiles/last.dt", "Orrin Vale\n1\n");
  write_file(rig.dir.path() / "data/profiles/Orrin Vale.dat", "Orrin Vale\n101\n");
  write_file(rig.dir.path() / "data/scenarios/Patrol.dat", "2\n1\n1\n0\n1\n3\n");
  k2::Game& g = *rig.game;
  // The files have to be written before this call, because the handler reads the folders while it
  // runs.
  g.FormCreate();

  EXPECT_EQ(g.MenuState, 1);
  EXPECT_EQ(g.FirstEntry, 1);
  EXPECT_EQ(g.HudMode, 1);
  EXPECT_EQ(g.Paused, 0);
  // The two timers have changed places since the window was set up: the battle's is now off and
  // the menu's on.
  EXPECT_FALSE(g.Timer.Enabled);
  EXPECT_TRUE(g.menutimer.Enabled);
  EXPECT_TRUE(rig.backend.CursorVisible());
  EXPECT_EQ(g.UserEdit.Text(), "Orrin Vale");
  EXPECT_EQ(g.CreditsOrder, 1);
  EXPECT_TRUE(g.Edit1.Visible);
  EXPECT_EQ(g.Edit1.Font.color, 0xAA5050u);
  // The last-login file lies in the same folder but is not listed as a profile.
  EXPECT_EQ(listed(g.ProfileFiles, g.ProfileCount), std::vector<std::string>{"Orrin Vale.dat"});
  EXPECT_EQ(listed(g.ScenarioFiles, g.ScenarioCount), std::vector<std::string>{"Patrol.dat"});

  // Display and menu layout at 1024x768.
  EXPECT_EQ(g.Draw.Width(), 1024);
  // Half of 768 less half the panel's height is the middle of the area above the panel, not of the
  // whole screen. The panel itself is centred across the 1024 pixels and rests on the bottom edge.
  EXPECT_EQ(g.ScreenCentreY, 384 - k2test::kPanelHeight / 2);
  EXPECT_EQ(g.PanelX, 512 - k2test::kPanelWidth / 2);
  EXPECT_EQ(g.PanelY, 768 - k2test::kPanelHeight);
  EXPECT_EQ((std::vector<int>{g.TabWidth, g.TabRowY, g.StripY, g.PreviewWidth, g.PreviewHeight, g.StripArrowSize}),
            (std::vector<int>{102, 5, 200, 70, 50, 20}));

  // Pictures by list, in the order of loading.
  EXPECT_EQ(g.ImageListParticles.Count(), 49);
  EXPECT_EQ(g.ImageListParticles[7].PatternWidth(), 95);
  EXPECT_EQ(g.ImageListParticles[17].PatternHeight(), 112);
  EXPECT_EQ(g.ImageListParticles[18].PatternWidth(), 32);
  EXPECT_EQ(g.ImageListParticles[30].PatternWidth(), 5);
  EXPECT_EQ(g.ImageListParticles[40].PatternHeight(), 32);
  // A picture that is not cut into patterns has one pattern as wide as itself.
  EXPECT_EQ(g.ImageListParticles[0].PatternWidth(), g.ImageListParticles[0].Width());
  // The 38 pictures the window brings along plus 6 added during this entry, at positions 38 to 43.
  EXPECT_EQ(g.ImageListPanel.Count(), 44);
  EXPECT_FALSE(g.ImageListPanel[41].Transparent);
  EXPECT_TRUE(g.ImageListPanel[42].Transparent);
  EXPECT_EQ(g.ImageListPanel[42].PatternHeight(), 26);
  EXPECT_EQ(g.ImageListPanel[43].PatternHeight(), 35);
  EXPECT_EQ(g.ImageListLogin.Count(), 4);
  EXPECT_EQ(g.ImageListZnaky.Count(), 8);
  EXPECT_EQ(g.ImageListPomObr.Count(), 44);
  EXPECT_EQ(g.ImageListPreviewShips.Count(), 81);

  // Tabs reset.
  EXPECT_EQ(g.TabSelected[0], 1);
  EXPECT_EQ(g.TabSelected[7], 0);
  EXPECT_EQ(g.TabGlow[3], 95);
  EXPECT_EQ(g.ToolMode, 1);
  EXPECT_EQ(g.SelectedShipType, 0);
}

TEST(Startup, AFreshInstallationStartsWithEmptyLists) {
  // No last login, no profiles folder, no scenarios folder.
  GameRig rig("startup-fresh");
  k2::Game& g = *rig.game;
  // Planted so that the empty text expected below proves the box was cleared, not merely never
  // filled.
  g.UserEdit.SetText("left over");
  g.FormCreate();
  EXPECT_EQ(g.UserEdit.Text(), "");
  EXPECT_EQ(g.CreditsOrder, 0);
  EXPECT_EQ(g.ProfileCount, 0);
  EXPECT_EQ(g.ScenarioCount, 0);
  EXPECT_EQ(g.MenuState, 1);
  EXPECT_TRUE(g.menutimer.Enabled);
}

TEST(Startup, ListsKeepWholeNamesWithinTheirSizeLimits) {
  GameRig rig("startup-lists");
  const auto root = rig.dir.path();
  // The size limit for profiles is inclusive: 50000 bytes is listed and 50001 is not. The contents
  // are only a run of x, so a file is listed without being a valid profile.
  write_file(root / "data/profiles/exact.dat", std::string(50000, 'x'));
  write_file(root / "data/profiles/over.dat", std::string(50001, 'x'));
  write_file(root / "data/profiles/last.dt", "exact\n0\n");
  write_file(root / "data/profiles/notes.txt", "not a profile\n");
  // Twenty characters is the most UserEdit accepts, so with its extension this is the longest file
  // name a typed user name leads to: 24 characters, which the list must keep whole.
  write_file(root / "data/profiles/A twenty char name 1.dat", "A twenty char name 1\n");
  // Scenarios have a lower limit, again inclusive: 10000 bytes passes and 10001 does not.
  write_file(root / "data/scenarios/tenthousand.dat", std::string(10000, '1'));
  write_file(root / "data/scenarios/toolarge.dat", std::string(10001, '1'));
  // The default battle name gives a 21-character file name.
  write_file(root / "data/scenarios/Zadej nazev bitvy.dat", "0\n0\n0\n");
  rig.game->FormCreate();
  const k2::Game& g = *rig.game;
  EXPECT_EQ(listed(g.ProfileFiles, g.ProfileCount),
            (std::vector<std::string>{"A twenty char name 1.dat", "exact.dat"}));
  // A case-sensitive order would put the capital Z before the small t.
  EXPECT_EQ(listed(g.ScenarioFiles, g.ScenarioCount),
            (std::vector<std::string>{"tenthousand.dat", "Zadej nazev bitvy.dat"}));
}

TEST(Startup, AFolderOfManyFilesListsTheFirst51ByNameOnEveryMachine) {
  GameRig rig("startup-many");
  // Created in reverse order and in mixed case, so neither the order of
  // creation nor a case-sensitive order decides which are listed.
  for (int i = 60; i >= 1; --i) {
    char name[16];
    // Odd numbers get a capital S and even ones a small s, so the names alternate in case when
    // sorted by number.
    std::snprintf(name, sizeof name, i % 2 ? "S%02d.dat" : "s%02d.dat", i);
    write_file(rig.dir.path() / "data/scenarios" / name, "0\n");
  }
  rig.game->FormCreate();
  const k2::Game& g = *rig.game;
  // Sixty files exist, but the list has room for 51.
  ASSERT_EQ(g.ScenarioCount, 51);
  EXPECT_EQ(g.ScenarioFiles[1], "S01.dat");
  // A case-sensitive order would have S03.dat here, since all the capitals would come first.
  EXPECT_EQ(g.ScenarioFiles[2], "s02.dat");
  // The cut comes after sorting, so the files numbered 52 to 60 are the ones left out.
  EXPECT_EQ(g.ScenarioFiles[51], "S51.dat");
}

TEST(Startup, ScenarioSortIgnoresCase) {
  GameRig rig("startup-sort");
  k2::Game& g = *rig.game;
  const std::vector<std::string> given = {"charlie.dat", "Alpha.dat", "bravo.dat", "Delta.dat", "aardvark.dat"};
  g.ScenarioCount = int(given.size());
  // Shifts from the vector's 0-based index to the list's 1-based one. The count set above tells
  // the sort how many entries are in use.
  for (size_t i = 0; i < given.size(); ++i) g.ScenarioFiles[long(i + 1)] = given[i];
  g.SortScenarioFiles();
  EXPECT_EQ(listed(g.ScenarioFiles, g.ScenarioCount),
            (std::vector<std::string>{"aardvark.dat", "Alpha.dat", "bravo.dat", "charlie.dat", "Delta.dat"}));
}

TEST(Startup, ReturnFromABattleFreesItAndLandsInTheFleetEditor) {
  GameRig rig("startup-return");
  const auto root = rig.dir.path();
  k2::Game& g = *rig.game;
  k2test::start_battle(g);
  g.FirstEntry = 0;  // the login screen has run
  // The values set from here to ToolMode differ from what the menu entry should leave, so each
  // reset shows: TextTop goes from 12 to 0, CurrentTab from 4 to 0 and ToolMode from 3 to 1.
  // MenuState is the exception and must stay 3.
  g.MenuState = 3;
  g.SignedInUser = "Orrin";
  g.EffectsLevel = 2;
  g.TextTop = 12;
  g.CurrentTab = 4;
  g.ToolMode = 3;
  // Prestige 5000 with a check line edited by hand; the enemy rating's check is not tested.
  write_file(root / "data/settings/Orrinprestigetemp.dat",
             "5000\n" + std::to_string(k2::CheckValue(5000) + 1) + "\n700\n1\n");
  // Sound level, then effects level: the 1 must replace the effects level of 2 set above.
  write_file(root / "data/settings/Orrinsettings.dat", "3\n1\n");
  const std::string ship_picture = k2test::solid_bmp(4, 4, 0x808080);
  write_file(root / "ship.bmp", ship_picture);
  for (int k = 0; k < 3; ++k) {
    k2test::add_ship(g, k2test::make_ship(k == 0 ? 1 : 2, 100.0 * k, 50));
    g.ImageListShips.Add(root / "ship.bmp");
  }
  g.ImageListWireframes.Add(root / "ship.bmp");
  g.ImageListNebulae.Add(root / "ship.bmp");
  g.ImageListNebulae.Add(root / "ship.bmp");
  // Kept equal to the number of nebula pictures just added.
  g.NebulaImageCount = 2;
  g.App.Enable(g.Timer, false);

  g.predspustmenutimer(1);

  // Goes through all ten ship places, not only the three that were filled.
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(g.HasShip(k)) << k;
  // After the return the count no longer says which ships exist; HasShip does.
  EXPECT_EQ(g.ShipCount, 3);  // kept until the next battle overwrites it
  EXPECT_EQ(g.ImageListShips.Count(), 0);
  EXPECT_EQ(g.ImageListWireframes.Count(), 0);
  EXPECT_EQ(g.ImageListNebulae.Count(), 0);
  EXPECT_EQ(g.TextTop, 0);
  EXPECT_EQ(g.MenuState, 3);
  EXPECT_EQ(g.Prestige, 0);
  EXPECT_EQ(g.EnemyRating, 700);
  EXPECT_EQ(g.SoundLevel, 3);
  EXPECT_EQ(g.EffectsLevel, 1);
  EXPECT_EQ(g.CurrentTab, 0);
  EXPECT_EQ(g.ToolMode, 1);
  EXPECT_TRUE(g.menutimer.Enabled);
  // The once-per-run pictures are not loaded again; the menu's are loaded afresh.
  EXPECT_EQ(g.ImageListParticles.Count(), 49);
  EXPECT_EQ(g.ImageListPanel.Count(), 44);
  EXPECT_EQ(g.ImageListPreviewShips.Count(), 81);
  EXPECT_EQ(g.ImageListZnaky.Count(), 8);

  // A prestige whose check matches is taken as it stands.
  write_file(root / "data/settings/Orrinprestigetemp.dat",
             "5000\n" + std::to_string(k2::CheckValue(5000)) + "\n700\n1\n");
  // Only the check line differs from the first return, so the 5000 is accepted because of it. This
  // also shows that the file is read anew on each entry.
  g.predspustmenutimer(1);
  EXPECT_EQ(g.Prestige, 5000);
}

TEST(Startup, AUserNameThatLeavesTheSettingsFolderReadsNothing) {
  // The per-user files of the signed-in name stay inside data/settings/: a
  // name that would name a file elsewhere is refused before anything is read.
  GameRig rig("startup-unsafe-user");
  const auto root = rig.dir.path();
  k2::Game& g = *rig.game;
  write_file(root / "data/outside.dat", "5000\n" + std::to_string(k2::CheckValue(5000)) + "\n0\n0\n");
  // Both kinds of slash are refused whatever the platform, and "a/b" shows that a separator is
  // enough without any "..".
  for (const char* name : {"../outside", "..\\outside", "a/b"}) {
    g.SignedInUser = name;
    EXPECT_THROW(g.UserFile("prestigetemp.dat"), k2::FileError) << name;
  }
  g.SignedInUser = "Orrin";
  // The path is the settings folder with the user name and the suffix joined directly, with
  // nothing between them.
  EXPECT_EQ(g.UserFile("stats.dat"), root / "data/settings/Orrinstats.dat");
  // The box's text names nothing: only the user captured at the sign-in does.
  g.UserEdit.SetText("Other");
  EXPECT_EQ(g.UserFile("stats.dat"), root / "data/settings/Orrinstats.dat");
}

TEST(Startup, KeysHeldFromTheStartSkipTheIntroAndEndNothingElse) {
  GameRig rig("startup-keys");
  k2::Game& g = *rig.game;
  g.FormCreate();
  // Only presses are scheduled, at tick 0 and without releases, so the keys stay down through both
  // of the menu ticks below.
  for (k2::Key k : {k2::Key::Escape, k2::Key::Enter, k2::Key::Space, k2::Key::Q})
    rig.backend.Schedule({k2::InputEvent::KeyDown, 0, k});
  // The handler is called directly, not through a running loop. The second call covers keys that
  // are still held after the first one has seen them.
  g.menutimerTimer();
  g.menutimerTimer();
  EXPECT_FALSE(g.App.Terminated());
  EXPECT_TRUE(g.menutimer.Enabled);
}

}  // namespace
