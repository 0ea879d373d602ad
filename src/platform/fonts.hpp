// Fonts: the game's face names mapped to installed fonts, rendered with FreeType.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/surface.hpp"

namespace k2 {

struct FontSpec {
  std::string face = "default";  // the game's face name, compared without regard to case
  int size = 1;                  // points at 96 dpi
  bool bold = false;
  bool italic = false;
  uint32_t color = 0;  // $BBGGRR
};

struct TextExtent {
  int width = 0;
  int height = 0;
};

// The face table:
//   "haettenschweiler"           -> DejaVu Sans Condensed Bold (a narrow, heavy display face)
//   "TimesNewRoman", "Times New Roman" -> Liberation Serif
//   "default" and any other name -> DejaVu Sans; "default" below 8 points is the
//                                   small interface font, DejaVu Sans at 8 points.
// Files are found through fontconfig. A face that cannot be found at all is a
// FileError naming the font.
class FontSystem {
 public:
  FontSystem();
  ~FontSystem();
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  TextExtent Measure(const FontSpec& font, std::string_view utf8);
  // Draws the text with its top-left corner at (x, y). With a background
  // colour the text's box is filled first; coverage is blended over what is
  // beneath. Clipped to the surface.
  TextExtent Draw(Surface& s, int x, int y, const FontSpec& font, std::string_view utf8, const uint32_t* background);

  // The font file a face maps to (for tests and the closing report).
  std::string FileFor(const FontSpec& font);
  // Pixel size a face and point size render at.
  static int PixelSize(const FontSpec& font);

 private:
  struct Face;
  Face& FaceFor(const FontSpec& font);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes one UTF-8 code point at s[i], advancing i; malformed bytes give U+FFFD.
uint32_t next_codepoint(std::string_view s, size_t& i);

}  // namespace k2
