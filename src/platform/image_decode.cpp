/*
 * Turns BMP and JPEG bytes held in memory into 0xRRGGBB pixels, and writes such pixels out as a
 * PNG. decode_picture chooses a decoder by the first two bytes or, when these settle nothing, by
 * the ending of the name. The BMP path checks header, palette and pixel extent against the buffer
 * before it reads a pixel. The JPEG path runs libjpeg, whose fatal errors jump back to one setjmp
 * point and come out as a message. Either path refuses its input through bad, which throws
 * FileError.
 */
#include "platform/image_decode.hpp"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/bytes.hpp"
#include "platform/files.hpp"

namespace k2 {

namespace {

[[noreturn]] void bad(const std::string& name, const std::string& why) {
  throw FileError(name + ": not a picture this game reads (" + why + ")");
}

// A zero mask ends the loop at once and gives 0; without the test on m it would never end. 0x7C00
// gives 10.
int mask_shift(uint32_t m) {
  int s = 0;
  while (m && !(m & 1)) {
    m >>= 1;
    ++s;
  }
  return s;
}
// Counts the run of ones that starts at the lowest set bit: 0x03E0 becomes 0x1F and gives 5. Ones
// above a gap are not counted.
int mask_bits(uint32_t m) {
  m >>= mask_shift(m);
  int n = 0;
  while (m & 1) {
    m >>= 1;
    ++n;
  }
  return n;
}
// Widens a colour field to eight bits by repeating its own bits, so that zero stays 0 and the
// field's top value reaches 255.
uint32_t expand(uint32_t v, int bits) {
  if (bits <= 0) return 0;
  // A field wider than eight bits keeps its top eight.
  if (bits >= 8) return v >> (bits - 8);
  uint32_t r = v << (8 - bits);
  // With 5 bits, 31 starts as 248 and gains 248 >> 5 = 7, giving 255; 16 starts as 128 and gains
  // 4, giving 132.
  for (int have = bits; have < 8; have += bits) r |= r >> bits;
  return r & 0xFF;
}

}  // namespace

DecodedImage decode_bmp(std::string_view b, const std::string& name) {
  // 26 bytes are the 14-byte file header and the smallest info header of 12, so the reads up to
  // byte 25 stay inside the buffer.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') bad(name, "no bitmap header");
  uint32_t offset = read_le(b, 10, 4);
  uint32_t hsize = read_le(b, 14, 4);
  if (hsize < 12 || 14 + size_t(hsize) > b.size()) bad(name, "short header");
  int64_t w, h;
  int bpp;
  uint32_t compression = 0, colors = 0;
  size_t pal_entry = 4;
  if (hsize == 12) {
    w = int16_t(read_le(b, 18, 2));
    h = int16_t(read_le(b, 20, 2));
    bpp = int(read_le(b, 24, 2));
    // Palette entries have three bytes with this header and four with the longer ones; the palette
    // loop skips the fourth.
    pal_entry = 3;
  } else {
    // hsize may be as small as 13 here, so this check is what covers the fields read up to byte
    // 49.
    if (b.size() < 54) bad(name, "short header");
    w = int32_t(read_le(b, 18, 4));
    h = int32_t(read_le(b, 22, 4));
    bpp = int(read_le(b, 28, 2));
    compression = read_le(b, 30, 4);
    colors = read_le(b, 46, 4);
  }
  // A negative height marks rows stored from the top. h has 64 bits, so even the lowest 32-bit
  // value can be negated.
  bool top_down = h < 0;
  if (top_down) h = -h;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) bad(name, "impossible size");
  uint32_t rmask = 0, gmask = 0, bmask = 0;
  if (compression == 3 && (bpp == 16 || bpp == 32)) {
    // Headers of 52 bytes or more hold the masks themselves, at 14 + 40 = 54; after a shorter
    // header they follow directly.
    size_t mpos = hsize >= 52 ? 54 : 14 + size_t(hsize);
    if (mpos + 12 > b.size()) bad(name, "missing colour masks");
    rmask = read_le(b, mpos, 4);
    gmask = read_le(b, mpos + 4, 4);
    bmask = read_le(b, mpos + 8, 4);
  } else if (compression != 0) {
    bad(name, "compressed bitmaps are not read");
  } else if (bpp == 16) {
    rmask = 0x7C00;
    gmask = 0x03E0;
    bmask = 0x001F;
  } else if (bpp == 32) {
    rmask = 0xFF0000;
    gmask = 0xFF00;
    bmask = 0xFF;
  }
  // From here on bpp is one of six values, which the palette shift and the bit arithmetic in the
  // pixel loop rely on.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) bad(name, "unsupported colour depth");
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // A colour count of 0 means a full palette: 2, 16 or 256 entries.
    uint32_t n = colors ? colors : (1u << bpp);
    if (n > 256) bad(name, "palette too large");
    size_t ppos = 14 + size_t(hsize);
    if (ppos + size_t(n) * pal_entry > b.size()) bad(name, "short palette");
    for (uint32_t i = 0; i < n; ++i) {
      size_t p = ppos + size_t(i) * pal_entry;
      palette.push_back((uint32_t(uint8_t(b[p + 2])) << 16) | (uint32_t(uint8_t(b[p + 1])) << 8) | uint8_t(b[p]));
    }
  }
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so
  // 12 bytes.
  size_t row = ((size_t(w) * size_t(bpp) + 31) / 32) * 4;
  // offset is tested first so that the subtraction cannot wrap. The pixel loop reads without
  // further checks and depends on this one.
  if (offset > b.size() || size_t(h) * row > b.size() - offset) bad(name, "pixel data cut short");
  DecodedImage img;
  img.width = int(w);
  img.height = int(h);
  img.rgb.resize(size_t(w) * size_t(h));
  for (int64_t y = 0; y < h; ++y) {
    // In a bottom-up file of 10 rows, output row 0 comes from stored row 9.
    size_t src = offset + size_t(top_down ? y : h - 1 - y) * row;
    uint32_t* out = &img.rgb[size_t(y) * size_t(w)];
    for (int64_t x = 0; x < w; ++x) {
      uint32_t c = 0;
      if (bpp <= 8) {
        size_t bit = size_t(x) * size_t(bpp);
        uint32_t byte = uint8_t(b[src + bit / 8]);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives bit 4 and a shift of
        // 8 - 4 - 4 = 0, the low half of the byte.
        uint32_t idx = (byte >> (8 - bpp - int(bit % 8))) & ((1u << bpp) - 1);
        // The palette may be shorter than the index range; an index past its end becomes black.
        c = idx < palette.size() ? palette[idx] : 0;
      } else if (bpp == 24) {
        size_t p = src + size_t(x) * 3;
        c = (uint32_t(uint8_t(b[p + 2])) << 16) | (uint32_t(uint8_t(b[p + 1])) << 8) | uint8_t(b[p]);
      } else {
        uint32_t v = read_le(b, src + size_t(x) * size_t(bpp / 8), bpp / 8);
        uint32_t r = expand((v & rmask) >> mask_shift(rmask), mask_bits(rmask));
        uint32_t g = expand((v & gmask) >> mask_shift(gmask), mask_bits(gmask));
        uint32_t bl = expand((v & bmask) >> mask_shift(bmask), mask_bits(bmask));
        c = (r << 16) | (g << 8) | bl;
      }
      out[x] = c;
    }
  }
  return img;
}

