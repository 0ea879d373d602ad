// The menu frame: the intro and its skip, keys held from one screen into the
// next, and the credits that end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "frontend/user_files.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::InputEvent;
using k2::Key;
using k2test::write_file;

// The intro's stage limits in ticks of 10 ms; each tick also polls the input
// once (a virtual millisecond).
constexpr int kIntroTicks =
    100 + 100 + 100 + 100 + 10 + 80 + 10 + 100 + 60 + 60 + 100 + 60 + 100 + 400 + 200 + 400 + 16;
constexpr int kCreditSteps = 1501;

struct MenuRig {
  k2test::GameRig rig;
  k2::Game& g;
  k2::HeadlessBackend& b;
  explicit MenuRig(const std::string& name) : rig(name), g(*rig.game), b(rig.backend) {
    std::string credits;
    for (int i = 1; i <= 32; ++i)
      credits += (i == 1 ? std::string("CREDITS") : "credit line " + std::to_string(i)) + "\n";
    write_file(rig.dir.path() / "data/texts/credits.txt", credits);
    g.FormCreate();
  }
  void at(int64_t tick, InputEvent::Kind kind, Key k) { b.Schedule({kind, tick, k}); }
  // One menu event; returns its length in virtual milliseconds.
  uint64_t frame() {
    const uint64_t before = b.NowMs();
    g.menutimerTimer();
    return b.NowMs() - before;
  }
  void wait_ticks(int n) { b.SleepMs(uint32_t(33 * n)); }
  bool shows(const std::string& text) const {
    for (const k2::TextRecord& t : g.Draw.PresentedTexts())
      if (t.text == text) return true;
    return false;
  }
};

TEST(Intro, PlaysThroughOrEndsAtAKeyAndTheLoginFollowsInTheSameEvent) {
  {
    MenuRig r("intro-whole");
    const uint64_t ms = r.frame();
    EXPECT_NEAR(double(ms), kIntroTicks * 11 + 200, 20);
    EXPECT_EQ(r.g.MenuState, 2);
    EXPECT_TRUE(r.b.CursorVisible());
    EXPECT_TRUE(r.shows("USERNAME"));
    EXPECT_TRUE(r.g.UserEdit.Visible);
  }
  struct Skip {
    const char* what;
    int64_t tick;
    Key key;
  };
  // Stage 16, the title, begins after all earlier stages.
  const int64_t title = (kIntroTicks - 401) * 11 / 33 + 5;
  for (const Skip& s : {Skip{"space in the black second", 5, Key::Space}, Skip{"enter at the eyes", 250, Key::Enter},
                        Skip{"esc at the title", title, Key::Escape}}) {
    SCOPED_TRACE(s.what);
    MenuRig r("intro-skip");
    r.at(s.tick, InputEvent::KeyDown, s.key);
    r.at(s.tick + 2, InputEvent::KeyUp, s.key);
    const uint64_t ms = r.frame();
    // The key is seen within a tick, one more tick at most, then 200 ms.
    EXPECT_LT(double(ms), s.tick * 33 + 33 + 2 * 11 + 200 + 5);
    EXPECT_GT(double(ms), s.tick * 33 + 200 - 33);
    EXPECT_EQ(r.g.MenuState, 2);
    EXPECT_TRUE(r.shows("PASSWORD"));
  }
}

TEST(MenuKeys, AKeyHeldThroughTheIntroCountsOnlyOnceReleased) {
  // Esc held from the start: the intro ends, but the login screen does not
  // leave for the credits until Esc is released and pressed again.
  MenuRig r("menu-held-esc");
  r.at(0, InputEvent::KeyDown, Key::Escape);
  r.at(0, InputEvent::KeyDown, Key::Enter);
  r.g.UserEdit.SetText("Orrin");
  r.frame();
  ASSERT_EQ(r.g.MenuState, 2);
  for (int i = 0; i < 5; ++i) {
    r.wait_ticks(1);
    r.frame();
  }
  EXPECT_EQ(r.g.MenuState, 2);
  EXPECT_FALSE(fs::exists(r.rig.dir.path() / "data/profiles/Orrin.dat"));  // Enter held signs nobody in

  const int64_t now = r.b.Tick();
  r.at(now + 1, InputEvent::KeyUp, Key::Escape);
  r.at(now + 1, InputEvent::KeyUp, Key::Enter);
  r.at(now + 3, InputEvent::KeyDown, Key::Escape);
  r.at(now + 5, InputEvent::KeyUp, Key::Escape);
  for (int i = 0; i < 4 && r.g.MenuState == 2; ++i) {
    r.wait_ticks(1);
    r.frame();
  }
  EXPECT_EQ(r.g.MenuState, 4);
  EXPECT_FALSE(r.g.App.Terminated());
  // The Esc that left the login screen is still held as the credits begin:
  // they scroll to their end all the same.
  const uint64_t ms = r.frame();
  EXPECT_NEAR(double(ms), kCreditSteps * 31, 40);
  EXPECT_TRUE(r.g.App.Terminated());
}

