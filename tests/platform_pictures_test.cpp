// Picture decoding and the four kinds of picture drawing.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <memory>

#include "platform/files.hpp"
#include "platform/image_decode.hpp"
#include "platform/pictures.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

// Builds tiny pictures from colour lists, draws them on small surfaces and compares single pixels,
// then decodes bitmap and JPEG bytes made in memory. Expected pixels go through the same 16-bit
// conversion as the drawn ones, so comparisons are exact except after blending or JPEG loss. Two
// byte orders meet here: picture colours are RRGGBB and go through rgb_to565, while surface and
// key colours are BBGGRR and go through to565.
std::shared_ptr<Picture> pic(int w, int h, std::vector<uint32_t> rgb) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  // Colours run left to right and then down, and there must be w * h of them.
  for (uint32_t c : rgb) p->pixels.push_back(rgb_to565(c));
  return p;
}

// These are in RRGGBB order. Passed to to565 instead of rgb_to565, R would come out blue.
constexpr uint32_t R = 0xFF0000, G = 0x00FF00, W = 0xFFFFFF, K = 0;

TEST(Pictures, PlainDrawHonoursEachTransparency) {
  struct Case {
    bool transparent;
    uint32_t key;  // $BBGGRR
    uint16_t at_black, at_white;
  } cases[] = {{true, 0x000000, to565(0x123456), rgb_to565(W)},
               {true, 0xFFFFFF, rgb_to565(K), to565(0x123456)},
               {false, 0x000000, rgb_to565(K), rgb_to565(W)}};
  for (const Case& c : cases) {
    // Black and white read the same in both byte orders, so these cases test transparency alone.
    // Where the key matches, the background filled in below stays visible.
    PictureItem item("t", pic(2, 1, {K, W}));
    item.Transparent = c.transparent;
    item.TransparentColor = c.key;
    Surface s(2, 1);
    s.Fill(to565(0x123456));
    item.Draw(s, 0, 0, 0);
    EXPECT_EQ(s.Get(0, 0), c.at_black);
    EXPECT_EQ(s.Get(1, 0), c.at_white);
  }
}

TEST(Pictures, PatternsCountLeftToRightThenDownAndClip) {
  // 4x2 picture cut into 2x1 cells: 0 = top left, 1 = top right, 2 = bottom left.
  PictureItem item("p", pic(4, 2, {R, R, G, G, W, W, R, G}));
  item.SetPatternWidth(2);
  item.SetPatternHeight(1);
  // 4 / 2 = 2 cells across times 2 / 1 = 2 cells down.
  EXPECT_EQ(item.PatternCount(), 4);
  Surface s(3, 2);
  item.Draw(s, 0, 0, 1);
  EXPECT_EQ(s.Get(0, 0), rgb_to565(G));
  item.Draw(s, 1, 1, 2);  // clipped at the right edge
  EXPECT_EQ(s.Get(1, 1), rgb_to565(W));
  EXPECT_EQ(s.Get(2, 1), rgb_to565(W));
  // The copy lets the three draws below be judged together: none of them may change a single
  // pixel. At (-5, -5) a 2x1 cell ends left of and above the surface.
  Surface before = s;
  item.Draw(s, 0, 0, 4);  // beyond the cells: nothing
  item.Draw(s, 0, 0, -1);
  item.Draw(s, -5, -5, 0);
  EXPECT_EQ(s.Pixels(), before.Pixels());
}

