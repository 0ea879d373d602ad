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

// The face table, each face drawn with font files of its own (never whatever
// else happens to be installed), sized so that its line box matches the face
// it stands for:
//   "haettenschweiler"                   -> DejaVu Sans Condensed Bold, one em a line
//   "TimesNewRoman", "Times New Roman"   -> Liberation Serif (the same metrics)
//   "default" and any other name         -> DejaVu Sans, 13 pixels a line at 8 points;
//                                           "default" below 8 points is 8 points.
// A missing font file is a FileError naming the file and its Debian package.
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

  // The font file a face maps to.
  std::string FileFor(const FontSpec& font);
  // The installed font file of that name (found through fontconfig); a
  // FileError naming it, the face and the package when it is missing.
  static std::string InstalledFontFile(std::string_view file_name, std::string_view face, std::string_view package);
  // The em in pixels of the face stood for at its point size.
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
