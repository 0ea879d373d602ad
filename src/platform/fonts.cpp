/*
 * Turns a font description into an installed font file, renders its characters with FreeType and
 * blends them onto a surface. A description leads to a family, then through fontconfig to a file,
 * and with the pixel size to a face that keeps its own glyph bitmaps. Measure and Draw share these
 * caches, which grow until the FontSystem is destroyed. They are filled without locking, so calls
 * on one FontSystem must not overlap between threads.
 */
#include "platform/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "platform/files.hpp"

namespace k2 {

// Needs i below the size of s. At least one byte is consumed each time, so loops over a text end
// even on malformed input.
uint32_t next_codepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0 || i + size_t(n) > s.size()) return 0xFFFD;
  uint32_t cp = n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 0; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i]);
    // The offending byte is not consumed and starts the next character: C5 41 gives U+FFFD and
    // then "A".
    if ((d >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (d & 0x3F);
    ++i;
  }
  return cp;
}

namespace {

// A rendered character. left and top place the bitmap relative to the pen and the baseline, and
// coverage holds one byte per pixel, row by row without padding.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;
};

// bold goes in and out: one face forces it on, the others leave the caller's value. Unknown faces
// fall back to DejaVu Sans.
std::string family_for(const FontSpec& f, bool& bold) {
  std::string face = ascii_lower(f.face);
  if (face == "haettenschweiler") {
    bold = true;
    return "DejaVu Sans Condensed";
  }
  if (face == "timesnewroman" || face == "times new roman") return "Liberation Serif";
  return "DejaVu Sans";
}

}  // namespace

// The FreeType face is released by ~FontSystem, not here, because that must happen while the
// library is still running.
struct FontSystem::Face {
  FT_Face face = nullptr;
  int ascent = 0, height = 0;
  std::map<uint32_t, Glyph> glyphs;
};

struct FontSystem::Impl {
  FT_Library lib = nullptr;
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<Face>> faces;
  std::map<std::tuple<std::string, bool, bool>, std::string> files;
};

FontSystem::FontSystem() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib) != 0) throw FileError("cannot start the font renderer");
}

FontSystem::~FontSystem() {
  for (auto& [k, f] : impl_->faces)
    if (f->face) FT_Done_Face(f->face);
  FT_Done_FreeType(impl_->lib);
}

int FontSystem::PixelSize(const FontSpec& f) {
  int pt = f.size;
  if (ascii_lower(f.face) == "default" && pt < 8) pt = 8;
  if (pt < 1) pt = 1;
  // Points to pixels at 96 dots per inch, rounded to nearest by adding half of 72: 8 points give
  // 804 / 72 = 11 pixels.
  return std::max(1, (pt * 96 + 36) / 72);
}

std::string FontSystem::FileFor(const FontSpec& font) {
  bool bold = font.bold;
  std::string family = family_for(font, bold);
  // Uses the family and bold values after substitution, so different face names that map to the
  // same font share an entry.
  auto key = std::make_tuple(family, bold, font.italic);
  auto it = impl_->files.find(key);
  if (it != impl_->files.end()) return it->second;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (family == "DejaVu Sans Condensed") FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_CONDENSED);
  // Both substitutions must run before FcFontMatch, which expects a completed pattern. The match
  // is the nearest installed font, so it may belong to another family.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    // path points into match, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  if (file.empty()) throw FileError("no installed font for the face \"" + font.face + "\" (" + family + ")");
  impl_->files[key] = file;
  return file;
}

FontSystem::Face& FontSystem::FaceFor(const FontSpec& font) {
  std::string file = FileFor(font);
  int px = PixelSize(font);
  auto key = std::make_tuple(file, px, font.bold, font.italic);
  // The slot is filled only after loading succeeds; if that throws, it stays null and the next
  // call tries again. Map entries do not move, so returned references outlast later insertions.
  auto& slot = impl_->faces[key];
  if (!slot) {
    auto f = std::make_unique<Face>();
    if (FT_New_Face(impl_->lib, file.c_str(), 0, &f->face) != 0) throw FileError("cannot read the font file " + file);
    FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(px));
    // FreeType metrics are in 1/64 pixel, and adding 63 rounds up: 705 gives 12. The descender is
    // negative below the baseline, hence the sign change.
    f->ascent = int((f->face->size->metrics.ascender + 63) >> 6);
    int descent = int((-f->face->size->metrics.descender + 63) >> 6);
    f->height = f->ascent + descent;
    slot = std::move(f);
  }
  return *slot;
}

static const Glyph& glyph_of(FT_Face face, std::map<uint32_t, Glyph>& cache, uint32_t cp) {
  auto it = cache.find(cp);
  if (it != cache.end()) return it->second;
  Glyph g;
  // A character the font lacks gives index 0, the font's missing-glyph shape.
  FT_UInt index = FT_Get_Char_Index(face, cp);
  // If loading fails, an empty glyph with no advance is cached, so the character is invisible and
  // is not tried again.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
    FT_GlyphSlot s = face->glyph;
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.width = int(s->bitmap.width);
    g.rows = int(s->bitmap.rows);
    g.advance = int((s->advance.x + 32) >> 6);
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    // Copied because the next load reuses the glyph slot, and row by row because pitch may be
    // larger than the width.
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = s->bitmap.buffer[y * s->bitmap.pitch + x];
  }
  return cache.emplace(cp, std::move(g)).first->second;
}

TextExtent FontSystem::Measure(const FontSpec& font, std::string_view text) {
  Face& f = FaceFor(font);
  int w = 0;
  for (size_t i = 0; i < text.size();) w += glyph_of(f.face, f.glyphs, next_codepoint(text, i)).advance;
  // The height is that of the face, so empty text measures 0 wide but a full line high.
  return {w, f.height};
}

TextExtent FontSystem::Draw(Surface& s, int x, int y, const FontSpec& font, std::string_view text,
                            const uint32_t* background) {
  TextExtent ext = Measure(font, text);
  Face& f = FaceFor(font);
  // The box must be painted before the glyphs, which blend with what lies under them.
  if (background) s.FillRect(x, y, x + ext.width, y + ext.height, to565(*background));
  uint16_t fg = to565(font.color);
  int pen = x;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = glyph_of(f.face, f.glyphs, next_codepoint(text, i));
    // y is the top of the line, so the baseline lies at y + ascent, and top counts upwards from
    // there.
    int gx = pen + g.left, gy = y + f.ascent - g.top;
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.width; ++c) {
        uint8_t a = g.coverage[size_t(r) * size_t(g.width) + size_t(c)];
        if (a) s.PutBlend(gx + c, gy + r, fg, a);
      }
    pen += g.advance;
  }
  return ext;
}

}  // namespace k2
