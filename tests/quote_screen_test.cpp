// The quote screen: the entry's lines placed by its shape and the screen
// width, the prompt below them, the table read once from its file and
// refused when the file is missing or out of shape, and the still scene under
// the text.
#include "battle/quote_screen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/pictures.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;

// The 124 lines of a quotations file whose entries keep their shapes; each
// line names its entry.
std::vector<std::string> quote_lines() {
  std::vector<std::string> lines;
  for (int n = 1; n <= k2::kQuoteCount; ++n) {
    const std::string id = std::to_string(n);
    const bool two = k2::QuoteHasSecondText(n);
    lines.push_back("\"Quote " + id + (two ? " begins" : " alone\""));
    lines.push_back(two ? "and ends " + id + "\"" : "");
    lines.push_back("Speaker " + id);
    lines.push_back(k2::QuoteHasSecondAuthor(n) ? "Occasion " + id : "");
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A battle of two on the quote screen, with a quotations file in place.
struct QuoteRig {
  k2test::GameRig rig;
  Game& g;
  explicit QuoteRig(const char* name, bool with_file = true) : rig(name), g(*rig.game) {
    if (with_file) k2test::write_file(rig.dir.path() / "data/Texts/Quotes.txt", joined(quote_lines()));
    k2test::start_battle(g);
    k2test::start_duel(g, k2test::make_ship(2, g.ScreenCentreX + 200, g.ScreenCentreY));
    g.Paused = 1;
    g.QuoteScreen = 1;
  }
  // One frame of entry n; the texts it presented as "x,y[i] text".
  std::vector<std::string> frame(int n) {
    g.QuoteIndex = n;
    g.TimerTimer();
    std::vector<std::string> v;
    for (const k2::TextRecord& t : g.Draw.PresentedTexts())
      v.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + (t.italic ? "i " : " ") + t.text);
    return v;
  }
};

TEST(QuoteScreen, LinesFollowTheEntryShapeAndTheScreenWidth) {
  QuoteRig r("quote-layout");
  Game& g = r.g;
  const std::string prompt = "Press enter to continue...";
  struct Case {
    int entry;
    std::vector<std::string> texts;  // at x 180; at 800 x 600 the same at x 60
  } cases[] = {
      {1, {"70i \"Quote 1 alone\"", "90 Speaker 1", "130 " + prompt}},
      {9, {"70i \"Quote 9 begins", "90i and ends 9\"", "110 Speaker 9", "130 Occasion 9", "170 " + prompt}},
      {11, {"70i \"Quote 11 begins", "90i and ends 11\"", "110 Speaker 11", "150 " + prompt}},
      {3, {"70i \"Quote 3 alone\"", "90 Speaker 3", "110 Occasion 3", "150 " + prompt}},
      {31, {"70i \"Quote 31 alone\"", "90 Speaker 31", "110 Occasion 31", "150 " + prompt}},
  };
  for (const int width : {1024, 800}) {
    if (width == 800) g.fullscreen(800, 600, 0);
    ASSERT_EQ(g.ScreenWidth, width);
    const std::string x = width == 800 ? "60," : "180,";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(width) + " entry " + std::to_string(c.entry));
      std::vector<std::string> want;
      for (const std::string& t : c.texts) want.push_back(x + t);
      EXPECT_EQ(r.frame(c.entry), want);
      for (const k2::TextRecord& t : g.Draw.PresentedTexts()) {
        EXPECT_EQ(t.face, "haettenschweiler");
        EXPECT_EQ(t.size, 15);
        EXPECT_FALSE(t.bold);
        EXPECT_EQ(t.color, 0xFFA000u);
        EXPECT_TRUE(t.opaque);
        EXPECT_EQ(t.background, 0u);
      }
      EXPECT_EQ(g.QuoteText1, c.texts[0].substr(4));
      // The other battle texts find their small font again.
      EXPECT_EQ(g.Draw.Canv().Font.face, "default");
      EXPECT_EQ(g.Draw.Canv().Font.size, 1);
      EXPECT_FALSE(g.Draw.Canv().Font.italic);
    }
  }
  // Still on the quote screen and paused: nothing made the battle run.
  EXPECT_EQ(g.QuoteScreen, 1);
  EXPECT_EQ(g.Paused, 1);
}

