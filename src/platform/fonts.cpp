#include "platform/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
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

// The faces the game names, each drawn with a font file of ours sized so that
// its line box (ascent plus descent) is the line box of the face it stands
// for: the game steps its lines by that face's height.
struct Substitute {
  const char* files[4];  // regular, bold, italic, bold italic
  const char* package;   // the Debian package that brings the files
  double line_box_em;    // the line box of the face stood for, in ems
};

// A narrow, heavy display face whose lines sit one em apart.
constexpr Substitute kDisplayFace = {{"DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                                      "DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf"},
                                     "fonts-dejavu-extra",
                                     1.0};
// A serif text face: the substitute shares its metrics.
constexpr Substitute kSerifFace = {{"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                    "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"},
                                   "fonts-liberation2",
                                   2268.0 / 2048.0};
// The small interface face: 13 pixels a line at its 11-pixel em.
constexpr Substitute kInterfaceFace = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
    "fonts-dejavu-core and fonts-dejavu-extra",
    13.0 / 11.0};

const Substitute& substitute_for(const FontSpec& f) {
  if (equal_no_case(f.face, "haettenschweiler")) return kDisplayFace;
  if (equal_no_case(f.face, "timesnewroman") || equal_no_case(f.face, "times new roman")) return kSerifFace;
  return kInterfaceFace;
}

const char* file_of(const Substitute& s, const FontSpec& f) { return s.files[(f.bold ? 1 : 0) + (f.italic ? 2 : 0)]; }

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
  // By the substitute's file name (a view of the face table), pixel size, bold and italic.
  std::map<std::tuple<std::string_view, int, bool, bool>, std::unique_ptr<Face>> faces;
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
  if (equal_no_case(f.face, "default") && pt < 8) pt = 8;
  if (pt < 1) pt = 1;
  return std::max(1, (pt * 96 + 36) / 72);
}

std::string FontSystem::InstalledFontFile(std::string_view file_name, std::string_view face, std::string_view package) {
  static const std::map<std::string, std::string> installed = [] {
    // Every font file fontconfig knows, by its file name.
    std::map<std::string, std::string> by_name;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* file = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, all, file)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        const std::string p = reinterpret_cast<const char*>(path);
        by_name.emplace(ascii_lower(p.substr(p.find_last_of('/') + 1)), p);
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(file);
    FcPatternDestroy(all);
    return by_name;
  }();
  const auto it = installed.find(ascii_lower(file_name));
  if (it == installed.end())
    throw FileError("the font file " + std::string(file_name) + " for the face \"" + std::string(face) +
                    "\" is not installed (it comes with the Debian package " + std::string(package) + ")");
  return it->second;
}

std::string FontSystem::FileFor(const FontSpec& font) {
  const Substitute& s = substitute_for(font);
  return InstalledFontFile(file_of(s, font), font.face, s.package);
}

FontSystem::Face& FontSystem::FaceFor(const FontSpec& font) {
  // Each text drawn asks for its face: the font file is looked up only the
  // first time a face is used.
  const Substitute& s = substitute_for(font);
  const int px = PixelSize(font);
  auto& slot = impl_->faces[std::make_tuple(std::string_view(file_of(s, font)), px, font.bold, font.italic)];
  if (!slot) {
    const std::string file = InstalledFontFile(file_of(s, font), font.face, s.package);
    auto f = std::make_unique<Face>();
    if (FT_New_Face(impl_->lib, file.c_str(), 0, &f->face) != 0) throw FileError("cannot read the font file " + file);
    // The line box of the face stood for, in whole pixels; the substitute's
    // em is chosen so that its own ascent plus descent fills exactly that.
    const int box = std::max(1, int(std::lround(px * s.line_box_em)));
    const double units = double(f->face->ascender - f->face->descender);
    const double em = units > 0 ? box * double(f->face->units_per_EM) / units : px;
    FT_Set_Char_Size(f->face, 0, FT_F26Dot6(std::lround(em * 64)), 72, 72);
    f->height = box;
    f->ascent = units > 0 ? int(std::lround(box * double(f->face->ascender) / units)) : box;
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
