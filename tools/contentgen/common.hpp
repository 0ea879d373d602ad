// Shared helpers of the content generator: images, writers, a seeded generator
// and the registry of generator steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

namespace fs = std::filesystem;

// 24-bit picture, one 0xRRGGBB value per pixel, rows top to bottom.
struct Image {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;

  Image() = default;
  Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
  uint32_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void set(int x, int y, uint32_t c) {
    if (inside(x, y)) at(x, y) = c;
  }
  // Copies src into this image with its top-left corner at (x, y), clipped.
  void blit(const Image& src, int x, int y);
};

struct Context {
  fs::path out;      // the data folder being written
  fs::path content;  // the content sources (the repository's content/)
};

// Writers. Every path is relative to the data folder; folders are created.
// All writers are deterministic: the same image gives the same bytes.
void write_bmp24(const Context& ctx, const std::string& rel, const Image& img);
// full_colour keeps the colour detail at full resolution (no chroma subsampling).
void write_jpeg(const Context& ctx, const std::string& rel, const Image& img, int quality = 90,
                bool full_colour = false);
// A JPEG of a picture on the black key: full colour detail, and every pixel
// that is black in the picture must decode well inside the key (the quality is
// raised until it does; a run that cannot get there fails). Returns the quality.
int write_keyed_jpeg(const Context& ctx, const std::string& rel, const Image& img);
std::string encode_jpeg(const Image& img, int quality, bool full_colour);
Image decode_jpeg(const std::string& bytes);
void write_wav(const Context& ctx, const std::string& rel, const std::vector<int16_t>& mono, int rate = 22050);
void write_text(const Context& ctx, const std::string& rel, const std::string& text);
void write_file(const Context& ctx, const std::string& rel, const std::string& bytes);
void make_dir(const Context& ctx, const std::string& rel);
std::string read_source(const Context& ctx, const std::string& rel);

// Reads a cairo ARGB32 or RGB24 image surface (alpha ignored: composite on black first).
// Declared with a void pointer so callers without cairo need not include it.
Image from_cairo(void* cairo_image_surface);

// Near-black pixels are forced to pure black so the key colour stays clean.
void clean_black(Image& img, int threshold = 10);

// Colour helpers.
uint32_t rgb(int r, int g, int b);
int red(uint32_t c);
int green(uint32_t c);
int blue(uint32_t c);
uint32_t mix(uint32_t a, uint32_t b, double t);

// A small deterministic generator for content (not the game's generator).
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  double uniform();  // 0 <= x < 1
  int below(int n);  // 0 .. n-1
  double range(double lo, double hi);

 private:
  uint64_t s_;
};

// Hash of a name, to seed per-item generators independently of run order.
uint64_t seed_of(const std::string& name);

// Generator registry: each source file registers its steps; main runs them in parallel.
struct Step {
  std::string name;
  std::function<void(const Context&)> run;
};
std::vector<Step>& registry();
struct Register {
  Register(std::string name, std::function<void(const Context&)> fn);
};

}  // namespace contentgen
