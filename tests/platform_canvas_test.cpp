// Drawing on small surfaces: coverage, direction, clipping, text boxes.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas.hpp"
#include "platform/files.hpp"

using namespace k2;

namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

std::string picture(const Surface& s) {
  std::string out;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      uint16_t c = s.Get(x, y);
      out += c == 0 ? '.' : c == to565(kRed) ? 'R' : c == to565(kBlue) ? 'B' : c == to565(kWhite) ? 'W' : '?';
    }
    out += '\n';
  }
  return out;
}

struct CanvasFixture : ::testing::Test {
  FontSystem fonts;
  Surface s{8, 6};
  Canvas c{s, fonts};
  void SetUp() override {
    c.PenColor = kRed;
    c.BrushColor = kBlue;
  }
};

TEST_F(CanvasFixture, RectangleCoversX1ToX2MinusOne) {
  c.Rectangle(1, 1, 5, 4);
  EXPECT_EQ(picture(s),
            "........\n"
            ".RRRR...\n"
            ".RBBR...\n"
            ".RRRR...\n"
            "........\n"
            "........\n");
}

TEST_F(CanvasFixture, ShapesClipAtEveryEdge) {
  c.Rectangle(-3, -3, 3, 2);
  c.Rectangle(6, 4, 20, 20);
  EXPECT_EQ(picture(s),
            "BBR.....\n"
            "RRR.....\n"
            "........\n"
            "........\n"
            "......RR\n"
            "......RB\n");
  Surface big(8, 6);
  Canvas c2(big, fonts);
  c2.PenColor = kRed;
  c2.Ellipse(-1000, -1000, 1000, 1000);  // far outside: only the inside is filled
  c2.MoveTo(-100000, 3);
  c2.LineTo(100000, 3);
  EXPECT_EQ(big.Get(0, 3), to565(kRed));
  EXPECT_EQ(big.Get(7, 3), to565(kRed));
}

TEST_F(CanvasFixture, LineToLeavesOutTheEndPixel) {
  c.MoveTo(0, 0);
  c.LineTo(4, 0);
  c.LineTo(4, 3);
  EXPECT_EQ(picture(s),
            "RRRRR...\n"
            "....R...\n"
            "....R...\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(CanvasFixture, EllipseStaysInsideItsBox) {
  Surface e(12, 12);
  Canvas ce(e, fonts);
  ce.PenColor = kRed;
  ce.BrushColor = kBlue;
  ce.Ellipse(2, 2, 10, 10);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool in_box = x >= 2 && x < 10 && y >= 2 && y < 10;
      if (!in_box) {
        EXPECT_EQ(e.Get(x, y), 0) << x << "," << y;
      }
    }
  EXPECT_EQ(e.Get(2, 6), to565(kRed));  // the outline touches the box's sides
  EXPECT_EQ(e.Get(9, 6), to565(kRed));
  EXPECT_EQ(e.Get(6, 6), to565(kBlue));  // filled with the brush
  EXPECT_EQ(e.Get(2, 2), 0);             // corners stay empty
}

TEST_F(CanvasFixture, PieRunsCounterClockwiseFromThirdToFourthPoint) {
  Surface p(20, 20);
  Canvas cp(p, fonts);
  cp.PenColor = kRed;
  cp.BrushColor = kBlue;
  // From the radial to the right (3 o'clock) to the radial upwards (12 o'clock):
  // counter-clockwise on the screen that is the upper-right quarter.
  cp.Pie(0, 0, 20, 20, 20, 10, 10, 0);
  EXPECT_EQ(p.Get(14, 5), to565(kBlue));  // upper right inside
  EXPECT_EQ(p.Get(5, 5), 0);              // upper left outside
  EXPECT_EQ(p.Get(14, 14), 0);            // lower right outside
  Surface a(20, 20);
  Canvas ca(a, fonts);
  ca.PenColor = kRed;
  ca.Arc(0, 0, 20, 20, 10, 0, 20, 10);  // from 12 o'clock round the left and bottom to 3 o'clock
  EXPECT_EQ(a.Get(0, 10), to565(kRed));
  EXPECT_EQ(a.Get(10, 19), to565(kRed));
  EXPECT_EQ(a.Get(16, 2), 0);   // the upper right is left out
  EXPECT_EQ(a.Get(10, 10), 0);  // an arc is not filled
}

