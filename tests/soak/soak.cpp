// k2soak: seeded random battles under the sanitizers. Each battle has random
// fleets of 1 to 9 a side, an effects level of 0 to 3, and random zoom and
// player keys; the run fails on a crash or sanitizer report (the process
// ends), a frame that does not come back, a NaN or infinity in a dump, or
// memory that keeps growing as the battle goes on.
//
//   k2soak [--battles N] [--frames N] [--seed N]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "battle/battle_setup.hpp"
#include "core/dump.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/headless/frame_watchdog.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/keys.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define K2_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define K2_SOAK_ASAN 1
#endif
#ifdef K2_SOAK_ASAN
// The sanitizer's count of the bytes the program holds (not every compiler
// ships the header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

// Bytes the program holds on the heap.
size_t heap_in_use() {
#ifdef K2_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return size_t(mallinfo2().uordblks);
#endif
}

// A program folder over the generated content with a settings folder of its own.
fs::path make_root() {
  const fs::path root = fs::temp_directory_path() / ("k2soak-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data/settings");
  for (const auto& e : fs::directory_iterator(fs::path(K2_DATA_DIR)))
    if (e.path().filename() != "settings") fs::create_directory_symlink(e.path(), root / "data" / e.path().filename());
  return root;
}

// Memory that grows by more than this from a third of the battle to its end
// grows with the battle's length.
constexpr size_t kGrowthLimit = 16u << 20;
// The tick the intro is skipped, the battle's first tick, and the tick its
// quotation is passed.
constexpr int64_t kSkipTick = 1;
constexpr int64_t kStartTick = 12;
constexpr int64_t kEnterTick = 50;

bool fail(int battle, const std::string& what) {
  std::fprintf(stderr, "k2soak: battle %d: %s\n", battle, k2::printable(what).c_str());
  return false;
}

bool soak_battle(const fs::path& root, uint32_t seed, int battle, int64_t frames_wanted, int64_t& frames_run) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  k2::FleetChoice c;
  const int players = pick(1, 9);
  const int enemies = pick(1, k2::kMaxShipsInBattle - players);
  for (int i = 0; i < players; ++i) {
    c.PlayerTypes.push_back(pick(0, k2::kLastShipType));
    c.PlayerTargets.push_back(pick(1, enemies));
  }
  for (int i = 0; i < enemies; ++i) c.EnemyTypes.push_back(pick(0, k2::kLastShipType));
  const int effects = pick(0, 3);

  // The player's keys, zoom keys among them often; never Esc, which waits
  // for its release inside the frame, nor Q, which would end the battle.
  k2::HeadlessBackend backend;
  auto key_event = [&](int64_t tick, k2::Key key, bool down) {
    k2::InputEvent e;
    e.tick = tick;
    e.kind = down ? k2::InputEvent::KeyDown : k2::InputEvent::KeyUp;
    e.key = key;
    backend.Schedule(e);
  };
  key_event(kSkipTick, k2::Key::Escape, true);
  key_event(kSkipTick + 1, k2::Key::Escape, false);
  key_event(kEnterTick, k2::Key::Enter, true);
  key_event(kEnterTick + 1, k2::Key::Enter, false);
  const auto& table = k2::key_table();
  const k2::Key zoom_keys[] = {k2::Key::F5, k2::Key::F6, k2::Key::F7};
  for (int64_t t = kEnterTick + 5; t < frames_wanted;) {
    k2::Key key = pick(0, 3) == 0 ? zoom_keys[pick(0, 2)] : table[size_t(pick(0, int(table.size()) - 1))].key;
    if (key == k2::Key::Escape || key == k2::Key::Q) key = k2::Key::Kp8;
    key_event(t, key, true);
    key_event(t + pick(1, 60), key, false);
    t += pick(1, 30);
  }
  backend.SetTimeLimit(uint64_t(frames_wanted + 100) * k2::HeadlessBackend::kFrameMs * 4 + 60000);

  std::string fault;
  size_t heap_third = 0;
  try {
    k2::Game game(backend, root, seed);
    k2::FrameWatchdog watchdog(10, [battle](double s) {
      std::fprintf(stderr, "k2soak: battle %d: a frame took %.1f s of processor time\n", battle, s);
      std::fflush(stderr);
      std::_Exit(3);
    });
    int64_t frames = 0;
    bool started = false;
    auto check_dump = [&] {
      k2::FlatJson j;
      game.Dump(j);
      const std::string text = j.Finish();
      for (const char* bad : {"\"NaN\"", "Infinity\""}) {
        const size_t at = text.find(bad);
        if (at == std::string::npos) continue;
        const size_t line = text.rfind('\n', at);
        fault = "frame " + std::to_string(frames) +
                ": not a finite number: " + text.substr(line + 1, text.find('\n', at) - line - 1);
        game.App.Terminate();
      }
    };
    game.Run([&] {
      watchdog.FrameDone();
      ++frames;
      if (!started && backend.Tick() >= kStartTick) {
        started = true;
        game.EffectsLevel = uint8_t(effects);
        k2::PutFleetSetup(game, c);
        game.StartBattle();
      }
      if (frames % 250 == 0 || frames == frames_wanted) check_dump();
      if (frames == frames_wanted / 3) heap_third = heap_in_use();
      if (frames >= frames_wanted) {
        // The keys never end a battle, so it is still being fought.
        if (!game.Timer.Enabled && fault.empty()) fault = "frame " + std::to_string(frames) + ": no battle is running";
        game.App.Terminate();
      }
    });
    frames_run += frames;
  } catch (const k2::FileError& e) {
    return fail(battle, e.what());
  } catch (const k2::HungError& h) {
    return fail(battle, "the game did not come back from a frame (virtual time " + std::to_string(h.at_ms) + " ms)");
  }
  if (!fault.empty()) return fail(battle, fault);
  const size_t heap_end = heap_in_use();
  if (heap_third != 0 && heap_end > heap_third + kGrowthLimit)
    return fail(battle, "memory grew from " + std::to_string(heap_third) + " to " + std::to_string(heap_end) +
                            " bytes over the battle");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int battles = 20;
  int64_t frames = 3000;
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    int64_t v = 0;
    if (!k2::TextReader::ParseInt(argv[i + 1], v) || v < 0 || v > 0xFFFFFFFFll) {
      std::fprintf(stderr, "k2soak: %s needs a whole number\n", a.c_str());
      return 2;
    }
    if (a == "--battles") {
      battles = int(v);
    } else if (a == "--frames") {
      frames = std::max<int64_t>(v, kEnterTick + 10);
    } else if (a == "--seed") {
      seed = uint32_t(v);
    } else {
      std::fprintf(stderr, "usage: k2soak [--battles N] [--frames N] [--seed N]\n");
      return 2;
    }
  }
  const fs::path root = make_root();
  const auto started = std::chrono::steady_clock::now();
  int64_t frames_run = 0;
  int failed = 0;
  for (int b = 0; b < battles; ++b)
    if (!soak_battle(root, seed + uint32_t(b), b + 1, frames, frames_run)) ++failed;
  std::error_code ec;
  fs::remove_all(root, ec);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("k2soak: %d battles, %lld frames in %.1f s, %d failed (seed %u)\n", battles,
              static_cast<long long>(frames_run), seconds, failed, seed);
  return failed == 0 ? 0 : 1;
}
