/*
 * Loads pictures as 16-bit 5-6-5 pixels and draws single cells of them, called patterns, on a
 * Surface: plain, stretched with alpha, or turned. Each drawing method first asks Cell where the
 * pattern lies in the shared picture. Draw and Rotated then work from cached runs of visible
 * pixels, so that most of the per-pixel testing is done once and not at every draw. The caches are
 * filled inside const methods, so drawing can change the item. PictureList holds the items and
 * finds them by index.
 */
#include "platform/pictures.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>

#include "platform/files.hpp"
#include "platform/image_decode.hpp"
#include "platform/runs.hpp"

namespace k2 {

// The decoders' 24-bit colours are reduced once here, so drawing handles only 16-bit values. A
// FileError from the decoder passes through to the caller.
std::shared_ptr<Picture> load_picture(const std::filesystem::path& file) {
  DecodedImage img = decode_picture(read_file_bytes(file), file.string());
  auto pic = std::make_shared<Picture>();
  pic->width = img.width;
  pic->height = img.height;
  pic->pixels.resize(img.rgb.size());
  for (size_t i = 0; i < img.rgb.size(); ++i) pic->pixels[i] = rgb_to565(img.rgb[i]);
  return pic;
}

// The sizes are read through pic_ because the parameter has already been moved from, so pic_ must
// be declared before them. pic must not be null. At first the whole picture is one pattern.
PictureItem::PictureItem(std::string name, std::shared_ptr<const Picture> pic)
    : name_(std::move(name)), pic_(std::move(pic)), pattern_w_(pic_->width), pattern_h_(pic_->height) {}

// Only whole cells count: a picture 100 wide with patterns 32 wide has 3 columns, and its last 4
// pixel columns belong to none.
int PictureItem::PatternCount() const {
  if (pattern_w_ <= 0 || pattern_h_ <= 0) return 0;
  return (pic_->width / pattern_w_) * (pic_->height / pattern_h_);
}

// Patterns are numbered along each row of cells. With 4 columns of 32 x 32, pattern 6 starts at ox
// = 64, oy = 32. On false, ox and oy are left unset.
bool PictureItem::Cell(int pattern, int& ox, int& oy) const {
  int cols = pattern_w_ > 0 ? pic_->width / pattern_w_ : 0;
  if (pattern < 0 || pattern >= PatternCount() || cols <= 0) return false;
  ox = (pattern % cols) * pattern_w_;
  oy = (pattern / cols) * pattern_h_;
  return true;
}

// Lists, for each picture row and each pattern column in it, the stretches that are not the key
// colour. runs holds pairs of start and end, the end not included; first holds where each cell's
// pairs begin. The pattern height plays no part, so only a new key colour or pattern width forces
// a rebuild. pattern_w_ must be above 0, which Draw ensures through Cell.
const PictureItem::OpaqueRuns& PictureItem::Runs() const {
  const uint16_t key = to565(TransparentColor);
  if (runs_.valid && runs_.key == key && runs_.pattern_w == pattern_w_) return runs_;
  runs_ = OpaqueRuns{true, key, pattern_w_, {}, {}};
  const int cols = pic_->width / pattern_w_;
  runs_.first.reserve(size_t(pic_->height) * size_t(cols) + 1);
  for (int y = 0; y < pic_->height; ++y)
    for (int c = 0; c < cols; ++c) {
      // Counts pairs, not numbers, hence the halving. A cell with nothing visible has the same
      // index as the next one, so its loop in Draw runs zero times.
      runs_.first.push_back(uint32_t(runs_.runs.size() / 2));
      const uint16_t* src = &pic_->pixels[size_t(y) * size_t(pic_->width) + size_t(c * pattern_w_)];
      for (int i = 0; i < pattern_w_;) {
        if (src[i] == key) {
          ++i;
          continue;
        }
        // In a row 6 wide with key colour at columns 0, 1 and 4, this yields the pairs (2, 4) and
        // (5, 6).
        int j = i;
        while (j < pattern_w_ && src[j] != key) ++j;
        runs_.runs.push_back(uint16_t(i));
        runs_.runs.push_back(uint16_t(j));
        i = j;
      }
    }
  // One closing entry, so that first[cell + 1] also exists for the last cell.
  runs_.first.push_back(uint32_t(runs_.runs.size() / 2));
  return runs_;
}

void PictureItem::Draw(Surface& s, int x, int y, int pattern) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy)) return;
  // The pattern's columns x0..x1-1 and rows y0..y1-1 are on the surface.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  // At x = 630 on a surface 640 wide, a pattern 32 wide gets x1 = 10; at x = -5, x0 is 5.
  const int x1 = std::min(pattern_w_, s.Width() - x), y1 = std::min(pattern_h_, s.Height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  // Run ends are stored in 16 bits, so a wider pattern takes the pixel-by-pixel path instead.
  const bool runs = Transparent && pattern_w_ < 65536;
  const OpaqueRuns* r = runs ? &Runs() : nullptr;
  const int cols = pic_->width / pattern_w_, col = ox / pattern_w_;
  for (int j = y0; j < y1; ++j) {
    const uint16_t* src = pic_->pixels.data() + size_t(oy + j) * size_t(pic_->width) + size_t(ox);
    uint16_t* dst = s.Row(y + j) + x;  // column 0 of the pattern; only x0..x1-1 are stored
    if (!r) {
      if (!Transparent) {
        std::memcpy(dst + x0, src + x0, size_t(x1 - x0) * sizeof(uint16_t));
      } else {
        const uint16_t key = to565(TransparentColor);
        for (int i = x0; i < x1; ++i)
          if (src[i] != key) dst[i] = src[i];
      }
      continue;
    }
    // Must match the order in which Runs fills first: all pattern columns of a picture row, then
    // the next row.
    const size_t cell = size_t(oy + j) * size_t(cols) + size_t(col);
    for (uint32_t k = r->first[cell]; k < r->first[cell + 1]; ++k) {
      const int from = std::max<int>(r->runs[2 * k], x0), to = std::min<int>(r->runs[2 * k + 1], x1);
      if (from < to) std::memcpy(dst + from, src + from, size_t(to - from) * sizeof(uint16_t));
    }
  }
}

