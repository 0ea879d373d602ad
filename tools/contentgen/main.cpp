// contentgen: writes every picture, sound and text the game reads into a data folder.
// Usage: contentgen CONTENT_DIR OUT_DATA_DIR [step-name-filter]
//        contentgen --marker-tables CONTENT_DIR OUT.cpp   (the HUD's weapon mark tables)
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common.hpp"
#include "marker_tables.hpp"

int main(int argc, char** argv) {
  using namespace contentgen;
  if (argc == 4 && std::string(argv[1]) == "--marker-tables") {
    try {
      const fs::path out = argv[3];
      const Context ctx{out.parent_path(), fs::path(argv[2])};
      // Written beside the table and moved over it, so a stopped run leaves no half table.
      const std::string tmp = out.filename().string() + ".new";
      write_file(ctx, tmp, ships::marker_tables_source(ctx));
      fs::rename(ctx.out / tmp, out);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "contentgen: %s\n", e.what());
      return 1;
    }
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: contentgen CONTENT_DIR OUT_DATA_DIR [filter]\n");
    return 2;
  }
  Context ctx{fs::path(argv[2]), fs::path(argv[1])};
  std::string filter = argc > 3 ? argv[3] : "";
  std::vector<Step> steps;
  for (auto& s : registry())
    if (filter.empty() || s.name.find(filter) != std::string::npos) steps.push_back(s);
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
  fs::create_directories(ctx.out);

  std::atomic<size_t> next{0};
  std::mutex m;
  std::vector<std::string> errors;
  // Each step holds its pictures or sounds whole while it runs: eight steps at
  // a time keep the generator's peak memory well under 150 MB.
  unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < steps.size();) {
        try {
          steps[i].run(ctx);
          // A step's pictures and sounds are freed when it ends; hand the
          // memory back so the threads' heaps do not each keep their peak.
          malloc_trim(0);
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> lock(m);
          errors.push_back(steps[i].name + ": " + e.what());
        }
      }
    });
  for (auto& t : pool) t.join();
  for (auto& e : errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
  return errors.empty() ? 0 : 1;
}
