// Text files by the game's rules, paths by case and separator, listings, rewrites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

// Checks text reading and file handling on short strings and in temporary folders. A reader moves
// forward through its text, so each read starts where the last one stopped, and past the end it
// gives zero or an empty line instead of failing. The path, listing and rewrite tests build real
// files first and then compare names, sizes and contents. Bad numbers and unusable files surface
// as FileError, while a missing folder lists as empty.
TEST(TextFiles, LinesReadAsTheValuesTheyHold) {
  struct Case {
    const char* text;
    char kind;  // i int, b bool, y byte, r real, s line
    double expect;
    const char* expect_s;
  } cases[] = {
      {"42\n", 'i', 42, ""},
      {"  \n\n   -7 trailing words\n", 'i', -7, ""},
      {"1 comment\n", 'b', 1, ""},
      {"0\n", 'b', 0, ""},
      {"2\n", 'b', 0, ""},
      {"257\n", 'b', 1, ""},
      {"-255\n", 'b', 1, ""},
      {"300\n", 'y', 44, ""},
      {"-1\n", 'y', 255, ""},
      {"3.25\n", 'r', 3.25, ""},
      {"  1e2 x\n", 'r', 100, ""},
      {"7\n", 'r', 7, ""},
      {"Miranda class FF-CR \r\n", 's', 0, "Miranda class FF-CR "},
      {"", 'i', 0, ""},
      {"", 's', 0, ""},
      {"\r\n\r\n", 'i', 0, ""},
  };
  for (const Case& c : cases) {
    TextReader r("case", c.text);
    switch (c.kind) {
      case 'i':
        EXPECT_EQ(r.ReadInt(), int64_t(c.expect)) << c.text;
        break;
      case 'b':
        // A line is true when the low byte of its number is 1: 257 and -255 both leave 1, while 2
        // stays 2 and reads as false.
        EXPECT_EQ(r.ReadBool(), c.expect != 0) << c.text;
        break;
      case 'y':
        // The number is cut to its low byte: 300 - 256 = 44, and -1 becomes 255.
        EXPECT_EQ(r.ReadByte(), uint8_t(c.expect)) << c.text;
        break;
      case 'r':
        EXPECT_DOUBLE_EQ(r.ReadReal(), c.expect) << c.text;
        break;
      case 's':
        // A line keeps its trailing blank; the line ending goes, carriage return included.
        EXPECT_EQ(r.ReadLine(), c.expect_s) << c.text;
        break;
    }
  }
}

TEST(TextFiles, NumbersThenLinesFollowLineByLine) {
  TextReader r("f", "5\r\nname line\n\n9\n");
  EXPECT_EQ(r.ReadInt(), 5);
  // Reading a number uses up its whole line, so this starts at the next line and not at the rest
  // of the first.
  EXPECT_EQ(r.ReadLine(), "name line");
  EXPECT_EQ(r.ReadInt(), 9);  // the empty line before it is skipped
  EXPECT_EQ(r.ReadInt(), 0);  // past the end
  EXPECT_EQ(r.ReadLine(), "");
}

TEST(TextFiles, ABadNumberNamesFileAndLine) {
  TextReader r("data/game/Federation/Akira.dat", "1\n2\nabc\n");
  r.ReadInt();
  r.ReadInt();
  try {
    r.ReadInt();
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Akira.dat, line 3"), std::string::npos) << e.what();
  }
  TextReader comma("f", "1,5\n");
  // The decimal sign is a point. A comma right after the digits is an error, though words after a
  // blank are accepted.
  EXPECT_THROW(comma.ReadReal(), FileError);
}

TEST(TextFiles, Windows1250IsReadWhenNotUtf8) {
  TextReader a("utf8", "Loď Šíp\n");
  EXPECT_EQ(a.ReadLine(), "Loď Šíp");
  // EF would open a three-byte UTF-8 sequence, but a space follows it, so the text cannot be UTF-8
  // and is read as Windows-1250.
  TextReader b("cp1250", std::string("Lo\xEF \x8A\xED"
                                     "p\n"));
  EXPECT_EQ(b.ReadLine(), "Loď Šíp");
}