TEST(Credits, ScrollTheLinesInTheirPlacesWithTheAuthorsInTurn) {
  for (const uint8_t order : {0, 1}) {
    SCOPED_TRACE(int(order));
    MenuRig r("credits-order");
    r.g.MenuState = 4;
    r.g.CreditsOrder = order;
    r.frame();
    EXPECT_TRUE(r.g.App.Terminated());
    EXPECT_FALSE(r.b.CursorVisible());
    // The last step stands at -1101.
    const auto& shown = r.g.Draw.PresentedTexts();
    ASSERT_EQ(shown.size(), 32u);
    EXPECT_EQ(shown[0].text, "CREDITS");
    EXPECT_EQ(shown[0].x, 450);
    EXPECT_EQ(shown[0].y, -1101);
    EXPECT_EQ(shown[0].size, 40);
    EXPECT_EQ(shown[0].color, 0xFFA000u);
    EXPECT_EQ(shown[1].y, -1101 + 80);
    EXPECT_EQ(shown[1].size, 25);
    EXPECT_EQ((std::vector<int>{shown[4].x, shown[4].y, shown[5].x, shown[5].y}),
              order == 1 ? (std::vector<int>{417, -1101 + 190, 449, -1101 + 213})
                         : (std::vector<int>{417, -1101 + 213, 449, -1101 + 190}));
    EXPECT_EQ(shown[31].y, -1101 + 1045);
    EXPECT_EQ(shown[31].size, 15);
  }
  // A credits file that is not the credits ends the game with a message naming it.
  MenuRig r("credits-bad");
  write_file(r.rig.dir.path() / "data/texts/credits.txt", "CREDITS\n");
  r.g.MenuState = 4;
  try {
    r.frame();
    ADD_FAILURE() << "no error";
  } catch (const k2::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("credits.txt"), std::string::npos) << e.what();
  }
}

TEST(Credits, DeleteACreatorsFilesOnlyAfterThisRunsCreatorSignIn) {
  const std::vector<std::string> files = {"settings.dat", "prestige.dat", "prestigetemp.dat", "stats.dat"};
  for (const bool signed_in : {true, false}) {
    SCOPED_TRACE(signed_in);
    MenuRig r("credits-creator");
    const fs::path settings = r.rig.dir.path() / "data/settings";
    write_file(settings / "creators.cfg", "XRW_42 ember\n");
    r.g.ReadCreatorLogins();
    r.at(0, InputEvent::KeyDown, Key::Space);
    r.at(2, InputEvent::KeyUp, Key::Space);
    r.frame();
    r.wait_ticks(3);
    if (signed_in) {
      r.g.UserEdit.SetText("XRW_42");
      r.g.PasswordEdit.SetText("ember");
      r.at(r.b.Tick(), InputEvent::KeyDown, Key::Enter);
      r.at(r.b.Tick() + 2, InputEvent::KeyUp, Key::Enter);
      r.frame();
      ASSERT_EQ(r.g.MenuState, 3);
      r.g.MenuState = 4;  // the fleet editor's exit
    } else {
      // Files left by an earlier run, and the creator's name typed and left with Esc.
      for (const std::string& f : files) write_file(settings / ("XRW_42" + f), "1\n");
      r.g.UserEdit.SetText("XRW_42");
      r.at(r.b.Tick(), InputEvent::KeyDown, Key::Escape);
      r.at(r.b.Tick() + 2, InputEvent::KeyUp, Key::Escape);
      r.frame();
      ASSERT_EQ(r.g.MenuState, 4);
    }
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(settings / ("XRW_42" + f))) << f;
    r.wait_ticks(3);
    r.at(r.b.Tick() + 5, InputEvent::KeyDown, Key::Enter);
    r.frame();
    EXPECT_TRUE(r.g.App.Terminated());
    for (const std::string& f : files) EXPECT_EQ(fs::exists(settings / ("XRW_42" + f)), !signed_in) << f;
    EXPECT_TRUE(fs::exists(settings / "creators.cfg"));
  }
}

}  // namespace