namespace {
// mgr must stay the first member: libjpeg hands back only a pointer to it, and jpeg_fail casts
// that to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};
void jpeg_fail(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  // libjpeg does not expect error_exit to return. The message is formatted before the jump, while
  // the decoder's state still describes the error.
  longjmp(e->jump, 1);
}
// Warnings (a file cut short, corrupt data) are counted; the picture is then refused.
void jpeg_warn(j_common_ptr cinfo, int level) {
  if (level < 0) cinfo->err->num_warnings++;
}

// Plain C-style decoding: nothing with a destructor lives across setjmp.
bool jpeg_decode_raw(const unsigned char* data, size_t size, DecodedImage* out, char* message) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_warn;
  err.message[0] = 0;
  // Must be armed before the first decoder call that can fail. It gives 0 at first and 1 when
  // jpeg_fail jumps here.
  if (setjmp(err.jump)) {
    std::strncpy(message, err.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // The size is judged before the decoder sets up its buffers for it.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > 16384 || cinfo.image_height > 16384) {
    std::strcpy(message, "impossible size");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Goes between reading the header, which sets a default, and starting the decoder. A grey file
  // then also yields three components per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > 16384 ||
      cinfo.output_height > 16384 || cinfo.output_components != 3) {
    std::strcpy(message, "impossible size");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out->width = int(cinfo.output_width);
  out->height = int(cinfo.output_height);
  // The pixels grow with the rows decoded, so a small damaged file that
  // claims a huge picture stops at its first damaged row without taking the
  // memory of the whole picture first.
  out->rgb.clear();
  // The row buffer belongs to the decoder's own image pool, so the error jump
  // (which destroys the decoder) frees it too.
  JSAMPARRAY rows =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(out->width) * 3, 1);
  const unsigned char* line = rows[0];
  while (cinfo.output_scanline < cinfo.output_height && err.mgr.num_warnings == 0) {
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
    for (int x = 0; x < out->width; ++x)
      out->rgb.push_back((uint32_t(line[x * 3]) << 16) | (uint32_t(line[x * 3 + 1]) << 8) | line[x * 3 + 2]);
  }
  const bool complete = cinfo.output_scanline == cinfo.output_height;
  // Called only when every row has been read, since libjpeg raises an error otherwise.
  if (complete) jpeg_finish_decompress(&cinfo);
  // Read after jpeg_finish_decompress, which can add warnings of its own. An unfinished picture
  // counts as at least one.
  long warnings = complete ? err.mgr.num_warnings : std::max(1L, long(err.mgr.num_warnings));
  jpeg_destroy_decompress(&cinfo);
  if (warnings > 0) {
    std::strcpy(message, "damaged or cut short");
    return false;
  }
  return true;
}
}  // namespace

