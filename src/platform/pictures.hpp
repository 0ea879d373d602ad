// Picture lists: items loaded from BMP or JPEG files, cut into patterns and
// drawn onto the surface plainly, stretched with alpha, or rotated.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.hpp"

namespace k2 {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // RGB565
};

class PictureItem {
 public:
  PictureItem(std::string name, std::shared_ptr<const Picture> pic);

  const std::string& Name() const { return name_; }
  int Width() const { return pic_->width; }
  int Height() const { return pic_->height; }
  int PatternWidth() const { return pattern_w_; }
  int PatternHeight() const { return pattern_h_; }
  void SetPatternWidth(int w) { pattern_w_ = w > 0 ? w : pic_->width; }
  void SetPatternHeight(int h) { pattern_h_ = h > 0 ? h : pic_->height; }
  int PatternCount() const;
  // Transparent key colour, compared in 565. Black by default.
  bool Transparent = true;
  uint32_t TransparentColor = 0x000000;  // $BBGGRR

  // Pattern p with its top-left corner at (x, y). A pattern beyond the cells draws nothing.
  void Draw(Surface& s, int x, int y, int pattern) const;
  // Pattern p stretched into the rectangle covering x1..x2-1, y1..y2-1, blended with alpha 0..255.
  void DrawAlpha(Surface& s, int x1, int y1, int x2, int y2, int pattern, int alpha) const;
  // Pattern p stretched to w x h, centred on (cx, cy), turned clockwise on the
  // screen about its centre by angle (256ths of a turn).
  void DrawRotate(Surface& s, int cx, int cy, int w, int h, int pattern, double angle) const;
  void DrawRotateAlpha(Surface& s, int cx, int cy, int w, int h, int pattern, double angle, int alpha) const;

 private:
  bool Cell(int pattern, int& ox, int& oy) const;
  void Rotated(Surface& s, int cx, int cy, int w, int h, int pattern, double angle, int alpha) const;
  std::string name_;
  std::shared_ptr<const Picture> pic_;
  int pattern_w_, pattern_h_;
};

class PictureList {
 public:
  // Appends the picture in the file (BMP or JPEG by content) as the next item.
  // A missing or unreadable file is a FileError naming it.
  PictureItem& Add(const std::filesystem::path& file);
  PictureItem& AddPicture(std::string name, std::shared_ptr<const Picture> pic);
  // Frees item i; later items shift down. An index outside the list is ignored.
  void Free(int i);
  void Clear() { items_.clear(); }
  int Count() const { return int(items_.size()); }
  bool Has(int i) const { return i >= 0 && i < Count(); }
  PictureItem& operator[](int i);
  const PictureItem& operator[](int i) const;

 private:
  std::vector<PictureItem> items_;
};

std::shared_ptr<Picture> load_picture(const std::filesystem::path& file);

}  // namespace k2
