#include "app/runner.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "battle/battle_setup.hpp"
#include "frontend/game.hpp"
#include "platform/headless/frame_watchdog.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/script.hpp"
#include "platform/image_decode.hpp"

namespace k2 {

namespace {

// The mask holds the text to six digits; 0x01FF0000 gives $FF0000.
std::string hex6(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "$%06X", v & 0xFFFFFF);
  return b;
}

void write_shot(const std::filesystem::path& p, const Surface& s) {
  std::vector<uint32_t> rgb(s.Pixels().size());
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = from565(s.Pixels()[i]);
  write_png(p.string(), s.Width(), s.Height(), rgb);
}

void write_sounds(const std::filesystem::path& p, const HeadlessBackend& b) {
  std::string out;
  for (const SoundLogEntry& e : b.SoundLog())
    out += std::to_string(e.tick) + " " + e.what + " " + e.name + " " + std::to_string(e.volume) + "\n";
  write_file_atomic(p, out);
}

void write_texts(const std::filesystem::path& p, const Display& d) {
  std::string out;
  for (const TextRecord& t : d.PresentedTexts()) {
    // Gives "bold", "italic" or "bold,italic"; a plain text is written as "-" below so that the
    // column is never blank.
    std::string style = std::string(t.bold ? "bold" : "") + (t.italic ? (t.bold ? ",italic" : "italic") : "");
    out += std::to_string(t.x) + "\t" + std::to_string(t.y) + "\t" + t.face + "\t" + std::to_string(t.size) + "\t" +
           (style.empty() ? "-" : style) + "\t" + hex6(t.color) + "\t" + (t.opaque ? hex6(t.background) : "clear") +
           "\t" + t.text + "\n";
  }
  write_file_atomic(p, out);
}

// A scenario name as the game keeps it, with ".dat".
std::string scenario_file_name(const std::string& name) {
  // The length test comes first, since size() - 4 would wrap on a shorter name. "duel" becomes
  // "duel.dat", "duel.DAT" stays, and an empty name stays empty.
  if (name.empty() || (name.size() >= 4 && equal_no_case(name.substr(name.size() - 4), ".dat"))) return name;
  return name + ".dat";
}

// The fleets given on a script's battle line.
FleetChoice fleets_on_line(const BattleCommand& b) {
  FleetChoice c;
  c.PlayerTypes.assign(b.player.begin(), b.player.end());
  c.EnemyTypes.assign(b.enemy.begin(), b.enemy.end());
  // One zero for each player ship stands unless the line gives targets, which replace the whole
  // list.
  c.PlayerTargets.assign(b.player.size(), 0);
  if (!b.targets.empty()) c.PlayerTargets.assign(b.targets.begin(), b.targets.end());
  c.ScenarioName = scenario_file_name(b.scenario);
  return c;
}

// The fleets of a battle line; the scenario's own when the line names none,
// its header checked against the fleet limits.
FleetChoice fleets_of(Game& game, const BattleCommand& b) {
  if (!b.player.empty()) return fleets_on_line(b);
  const std::filesystem::path file = game.UserPath("data\\scenarios\\" + scenario_file_name(b.scenario));
  FleetChoice c = ReadScenarioHeader(file);
  if (std::string fault = FleetChoiceFault(c); !fault.empty())
    throw FileError(file.string() + ": " + fault + "; no battle is built");
  return c;
}

// Starts the battle between two frames, as a click on the fleet editor's
// start button would in a menu frame.
void start_battle(Game& game, const BattleCommand& b) {
  const FleetChoice c = fleets_of(game, b);
  if (b.effects >= 0) game.EffectsLevel = static_cast<uint8_t>(b.effects);
  if (b.sound >= 0) {
    game.SoundLevel = static_cast<uint8_t>(b.sound);
    game.SoundOn = b.sound != 0 ? 1 : 0;
  }
  PutFleetSetup(game, c);
  // The fleet editor's frames keep the login boxes hidden.
  game.UserEdit.Visible = false;
  game.PasswordEdit.Visible = false;
  game.PressStartButton();
}

// CPU time of the calling thread in milliseconds.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The CPU time of every frame, by the screen the frame began on.
class FrameBench {
 public:
  // Wraps both frame timers of the game so each frame is timed from inside.
  void Attach(Game& game) {
    Wrap(game, game.Timer, true);
    Wrap(game, game.menutimer, false);
  }

  // Median, 99th percentile (nearest rank) and maximum per screen.
  void Print(std::FILE* out) const {
    std::fprintf(out, "%-8s %8s %11s %11s %11s\n", "screen", "frames", "median ms", "p99 ms", "max ms");
    for (size_t i = 0; i < kScreens; ++i) {
      std::vector<double> t = times_[i];
      if (t.empty()) continue;
      std::sort(t.begin(), t.end());
      const size_t n = t.size();
      const size_t p99 = std::max<size_t>(1, (n * 99 + 99) / 100) - 1;
      const double median = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
      std::fprintf(out, "%-8s %8zu %11.3f %11.3f %11.3f\n", kNames[i], n, median, t[p99], t.back());
    }
  }