TEST_F(CanvasFixture, TextStandsOnABoxOfTheBrushColourAndIsLogged) {
  Surface t(200, 40);
  Canvas ct(t, fonts);
  ct.BrushColor = kBlue;
  ct.Font = FontSpec{"haettenschweiler", 20, false, false, kWhite};
  ct.TextOut(10, 5, "ŠTÍT´");
  int w = ct.TextWidth("ŠTÍT´"), h = ct.TextHeight("ŠTÍT´");
  EXPECT_GT(w, 20);
  EXPECT_GT(h, 15);
  EXPECT_EQ(t.Get(10, 5), to565(kBlue));  // top-left corner of the box
  EXPECT_EQ(t.Get(9, 5), 0);
  EXPECT_EQ(t.Get(10 + w, 5), 0);
  int lit = 0;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) lit += t.Get(x, y) == to565(kWhite);
  EXPECT_GT(lit, 20);
  auto texts = ct.TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "ŠTÍT´");
  EXPECT_EQ(texts[0].face, "haettenschweiler");
  EXPECT_EQ(texts[0].x, 10);
  EXPECT_TRUE(ct.TakeTexts().empty());
}

TEST(Fonts, FaceTableFindsInstalledFontsWithCzechGlyphs) {
  FontSystem f;
  struct Case {
    std::string face;
    std::string file_part;
  } cases[] = {{"haettenschweiler", "DejaVuSansCondensed-Bold"},
               {"HAETTENSCHWEILER", "DejaVuSansCondensed-Bold"},
               {"TimesNewRoman", "LiberationSerif"},
               {"default", "DejaVuSans"}};
  for (const Case& c : cases) {
    FontSpec s{c.face, 12};
    EXPECT_NE(f.FileFor(s).find(c.file_part), std::string::npos) << c.face << " -> " << f.FileFor(s);
  }
  EXPECT_EQ(FontSystem::PixelSize(FontSpec{"default", 1}), FontSystem::PixelSize(FontSpec{"default", 8}));
  EXPECT_EQ(FontSystem::PixelSize(FontSpec{"haettenschweiler", 15}), 20);
  // A glyph the font lacks would draw as an empty box of the same width as "?";
  // Czech letters must have real outlines of their own.
  Surface a(60, 30), b(60, 30);
  f.Draw(a, 0, 0, FontSpec{"haettenschweiler", 15, false, false, kWhite}, "ř", nullptr);
  f.Draw(b, 0, 0, FontSpec{"haettenschweiler", 15, false, false, kWhite}, "r", nullptr);
  EXPECT_NE(a.Pixels(), b.Pixels());
}

TEST(Fonts, EachFacesLineBoxIsTheOneItStandsForAndNamedFilesAreRequired) {
  FontSystem f;
  struct Case {
    FontSpec font;
    int box;
    const char* file;
  } cases[] = {
      // The quote screen's 15-point display face at its 20-pixel line step.
      {{"haettenschweiler", 15}, 20, "DejaVuSansCondensed-Bold.ttf"},
      {{"haettenschweiler", 15, false, true}, 20, "DejaVuSansCondensed-BoldOblique.ttf"},
      {{"haettenschweiler", 20}, 27, "DejaVuSansCondensed-Bold.ttf"},
      {{"Times New Roman", 12}, 18, "LiberationSerif-Regular.ttf"},
      {{"TimesNewRoman", 12, true, true}, 18, "LiberationSerif-BoldItalic.ttf"},
      {{"default", 1}, 13, "DejaVuSans.ttf"},
      {{"default", 8, true}, 13, "DejaVuSans-Bold.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.size));
    EXPECT_EQ(f.Measure(c.font, "early").height, c.box);
    EXPECT_EQ(fs::path(f.FileFor(c.font)).filename(), c.file);
    // Nothing is drawn below the line box: the next line's box starts clean.
    Surface s(120, 60);
    f.Draw(s, 0, 0, FontSpec{c.font.face, c.font.size, c.font.bold, c.font.italic, kWhite}, "early gjpqy", nullptr);
    for (int y = c.box; y < 60; ++y)
      for (int x = 0; x < 120; ++x) ASSERT_EQ(s.Pixels()[size_t(y * 120 + x)], 0) << x << "," << y;
  }
  try {
    FontSystem::InstalledFontFile("NoSuchFace-Bold.ttf", "haettenschweiler", "fonts-none");
    ADD_FAILURE() << "a missing font file was found";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "the font file NoSuchFace-Bold.ttf for the face \"haettenschweiler\" is not installed (it comes with "
              "the Debian package fonts-none)");
  }
}

}  // namespace
