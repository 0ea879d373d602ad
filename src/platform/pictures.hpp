// Picture lists: items loaded from BMP or JPEG files, cut into patterns and
// drawn onto the surface plainly, stretched with alpha, or rotated.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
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
  // Runs of pixels that are not the key colour, by picture row and pattern
  // column, for the key and pattern width they were cut for.
  struct OpaqueRuns {
    bool valid = false;
    uint16_t key = 0;
    int pattern_w = 0;
    std::vector<uint32_t> first;  // per row and column: index of its first run (one more at the end)
    std::vector<uint16_t> runs;   // from, to (exclusive) within the pattern column
  };
  // A turned pattern as runs of pixels about its centre, for one pattern,
  // angle, size and key.
  struct TurnKey {
    int pattern, w, h, pattern_w, pattern_h;
    double angle;
    bool transparent;
    uint16_t key;
    bool operator==(const TurnKey&) const = default;
  };
  struct TurnKeyHash {
    size_t operator()(const TurnKey& k) const;
  };
  struct TurnedRun {
    int x, y, length;  // the first pixel's offset from the centre, the run's length
    uint32_t first;    // index of its first colour
  };
  struct Turned {
    std::vector<TurnedRun> runs;
    std::vector<uint16_t> colours;
  };
  // At most this many pixels of turned patterns are kept for a picture; a
  // full cache starts over.
  static constexpr size_t kTurnedPixelLimit = size_t(1) << 22;
  static constexpr size_t kTurnedEntryLimit = 16384;
  // Patterns turned to a width and height adding up to more are not kept.
  static constexpr int64_t kTurnedSizeLimit = 4096;

  bool Cell(int pattern, int& ox, int& oy) const;
  const OpaqueRuns& Runs() const;
  // Cuts the turned pattern's runs whose offsets from the centre lie in
  // clip = {x from, x to, y from, y to} (ends excluded).
  void CutTurned(const TurnKey& k, int ox, int oy, const int64_t clip[4], Turned& t) const;
  const Turned& TurnedPattern(const TurnKey& k, int ox, int oy) const;
  void Rotated(Surface& s, int cx, int cy, int w, int h, int pattern, double angle, int alpha) const;
  std::string name_;
  std::shared_ptr<const Picture> pic_;
  int pattern_w_, pattern_h_;
  mutable OpaqueRuns runs_;
  mutable std::unordered_map<TurnKey, Turned, TurnKeyHash> turned_;
  mutable size_t turned_pixels_ = 0;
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