DecodedImage decode_jpeg(std::string_view bytes, const std::string& name) {
  if (bytes.size() < 4 || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xD8)
    bad(name, "not a JPEG: no JPEG header");
  DecodedImage img;
  char message[JMSG_LENGTH_MAX] = {0};
  if (!jpeg_decode_raw(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &img, message))
    bad(name, message[0] ? message : "damaged JPEG");
  return img;
}

DecodedImage decode_picture(std::string_view bytes, const std::string& name) {
  if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8) return decode_jpeg(bytes, name);
  // A file named as a JPEG that is neither is reported as the JPEG it should be.
  const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const std::string lower = ascii_lower(name);
  const auto ends_with = [&](std::string_view suffix) {
    return lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // The name matters only without a known signature: a bitmap called "a.jpg" still goes to
  // decode_bmp.
  if (!bitmap && (ends_with(".jpg") || ends_with(".jpeg"))) return decode_jpeg(bytes, name);
  return decode_bmp(bytes, name);
}

// rgb must hold at least width * height pixels, row by row from the top.
void write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw FileError("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> row(size_t(width) * 3);
  // libpng errors land here. row is built before this point, so the jump does not pass over its
  // construction, and the throw frees it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw FileError("cannot write " + path);
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t c = rgb[size_t(y) * size_t(width) + size_t(x)];
      row[size_t(x) * 3] = (unsigned char)(c >> 16);
      row[size_t(x) * 3 + 1] = (unsigned char)(c >> 8);
      row[size_t(x) * 3 + 2] = (unsigned char)c;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

}  // namespace k2