TEST(QuoteScreen, TheTableIsReadOnceAndOnlyForAnEntryThatExists) {
  QuoteRig r("quote-once", false);
  Game& g = r.g;
  // Numbers outside the table keep the lines last shown and need no file.
  g.QuoteText1 = "\"Earlier\"";
  g.QuoteAuthor1 = "Someone";
  for (const int n : {0, 32, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(r.frame(n), (std::vector<std::string>{"180,70i \"Earlier\"", "180,90 Someone",
                                                    "180,130 Press enter to continue..."}));
  }
  // A real entry without the file stops with the file's name.
  g.QuoteIndex = 5;
  try {
    g.TimerTimer();
    ADD_FAILURE() << "no error without the quotations file";
  } catch (const k2::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("quotes.txt"), std::string::npos) << e.what();
  }
  // Once read, the table stays for the rest of the run.
  const std::filesystem::path file = r.rig.dir.path() / "data/texts/quotes.txt";
  k2test::write_file(file, joined(quote_lines()));
  EXPECT_EQ(r.frame(5)[1], "180,90 Speaker 5");
  k2::delete_file(file);
  EXPECT_EQ(r.frame(24)[2], "180,110 Occasion 24");
  EXPECT_EQ(g.QuoteAuthor2, "Occasion 24");
  EXPECT_EQ(g.QuoteText2, "");
}

TEST(QuoteScreen, AFileOutOfShapeIsRefusedAtItsLine) {
  struct Case {
    const char* what;
    int line;  // 1-based line to replace, 0 none, -1 drop the last, 125 append
    std::string text;
    std::string error;  // empty: the file is accepted
  } cases[] = {
      {"trailing empty lines", 125, "", ""},
      {"one line short", -1, "", "line 124"},
      {"a second quote line entry 1 lacks", 2, "more", "line 2"},
      {"entry 9 without its occasion", 36, "", "line 36"},
      {"entry 22 without its second quote line", 86, "", "line 86"},
      {"no opening mark", 13, "Quote 4 alone\"", "line 13"},
      {"no closing mark", 42, "and ends 11", "line 42"},
      {"a lone mark", 1, "\"", "line 1"},
      {"an empty first attribution", 3, "", "line 3"},
      {"text after the last entry", 125, "Extra", "line 125"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = quote_lines();
    if (c.line == -1) lines.pop_back();
    if (c.line == 125) lines.push_back(c.text);
    if (c.line >= 1 && c.line <= 124) lines[size_t(c.line - 1)] = c.text;
    k2::TextReader in("quotes.txt", joined(lines));
    if (c.error.empty()) {
      EXPECT_EQ(k2::ReadQuoteTable(in)[9].Author2, "Occasion 9");
      continue;
    }
    try {
      k2::ReadQuoteTable(in);
      ADD_FAILURE() << "accepted";
    } catch (const k2::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("quotes.txt, " + c.error + ":"), std::string::npos) << e.what();
    }
  }
}

TEST(QuoteScreen, TheStillSceneShowsLivingShipsAndMapObjectsByEffectsLevel) {
  QuoteRig r("quote-scene");
  Game& g = r.g;
  auto solid = [](int w, int h, uint16_t colour) {
    auto pic = std::make_shared<k2::Picture>();
    pic->width = w;
    pic->height = h;
    pic->pixels.assign(size_t(w * h), colour);
    return pic;
  };
  g.ImageListShips.Clear();
  g.ImageListShips.AddPicture("flagship", solid(40, 30, 0x07E0));
  g.ImageListShips.AddPicture("enemy", solid(40, 30, 0xF800));
  g.ImageListNebulae.Clear();
  for (int z = 0; z < 3; ++z) g.ImageListNebulae.AddPicture("", solid(10, 6, 0x001F));
  g.NebulaImageCount = 3;
  g.MapObjectCount = 1;
  g.MapObjectKind[1] = 2;
  g.MapObjectX[2] = 300;
  g.MapObjectY[2] = 500;
  const int cx = g.ScreenCentreX, cy = g.ScreenCentreY;
  const k2::Surface& shown = r.rig.backend.Presented();
  auto at = [&](int x, int y) { return shown.Pixels()[size_t(y) * size_t(shown.Width()) + size_t(x)]; };

  g.QuoteIndex = 1;
  g.EffectsLevel = 0;
  g.TimerTimer();
  EXPECT_EQ(at(cx, cy), 0x07E0);
  EXPECT_EQ(at(cx + 200, cy), 0xF800);
  EXPECT_NE(at(300, 500), 0x001F);

  g.EffectsLevel = 1;
  g.Ship(2).Hull = 0;
  g.TimerTimer();
  EXPECT_EQ(at(300, 500), 0x001F);
  EXPECT_EQ(at(cx, cy), 0x07E0);
  EXPECT_NE(at(cx + 200, cy), 0xF800);
}

}  // namespace
