// Where the game finds its content and keeps the player's files, and how the
// player's folder is prepared on start.
#include <gtest/gtest.h>

#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

TEST(Folders, ContentBesideTheProgramOrInItsShareFolderAndUserFilesByTheXdgRules) {
  k2test::TempDir dir("folders");
  // Three layouts: data beside the program, a bin folder with share next to it, and a
  // self-contained folder.
  const fs::path build = dir.path() / "build", prefix = dir.path() / "usr", portable = dir.path() / "portable";
  make_folder(build / "data");
  make_folder(prefix / "bin");
  make_folder(prefix / "share/korrath2/data");
  // The capital D is deliberate variety: the last row expects this folder to be accepted as the
  // program's although no lower-case "data" exists in it.
  make_folder(portable / "Data");
  // The file is empty, so only its presence can count. With it the last row expects the player's
  // files beside the program, even though an absolute XDG folder is set.
  k2test::write_file(portable / "portable", "");
  struct Case {
    fs::path exe;
    UserEnvironment env;
    // Both are parents of a data folder, not the data folder itself.
    fs::path program, user;
  } cases[] = {
      {build, {"", "/home/ana"}, build, "/home/ana/.local/share/korrath2"},
      {build, {"/srv/ana/data", "/home/ana"}, build, "/srv/ana/data/korrath2"},
      {build, {"relative/data", "/home/ana"}, build, "/home/ana/.local/share/korrath2"},
      {prefix / "bin", {"", "/home/ana"}, prefix / "share/korrath2", "/home/ana/.local/share/korrath2"},
      {portable, {"/srv/ana/data", "/home/ana"}, portable, portable},
  };
  for (const Case& c : cases) {
    // Three rows share one exe, so the XDG value is needed to tell which of them failed.
    SCOPED_TRACE(c.exe.string() + " " + c.env.xdg_data_home);
    const GameFolders f = find_game_folders(c.exe, c.env);
    EXPECT_EQ(f.program, c.program);
    EXPECT_EQ(f.user, c.user);
  }

  // Neither place holds data: both are named.
  try {
    find_game_folders(dir.path() / "nowhere/bin", {"", "/home/ana"});
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find((dir.path() / "nowhere/bin/data").string()), std::string::npos) << e.what();
    // The second place is reached by going up from bin, and must be printed as nowhere/share, with
    // no ".." left in it.
    EXPECT_NE(std::string(e.what()).find((dir.path() / "nowhere/share/korrath2/data").string()), std::string::npos)
        << e.what();
  }
  // The content in build is found, so the error can come only from having neither an XDG folder
  // nor a home.
  EXPECT_THROW(find_game_folders(build, {"", ""}), FileError);
}

TEST(Folders, ThePlayersFolderIsMadeAndSeededWithTheShippedBattlesItLacks) {
  k2test::TempDir dir("user-folder");
  const fs::path program = dir.path() / "program", user = dir.path() / "home/korrath2";
  k2test::make_minimal_root(program);
  k2test::write_file(program / "data/scenarios/Ambush.dat", "shipped ambush\n");
  k2test::write_file(program / "data/scenarios/Convoy.dat", "shipped convoy\n");
  k2test::write_file(program / "data/scenarios/notes.txt", "not a battle\n");
  // The player's own battle and an edited copy of a shipped one, named in another case.
  k2test::write_file(user / "data/scenarios/mine.dat", "my battle\n");
  k2test::write_file(user / "data/scenarios/AMBUSH.DAT", "my ambush\n");

  // Both passes share the folders on disk but build a new Game, so the second sees what the first
  // left there.
  for (int start = 0; start < 2; ++start) {
    HeadlessBackend backend;
    Game g(backend, program, user, 7);
    for (const char* folder : {"data/profiles", "data/settings", "data/scenarios"})
      EXPECT_TRUE(fs::is_directory(user / folder)) << folder;
    EXPECT_EQ(k2test::read_file(user / "data/scenarios/AMBUSH.DAT"), "my ambush\n");
    EXPECT_FALSE(fs::exists(user / "data/scenarios/Ambush.dat"));
    // The first start copies the shipped file. The end of that pass overwrites it, so the second
    // start must find "my convoy" and leave it.
    EXPECT_EQ(k2test::read_file(user / "data/scenarios/Convoy.dat"), start == 0 ? "shipped convoy\n" : "my convoy\n");
    EXPECT_FALSE(fs::exists(user / "data/scenarios/notes.txt"));
    EXPECT_EQ(g.UserPath("data\\scenarios\\mine.dat"), user / "data/scenarios/mine.dat");
    EXPECT_EQ(g.ProgramPath("data\\scenarios\\Convoy.dat"), program / "data/scenarios/Convoy.dat");

    // The list the menu shows comes from the player's folder.
    Arr<std::string, 1, Game::kListLimit> list;
    // The list counts from 1. A second copy of Ambush or the text file would make it 4, and ASSERT
    // stops before unfilled entries are read.
    ASSERT_EQ(g.ListDatFiles("data\\scenarios\\", 10000, list), 3);
    EXPECT_EQ(list[1], "AMBUSH.DAT");
    EXPECT_EQ(list[2], "Convoy.dat");
    EXPECT_EQ(list[3], "mine.dat");
    // A battle the player changed since the first start is kept on the next.
    k2test::write_file(user / "data/scenarios/Convoy.dat", "my convoy\n");
  }
}

TEST(Folders, AFileInThePlaceOfAFolderOrAFileIsNamed) {
  k2test::TempDir dir("folder-faults");
  k2test::write_file(dir.path() / "taken", "x");
  EXPECT_THROW(make_folder(dir.path() / "taken"), FileError);
  make_folder(dir.path() / "a folder");
  try {
    // On Linux a folder can be opened for reading and fails only when read, so checking the open
    // alone would not catch this.
    read_file_bytes(dir.path() / "a folder");
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("a folder is in the place of this file"), std::string::npos) << e.what();
  }
}

}  // namespace