void PictureItem::DrawAlpha(Surface& s, int x1, int y1, int x2, int y2, int pattern, int alpha) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy) || x2 <= x1 || y2 <= y1 || alpha <= 0) return;
  uint16_t key = to565(TransparentColor);
  int w = x2 - x1, h = y2 - y1;
  for (int y = std::max(y1, 0); y < std::min(y2, s.Height()); ++y) {
    // The product is formed in 64 bits. As y - y1 stays below h, the result stays within the
    // pattern: 32 rows stretched to 64 give row 63 * 32 / 64 = 31 at the bottom.
    int sy = oy + int(int64_t(y - y1) * pattern_h_ / h);
    for (int x = std::max(x1, 0); x < std::min(x2, s.Width()); ++x) {
      int sx = ox + int(int64_t(x - x1) * pattern_w_ / w);
      uint16_t c = pic_->pixels[size_t(sy) * size_t(pic_->width) + size_t(sx)];
      if (Transparent && c == key) continue;
      s.PutBlend(x, y, c, std::min(alpha, 255));
    }
  }
}

size_t PictureItem::TurnKeyHash::operator()(const TurnKey& k) const {
  size_t h = std::hash<uint64_t>{}(std::bit_cast<uint64_t>(k.angle));
  // The key colour fills the low 16 bits, so the transparent flag goes in bit 16 without touching
  // it.
  for (int v : {k.pattern, k.w, k.h, k.pattern_w, k.pattern_h, int(k.key) | (k.transparent ? 1 << 16 : 0)})
    h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

namespace {
// The range of d for which lo <= k * d + c < hi, as far as a real estimate
// goes; a factor near 0 leaves it open.
void narrow(double k, double c, double lo, double hi, double& a, double& b) {
  if (std::abs(k) < 1e-9) return;
  double p = (lo - c) / k, q = (hi - c) / k;
  // A negative factor turns the range round: k = -0.5, c = 1 with limits -4 and 4 gives 10 and -6,
  // which are swapped.
  if (p > q) std::swap(p, q);
  a = std::max(a, p);
  b = std::min(b, q);
}
}  // namespace

// Appends to t the visible pixels of the turned pattern, placed relative to its centre. clip gives
// the wanted columns and rows as offsets from that centre, each end not included. t should arrive
// empty.
void PictureItem::CutTurned(const TurnKey& k, int ox, int oy, const int64_t clip[4], Turned& t) const {
  const int w = k.w, h = k.h;
  double a = k.angle * 2.0 * std::numbers::pi / 256.0;
  double ca = std::cos(a), sa = std::sin(a);
  // Half extents of the turned box; the pixels about the centre that can be
  // in it, in offsets from the centre (the centre is a whole pixel, so which
  // pixels are drawn does not depend on where).
  double hw = (std::abs(ca) * w + std::abs(sa) * h) / 2.0, hh = (std::abs(sa) * w + std::abs(ca) * h) / 2.0;
  // The extra pixel on each side allows for rounding; sample decides what really belongs. Clipping
  // happens in double, before the conversion to int.
  const double box_xa = std::max(std::floor(-hw) - 1, double(clip[0]));
  const double box_xb = std::min(std::ceil(hw) + 1, double(clip[1]));
  const double box_ya = std::max(std::floor(-hh) - 1, double(clip[2]));
  const double box_yb = std::min(std::ceil(hh) + 1, double(clip[3]));
  if (box_xa >= box_xb || box_ya >= box_yb) return;
  const int xa = int(box_xa), xb = int(box_xb), ya = int(box_ya), yb = int(box_yb);
  // Turn the pixel centre back by the angle (clockwise on the screen is the
  // positive direction with y growing downwards) and find it in the pattern.
  auto sample = [&](int i, double dy, int& sx, int& sy) {
    double dx = i + 0.5;
    double u = ca * dx + sa * dy, v = -sa * dx + ca * dy;
    double fu = u / w + 0.5, fv = v / h + 0.5;
    if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) return false;
    // fu is below 1, but the product can still round up to pattern_w_; the minimum holds it at the
    // last column.
    sx = ox + std::min(pattern_w_ - 1, int(fu * pattern_w_));
    sy = oy + std::min(pattern_h_ - 1, int(fv * pattern_h_));
    return true;
  };
  for (int j = ya; j < yb; ++j) {
    const double dy = j + 0.5;
    int sx = 0, sy = 0;
    auto in = [&](int i) { return sample(i, dy, sx, sy); };
    // Both coordinates in the pattern move one way along a row, so the row's
    // pixels in the pattern are one run: estimated, then found exactly.
    double lo = xa + 0.5, hi = xb - 0.5;  // of the pixel centres
    // These two calls use the same formulas as u and v in sample, so a change to one must be made
    // in the other.
    narrow(ca, sa * dy, -w / 2.0, w / 2.0, lo, hi);
    narrow(-sa, ca * dy, -h / 2.0, h / 2.0, lo, hi);
    // An empty run: if no pixel of the row is inside, the loop over first to last does nothing.
    int first = xb, last = xb - 1;
    const int mid = std::clamp(int(std::floor((lo + hi) / 2.0)), xa, xb - 1);
    // The estimate is trusted only if its middle pixel tests as inside. Otherwise, as with a tiny
    // run near a corner, the whole row is scanned.
    if (lo <= hi + 1 && in(mid)) {
      // Taking off 0.5 turns a pixel centre into a pixel number: lo = 3.2 gives ceil(2.7) = 3,
      // whose centre is 3.5.
      first = first_inside(xa, mid, int(std::ceil(lo - 0.5)), in);
      last = last_inside(mid, xb - 1, int(std::floor(hi - 0.5)), in);
    } else {
      for (int i = xa; i < xb; ++i)
        if (in(i)) {
          first = last = i;
          while (last < xb - 1 && in(last + 1)) ++last;
          break;
        }
    }
    // The run's pixels that are not the key colour, as runs of their own.
    bool open = false;
    for (int i = first; i <= last; ++i) {
      // Called for its effect on sx and sy, which the searches above left at some other pixel.
      in(i);
      const uint16_t c = pic_->pixels[size_t(sy) * size_t(pic_->width) + size_t(sx)];
      if (k.transparent && c == k.key) {
        open = false;
        continue;
      }
      // The last value is where the run's colours begin. Key-coloured pixels are not stored, so
      // runs follow each other without gaps in colours.
      if (!open) t.runs.push_back({i, j, 0, uint32_t(t.colours.size())});
      open = true;
      t.colours.push_back(c);
      ++t.runs.back().length;
    }
  }
}

