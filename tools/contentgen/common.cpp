/*
 * Turns pictures, sounds and text into files under ctx.out, and holds the colour, random and
 * registry helpers that the generator steps share. Each writer builds the whole file in memory,
 * then goes through prepare, which creates the parent folder, and write_bytes, which throws if the
 * file cannot be opened. Pixels are 0xRRGGBB throughout, so each format converts to its own byte
 * order on the way out. Register objects fill the registry before main runs, and main later hands
 * the steps to its threads.
 */
#include "common.hpp"

#include <cairo.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace contentgen {

// Clipping comes from set, which drops points outside this image, so x and y may be negative: at x
// = -2 the first two source columns vanish and column 2 lands at 0.
void Image::blit(const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) set(x + i, y + j, src.at(i, j));
}

// Joins rel to the data folder. rel must be relative, because the path operator drops ctx.out when
// the right side is absolute. A folder that already exists is no error, so several steps can share
// one.
static fs::path prepare(const Context& ctx, const std::string& rel) {
  fs::path p = ctx.out / rel;
  fs::create_directories(p.parent_path());
  return p;
}

// Appends the low 16 bits, low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
// Both BMP and WAV headers need this order.
static void put16(std::string& s, uint32_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
static void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// Replaces an existing file. Binary mode keeps a byte of value 10 from being expanded to a line
// ending on platforms that translate text.
static void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + p.string());
  f.write(bytes.data(), std::streamsize(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

void write_bmp24(const Context& ctx, const std::string& rel, const Image& img) {
  // BMP rows are padded to a multiple of four bytes. A width of 5 gives 15 bytes of pixels, and
  // (15 + 3) & ~3 makes the row 16.
  const uint32_t row = uint32_t((img.w * 3 + 3) & ~3);
  const uint32_t data = row * uint32_t(img.h);
  std::string s;
  s.reserve(54 + data);
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header. The same sum is the offset of the
  // pixels, written two fields further on.
  put32(s, 54 + data);
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, uint32_t(img.w));
  // A positive height tells readers that the bottom row comes first, so the sign here and the
  // direction of the row loop must change together.
  put32(s, uint32_t(img.h));
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, data);
  put32(s, 2835);
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      uint32_t c = img.at(x, y);
      // BMP stores blue, green, red, the reverse of how the value reads in hex.
      s.push_back(char(c & 0xFF));
      s.push_back(char((c >> 8) & 0xFF));
      s.push_back(char((c >> 16) & 0xFF));
    }
    for (uint32_t k = uint32_t(img.w * 3); k < row; ++k) s.push_back(0);
  }
  write_bytes(prepare(ctx, rel), s);
}

// Compresses in memory, so that write_keyed_jpeg can test a result before anything reaches the
// disk. quality is on the library's 0 to 100 scale.
std::string encode_jpeg(const Image& img, int quality, bool full_colour) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = JDIMENSION(img.w);
  cinfo.image_height = JDIMENSION(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also reset quality and
  // sampling, so those choices must follow this call.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The default sampling shares one colour sample among a block of 2 by 2 pixels, which bleeds
  // colour over sharp edges. Factors of 1 for all three components give each pixel its own sample.
  if (full_colour) {
    for (int c = 0; c < 3; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Builds Huffman tables fitted to this picture; it makes the file smaller and leaves the
    // decoded pixels unchanged.
    cinfo.optimize_coding = TRUE;
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> line(size_t(img.w) * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = int(cinfo.next_scanline);
    for (int x = 0; x < img.w; ++x) {
      uint32_t c = img.at(x, y);
      line[size_t(x) * 3] = (unsigned char)((c >> 16) & 0xFF);
      line[size_t(x) * 3 + 1] = (unsigned char)((c >> 8) & 0xFF);
      line[size_t(x) * 3 + 2] = (unsigned char)(c & 0xFF);
    }
    JSAMPROW rowp = line.data();
    jpeg_write_scanlines(&cinfo, &rowp, 1);
  }
  // Finishing flushes the last bytes and settles buf and size, so neither may be read earlier. The
  // library allocated buf and destroying cinfo does not release it, hence the copy and the free
  // below.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string bytes(reinterpret_cast<char*>(buf), size);
  free(buf);
  return bytes;
}

Image decode_jpeg(const std::string& bytes) {
  jpeg_decompress_struct dinfo{};
  jpeg_error_mgr jerr{};
  dinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&dinfo);
  // The library reads straight from this memory without copying it, so bytes must stay alive and
  // unchanged until decompression ends.
  jpeg_mem_src(&dinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
  jpeg_read_header(&dinfo, TRUE);
  // jpeg_read_header picks a default output colour space, so the override has to come after it and
  // before the start call, which also fixes the output size used below.
  dinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&dinfo);
  Image img(int(dinfo.output_width), int(dinfo.output_height));
  std::vector<unsigned char> line(size_t(img.w) * 3);
  while (dinfo.output_scanline < dinfo.output_height) {
    int y = int(dinfo.output_scanline);
    JSAMPROW rowp = line.data();
    jpeg_read_scanlines(&dinfo, &rowp, 1);
    for (int x = 0; x < img.w; ++x)
      img.at(x, y) = rgb(line[size_t(x) * 3], line[size_t(x) * 3 + 1], line[size_t(x) * 3 + 2]);
  }
  jpeg_finish_decompress(&dinfo);
  jpeg_destroy_decompress(&dinfo);
  return img;
}

void write_jpeg(const Context& ctx, const std::string& rel, const Image& img, int quality, bool full_colour) {
  write_bytes(prepare(ctx, rel), encode_jpeg(img, quality, full_colour));
}

int write_keyed_jpeg(const Context& ctx, const std::string& rel, const Image& img) {
  // A background pixel must decode well inside the key, so that a decoder with
  // a slightly different inverse transform still finds it transparent.
  auto safely_key = [](uint32_t c) { return red(c) <= 5 && green(c) <= 2 && blue(c) <= 5; };
  // Tried in rising order, so the first quality that passes gives the lowest of the four that
  // works.
  for (int q : {95, 97, 99, 100}) {
    std::string bytes = encode_jpeg(img, q, true);
    Image back = decode_jpeg(bytes);
    size_t bad = 0;
    // Only pixels that are exactly 0 in the source are tested, so near-black ones should go
    // through clean_black first. A zero that returns as 0x050205 passes, while 0x000300 counts as
    // bad because green exceeds 2.
    for (size_t i = 0; i < img.px.size(); ++i)
      if (img.px[i] == 0 && !safely_key(back.px[i])) ++bad;
    if (bad == 0) {
      // Writes the very bytes that were tested. When no quality passes, the function throws and
      // leaves the disk untouched.
      write_bytes(prepare(ctx, rel), bytes);
      return q;
    }
  }
  throw std::runtime_error(rel + ": JPEG noise leaks into the black key");
}

// Writes 16-bit mono PCM, with rate in samples per second.
void write_wav(const Context& ctx, const std::string& rel, const std::vector<int16_t>& mono, int rate) {
  std::string s;
  uint32_t data = uint32_t(mono.size() * 2);
  s += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32(s, 36 + data);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, 1);
  put32(s, uint32_t(rate));
  // Bytes per second, at two bytes a sample: 22050 gives 44100.
  put32(s, uint32_t(rate * 2));
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, data);
  // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
  for (int16_t v : mono) put16(s, uint16_t(v));
  write_bytes(prepare(ctx, rel), s);
}