TEST(Paths, ComponentsMatchWithoutRegardToCaseAndEitherSeparator) {
  k2test::TempDir dir("paths");
  k2test::write_file(dir.path() / "data/Game/Borg/Cube.dat", "x");
  fs::path want = dir.path() / "data/Game/Borg/Cube.dat";
  // A leading separator does not make the path absolute; the result stays below the given folder.
  for (const char* rel : {"data/game/borg/cube.dat", "\\data\\GAME\\Borg\\CUBE.DAT", "data\\game/Borg\\Cube.dat"})
    EXPECT_EQ(resolve_path(dir.path(), rel), want) << rel;
  // A file about to be written reuses the folders that exist.
  EXPECT_EQ(resolve_path(dir.path(), "DATA\\settings\\new.dat"), dir.path() / "data/settings/new.dat");
}

TEST(Files, ListingFiltersSortsAndMissingFoldersAreEmpty) {
  k2test::TempDir dir("listing");
  k2test::write_file(dir.path() / "b.dat", "12");
  k2test::write_file(dir.path() / "A.DAT", "1");
  k2test::write_file(dir.path() / "c.txt", "1");
  auto l = list_files(dir.path(), ".dat");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].name, "A.DAT");
  EXPECT_EQ(l[1].name, "b.dat");
  EXPECT_EQ(l[1].size, 2u);
  EXPECT_TRUE(list_files(dir.path() / "missing", ".dat").empty());
}

TEST(Files, AtomicRewriteReplacesWholeFilesOnly) {
  k2test::TempDir dir("atomic");
  fs::path p = dir.path() / "settings/user.dat";
  write_file_atomic(p, "1\n2\n");
  write_file_atomic(p, "3\n");
  EXPECT_EQ(k2test::read_file(p), "3\n");
  // Nothing is left beside the file.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() / "settings")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"user.dat"});
  EXPECT_THROW(write_file_atomic(p / "under-a-file", "1"), FileError);
  EXPECT_TRUE(delete_file(p));
  EXPECT_FALSE(delete_file(p));
  EXPECT_THROW(read_file_bytes(p), FileError);
}

// A write killed before its rename leaves a temporary file of its own name;
// those of processes that are gone are removed, those of running ones (a
// second game writing at the same moment) and other files are kept.
TEST(Files, StaleTemporariesOfGoneProcessesAreRemoved) {
  k2test::TempDir dir("stale");
  const std::string live = std::to_string(::getpid());
  const std::vector<std::string> kept = {"user.dat",         "user.dat.tmp-" + live + "-3",
                                         "user.dat.tmp-x-1", "user.dat.tmp-12-",
                                         "notes.tmp",        "tmp-99999999-1",
                                         "user.dat.tmp-1a-2"};
  const std::vector<std::string> stale = {"user.dat.tmp-99999999-1", "prestigetemp.dat.tmp-99999998-17"};
  for (const auto& n : kept) k2test::write_file(dir.path() / n, "1");
  for (const auto& n : stale) k2test::write_file(dir.path() / n, "1");
  EXPECT_EQ(remove_stale_temporaries(dir.path()), 2);
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir.path() / n)) << n;
  EXPECT_EQ(remove_stale_temporaries(dir.path() / "missing"), 0);
}

// A message shows a name or token from a file with its control characters
// and stray bytes escaped; letters of any language stay.
TEST(Files, MessagesEscapeWhatATerminalWouldObey) {
  struct {
    std::string raw, shown;
  } cases[] = {
      {"user \x1B]0;owned\x07 x", "user \\x1B]0;owned\\x07 x"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {"del\x7F c1\xC2\x9B end", "del\\x7F c1\\xC2\\x9B end"},
      {"cut \xC5", "cut \\xC5"},
      {"bad \xFF\xC0\x80 seq", "bad \\xFF\\xC0\\x80 seq"},
      {"P\xC5\x99\xC3\xADli\xC5\xA1 \xE2\x80\x9Equotes\xE2\x80\x9C \xC2\xA0nbsp",
       "P\xC5\x99\xC3\xADli\xC5\xA1 \xE2\x80\x9Equotes\xE2\x80\x9C \xC2\xA0nbsp"},
      {"data\\settings\\a.dat, line 3", "data\\settings\\a.dat, line 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printable(c.raw), c.shown);
    EXPECT_EQ(std::string(FileError(c.raw).what()), c.shown);
    EXPECT_EQ(printable(printable(c.raw)), c.shown);  // escaping twice changes nothing
  }
}

}  // namespace
