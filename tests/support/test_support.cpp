/*
 * Builds what tests run on: temporary folders, BMP and WAV bytes made in memory, a minimal program
 * folder, and games already set up for a battle. The rigs stack up: a temporary folder is filled
 * with fixture files, a game is built over it, start_battle sets it to battle state and start_duel
 * adds the two ships. Ship numbers follow the order of adding, so the flagship goes in first. The
 * last helpers lay out a program folder from the generated content and run a documented example in
 * it.
 */
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/runner.hpp"
#include "frontend/catalogue.hpp"
#include "platform/files.hpp"
#include "platform/random.hpp"
#include "ships/class_file.hpp"

namespace k2test {

namespace {

// The running test's own folder name (suite.test, a parameterised test's
// slashes made underscores), so that tests run side by side by ctest -j never
// share a folder; "no-test" outside a test.
std::string running_test_folder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) return "no-test";
  std::string folder = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : folder)
    if (c == '/' || c == '\\') c = '_';
  return folder;
}

}  // namespace

TempDir::TempDir(const std::string& name) {
  path_ = std::filesystem::path(K2_BUILD_DIR) / "test-tmp" / running_test_folder() / name;
  // Clears what a run that ended without its destructor left behind. Two live objects with the
  // same name in one test share this path, so the second would empty the first one's folder.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure instead of throwing, since an exception leaving a
  // destructor would end the whole test program.
  std::filesystem::remove_all(path_, ec);
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers both opening
  // and writing.
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Appends the low n bytes of v, lowest first, as BMP and WAV headers need: put(s, 54, 4) adds 36
// 00 00 00 in hex. n is at most 4, the width of v.
static void put(std::string& s, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string bmp24(int w, int h, const std::vector<uint32_t>& px, bool top_down) {
  // BMP rows are padded to a multiple of 4 bytes: w = 2 gives (6 + 3) & ~3 = 8, so 2 padding
  // bytes, and a 2x2 picture takes 54 + 16 = 70 bytes.
  int row = (w * 3 + 3) & ~3;
  std::string s = "BM";
  put(s, uint32_t(54 + row * h), 4);
  put(s, 0, 4);
  put(s, 54, 4);
  put(s, 40, 4);
  put(s, uint32_t(w), 4);
  // A negative height is how a BMP says that its first stored row is the top one.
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
    // px runs from the top row down, so a bottom-up file takes it backwards: with h = 2, stored
    // row 0 is px row 1.
    int y = top_down ? r : h - 1 - r;
    for (int x = 0; x < w; ++x) {
      uint32_t c = px[size_t(y * w + x)];
      // Bytes go out blue, green, red: 0x102030 is stored as 30 20 10.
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
  // The RIFF size leaves out its own 8 leading bytes: 2205 samples give 36 + 4410 = 4446 in a file
  // of 4454 bytes.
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
  // A rising ramp from 0 to 4900 that starts again every 50 samples, a tone of 22050 / 50 = 441
  // Hz.
  for (int i = 0; i < samples; ++i) put(s, uint32_t(int16_t((i % 50) * 100)), 2);
  return s;
}

std::string solid_bmp(int w, int h, uint32_t rgb) { return bmp24(w, h, std::vector<uint32_t>(size_t(w * h), rgb)); }

namespace {

// A game picture name ("\\data\\menu\\znak1") as a file under root.
std::filesystem::path picture_file(const std::filesystem::path& root, std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  // The leading slashes had to go first: joining an absolute path to root would discard root.
  return root / (name + ".bmp");
}

}  // namespace

void make_minimal_root(const std::filesystem::path& root) {
  const std::string tiny = bmp24(2, 2, {0x102030, 0, 0, 0x405060});
  for (const std::string& n : k2::PanelResourceNames()) write_file(root / "data/resource/panel" / (n + ".bmp"), tiny);
  for (const k2::SoundEntry& s : k2::SoundTable())
    write_file(root / "data/resource/sounds" / (std::string(s.name) + ".wav"), wav16(2205));

  for (const std::string& n : k2::ParticleNames()) write_file(picture_file(root, "\\data\\game\\effects\\" + n), tiny);
  for (const std::string& n : k2::AddedPanelNames()) write_file(picture_file(root, n), tiny);
  // Has to follow the loop over the same names, because it overwrites the tiny picture just
  // written for the first of them.
  write_file(picture_file(root, k2::AddedPanelNames()[0]), solid_bmp(kPanelWidth, kPanelHeight, 0x203040));
  for (const std::string& n : k2::LoginPieceNames()) write_file(picture_file(root, "\\data\\menu\\lcars\\" + n), tiny);
  for (const std::string& n : k2::MenuPieceNames()) write_file(picture_file(root, "\\data\\menu\\lcars\\" + n), tiny);
  for (int t = 0; t < k2::kTabCount; ++t) write_file(picture_file(root, k2::TabEmblemName(t)), tiny);
  for (int k = 0; k < k2::kShipTypeCount; ++k) write_file(picture_file(root, k2::PreviewName(k)), tiny);
  // Each type's class file as far as the fleet editor prices it (every defence 0).
  std::string priced;
  for (int n = 1; n <= k2::class_file::kFirstDefenceLine + 5; ++n) priced += "0\n";
  for (int k = 0; k < k2::kShipTypeCount; ++k) write_file(k2::ClassFilePath(root, k2::ClassFileName(k)), priced);
}

// Members are destroyed in reverse order: the game goes before the backend it was given, and the
// folder goes last.
GameRig::GameRig(const std::string& name) : dir(name) {
  make_minimal_root(dir.path());
  game = std::make_unique<k2::Game>(backend, dir.path(), 7);
}

k2::Tlod make_ship(uint8_t side, double x, double y) {
  k2::Tlod s = k2::Tlod::Create(side == 1 ? 0 : 128, 255, x, y);
  s.Side = side;
  s.Faction = 1;
  s.Hull = 1000;
  s.Armour = 500;
  // Each percent unit is a hundredth of its maximum: 1000 / 100 here, 500 / 100 for armour and 400
  // / 100 for a shield. Change them together.
  s.HullPercentUnit = 10;
  s.ArmourPercentUnit = 5;
  for (int f = 1; f <= 4; ++f) {
    s.Shield[f] = 400;
    s.ShieldPercentUnit[f] = 4;
    s.ShieldEmitterState[f] = 1;
  }
  s.EngineState = 1;
  s.TractorState = 1;
  s.SensorState = 1;
  s.CloakDeviceState = 1;
  s.WarpCore = 10;
  s.Detected = 1;
  s.ExplosionPending = 1;
  s.DeathPending = 1;
  for (int e = 1; e <= 3; ++e) s.TrailAge[e] = 250;
  s.Radius = 37;
  s.SpriteWidth = 40;
  s.SpriteHeight = 30;
  return s;
}

int add_ship(k2::Game& g, const k2::Tlod& ship) {
  // Ships count from 1 and images from 0, so the first ship is number 1 with image 0. The battle
  // holds its own copy; later changes must go through g.Ships.
  const int k = g.ShipCount + 1;
  g.Ships[k] = std::make_unique<k2::Tlod>(ship);
  g.Ships[k]->ImageIndex = static_cast<uint8_t>(k - 1);
  g.ShipCount = static_cast<uint8_t>(k);
  return k;
}

void start_battle(k2::Game& g) {
  g.FormCreate();
  g.App.Enable(g.menutimer, false);
  g.App.Enable(g.Timer, true);
  g.Zoom = 1;
  g.ZoomLevel = 1;
  g.RadarScale = 64;
}

void start_duel(k2::Game& g, const k2::Tlod& enemy) {
  k2::Tlod f = make_ship(1, g.ScreenCentreX, g.ScreenCentreY);
  // Ship 2 doesn't exist yet; the number comes true only if the battle had no ships before the two
  // calls below.
  f.TargetIndex = 2;
  add_ship(g, f);
  add_ship(g, enemy);
  g.Paused = 0;
  g.QuoteScreen = 0;
  g.EffectsLevel = 0;
}

// g binds to the game inside rig, which works because rig is declared, and so built, before g.
DuelRig::DuelRig(const std::string& name, double enemy_dx, double enemy_dy) : rig(name), g(*rig.game) {
  start_battle(g);
  k2::Tlod e = make_ship(2, g.ScreenCentreX + enemy_dx, g.ScreenCentreY + enemy_dy);
  e.TargetIndex = 1;
  start_duel(g, e);
}

k2::Tlod make_computer_ship(uint8_t side, double x, double y, uint8_t target) {
  k2::Tlod s = make_ship(side, x, y);
  s.TargetIndex = target;
  s.TurnRate = 3;
  s.MaxSpeed = s.BaseMaxSpeed = 6;
  s.EnergyReserve = 500;
  s.AiTimer = 250;
  return s;
}

ComputerDuelRig::ComputerDuelRig(const std::string& name, double dx, double dy) : rig(name), g(*rig.game) {
  start_battle(g);
  start_duel(g, make_computer_ship(2, g.ScreenCentreX + dx, g.ScreenCentreY + dy, 1));
}

void ComputerDuelRig::next_draw(int32_t n, int32_t value, bool hit) {
  // Tries seeds on a throwaway generator until its first draw fits, then gives that seed to the
  // game. The effect lasts for one draw, so call this right before the step under test. The wanted
  // outcome must be possible for Random(n), or the search doesn't end.
  for (uint32_t seed = 1;; ++seed) {
    k2::RandomGenerator probe(seed);
    if ((probe.Random(n) == value) == hit) {
      g.Rng.seed(seed);
      return;
    }
  }
}

std::vector<std::string> ComputerDuelRig::sounds() const {
  std::vector<std::string> v;
  for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
    if (e.what == "play" || e.what == "stop") v.push_back(e.what + " " + k2::ascii_lower(e.name));
  return v;
}

std::filesystem::path generated_root(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(K2_DATA_DIR);
  const fs::path root = dir.path() / "root";
  // The player's folders are the test's own: empty profiles and settings, and
  // a copy of the shipped battles, so nothing is ever written into the build.
  fs::create_directories(root / "data/settings");
  fs::create_directories(root / "data/profiles");
  fs::create_directories(root / "data/scenarios");
  for (const auto& entry : fs::directory_iterator(data)) {
    const fs::path name = entry.path().filename();
    if (name == "settings" || name == "profiles") continue;
    if (name == "scenarios") {
      for (const auto& s : fs::directory_iterator(entry.path()))
        if (s.is_regular_file()) fs::copy_file(s.path(), root / "data/scenarios" / s.path().filename());
      continue;
    }
    // Linked rather than copied, so tests must treat these folders as read-only. Removing the
    // temporary folder deletes the link and leaves its target alone.
    fs::create_directory_symlink(entry.path(), root / "data" / name);
  }
  return root;
}

int run_example(const TempDir& dir, const std::string& name, std::filesystem::path& root) {
  // Set before the run, so the caller can look into the folder even when the status reports
  // failure.
  root = generated_root(dir);
  k2::RunnerOptions o;
  o.root = root;
  o.script = std::filesystem::path(K2_SOURCE_DIR) / "docs/examples" / name;
  o.out = dir.path();
  o.seed = 7;
  return k2::run_headless(o);
}

std::string lines(std::initializer_list<long long> values) {
  std::string s;
  for (long long v : values) s += std::to_string(v) + "\n";
  return s;
}

// Keys are paths relative to root in sorted order, so two snapshots compare with ==. Linked
// folders are listed but not entered.
std::map<std::string, std::string> file_tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> t;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    t[e.path().lexically_relative(root).string()] = e.is_regular_file() ? read_file(e.path()) : "<folder>";
  return t;
}

}  // namespace k2test