// Everything that shapes the result must be part of TurnKey, or a stale cut would be drawn. ox and
// oy follow from the pattern number and size, so they are left out.
const PictureItem::Turned& PictureItem::TurnedPattern(const TurnKey& k, int ox, int oy) const {
  auto found = turned_.find(k);
  if (found != turned_.end()) return found->second;
  static constexpr int64_t kWhole[4] = {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX};
  Turned t;
  CutTurned(k, ox, oy, kWhole, t);
  // When either limit would be passed, the whole cache is emptied, which ends the life of
  // references returned earlier. The new cut is then stored even if it alone exceeds the pixel
  // limit.
  if (turned_.size() >= kTurnedEntryLimit || turned_pixels_ + t.colours.size() > kTurnedPixelLimit) {
    turned_.clear();
    turned_pixels_ = 0;
  }
  turned_pixels_ += t.colours.size();
  return turned_.emplace(k, std::move(t)).first->second;
}

void PictureItem::Rotated(Surface& s, int cx, int cy, int w, int h, int pattern, double angle, int alpha) const {
  int ox, oy;
  if (!Cell(pattern, ox, oy) || w <= 0 || h <= 0 || alpha <= 0) return;
  // An infinite or NaN angle has no usable sine or cosine, and the box limits computed from it
  // would be NaN.
  if (!std::isfinite(angle)) return;
  const TurnKey key{pattern, w, h, pattern_w_, pattern_h_, angle, Transparent, to565(TransparentColor)};
  // A pattern turned to a size beyond any screen is cut for the surface's part
  // of it alone, and not kept.
  Turned large;
  if (int64_t(w) + h > kTurnedSizeLimit) {
    // With the centre at 100 on a surface 640 wide, the offsets run from -100 up to, but not
    // including, 540.
    const int64_t clip[4] = {-int64_t(cx), int64_t(s.Width()) - cx, -int64_t(cy), int64_t(s.Height()) - cy};
    CutTurned(key, ox, oy, clip, large);
  }
  const Turned& t = int64_t(w) + h > kTurnedSizeLimit ? large : TurnedPattern(key, ox, oy);
  alpha = std::min(alpha, 255);
  for (const TurnedRun& r : t.runs) {
    const int64_t y = int64_t(cy) + r.y;
    if (y < 0 || y >= s.Height()) continue;
    const int64_t x0 = std::max<int64_t>(int64_t(cx) + r.x, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(cx) + r.x + r.length, s.Width());
    if (x0 >= x1) continue;
    // Skips the colours cut off at the left edge: a run starting at column -3 begins with its
    // fourth colour.
    const uint16_t* src = t.colours.data() + r.first + (x0 - (int64_t(cx) + r.x));
    uint16_t* dst = s.Row(int(y)) + x0;
    if (alpha == 255) {
      std::memcpy(dst, src, size_t(x1 - x0) * sizeof(uint16_t));
    } else {
      for (int64_t i = 0; i < x1 - x0; ++i) dst[i] = blend565(dst[i], src[i], alpha);
    }
  }
}

