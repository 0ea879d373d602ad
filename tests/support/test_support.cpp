#include "support/test_support.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frontend/catalogue.hpp"

namespace k2test {

TempDir::TempDir(const std::string& name) {
  path_ = std::filesystem::path(K2_BUILD_DIR) / "test-tmp" / name;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

static void put(std::string& s, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string bmp24(int w, int h, const std::vector<uint32_t>& px, bool top_down) {
  int row = (w * 3 + 3) & ~3;
  std::string s = "BM";
  put(s, uint32_t(54 + row * h), 4);
  put(s, 0, 4);
  put(s, 54, 4);
  put(s, 40, 4);
  put(s, uint32_t(w), 4);
  put(s, uint32_t(top_down ? -h : h), 4);
  put(s, 1, 2);
  put(s, 24, 2);
  put(s, 0, 4);
  put(s, uint32_t(row * h), 4);
  put(s, 2835, 4);
  put(s, 2835, 4);
  put(s, 0, 4);
  put(s, 0, 4);
  for (int r = 0; r < h; ++r) {
    int y = top_down ? r : h - 1 - r;
    for (int x = 0; x < w; ++x) {
      uint32_t c = px[size_t(y * w + x)];
      s.push_back(char(c & 0xFF));
      s.push_back(char((c >> 8) & 0xFF));
      s.push_back(char((c >> 16) & 0xFF));
    }
    for (int k = w * 3; k < row; ++k) s.push_back(0);
  }
  return s;
}

std::string wav16(int samples) {
  std::string s = "RIFF";
  put(s, uint32_t(36 + samples * 2), 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);
  put(s, 1, 2);
  put(s, 22050, 4);
  put(s, 44100, 4);
  put(s, 2, 2);
  put(s, 16, 2);
  s += "data";
  put(s, uint32_t(samples * 2), 4);
  for (int i = 0; i < samples; ++i) put(s, uint32_t(int16_t((i % 50) * 100)), 2);
  return s;
}

void make_minimal_root(const std::filesystem::path& root) {
  for (const std::string& n : k2::PanelResourceNames())
    write_file(root / "data/resource/panel" / (n + ".bmp"), bmp24(2, 2, {0x102030, 0, 0, 0x405060}));
  for (const k2::SoundEntry& s : k2::SoundTable())
    write_file(root / "data/resource/sounds" / (std::string(s.name) + ".wav"), wav16(2205));
}

}  // namespace k2test
