// Helpers shared by the tests: temporary folders and small fixture files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "platform/headless/headless_backend.hpp"
#include "ships/ship.hpp"

namespace k2test {

// A fresh empty folder under the build's test area, in a folder named for the
// running test, removed when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& p, const std::string& bytes);
// Numbers one to a line, as the game's files hold them.
std::string lines(std::initializer_list<long long> values);
// Every file and folder under root with the file's bytes, to tell whether
// anything under it changed.
std::map<std::string, std::string> file_tree(const std::filesystem::path& root);
std::string read_file(const std::filesystem::path& p);

// A 24-bit BMP of the given 0xRRGGBB pixels, rows top to bottom.
std::string bmp24(int w, int h, const std::vector<uint32_t>& px, bool top_down = false);
// A mono 16-bit WAV of the given number of samples at 22050 Hz.
std::string wav16(int samples);

// A 24-bit BMP of one colour.
std::string solid_bmp(int w, int h, uint32_t rgb);

// A program folder with the window's stored pictures and sounds and the
// pictures of the first menu entry (effects, panel pieces, login frame,
// emblems, menu pieces and ship previews) as tiny files, and every ship
// type's class file as far as the fleet editor prices it (each costs 0):
// enough for the game to start and enter its menu. The panel picture "general" is
// kPanelWidth x kPanelHeight.
constexpr int kPanelWidth = 64;
constexpr int kPanelHeight = 24;
void make_minimal_root(const std::filesystem::path& root);

// A game on the headless backend over a minimal program folder.
struct GameRig {
  explicit GameRig(const std::string& name);
  TempDir dir;
  k2::HeadlessBackend backend;
  std::unique_ptr<k2::Game> game;
};

// A ship as the battle setup leaves it: class maxima of 1000 hull, 500 armour
// and 400 on each shield facing, every subsystem intact, engines at rest, no
// trail showing, full alpha.
k2::Tlod make_ship(uint8_t side, double x, double y);
// Puts a ship into the battle as the next ship; returns its number.
int add_ship(k2::Game& g, const k2::Tlod& ship);
// Enters the menu as the program starts, then switches to a battle at zoom 1
// with the battle timer on (no ships yet; the flagship is added first).
void start_battle(k2::Game& g);
// After start_battle, a running battle of two: ship 1, the flagship, at the
// screen centre aiming at ship 2 (the given enemy), unpaused, past the quote
// screen, effects off.
void start_duel(k2::Game& g, const k2::Tlod& enemy);
// A game with a running duel: the flagship at the centre facing right, aiming
// at ship 2, an enemy enemy_dx, enemy_dy from it that faces it and aims back.
struct DuelRig {
  explicit DuelRig(const std::string& name, double enemy_dx = 500, double enemy_dy = 0);
  GameRig rig;
  k2::Game& g;
  k2::Tlod& flagship() { return g.Ship(1); }
  k2::Tlod& enemy() { return g.Ship(2); }
};
// A computer ship of `side` at (x, y) aiming at ship `target`: turn rate 3,
// top speed 6, 500 of energy and a manoeuvre with 250 frames to run.
k2::Tlod make_computer_ship(uint8_t side, double x, double y, uint8_t target);
// A running duel of the flagship at the centre and ship 2, a computer ship of
// the enemy dx, dy from it that aims at it.
struct ComputerDuelRig {
  explicit ComputerDuelRig(const std::string& name, double dx = 600, double dy = 0);
  GameRig rig;
  k2::Game& g;
  k2::Tlod& flagship() { return g.Ship(1); }
  k2::Tlod& ship() { return g.Ship(2); }
  // One behaviour step of ship k.
  void think(int k = 2) { g.Ship(k).RunShipAI(g, k); }
  // Seeds the generator so that the next Random(n) gives `value` (with hit
  // false, anything but `value`).
  void next_draw(int32_t n, int32_t value, bool hit = true);
  // The sounds played or stopped so far, "play name" or "stop name", names in
  // lower case.
  std::vector<std::string> sounds() const;
};
// The generated content under the build folder as a program folder of its
// own, with player folders of its own (empty profiles and settings, a copy of
// the shipped battles), so nothing a test writes reaches the build.
std::filesystem::path generated_root(const TempDir& dir);
// Plays the documented example docs/examples/<name> with seed 7 in such a
// program folder, its outputs written into dir; returns the runner's exit
// status and the program folder.
int run_example(const TempDir& dir, const std::string& name, std::filesystem::path& root);

}  // namespace k2test
