// The surface canvas: pen, brush and font kept between calls; shapes, lines,
// pixels and text, all clipped to the surface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.hpp"
#include "platform/surface.hpp"

namespace k2 {

// One text drawn on the surface, as the headless text log records it.
struct TextRecord {
  int x = 0, y = 0;
  std::string text;
  std::string face;
  int size = 0;
  bool bold = false, italic = false;
  uint32_t color = 0;       // $BBGGRR
  uint32_t background = 0;  // $BBGGRR
  bool opaque = true;
};

class SectorTest;

class Canvas {
 public:
  Canvas(Surface& surface, FontSystem& fonts) : surface_(&surface), fonts_(&fonts) {}

  // Pen, brush and font: set and kept until changed.
  uint32_t PenColor = 0x000000;
  int PenWidth = 1;
  uint32_t BrushColor = 0xFFFFFF;
  bool BrushClear = false;  // when set, shapes are not filled and texts have no box
  FontSpec Font;

  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  // Counter-clockwise on the screen from the radial through (x3, y3) to the
  // radial through (x4, y4) of the ellipse in the box (x1, y1, x2, y2).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void MoveTo(int x, int y) {
    pen_x_ = x;
    pen_y_ = y;
  }
  // Draws from the pen position to (x, y), leaving out the end pixel.
  void LineTo(int x, int y);
  void SetPixel(int x, int y, uint32_t bbggrr);
  uint32_t GetPixel(int x, int y) const;  // $BBGGRR, expanded from 565
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  // Ends a run of canvas drawing (pictures may be drawn again after it).
  void Release() { ++releases_; }
  long Releases() const { return releases_; }

  // Texts drawn since the last TakeTexts (the headless text log reads them).
  std::vector<TextRecord> TakeTexts();
  void SetRecordTexts(bool on) { record_ = on; }

  void Retarget(Surface& s) { surface_ = &s; }
  Surface& Target() { return *surface_; }

 private:
  void PenDot(int x, int y, uint16_t c);
  void Line(int x0, int y0, int x1, int y1, bool include_end, uint16_t c);
  // The ellipse in the box, its ring in the pen and, unless outline_only or
  // the brush is clear, its inside in the brush; only the sector's pixels
  // when one is given.
  void EllipseShape(int x1, int y1, int x2, int y2, const SectorTest* sector, bool outline_only);
  void PieRadii(int x1, int y1, int x2, int y2, double a0, double a1);

  Surface* surface_;
  FontSystem* fonts_;
  int pen_x_ = 0, pen_y_ = 0;
  long releases_ = 0;
  bool record_ = true;
  std::vector<TextRecord> texts_;
};

}  // namespace k2