 private:
  static constexpr size_t kScreens = 3;
  static constexpr const char* kNames[kScreens] = {"battle", "quote", "menu"};

  void Wrap(Game& game, FrameTimer& timer, bool battle) {
    timer.OnTimer = [this, &game, battle, inner = timer.OnTimer] {
      // A battle paused on its quotation is a screen of its own.
      const size_t screen = !battle ? 2 : game.QuoteScreen != 0 ? 1 : 0;
      const double start = thread_cpu_ms();
      if (inner) inner();
      times_[screen].push_back(thread_cpu_ms() - start);
    };
  }

  std::vector<double> times_[kScreens];
};

}  // namespace

int run_headless(const RunnerOptions& opt) {
  Script script;
  if (!opt.script.empty()) {
    try {
      script = parse_script(read_file_bytes(opt.script), opt.script.string());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "korrath2-headless: %s\n", printable(e.what()).c_str());
      return 2;
    }
  }
  for (const BattleCommand& b : script.battles) {
    if (b.player.empty()) continue;  // the scenario's fleets are checked when they are read
    if (std::string fault = FleetChoiceFault(fleets_on_line(b)); !fault.empty()) {
      std::fprintf(stderr, "korrath2-headless: %s\n",
                   printable(opt.script.string() + ", line " + std::to_string(b.line) + ": battle: " + fault).c_str());
      return 2;
    }
  }
  // A frame that computes for more than this is a hang as well, though the
  // virtual clock cannot see it: the run ends at once with status 3.
  constexpr double kFrameCpuLimitSeconds = 10;
  FrameWatchdog watchdog(kFrameCpuLimitSeconds, [](double seconds) {
    std::fprintf(stderr, "korrath2-headless: the game did not come back from a frame (%.1f s of processor time)\n",
                 seconds);
    std::fflush(stderr);
    std::_Exit(3);
  });
  HeadlessBackend backend;
  for (const InputEvent& e : script.inputs) backend.Schedule(e);
  backend.SetTimeLimit(uint64_t(opt.max_frames + 2) * HeadlessBackend::kFrameMs * 4 + 60000);
  try {
    Game game(backend, opt.root, opt.seed);
    FrameBench bench;
    if (opt.bench) bench.Attach(game);
    size_t next_out = 0;
    size_t next_battle = 0;
    std::string script_fault;
    int64_t frames = 0;
    auto after_frame = [&] {
      watchdog.FrameDone();
      ++frames;
      int64_t tick = backend.Tick();
      while (next_out < script.outputs.size() && script.outputs[next_out].tick <= tick) {
        const OutputCommand& o = script.outputs[next_out++];
        std::filesystem::path file = opt.out / o.arg;
        // Every output goes into the output folder, made when it is missing.
        if (o.kind != OutputCommand::End) {
          std::error_code ec;
          std::filesystem::create_directories(file.parent_path(), ec);
        }
        switch (o.kind) {
          case OutputCommand::Shot:
            write_shot(file, backend.Presented());
            break;
          case OutputCommand::Dump: {
            FlatJson j;
            game.Dump(j);
            write_file_atomic(file, j.Finish());
            break;
          }
          case OutputCommand::Sounds:
            write_sounds(file, backend);
            break;
          case OutputCommand::Texts:
            write_texts(file, game.Draw);
            break;
          case OutputCommand::End:
            game.App.Terminate();
            return;
        }
      }
      while (next_battle < script.battles.size() && script.battles[next_battle].tick <= tick) {
        const BattleCommand& b = script.battles[next_battle++];
        if (game.Timer.Enabled) {
          script_fault = opt.script.string() + ", line " + std::to_string(b.line) + ": battle: a battle is running";
          game.App.Terminate();
          return;
        }
        start_battle(game, b);
      }
      if (frames >= opt.max_frames) game.App.Terminate();
    };
    game.Run(after_frame);
    if (opt.bench) bench.Print(stdout);
    if (!script_fault.empty()) {
      std::fprintf(stderr, "korrath2-headless: %s\n", printable(script_fault).c_str());
      return 2;
    }
  } catch (const FileError& e) {
    backend.ShowFatal(e.what());
    return 1;
  } catch (const HungError& h) {
    std::fprintf(stderr, "korrath2-headless: the game did not come back from a frame (virtual time %llu ms)\n",
                 static_cast<unsigned long long>(h.at_ms));
    return 3;
  }
  return 0;
}

}  // namespace k2
