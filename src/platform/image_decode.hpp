// Picture file decoders: BMP (our own) and JPEG (libjpeg).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k2 {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, rows top to bottom
};

// Both throw FileError naming `name` when the data is not a picture they read.
// BMP: uncompressed 1, 4, 8-bit palette, 16 (5-5-5 or bit fields), 24 and
// 32-bit, bottom-up and top-down.
DecodedImage decode_bmp(std::string_view bytes, const std::string& name);
DecodedImage decode_jpeg(std::string_view bytes, const std::string& name);
// By content: "BM" is a bitmap, FF D8 a JPEG; anything else is read as the
// file's name says (a damaged ".jpg" is reported as not a JPEG).
DecodedImage decode_picture(std::string_view bytes, const std::string& name);

// Writes a 24-bit PNG (screenshots).
void write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb);

}  // namespace k2
