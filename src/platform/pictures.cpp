/*
 * Turns image files into RGB565 pictures and copies cells of them onto a surface. Loading decodes
 * and converts each pixel once, so drawing works directly on 16-bit values. The drawing methods
 * first ask Cell for the pattern's corner in the picture, then clip to the surface and skip pixels
 * equal to the key colour while Transparent is set. The two rotating methods share Rotated and
 * differ just in the alpha they pass. A list owns its items, while an item shares its pixel data
 * through a shared pointer.
 */
#include "platform/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/files.hpp"
#include "platform/image_decode.hpp"

namespace k2 {

// Errors from reading or decoding pass straight to the caller, so a picture is returned only when
// both worked.
std::shared_ptr<Picture> load_picture(const std::filesystem::path& file) {
  DecodedImage img = decode_picture(read_file_bytes(file), file.string());
  auto pic = std::make_shared<Picture>();
  pic->width = img.width;
  pic->height = img.height;
  pic->pixels.resize(img.rgb.size());
  for (size_t i = 0; i < img.rgb.size(); ++i) pic->pixels[i] = rgb_to565(img.rgb[i]);
  return pic;
}

// The pattern size starts as the whole picture, giving one pattern. The sizes are read from the
// member pic_, not the parameter, which has been moved from by then; this relies on pic_ being
// declared before them.
PictureItem::PictureItem(std::string name, std::shared_ptr<const Picture> pic)
    : name_(std::move(name)), pic_(std::move(pic)), pattern_w_(pic_->width), pattern_h_(pic_->height) {}

// Counts whole cells only: a picture 100 wide with patterns 32 wide has 3 columns, and the last 4
// pixels belong to no pattern. A pattern larger than the picture gives 0.
int PictureItem::PatternCount() const {
  if (pattern_w_ <= 0 || pattern_h_ <= 0) return 0;
  return (pic_->width / pattern_w_) * (pic_->height / pattern_h_);
}

// Numbers cells row by row from the top left. With 3 columns of 32x32, pattern 4 lies at ox = 32,
// oy = 32. On false, ox and oy are left unset, so callers must return without using them.
bool PictureItem::Cell(int pattern, int& ox, int& oy) const {
  int cols = pattern_w_ > 0 ? pic_->width / pattern_w_ : 0;
  if (pattern < 0 || pattern >= PatternCount() || cols <= 0) return false;
  ox = (pattern % cols) * pattern_w_;
  oy = (pattern / cols) * pattern_h_;
  return true;
}

void PictureItem::Draw(Surface& s, int x, int y, int pattern) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy)) return;
  uint16_t key = to565(TransparentColor);
  // Clips in pattern coordinates: at x = -5 the loop starts at source column 5, which lands on
  // surface column 0.
  int x0 = std::max(0, -x), y0 = std::max(0, -y);
  int x1 = std::min(pattern_w_, s.Width() - x), y1 = std::min(pattern_h_, s.Height() - y);
  for (int j = y0; j < y1; ++j) {
    const uint16_t* src = &pic_->pixels[size_t(oy + j) * size_t(pic_->width) + size_t(ox)];
    uint16_t* dst = &s.Pixels()[size_t(y + j) * size_t(s.Width()) + size_t(x)];
    for (int i = x0; i < x1; ++i)
      if (!Transparent || src[i] != key) dst[i] = src[i];
  }
}

void PictureItem::DrawAlpha(Surface& s, int x1, int y1, int x2, int y2, int pattern, int alpha) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy) || x2 <= x1 || y2 <= y1 || alpha <= 0) return;
  uint16_t key = to565(TransparentColor);
  int w = x2 - x1, h = y2 - y1;
  for (int y = std::max(y1, 0); y < std::min(y2, s.Height()); ++y) {
    // Picks the nearest source row by scaling the offset down from h to the pattern height: a
    // pattern 32 high drawn 64 high uses each row twice. The 64-bit product keeps large sizes from
    // overflowing.
    int sy = oy + int(int64_t(y - y1) * pattern_h_ / h);
    for (int x = std::max(x1, 0); x < std::min(x2, s.Width()); ++x) {
      int sx = ox + int(int64_t(x - x1) * pattern_w_ / w);
      uint16_t c = pic_->pixels[size_t(sy) * size_t(pic_->width) + size_t(sx)];
      if (Transparent && c == key) continue;
      s.PutBlend(x, y, c, std::min(alpha, 255));
    }
  }
}

