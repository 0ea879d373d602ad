// The 16-bit RGB565 drawing surface and colour conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace k2 {

// Canvas colours are 24-bit values written $BBGGRR (red in the low byte).
constexpr uint16_t to565(uint32_t bbggrr) {
  uint32_t r = bbggrr & 0xFF, g = (bbggrr >> 8) & 0xFF, b = (bbggrr >> 16) & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// From an 0xRRGGBB value (as decoded from picture files).
constexpr uint16_t rgb_to565(uint32_t rrggbb) {
  uint32_t r = (rrggbb >> 16) & 0xFF, g = (rrggbb >> 8) & 0xFF, b = rrggbb & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// Expands 565 to 0xRRGGBB (bit replication), for screenshots and presentation.
constexpr uint32_t from565(uint16_t c) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}
// Blends src over dst with alpha 0 (dst) .. 255 (src), per 565 channel.
inline uint16_t blend565(uint16_t dst, uint16_t src, int alpha) {
  if (alpha >= 255) return src;
  if (alpha <= 0) return dst;
  int dr = (dst >> 11) & 31, dg = (dst >> 5) & 63, db = dst & 31;
  int sr = (src >> 11) & 31, sg = (src >> 5) & 63, sb = src & 31;
  int r = dr + ((sr - dr) * alpha + 127) / 255;
  int g = dg + ((sg - dg) * alpha + 127) / 255;
  int b = db + ((sb - db) * alpha + 127) / 255;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Stores c into n 16-bit pixels from p: a byte fill when both bytes match,
// otherwise whole 64-bit words of four pixels at a time.
void fill565(uint16_t* p, size_t n, uint16_t c);

class Surface {
 public:
  Surface() = default;
  Surface(int w, int h) { Resize(w, h); }
  void Resize(int w, int h) {
    width_ = w;
    height_ = h;
    pixels_.assign(size_t(w) * size_t(h), 0);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint16_t Get(int x, int y) const { return Inside(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : 0; }
  void Put(int x, int y, uint16_t c) {
    if (Inside(x, y)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
  }
  void PutBlend(int x, int y, uint16_t c, int alpha) {
    if (Inside(x, y)) {
      uint16_t& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      d = blend565(d, c, alpha);
    }
  }
  // Fills the clipped span [x1, x2) of row y.
  void HLine(int x1, int x2, int y, uint16_t c);
  void FillRect(int x1, int y1, int x2, int y2, uint16_t c);
  void Fill(uint16_t c) { fill565(pixels_.data(), pixels_.size(), c); }
  // The first pixel of row y (no bounds test: the caller has clipped).
  uint16_t* Row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const std::vector<uint16_t>& Pixels() const { return pixels_; }
  std::vector<uint16_t>& Pixels() { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
};

}  // namespace k2
