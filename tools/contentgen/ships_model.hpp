// Ship designs: the description files under content/ships, the class files and
// description texts made from them, and the weapon positions on the wireframe.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common.hpp"

namespace contentgen::ships {

struct Vec {
  double x = 0;
  double y = 0;
};

// One drawing element of a hull, in sprite pixels about the picture centre,
// bow along +x, starboard along +y.
struct Part {
  std::string kind;  // ellipse, poly, saucer, nacelle, capsule, dish, glow, cube, sphere, line, ...
  std::map<std::string, std::string> opts;  // key=value options
  std::vector<Vec> pts;                     // points after ':' (poly, line, windows)
  int order = 0;                            // index in the file, seeds the details
};

struct TorpedoMount {
  int arc = 1;  // 1 fore, 2 starboard, 3 aft, 4 port
  Vec at;
  int tubes = 1;
};

struct PulseMount {
  int arc = 1;
  Vec at;
  int barrels = 1;
};

struct BeamMount {
  Vec at;
  int arc = 25;  // arc code 1..26
  int charge = 300;
  bool top = false;
};

struct Engine {
  Vec at;
  int style = 1;  // trail particle row: 1 blue, 2 grey, 3 green
};

struct TorpedoArcTech {
  int damage[2] = {0, 0};
  double speed = 0;
  int reload[2] = {0, 0};
};

struct PulseArcTech {
  int sprite = 5;
  int damage = 0;
  double speed = 0;
  double charge = 100;
};

struct Design {
  std::string source;  // path under content/, for messages
  int type = -1;
  std::string name;   // catalogue name (file name of its class file and pictures)
  std::string style;  // palette and detail style
  std::map<std::string, uint32_t> palette;
  std::string picture_from;    // "Folder/Name" when the battle picture is another type's
  std::string wireframe_from;  // "Folder/Name" when the wireframe is another type's
  int sprite_w = 0, sprite_h = 0;
  double wire_scale = 1;
  std::vector<Part> parts;

  std::string class_name;
  std::vector<std::string> ship_names;
  std::string role;
  std::vector<std::string> text;
  int tech = 1;
  int turn = 2;
  double max_speed = 4, min_speed = -1, accel = 0.1;
  std::array<double, 4> shields{};  // fore, starboard, port, aft (the class file's order)
  double hull = 0, armour = 0;
  int energy = 300, energy_max = 300;
  int sensor = 50;
  bool cloak = false;

  bool has_torpedo_setup = false;
  int torpedo_lifetime = 300;
  int stock[2] = {0, 0};
  int warhead_type = 1;
  int warhead_sprite[2] = {1, 1};
  std::string warhead_names[2];
  std::array<TorpedoArcTech, 4> torpedo_arc{};
  std::array<PulseArcTech, 4> pulse_arc{};
  std::vector<TorpedoMount> torpedoes;
  std::vector<PulseMount> pulses;
  std::vector<BeamMount> beams;
  std::vector<Engine> engines;
};

// The eight faction folders in catalogue order and the type ranges they hold.
struct Folder {
  const char* game;  // folder under data/game/
  const char* menu;  // folder under data/menu/
  int first, last;
};
const std::vector<Folder>& folders();
const Folder& folder_of_type(int type);
// Catalogue name of every ship type 0..80.
const std::vector<std::string>& catalogue();

// The source of a design named by its catalogue name: the type's number in
// its game folder, content/ships/<Folder>/<NN>.ship ("Borg/Cube" is Borg/22.ship).
std::string design_source(const std::string& folder_and_name);
// Reads the design's source. A "hull Folder/Name" line copies the
// picture geometry of that design before the rest of the file is read.
Design load_design(const Context& ctx, const std::string& folder_and_name);
// Every design of one game folder, in catalogue order.
std::vector<Design> load_folder(const Context& ctx, const std::string& game_folder);

// Angle (256ths of a turn, clockwise, 0 = bow) and distance of a point from the centre.
int angle256(Vec p);
double distance(Vec p);

std::string class_file(const Design& d);  // the 515 lines
std::string info_file(const Design& d);   // the fleet editor's description text
int prestige_cost(const Design& d);       // as the fleet editor computes it

// Weapon positions on the heads-up wireframe, as offsets from the panel's
// top-left corner (the wireframe picture stands at (165, 32) of the panel).
constexpr int kWireW = 282, kWireH = 110;
constexpr double kWireCx = 141, kWireCy = 55;
constexpr double kPanelWireX = 165, kPanelWireY = 32;
struct PanelMark {
  char kind;    // 'b' beam emitter, 't' torpedo launcher, 'p' pulse mount
  int arc;      // torpedo/pulse arc 1..4, beam arc code for beams
  int index;    // emitter number, or launcher/mount number within the arc (from 1)
  int count;    // tubes or barrels (1 for beams)
  double x, y;  // panel offset of the mount's centre
};
std::vector<PanelMark> panel_marks(const Design& d);

}  // namespace contentgen::ships
