// Bad data meets the whole game through the runner: scenario numbers beyond
// what a battle holds, a faulty quotation file at a battle start, names with
// terminal escapes in messages, temporary files left by a killed write, and
// the runner's report of a frame that never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "platform/headless/frame_watchdog.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

// A program folder over the generated content whose scenario folder is its own,
// holding the sample ambush with `extra` commands before its end mark.
fs::path root_with_ambush(const k2test::TempDir& dir, const std::string& extra) {
  const fs::path root = k2test::generated_root(dir);
  fs::remove_all(root / "data/scenarios");
  fs::create_directories(root / "data/scenarios");
  std::string text = k2test::read_file(fs::path(K2_DATA_DIR) / "scenarios/Ambush.dat");
  const size_t end = text.rfind("$\n");
  EXPECT_NE(end, std::string::npos);
  text.insert(end, extra);
  k2test::write_file(root / "data/scenarios/Ambush.dat", text);
  return root;
}

// A copy of a generated folder in place of its link, to change a file in it.
void own_copy(const fs::path& root, const std::string& folder) {
  fs::remove_all(root / "data" / folder);
  fs::copy(fs::path(K2_DATA_DIR) / folder, root / "data" / folder, fs::copy_options::recursive);
}

struct Outcome {
  int status;
  std::string err;
};

Outcome run(const k2test::TempDir& dir, const fs::path& root, const std::string& script) {
  k2test::write_file(dir.path() / "s.k2s", script);
  k2::RunnerOptions o;
  o.root = root;
  o.script = dir.path() / "s.k2s";
  o.out = dir.path();
  o.max_frames = 400;
  testing::internal::CaptureStderr();
  const int status = k2::run_headless(o);
  return {status, testing::internal::GetCapturedStderr()};
}

double value(const std::string& json, const std::string& key) {
  std::smatch m;
  const std::regex re("\"" + std::regex_replace(key, std::regex("[\\[\\].]"), "\\$&") + "\": ([-0-9.e+]+)");
  EXPECT_TRUE(std::regex_search(json, m, re)) << key;
  return m.empty() ? 0.0 : std::stod(m[1]);
}

// A speed far beyond any warp stalled the frames that draw the star streaks
// for minutes; speeds and positions beyond what a battle holds are passed
// over, those at the limits are taken.
TEST(Robustness, ScenarioSpeedsAndPositionsBeyondTheBattleArePassedOver) {
  k2test::TempDir dir("robust-scenario-limits");
  const fs::path root = root_with_ambush(dir,
                                         "SHIP\n1\nSETSPEED\n100000000\n"
                                         "SHIP\n4\nSETX\n1000001\nSETY\n-2147483648\nSETSPEED\n2147483647\n"
                                         "SHIP\n5\nSETX\n-1000000\nSETY\n1000000\nSETSPEED\n-100\n"
                                         "SHIP\n6\nSETSPEED\n101\n");
  const auto started = std::chrono::steady_clock::now();
  const Outcome r = run(dir, root,
                        "1 press Esc\n"
                        "12 battle scenario Ambush effects 3\n"
                        "18 dump quote.json\n"
                        "50 press Enter\n"
                        "70 dump battle.json\n"
                        "71 end\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  const std::string quote = k2test::read_file(dir.path() / "quote.json");
  EXPECT_LT(std::abs(value(quote, "Ships[1].Speed")), 100);
  EXPECT_EQ(value(quote, "Ships[4].X"), 1350);  // as the sample battle set them
  EXPECT_EQ(value(quote, "Ships[4].Y"), 300);
  EXPECT_EQ(value(quote, "Ships[4].Speed"), 1);
  EXPECT_EQ(value(quote, "Ships[5].X"), -1000000);
  EXPECT_EQ(value(quote, "Ships[5].Y"), 1000000);
  EXPECT_EQ(value(quote, "Ships[5].Speed"), -100);
  EXPECT_EQ(value(quote, "Ships[6].Speed"), 2);
  EXPECT_LT(std::abs(value(k2test::read_file(dir.path() / "battle.json"), "Ships[1].Speed")), 100);
}

// The quotations a battle opens on are checked before the start writes the
// player's interim prestige, so a faulty file leaves no file behind.
TEST(Robustness, AFaultyQuotationFileStopsTheBattleStartBeforeItWrites) {
  k2test::TempDir dir("robust-quotes");
  const fs::path root = k2test::generated_root(dir);
  own_copy(root, "texts");
  k2test::write_file(root / "data/texts/quotes.txt", "no quotation marks here\n");
  const Outcome r = run(dir, root, "1 press Esc\n12 battle 1 vs 2\n60 end\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("quotes.txt, line 2: the file ends before entry 1"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(root / "data/settings"));
}

// A token of a file or a script with a terminal escape in it reaches the
// terminal escaped, in the message that names it.
TEST(Robustness, MessagesShowControlCharactersEscaped) {
  k2test::TempDir dir("robust-escapes");
  const fs::path root = k2test::generated_root(dir);
  fs::remove_all(root / "data/scenarios");  // the sample battles
  fs::create_directories(root / "data/scenarios");
  k2test::write_file(root / "data/scenarios/Hand.dat", "\x1B]0;pwned\x07\n1\n1\n");
  Outcome r = run(dir, root, "1 press Esc\n12 battle scenario Hand\n60 end\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Hand.dat, line 1: \"\\x1B]0;pwned\\x07\" is not a whole number"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
  EXPECT_EQ(r.err.find('\x07'), std::string::npos);

  r = run(dir, root, "1 press \x1B[2J\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown key \"\\x1B[2J\""), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
}

// A write killed before its rename leaves its temporary file; the next start
// removes it, and the game's own writes leave none.
TEST(Robustness, StaleTemporaryFilesGoAtStart) {
  k2test::TempDir dir("robust-stale");
  const fs::path root = k2test::generated_root(dir);
  const fs::path settings = root / "data/settings";
  k2test::write_file(settings / "prestigetemp.dat.tmp-99999999-3", "12\n");
  k2test::write_file(settings / "settings.dat", "1\n1\n");
  const Outcome r = run(dir, root, "1 press Esc\n12 battle 1 vs 2\n15 end\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(settings)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"prestigetemp.dat", "settings.dat"}));
}

// A frame that computes without end is reported by the processor time it
// takes; frames that end in time are not.
TEST(Robustness, TheWatchdogReportsAFrameThatComputesTooLong) {
  std::atomic<double> reported{0};
  {
    k2::FrameWatchdog w(0.05, [&](double s) { reported = s; });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    volatile uint64_t spin = 0;
    while (reported == 0 && std::chrono::steady_clock::now() < give_up) spin = spin + 1;
  }
  EXPECT_GT(reported, 0.05);

  std::atomic<bool> fired{false};
  {
    k2::FrameWatchdog w(0.2, [&](double) { fired = true; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
      const auto frame_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
      volatile uint64_t spin = 0;
      while (std::chrono::steady_clock::now() < frame_end) spin = spin + 1;
      w.FrameDone();
    }
  }
  EXPECT_FALSE(fired);
}

}  // namespace
