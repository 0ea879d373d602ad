// The scripted runner: the real game on the headless backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace k2 {

struct RunnerOptions {
  std::filesystem::path root;    // the program folder, holding data/
  std::filesystem::path script;  // empty: no script
  std::filesystem::path out = ".";
  uint32_t seed = 1;
  int64_t max_frames = 100000;
  // Times every frame's CPU time and prints the figures per screen at the end.
  bool bench = false;
};

// Runs the game; returns the exit status (0 at the end of the script or the
// frame limit; 1 on a file error; 2 on a bad script; 3 when the game hangs).
int run_headless(const RunnerOptions& options);

}  // namespace k2