// Walks the target pixels and looks up the source of each one, so enlarging or turning leaves no
// holes.
void PictureItem::Rotated(Surface& s, int cx, int cy, int w, int h, int pattern, double angle, int alpha) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy) || w <= 0 || h <= 0 || alpha <= 0) return;
  uint16_t key = to565(TransparentColor);
  double a = angle * 2.0 * std::numbers::pi / 256.0;
  double ca = std::cos(a), sa = std::sin(a);
  // Half extents of the turned box.
  double hw = (std::abs(ca) * w + std::abs(sa) * h) / 2.0, hh = (std::abs(sa) * w + std::abs(ca) * h) / 2.0;
  // The extra pixel on each side allows for rounding; the test on fu and fv below decides what
  // really lies inside.
  int xa = std::max(0, int(std::floor(cx - hw)) - 1), xb = std::min(s.Width(), int(std::ceil(cx + hw)) + 1);
  int ya = std::max(0, int(std::floor(cy - hh)) - 1), yb = std::min(s.Height(), int(std::ceil(cy + hh)) + 1);
  for (int y = ya; y < yb; ++y)
    for (int x = xa; x < xb; ++x) {
      // Turn the pixel centre back by the angle (clockwise on the screen is
      // the positive direction with y growing downwards).
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Inverse rotation. At angle 64, ca is about 0 and sa is 1, so a pixel 10 to the right of
      // the centre reads from 10 above it: the top of the pattern has turned to the right.
      double u = ca * dx + sa * dy, v = -sa * dx + ca * dy;
      double fu = u / w + 0.5, fv = v / h + 0.5;
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      int sx = ox + std::min(pattern_w_ - 1, int(fu * pattern_w_));
      int sy = oy + std::min(pattern_h_ - 1, int(fv * pattern_h_));
      uint16_t c = pic_->pixels[size_t(sy) * size_t(pic_->width) + size_t(sx)];
      if (Transparent && c == key) continue;
      s.PutBlend(x, y, c, std::min(alpha, 255));
    }
}

void PictureItem::DrawRotate(Surface& s, int cx, int cy, int w, int h, int pattern, double angle) const {
  Rotated(s, cx, cy, w, h, pattern, angle, 255);
}

void PictureItem::DrawRotateAlpha(Surface& s, int cx, int cy, int w, int h, int pattern, double angle,
                                  int alpha) const {
  Rotated(s, cx, cy, w, h, pattern, angle, alpha);
}

PictureItem& PictureList::Add(const std::filesystem::path& file) {
  return AddPicture(file.stem().string(), load_picture(file));
}

// The new item may make the vector move its storage, so references returned earlier must not be
// kept across an add.
PictureItem& PictureList::AddPicture(std::string name, std::shared_ptr<const Picture> pic) {
  items_.emplace_back(std::move(name), std::move(pic));
  return items_.back();
}

void PictureList::Free(int i) {
  if (Has(i)) items_.erase(items_.begin() + i);
}

PictureItem& PictureList::operator[](int i) {
  // Drawing code may index without asking Has first; a bad index ends in an exception, not in a
  // read outside the list.
  if (!Has(i)) throw FileError("picture " + std::to_string(i) + " is not loaded");
  return items_[size_t(i)];
}
const PictureItem& PictureList::operator[](int i) const {
  if (!Has(i)) throw FileError("picture " + std::to_string(i) + " is not loaded");
  return items_[size_t(i)];
}

}  // namespace k2