void write_text(const Context& ctx, const std::string& rel, const std::string& text) {
  write_bytes(prepare(ctx, rel), text);
}

void write_file(const Context& ctx, const std::string& rel, const std::string& bytes) {
  write_bytes(prepare(ctx, rel), bytes);
}

void make_dir(const Context& ctx, const std::string& rel) { fs::create_directories(ctx.out / rel); }

// Reads from the content folder, not the data folder the writers use. An empty file gives an empty
// string; one that cannot be opened throws.
std::string read_source(const Context& ctx, const std::string& rel) {
  fs::path p = ctx.content / rel;
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read content source " + p.string());
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

Image from_cairo(void* surface) {
  auto* s = static_cast<cairo_surface_t*>(surface);
  // Pending drawing must reach memory before the pixels are read directly. The surface still
  // belongs to the caller.
  cairo_surface_flush(s);
  Image img(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rows may be padded, so they are stepped by stride and not by width times four.
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < img.w; ++x) img.at(x, y) = row[x] & 0xFFFFFF;
  }
  return img;
}

// All three channels must lie below the threshold: at 10, 0x090909 turns to 0 but 0x0A0000 stays.
void clean_black(Image& img, int threshold) {
  for (auto& c : img.px)
    if (red(c) < threshold && green(c) < threshold && blue(c) < threshold) c = 0;
}

// Clamps each channel first, so an overshoot cannot spill into its neighbour: rgb(300, -5, 16) is
// 0xFF0010.
uint32_t rgb(int r, int g, int b) {
  auto cl = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (cl(r) << 16) | (cl(g) << 8) | cl(b);
}
int red(uint32_t c) { return int((c >> 16) & 0xFF); }
int green(uint32_t c) { return int((c >> 8) & 0xFF); }
int blue(uint32_t c) { return int(c & 0xFF); }
// Blends each channel on its own, with t = 0 giving a and t = 1 giving b. Values of t beyond that
// range extrapolate and are clamped by rgb.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  return rgb(int(std::lround(red(a) + (red(b) - red(a)) * t)), int(std::lround(green(a) + (green(b) - green(a)) * t)),
             int(std::lround(blue(a) + (blue(b) - blue(a)) * t)));
}

// A SplitMix64 step: the state moves by a fixed odd constant and only the returned copy is
// scrambled. Unsigned wraparound is intended. Changing a constant or a shift changes all content
// drawn from it.
uint64_t Rng::next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so the
// largest result is still below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
// For n of zero or less it returns 0 without drawing, so the sequence does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// Mixes byte by byte, so order matters and "ab" and "ba" get different seeds. Going through
// unsigned char gives the same result whether or not the platform's char is signed.
uint64_t seed_of(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The list is built on first call, because Register objects in other source files may be
// constructed before this file's own globals. It has no lock, so registration must be over before
// threads start.
std::vector<Step>& registry() {
  static std::vector<Step> steps;
  return steps;
}

Register::Register(std::string name, std::function<void(const Context&)> fn) {
  registry().push_back({std::move(name), std::move(fn)});
}

}  // namespace contentgen