void PictureItem::DrawRotate(Surface& s, int cx, int cy, int w, int h, int pattern, double angle) const {
  Rotated(s, cx, cy, w, h, pattern, angle, 255);
}

void PictureItem::DrawRotateAlpha(Surface& s, int cx, int cy, int w, int h, int pattern, double angle,
                                  int alpha) const {
  Rotated(s, cx, cy, w, h, pattern, angle, alpha);
}

// The item is named after the file without folder or extension, so "a/hull.bmp" becomes "hull".
PictureItem& PictureList::Add(const std::filesystem::path& file) {
  return AddPicture(file.stem().string(), load_picture(file));
}

PictureItem& PictureList::AddPicture(std::string name, std::shared_ptr<const Picture> pic) {
  items_.emplace_back(std::move(name), std::move(pic));
  return items_.back();
}

// Later items move down by one: after freeing 2, the former item 3 answers to 2. Indexes and
// references held elsewhere must allow for that. An index out of range is ignored.
void PictureList::Free(int i) {
  if (Has(i)) items_.erase(items_.begin() + i);
}

// A bad index raises FileError with its number instead of reaching outside the list.
PictureItem& PictureList::operator[](int i) {
  if (!Has(i)) throw FileError("picture " + std::to_string(i) + " is not loaded");
  return items_[size_t(i)];
}
const PictureItem& PictureList::operator[](int i) const {
  if (!Has(i)) throw FileError("picture " + std::to_string(i) + " is not loaded");
  return items_[size_t(i)];
}

}  // namespace k2
