// korrath2-headless: runs the game without a window, from a script.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/runner.hpp"
#include "platform/files.hpp"

namespace {
// Prints to stderr for --help as well as for a bad argument, and leaves the exit status to the
// caller: 0 for help, 2 for a mistake.
void usage() {
  std::fprintf(
      stderr,
      "usage: korrath2-headless [--root DIR] [--script FILE] [--out DIR] [--seed N] [--max-frames N] [--bench]\n"
      "  --root DIR      one folder for the content and the player's files, holding data/\n"
      "                  (default: the folder of this program)\n"
      "  --script FILE   input and output commands by tick (see docs/runner.md)\n"
      "  --out DIR       folder for shots, dumps and logs (default: the current folder)\n"
      "  --seed N        seed of the game's random generator (default 1)\n"
      "  --max-frames N  stop after N frames (default 100000)\n"
      "  --bench         print each screen's frame CPU time (median, p99, max) at the end\n");
}
}  // namespace

int main(int argc, char** argv) {
  k2::RunnerOptions opt;
  // Set before the loop so that a --root argument can replace it.
  opt.root = std::filesystem::canonical("/proc/self/exe").parent_path();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i on to it, so the loop does not read a value as an
    // option: in "--seed 5 --bench" it consumes 5 and the loop goes on at --bench. With nothing
    // left it ends the program with status 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    int64_t n = 0;
    if (a == "--root") {
      opt.root = value();
    } else if (a == "--script") {
      opt.script = value();
    } else if (a == "--out") {
      opt.out = value();
    } else if (a == "--seed") {
      // The range is checked in 64 bits before the cast, so 4294967296 is refused instead of
      // wrapping to 0.
      if (!k2::TextReader::ParseInt(value(), n) || n < 0 || n > 0xFFFFFFFFll) {
        usage();
        return 2;
      }
      opt.seed = uint32_t(n);
    } else if (a == "--max-frames") {
      if (!k2::TextReader::ParseInt(value(), n) || n < 1) {
        usage();
        return 2;
      }
      opt.max_frames = n;
    } else if (a == "--bench") {
      opt.bench = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      usage();
      return 2;
    }
  }
  return k2::run_headless(opt);
}