TEST(Pictures, RotationTurnsClockwiseOnTheScreen) {
  // An arrow: the bow (red) on the right, the stern (green) on the left.
  PictureItem item("arrow", pic(4, 2, {G, W, W, R, G, W, W, R}));
  Surface s(16, 16);
  // Drawn at twice its size around (8, 8), the picture spans x 4 to 11 and y 6 to 9, so the red
  // column fills x 10 and 11 and the green one x 4 and 5.
  item.DrawRotate(s, 8, 8, 8, 4, 0, 0);
  EXPECT_EQ(s.Get(11, 8), rgb_to565(R));
  EXPECT_EQ(s.Get(4, 8), rgb_to565(G));
  Surface q(16, 16);
  item.DrawRotate(q, 8, 8, 8, 4, 0, 64);  // a quarter turn: bow points down
  EXPECT_EQ(q.Get(8, 11), rgb_to565(R));
  EXPECT_EQ(q.Get(8, 4), rgb_to565(G));
  // A full turn is 256 steps. After 64 of them the long side runs along y 4 to 11 and the width
  // along x 6 to 9, so x 11 is empty.
  EXPECT_EQ(q.Get(11, 8), 0);
  Surface h(16, 16);
  item.DrawRotate(h, 8, 8, 8, 4, 0, 192);  // three quarters: bow points up
  EXPECT_EQ(h.Get(8, 4), rgb_to565(R));
}

TEST(Pictures, AlphaBlendsFromInvisibleToOpaque) {
  PictureItem item("w", pic(1, 1, {W}));
  for (int alpha : {0, 128, 255}) {
    Surface s(4, 4);
    item.DrawRotateAlpha(s, 2, 2, 2, 2, 0, 0, alpha);
    uint16_t c = s.Get(2, 2);
    // The top five bits hold red, 0 to 31. White at alpha 128 over black gives 31 * 128 / 255 =
    // 15.6, hence the tolerance of 1 around 16.
    int r = (c >> 11) & 31;
    if (alpha == 0) {
      EXPECT_EQ(r, 0);
    } else if (alpha == 128) {
      EXPECT_NEAR(r, 16, 1);
    } else {
      EXPECT_EQ(c, rgb_to565(W));
    }
  }
  Surface s(4, 4);
  // The single pixel is stretched over the box from (1, 1) up to but not including (3, 3).
  item.DrawAlpha(s, 1, 1, 3, 3, 0, 255);
  EXPECT_EQ(s.Get(1, 1), rgb_to565(W));
  EXPECT_EQ(s.Get(2, 2), rgb_to565(W));
  EXPECT_EQ(s.Get(3, 3), 0);
}

std::string bmp_palette8(bool top_down) {
  // 3x2, palette of two colours, bytes per row padded to 4.
  std::string s = "BM";
  // Appends the low n bytes of v, lowest first, because BMP fields are little-endian. The colour
  // 0x0000FF thus becomes FF 00 00 00, blue first.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
  };
  // File size: 54 bytes of headers, two palette entries of 4 bytes and two rows of 4.
  put(54 + 8 + 8, 4);
  put(0, 4);
  put(54 + 8, 4);
  put(40, 4);
  put(3, 4);
  // A negative height marks rows stored from the top down. The cast gives its two's complement
  // bytes.
  put(uint32_t(top_down ? -2 : 2), 4);
  put(1, 2);
  put(8, 2);
  put(0, 4);
  put(8, 4);
  put(0, 4);
  put(0, 4);
  put(2, 4);
  put(0, 4);
  put(0x0000FF, 4);  // index 0: blue (B, G, R, 0)
  put(0xFF0000, 4);  // index 1: red
  // first stored row, then the second
  s += std::string("\x00\x01\x00\x00", 4);
  // The length must be given, or the string would end at its first zero byte and lose the padding.
  s += std::string("\x01\x01\x01\x00", 4);
  return s;
}

