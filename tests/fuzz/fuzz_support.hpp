// Shared pieces of the fuzz targets: a program folder of their own over the
// generated content, and the one kind of failure a reader may end in.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace k2fuzz {

namespace fs = std::filesystem;

inline std::string_view bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A fresh folder for this process, removed at exit.
inline const fs::path& work_dir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("k2fuzz-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("k2fuzz-" + std::to_string(::getpid())), ec);
    });
    return d;
  }();
  return dir;
}

inline void put(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(text.data(), std::streamsize(text.size()));
}

// A program folder whose content is the build's generated data, with the
// player's folders (settings, profiles, scenarios) its own.
inline const fs::path& program_root() {
  static const fs::path root = [] {
    const fs::path r = work_dir() / "root";
    fs::create_directories(r / "data");
    for (const auto& e : fs::directory_iterator(fs::path(K2_DATA_DIR))) {
      const std::string name = e.path().filename().string();
      if (name == "settings" || name == "profiles" || name == "scenarios")
        fs::create_directories(r / "data" / name);
      else
        fs::create_directory_symlink(e.path(), r / "data" / name);
    }
    return r;
  }();
  return root;
}

}  // namespace k2fuzz
