// Helpers shared by the tests: temporary folders and small fixture files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace k2test {

// A fresh empty folder under the build's test area, removed when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& p, const std::string& bytes);
std::string read_file(const std::filesystem::path& p);

// A 24-bit BMP of the given 0xRRGGBB pixels, rows top to bottom.
std::string bmp24(int w, int h, const std::vector<uint32_t>& px, bool top_down = false);
// A mono 16-bit WAV of the given number of samples at 22050 Hz.
std::string wav16(int samples);

// A program folder with the window's stored pictures and sounds as tiny files,
// enough for the game to start.
void make_minimal_root(const std::filesystem::path& root);

}  // namespace k2test