TEST(PictureFiles, BitmapsOfEachLayoutDecode) {
  DecodedImage bu = decode_bmp(bmp_palette8(false), "p8");
  EXPECT_EQ(bu.width, 3);
  EXPECT_EQ(bu.rgb[0], 0xFF0000u);  // bottom-up: the stored second row is the top
  EXPECT_EQ(bu.rgb[3], 0x0000FFu);
  EXPECT_EQ(bu.rgb[4], 0xFF0000u);
  DecodedImage td = decode_bmp(bmp_palette8(true), "p8");
  EXPECT_EQ(td.rgb[0], 0x0000FFu);
  DecodedImage b24 = decode_bmp(k2test::bmp24(2, 2, {R, G, W, 0x102030}, true), "b24");
  EXPECT_EQ(b24.rgb, (std::vector<uint32_t>{R, G, W, 0x102030}));
  // The last argument alone differs from the call above, and the decoded pixels must not.
  DecodedImage b24u = decode_bmp(k2test::bmp24(2, 2, {R, G, W, 0x102030}, false), "b24");
  EXPECT_EQ(b24u.rgb, b24.rgb);
}

TEST(PictureFiles, MalformedFilesGiveAnErrorNamingThem) {
  std::string good = k2test::bmp24(4, 4, std::vector<uint32_t>(16, R));
  std::string cases[] = {"", "BM", "not a picture at all", good.substr(0, 60), "\xFF\xD8\xFF\xE0 broken jpeg"};
  std::string huge = good;
  // Bytes 18 to 21 hold the width, low byte first, which makes it 0x7FFFFFFF. Three bytes per
  // pixel would overflow a 32-bit row size, so the width has to be refused.
  huge[18] = '\xFF';
  huge[19] = '\xFF';
  huge[20] = '\xFF';
  huge[21] = '\x7F';
  for (const std::string& bytes : cases) {
    try {
      decode_picture(bytes, "data/x.bmp");
      // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "decoded " << bytes.size() << " bytes";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("data/x.bmp"), std::string::npos);
    }
  }
  EXPECT_THROW(decode_picture(huge, "huge"), FileError);
}

// Compresses a picture of one colour in memory. libjpeg fixes the order: error handler before
// create, destination and settings before start, finish before destroy.
std::string encode_jpeg(int w, int h, uint32_t rgb) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that must be set first.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(w) * 3);
  for (int x = 0; x < w; ++x) {
    row[size_t(x) * 3] = (unsigned char)(rgb >> 16);
    row[size_t(x) * 3 + 1] = (unsigned char)(rgb >> 8);
    row[size_t(x) * 3 + 2] = (unsigned char)rgb;
  }
  // The library advances next_scanline itself; one row buffer serves for the full height because
  // the rows are alike.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The buffer came from jpeg_mem_dest and outlives the destroy call, so it is copied here and
  // then freed by hand.
  std::string out(reinterpret_cast<char*>(buf), size);
  free(buf);
  return out;
}

TEST(PictureFiles, JpegsDecodeAndDamagedOnesFail) {
  std::string j = encode_jpeg(24, 16, 0x3070B0);
  DecodedImage img = decode_picture(j, "flat.jpg");
  EXPECT_EQ(img.width, 24);
  EXPECT_EQ(img.height, 16);
  // Row 5, column 7. The picture is flat, so the choice of pixel does not matter, and the
  // tolerance of 3 covers the JPEG loss.
  uint32_t c = img.rgb[5 * 24 + 7];
  EXPECT_NEAR(int((c >> 16) & 0xFF), 0x30, 3);
  EXPECT_NEAR(int(c & 0xFF), 0xB0, 3);
  EXPECT_THROW(decode_picture(j.substr(0, j.size() / 3), "cut.jpg"), FileError);
}

TEST(PictureLists, FreeShiftsLaterItemsDown) {
  PictureList list;
  list.AddPicture("a", pic(1, 1, {R}));
  list.AddPicture("b", pic(1, 1, {G}));
  list.AddPicture("c", pic(1, 1, {W}));
  list.Free(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0].Name(), "b");
  list.Free(7);  // outside the list: nothing happens
  EXPECT_EQ(list.Count(), 2);
  // Reading outside the list throws, whereas freeing outside it is ignored.
  EXPECT_THROW(list[5], FileError);
}

}  // namespace
