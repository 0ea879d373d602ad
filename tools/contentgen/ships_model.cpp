/*
 * Turns ship design text files into the texts built from them: the numeric class file, the
 * description and the marks on the weapons panel. load_design is the way in: it finds the file by
 * folder and name, fills in weapon defaults, applies the lines one by one and validates the
 * result. Lines act in file order on one Design, so a later line can override an earlier one, or
 * depend on it. class_file, info_file, prestige_cost and panel_marks then only read that Design,
 * and they rely on the limits validate has enforced.
 */
#include "ships_model.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace contentgen::ships {

// The ranges run from 0 to 80 without gaps or overlaps, and the numbers index catalogue(). A
// changed range or an inserted name shifts which folder a ship belongs to, so the two tables must
// be edited together.
const std::vector<Folder>& folders() {
  static const std::vector<Folder> f = {
      {"Federation", "federation", 0, 21}, {"Borg", "Borg", 22, 28},       {"Cardassian", "Cardassian", 29, 37},
      {"Dominion", "Dominion", 38, 40},    {"Klingon", "Klingon", 41, 50}, {"others", "others", 51, 54},
      {"Romulan", "Romulan", 55, 64},      {"special", "special", 65, 80},
  };
  return f;
}

// Both ends of a range are inclusive: type 21 is still in the first folder and type 22 is in the
// second. Anything outside 0..80 matches no folder and throws.
const Folder& folder_of_type(int type) {
  for (const auto& f : folders())
    if (type >= f.first && type <= f.last) return f;
  throw std::runtime_error("no ship type " + std::to_string(type));
}

// The position in this list is the type number. Some names occur more than once (Starbase is 19,
// 34, 48 and 60), so a name identifies a ship only together with its folder.
const std::vector<std::string>& catalogue() {
  static const std::vector<std::string> names = {
      "Akira",
      "Ambassador",
      "Centaur",
      "Defiant",
      "DS9",
      "Excelsior",
      "ExcelsiorLakota",
      "Galaxy",
      "Intrepid",
      "Miranda",
      "Nebula",
      "NebulaSC",
      "Norway",
      "Nova",
      "Novar",
      "Prometheus",
      "Sabre",
      "Sovereign",
      "Sovereignr",
      "Starbase",
      "Steamrunner",
      "Transport",
      "Cube",
      "Cubet",
      "Diamond",
      "Interceptor",
      "SphereEX",
      "Sphere",
      "SphereWS",
      "Galor",
      "Hideki",
      "Hutet",
      "Keldon",
      "Norin",
      "Starbase",
      "Tonga",
      "Transport",
      "Turret",
      "jhattack",
      "jhbc",
      "jhbb",
      "BrelEX",
      "Brel",
      "Feklhr",
      "Ktinga",
      "Kvort",
      "Neghvar",
      "Neghvarv",
      "Starbase",
      "Transport",
      "Vorcha",
      "BreenFF",
      "FerengiMarauder",
      "SonaBB",
      "SonaDD",
      "Griffin",
      "Norexan",
      "Raptor",
      "Shadow",
      "Shrike",
      "Starbase",
      "Transport",
      "Warbird",
      "Warbirdv",
      "Warbirdr",
      "8472Bioship",
      "Defiant",
      "Endgamevoyager",
      "EnterpriseJ",
      "Galaxyrefit",
      "Nx",
      "Oberth",
      "Paladin",
      "Premonition",
      "Relativity",
      "Ronin",
      "Scimitar",
      "Titan",
      "Voyagerwarship",
      "TerranBattlecruiser",
      "Carrier",
  };
  return names;
}

namespace {

// Weapon technology of the six factions: torpedo and pulse defaults.
struct Tech {
  // In the two-element arrays, index 0 belongs to the first warhead and index 1 to the second, the
  // same order as stock=A,B and Design's own pairs.
  int sprite[2];
  int damage[2];
  const char* warheads[2];
  double torpedo_speed;
  int reload[2];
  int pulse_sprite;
  int pulse_damage;
  double pulse_speed;
};
// Technologies count from 1 while the table counts from 0. The range check here also covers
// beam_word, which indexes its own table by the same number without a check, since a design's tech
// passes through this function whenever it is applied.
const Tech& tech_of(int tech) {
  static const Tech t[6] = {
      {{0, 1}, {70, 50}, {"Quantum", "Photon"}, 12, {210, 170}, 5, 30, 18},
      {{3, 1}, {62, 50}, {"Ion", "Photon"}, 11, {200, 170}, 6, 28, 17},
      {{2, 1}, {95, 50}, {"Plasma", "Photon"}, 10, {270, 170}, 6, 26, 17},
      {{1, 1}, {58, 46}, {"Photon", "Photon"}, 12, {190, 160}, 6, 24, 17},
      {{2, 1}, {80, 50}, {"Gravitic", "Photon"}, 11, {220, 170}, 5, 34, 16},
      {{4, 1}, {66, 50}, {"Polaron", "Photon"}, 13, {200, 170}, 6, 28, 18},
  };
  if (tech < 1 || tech > 6) throw std::runtime_error("weapon technology must be 1..6");
  return t[tech - 1];
}

// Octants covered by each beam arc code 1..26 (bit n = octant n).
int octants_of(int code) {
  // Entry 0 is only a filler so that a code can index the table directly. A code outside 1..26 is
  // treated as covering all eight octants.
  static const int sets[27] = {0,    0x03, 0x0C, 0x30, 0xC1, 0x60, 0x18, 0x06, 0x81, 0x87, 0x1E, 0x78, 0xE1, 0x3C,
                               0x0F, 0xF1, 0xC3, 0x3F, 0xCF, 0xF3, 0xFD, 0x9F, 0x7E, 0xF9, 0xE7, 0xFF, 0x66};
  return code >= 1 && code <= 26 ? sets[code] : 0xFF;
}

// Reflects the octant set and looks for the code that covers exactly the result. Code 2 is 0x0C,
// octants 2 and 3; these become 5 and 4, which is 0x30, so the answer is code 3. Code 1 is 0x03
// and reflects to 0xC0, which no code covers, so such an emitter cannot use the mirror word and
// its partner needs a line of its own.
int mirror_beam_arc(int code, const std::string& where) {
  int s = octants_of(code), m = 0;
  // Octant n swaps with 7 - n, which matches turning y into -y when octants are counted round the
  // circle from the x axis.
  for (int n = 0; n < 8; ++n)
    if (s & (1 << n)) m |= 1 << (7 - n);
  for (int c = 1; c <= 26; ++c)
    if (octants_of(c) == m) return c;
  throw std::runtime_error(where + ": beam arc " + std::to_string(code) + " has no mirrored code");
}

// Arcs 2 and 4 trade places under the y flip; 1 and 3 map to themselves. Other values pass through
// unchanged and are refused later by validate.
int mirror_arc(int arc) { return arc == 2 ? 4 : arc == 4 ? 2 : arc; }

std::vector<std::string> split_ws(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The carriage return is in the set so that files with Windows line ends read the same. A string
// of blanks alone gives an empty string.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

double num(const std::string& s, const std::string& where) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // stod stops quietly at the first character it cannot use, so "12x" would read as 12.
    // Comparing the used length with the whole length makes it an error, and the catch below then
    // adds the file and line to this failure as to those of stod itself.
    if (used != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw std::runtime_error(where + ": not a number: '" + s + "'");
  }
}

// Splits at the first comma only. A third component stays in the second half, where num refuses
// it.
Vec vec(const std::string& s, const std::string& where) {
  size_t c = s.find(',');
  if (c == std::string::npos) throw std::runtime_error(where + ": expected x,y but got '" + s + "'");
  return {num(s.substr(0, c), where), num(s.substr(c + 1), where)};
}

// The comma added to the end flushes the last number without extra code after the loop. An empty
// list or an empty item such as "1,,2" reaches num as an empty string and throws.
std::vector<double> nums(const std::string& s, const std::string& where) {
  std::vector<double> out;
  std::string cur;
  for (char ch : s + ",") {
    if (ch == ',') {
      out.push_back(num(cur, where));
      cur.clear();
    } else {
      cur += ch;
    }
  }
  return out;
}

// The digits are read as one hexadecimal number, red in the highest byte: "#102030" gives
// 0x102030.
uint32_t hex_colour(const std::string& s, const std::string& where) {
  if (s.size() != 7 || s[0] != '#') throw std::runtime_error(where + ": colour must be #rrggbb");
  return uint32_t(std::stoul(s.substr(1), nullptr, 16));
}

// One design line taken apart. A handler uses whichever view suits its key: rest for free text and
// plain values, opts for key=value settings, words for flags such as mirror, and pts for outlines.
struct Line {
  std::string key;
  std::map<std::string, std::string> opts;
  std::vector<std::string> words;  // tokens without '='
  std::vector<Vec> pts;
  std::string rest;  // everything after the key
};

Line parse_line(const std::string& raw, const std::string& where) {
  Line l;
  std::string s = raw;
  size_t sp = s.find_first_of(" \t");
  l.key = s.substr(0, sp);
  l.rest = sp == std::string::npos ? "" : trim(s.substr(sp));
  std::string head = l.rest, tail;
  // The colon that starts the point list needs a space before it, or must come first after the
  // key, so a colon inside an option value does not split the line. In "poly fill=x : 1,2 3,4" the
  // head is "fill=x" and the points are (1,2) and (3,4).
  size_t colon = head.find(" :");
  if (colon != std::string::npos || head.rfind(":", 0) == 0) {
    size_t c = head.rfind(":", 0) == 0 ? 0 : colon + 1;
    tail = head.substr(c + 1);
    head = head.substr(0, c);
    for (const auto& t : split_ws(tail)) l.pts.push_back(vec(t, where));
  }
  for (const auto& t : split_ws(head)) {
    // Only the first '=' separates key from value, so a value may contain further ones. A key
    // given twice on a line keeps its last value.
    size_t eq = t.find('=');
    if (eq == std::string::npos)
      l.words.push_back(t);
    else
      l.opts[t.substr(0, eq)] = t.substr(eq + 1);
  }
  return l;
}

const std::string& need(const Line& l, const std::string& k, const std::string& where);

// A mount position: at=x,y in sprite pixels, or wat=x,y in wireframe pixels from its centre.
Vec mount_at(const Line& l, const Design& d, const std::string& where) {
  auto it = l.opts.find("wat");
  if (it != l.opts.end()) {
    Vec w = vec(it->second, where);
    return {w.x / d.wire_scale, w.y / d.wire_scale};
  }
  it = l.opts.find("at");
  if (it == l.opts.end()) throw std::runtime_error(where + ": '" + l.key + "' needs at= or wat=");
  return vec(it->second, where);
}

const std::string& need(const Line& l, const std::string& k, const std::string& where) {
  auto it = l.opts.find(k);
  if (it == l.opts.end()) throw std::runtime_error(where + ": '" + l.key + "' needs " + k + "=");
  return it->second;
}

bool has_word(const Line& l, const std::string& w) {
  for (const auto& x : l.words)
    if (x == w) return true;
  return false;
}

std::vector<int> arcs_of(const Line& l, const std::string& where) {
  std::vector<int> a;
  auto it = l.opts.find("arcs");
  // Without arcs= the settings of the line go to all four arcs.
  if (it == l.opts.end()) return {1, 2, 3, 4};
  for (double v : nums(it->second, where)) a.push_back(int(v));
  return a;
}

// Overwrites the settings of every arc, as well as the warhead sprites and names. A tech line
// therefore has to stand above the torpedoes, torparc and pulsearc lines that adjust those values,
// or it wipes out what they set.
void apply_tech_defaults(Design& d) {
  const Tech& t = tech_of(d.tech);
  for (int w = 0; w < 2; ++w) {
    d.warhead_sprite[w] = t.sprite[w];
    d.warhead_names[w] = t.warheads[w];
  }
  for (auto& a : d.torpedo_arc) {
    a.damage[0] = t.damage[0];
    a.damage[1] = t.damage[1];
    a.speed = t.torpedo_speed;
    a.reload[0] = t.reload[0];
    a.reload[1] = t.reload[1];
  }
  for (auto& a : d.pulse_arc) {
    a.sprite = t.pulse_sprite;
    a.damage = t.pulse_damage;
    a.speed = t.pulse_speed;
    // Charge is not part of the technology table and no design line changes it, so it is the same
    // for all technologies.
    a.charge = 100;
  }
}

void read_into(const Context& ctx, Design& d, const std::string& rel, bool picture_only);

// Applies each line to d as soon as it is read. With picture_only set, only the drawing parts and
// the style, sprite, wire_scale and palette lines take effect, which is how one ship borrows
// another's looks without its weapons or names.
void read_lines(const Context& ctx, Design& d, const std::string& rel, const std::string& text, bool picture_only) {
  std::istringstream in(text);
  int lineno = 0;
  for (std::string raw; std::getline(in, raw);) {
    // Counted before blank and comment lines are skipped, so the number in an error message
    // matches the one an editor shows.
    ++lineno;
    std::string where = rel + ":" + std::to_string(lineno);
    std::string s = trim(raw);
    // A '#' starts a comment only as the first character of a line; further in it is data, as in
    // palette colours.
    if (s.empty() || s[0] == '#') continue;
    Line l = parse_line(s, where);
    const std::string& k = l.key;
    static const std::vector<std::string> part_kinds = {"ellipse", "poly", "saucer", "nacelle", "capsule",
                                                        "dish",    "glow", "cube",   "sphere",  "line",
                                                        "windows", "ring", "dome",   "spines",  "grid"};
    bool is_part = false;
    for (const auto& pk : part_kinds) is_part = is_part || k == pk;
    if (is_part) {
      Part p;
      p.kind = k;
      p.opts = l.opts;
      // A bare word becomes an option with the value "1", so flags and settings of a part can be
      // looked up in the same map.
      for (const auto& w : l.words) p.opts[w] = "1";
      p.pts = l.pts;
      // The order is the part's index in the list. Parts from a shared hull and from the ship's
      // own file are thus numbered in one sequence, by when they were read.
      p.order = int(d.parts.size());
      d.parts.push_back(p);
      if (p.opts.count("mirror")) {
        // The reflected twin directly follows its original. It loses the mirror flag and gains
        // mirrored, so the two can still be told apart; all else is copied before the y values are
        // turned over.
        Part m = p;
        m.opts.erase("mirror");
        m.opts["mirrored"] = "1";
        for (auto& v : m.pts) v.y = -v.y;
        // These options hold x,y pairs as text, so they must be parsed, flipped and written back:
        // c=10,4 becomes c=10,-4. Options outside this list, apart from rot below, keep their
        // value in the twin.
        for (const char* key : {"c", "a", "b"}) {
          auto it = m.opts.find(key);
          if (it != m.opts.end()) {
            Vec v = vec(it->second, where);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g,%g", v.x, -v.y);
            it->second = buf;
          }
        }
        // A reflection reverses the sense of rotation, so the angle changes sign along with the y
        // coordinates.
        if (m.opts.count("rot")) m.opts["rot"] = std::to_string(-num(m.opts["rot"], where));
        m.order = int(d.parts.size());
        d.parts.push_back(m);
      }
      continue;
    }
    if (k == "style") {
      d.style = l.rest;
    } else if (k == "sprite") {
      auto w = split_ws(l.rest);
      if (w.size() != 2) throw std::runtime_error(where + ": sprite W H");
      d.sprite_w = int(num(w[0], where));
      d.sprite_h = int(num(w[1], where));
      // Both sizes must divide by two so that half the width and half the height are whole pixels.
      // Zero passes here and is caught by validate.
      if (d.sprite_w % 2 || d.sprite_h % 2) throw std::runtime_error(where + ": sprite sizes must be even");
    } else if (k == "wire_scale") {
      d.wire_scale = num(l.rest, where);
    } else if (k == "palette") {
      // Colours are merged key by key, so a ship with a shared hull can replace a single colour
      // and keep the others.
      for (const auto& [pk, pv] : l.opts) d.palette[pk] = hex_colour(pv, where);
    } else if (picture_only) {
      // Everything below this branch is ship data. It includes sharehull, so a shared hull that
      // itself shares another is not followed further: borrowing goes one level deep and cannot
      // loop.
      continue;
    } else if (k == "type") {
      d.type = int(num(l.rest, where));
    } else if (k == "name") {
      d.name = l.rest;
    } else if (k == "sharehull") {
      // The other file's parts go in at this point, before those of any later line, and its style,
      // sprite size, scale and palette can still be overridden below.
      read_into(ctx, d, l.rest, true);
      d.picture_from = l.rest;
      d.wireframe_from = l.rest;
    } else if (k == "own_picture") {
      // Undoes half of what sharehull records, so it only has an effect after that line. The parts
      // already read in stay.
      d.picture_from.clear();
    } else if (k == "own_wireframe") {
      d.wireframe_from.clear();
    } else if (k == "class") {
      d.class_name = l.rest;
    } else if (k == "names") {
      // A second names line replaces the first list instead of extending it. A trailing comma
      // leaves an empty name, which validate rejects.
      d.ship_names.clear();
      std::string cur;
      for (char ch : l.rest + ",") {
        if (ch == ',') {
          d.ship_names.push_back(trim(cur));
          cur.clear();
        } else {
          cur += ch;
        }
      }
    } else if (k == "role") {
      d.role = l.rest;
    } else if (k == "text") {
      // Each text line is one paragraph, wrapped later by info_file; a line with only "." becomes
      // a blank line there.
      d.text.push_back(l.rest);
    } else if (k == "tech") {
      d.tech = int(num(l.rest, where));
      // Applied at once rather than after the whole file, so that the lines below can adjust
      // single values on top of the defaults.
      apply_tech_defaults(d);
    } else if (k == "turn") {
      d.turn = int(num(l.rest, where));
    } else if (k == "speed") {
      auto w = split_ws(l.rest);
      if (w.size() != 3) throw std::runtime_error(where + ": speed MAX MIN ACCEL");
      d.max_speed = num(w[0], where);
      d.min_speed = num(w[1], where);
      d.accel = num(w[2], where);
    } else if (k == "shields") {
      auto w = split_ws(l.rest);
      if (w.size() != 4) throw std::runtime_error(where + ": shields FORE STARBOARD PORT AFT");
      for (int i = 0; i < 4; ++i) d.shields[size_t(i)] = num(w[size_t(i)], where);
    } else if (k == "hull") {
      d.hull = num(l.rest, where);
    } else if (k == "armour") {
      d.armour = num(l.rest, where);
    } else if (k == "energy") {
      auto w = split_ws(l.rest);
      if (w.size() != 2) throw std::runtime_error(where + ": energy START MAX");
      d.energy = int(num(w[0], where));
      d.energy_max = int(num(w[1], where));
    } else if (k == "sensor") {
      d.sensor = int(num(l.rest, where));
    } else if (k == "cloak") {
      d.cloak = num(l.rest, where) == 1;
    } else if (k == "torpedoes") {
      // Records that the line was present, because validate refuses launchers without it.
      d.has_torpedo_setup = true;
      if (l.opts.count("lifetime")) d.torpedo_lifetime = int(num(l.opts["lifetime"], where));
      auto st = nums(need(l, "stock", where), where);
      if (st.size() != 2) throw std::runtime_error(where + ": stock=A,B");
      d.stock[0] = int(st[0]);
      d.stock[1] = int(st[1]);
      if (l.opts.count("load")) d.warhead_type = int(num(l.opts["load"], where));
      if (l.opts.count("sprites")) {
        auto sp = nums(l.opts["sprites"], where);
        // at() makes a list with fewer than two numbers throw instead of reading past its end.
        d.warhead_sprite[0] = int(sp.at(0));
        d.warhead_sprite[1] = int(sp.at(1));
      }
      if (l.opts.count("warheads")) {
        std::string w = l.opts["warheads"];
        size_t c = w.find(',');
        d.warhead_names[0] = w.substr(0, c);
        // A single name without a comma serves both warheads.
        d.warhead_names[1] = c == std::string::npos ? w : w.substr(c + 1);
      }
    } else if (k == "torparc") {
      for (int a : arcs_of(l, where)) {
        // Arcs are numbered from 1 in the design file and from 0 in the array; at() throws for a
        // number that has no entry. Only the options given are changed, so the rest keep the
        // technology's defaults.
        auto& t = d.torpedo_arc.at(size_t(a - 1));
        if (l.opts.count("damage")) {
          auto v = nums(l.opts["damage"], where);
          t.damage[0] = int(v.at(0));
          t.damage[1] = int(v.at(1));
        }
        if (l.opts.count("speed")) t.speed = num(l.opts["speed"], where);
        if (l.opts.count("reload")) {
          auto v = nums(l.opts["reload"], where);
          t.reload[0] = int(v.at(0));
          t.reload[1] = int(v.at(1));
        }
      }
    } else if (k == "pulsearc") {
      for (int a : arcs_of(l, where)) {
        auto& p = d.pulse_arc.at(size_t(a - 1));
        if (l.opts.count("sprite")) p.sprite = int(num(l.opts["sprite"], where));
        if (l.opts.count("damage")) p.damage = int(num(l.opts["damage"], where));
        if (l.opts.count("speed")) p.speed = num(l.opts["speed"], where);
      }
    } else if (k == "torp") {
      TorpedoMount m{int(num(need(l, "arc", where), where)), mount_at(l, d, where),
                     l.opts.count("tubes") ? int(num(l.opts["tubes"], where)) : 1};
      d.torpedoes.push_back(m);
      // The twin gets the negated y, the swapped arc and the same number of tubes. A launcher at
      // 12,5 in arc 2 gains a partner at 12,-5 in arc 4. It counts as a launcher of its own
      // towards the limit per arc.
      if (has_word(l, "mirror")) d.torpedoes.push_back({mirror_arc(m.arc), {m.at.x, -m.at.y}, m.tubes});
    } else if (k == "pulse") {
      PulseMount m{int(num(need(l, "arc", where), where)), mount_at(l, d, where),
                   l.opts.count("barrels") ? int(num(l.opts["barrels"], where)) : 1};
      d.pulses.push_back(m);
      if (has_word(l, "mirror")) d.pulses.push_back({mirror_arc(m.arc), {m.at.x, -m.at.y}, m.barrels});
    } else if (k == "beam") {
      BeamMount m{mount_at(l, d, where), int(num(need(l, "arc", where), where)),
                  int(num(need(l, "charge", where), where)), has_word(l, "top")};
      d.beams.push_back(m);
      // Unlike the mounts above, an emitter uses the octant codes, so this throws when the
      // reflected set has no code.
      if (has_word(l, "mirror")) d.beams.push_back({{m.at.x, -m.at.y}, mirror_beam_arc(m.arc, where), m.charge, m.top});
    } else if (k == "engine") {
      Engine e{mount_at(l, d, where), l.opts.count("style") ? int(num(l.opts["style"], where)) : 1};
      d.engines.push_back(e);
      if (has_word(l, "mirror")) d.engines.push_back({{e.at.x, -e.at.y}, e.style});
    } else {
      throw std::runtime_error(where + ": unknown line '" + k + "'");
    }
  }
}

// design_source checks the name against the catalogue before any file is read. The path it returns
// also serves as the prefix of error messages, so a fault in a shared hull is reported under that
// hull's file.
void read_into(const Context& ctx, Design& d, const std::string& rel, bool picture_only) {
  std::string file = design_source(rel);
  read_lines(ctx, d, file, read_source(ctx, file), picture_only);
}

// Checks the finished design as a whole, since the lines may come in different orders. The limits
// on mounts, emitters and engines equal the fixed table sizes in class_file, where further entries
// would be left out without notice.
void validate(const Design& d) {
  const std::string& w = d.source;
  auto fail = [&](const std::string& m) { throw std::runtime_error(w + ": " + m); };
  // Must come first, because the next check uses the type as an index into the catalogue.
  if (d.type < 0 || d.type > 80) fail("type must be 0..80");
  if (d.name != catalogue()[size_t(d.type)]) fail("name must be " + catalogue()[size_t(d.type)]);
  if (d.sprite_w <= 0 || d.sprite_h <= 0) fail("no sprite size");
  if (d.class_name.empty() || d.class_name != trim(d.class_name)) fail("class name empty or padded");
  if (d.ship_names.size() != 10) fail("ten ship names needed, got " + std::to_string(d.ship_names.size()));
  for (const auto& n : d.ship_names)
    if (n.empty()) fail("empty ship name");
  // Mounts are counted per arc, with mirrored twins included. The arc range is tested before each
  // count, as the arc is the index.
  int per_arc_t[4] = {0, 0, 0, 0}, per_arc_p[4] = {0, 0, 0, 0};
  for (const auto& t : d.torpedoes) {
    if (t.arc < 1 || t.arc > 4 || t.tubes < 1 || t.tubes > 5) fail("bad torpedo launcher");
    if (++per_arc_t[t.arc - 1] > 12) fail("more than 12 launchers in an arc");
  }
  for (const auto& p : d.pulses) {
    if (p.arc < 1 || p.arc > 4 || p.barrels < 1 || p.barrels > 5) fail("bad pulse mount");
    if (++per_arc_p[p.arc - 1] > 12) fail("more than 12 pulse mounts in an arc");
  }
  if (d.beams.size() > 20) fail("more than 20 beam emitters");
  for (const auto& b : d.beams)
    if (b.arc < 1 || b.arc > 26 || b.charge < 1) fail("bad beam emitter");
  if (d.engines.size() > 3) fail("more than 3 engines");
  for (const auto& e : d.engines)
    if (distance(e.at) > 255) fail("engine too far from the centre");
  if (!d.torpedoes.empty() && !d.has_torpedo_setup) fail("launchers but no 'torpedoes' line");
  // Reload times matter only in arcs that have a launcher; unused arcs are written as zeros
  // whatever they hold.
  for (int a = 0; a < 4; ++a)
    if (per_arc_t[a] && (d.torpedo_arc[size_t(a)].reload[0] < 1 || d.torpedo_arc[size_t(a)].reload[1] < 1))
      fail("torpedo reload times must be positive");
}

}  // namespace

// The folder part must match exactly, including case, because the same ship name can exist in
// several folders. The file is named after the type number.
std::string design_source(const std::string& folder_and_name) {
  for (const auto& f : folders())
    for (int t = f.first; t <= f.last; ++t)
      if (folder_and_name == std::string(f.game) + "/" + catalogue()[size_t(t)]) {
        std::string number = std::to_string(t);
        // Pads to two digits, so type 7 gives 07.ship and type 65 gives 65.ship.
        if (number.size() < 2) number.insert(0, "0");
        return "ships/" + std::string(f.game) + "/" + number + ".ship";
      }
  throw std::runtime_error("no ship type " + folder_and_name);
}

// The defaults go in before the file is read, so a design without a tech line still has complete
// weapon settings for the technology a new Design starts with.
Design load_design(const Context& ctx, const std::string& folder_and_name) {
  Design d;
  d.source = design_source(folder_and_name);
  apply_tech_defaults(d);
  read_into(ctx, d, folder_and_name, false);
  validate(d);
  return d;
}

// Ships come back in type order. A folder name that is not in the table gives an empty list, not
// an error.
std::vector<Design> load_folder(const Context& ctx, const std::string& game_folder) {
  std::vector<Design> out;
  for (const auto& f : folders()) {
    if (game_folder != f.game) continue;
    for (int t = f.first; t <= f.last; ++t) {
      Design d = load_design(ctx, std::string(f.game) + "/" + catalogue()[size_t(t)]);
      // validate only checks that type and name agree with each other. A Starbase file carrying
      // the type of another folder's Starbase would pass it, so the number is also compared with
      // the expected one here.
      if (d.type != t) throw std::runtime_error(d.source + ": type should be " + std::to_string(t));
      out.push_back(std::move(d));
    }
  }
  return out;
}

// Measures the direction from the x axis towards positive y in 256 steps per turn. (0,10) gives
// 64; (0,-10) gives -64, which wraps to 192. The centre has no direction and counts as 0.
int angle256(Vec p) {
  if (p.x == 0 && p.y == 0) return 0;
  double a = std::atan2(p.y, p.x) * 128.0 / M_PI;
  int r = int(std::lround(a));
  // In C++ the remainder of a negative number is negative, so 256 is added before the second
  // modulo. It also makes -128 and 128 the same, which a mirrored mount with y of -0 behind the
  // centre needs.
  return ((r % 256) + 256) % 256;
}

double distance(Vec p) { return std::hypot(p.x, p.y); }

namespace {

// Rounds to two decimals and drops a trailing zero, but keeps one digit after the point: 12
// becomes "12.0", 1.5 stays "1.5" and 0.25 stays "0.25".
std::string real(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  // A tiny negative value such as -0.001 rounds to "-0.00" and is shortened to "-0.0"; the sign is
  // removed so that zero has one spelling.
  if (s == "-0.0") s = "0.0";
  return s;
}

// Collects the class file one value per line and counts the lines. All writers go through add, so
// the count can be trusted by the check at the end of class_file.
struct Out {
  std::string s;
  int lines = 0;
  void i(long v) { add(std::to_string(v)); }
  void r(double v) { add(real(v)); }
  void t(const std::string& v) { add(v); }
  void add(const std::string& v) {
    s += v;
    s += '\n';
    ++lines;
  }
};

}  // namespace

// The twelve mount lines of an arc: tubes or barrels, angle and distance of
// each mount present, zeros for the rest.
template <class Out, class Mount, class Count>
void mount_table(Out& o, const std::vector<const Mount*>& m, Count count) {
  // Writes 36 lines however many mounts there are, so what follows keeps its place in the file.
  // The count argument picks tubes or barrels, which lets both weapon kinds share the table.
  for (size_t j = 0; j < 12; ++j) {
    if (j < m.size()) {
      o.i(count(m[j]));
      o.i(angle256(m[j]->at));
      o.r(distance(m[j]->at));
    } else {
      o.i(0);
      o.i(0);
      o.r(0);
    }
  }
}

// The format has no keys: a value is known only by its line, so absent weapons, arcs and engines
// are written as zeros instead of being left out. Adding, removing or reordering a line moves
// everything after it.
std::string class_file(const Design& d) {
  Out o;
  o.i(0);
  o.i(d.turn);
  o.r(d.max_speed);
  o.r(d.min_speed);
  o.r(d.accel);
  o.i(d.pulses.empty() ? 0 : 1);
  o.i(0);
  for (int arc = 1; arc <= 4; ++arc) {
    // Pointers into d avoid copying the mounts and stay valid because d does not change during the
    // call. Mounts keep their order from the design file.
    std::vector<const PulseMount*> m;
    for (const auto& p : d.pulses)
      if (p.arc == arc) m.push_back(&p);
    const auto& a = d.pulse_arc[size_t(arc - 1)];
    bool on = !m.empty();
    o.i(on ? 1 : 0);
    o.i(on ? a.sprite : 0);
    o.i(on ? a.damage : 0);
    o.i(long(m.size()));
    o.r(on ? a.speed : 0);
    o.i(on ? 1 : 0);
    o.r(on ? a.charge : 0);
    o.r(on ? a.charge : 0);
    mount_table(o, m, [](const PulseMount* x) { return x->barrels; });
  }
  bool torps = !d.torpedoes.empty();
  o.i(torps ? 1 : 0);
  o.i(torps ? d.torpedo_lifetime : 0);
  o.i(torps ? d.stock[0] : 0);
  o.i(torps ? d.stock[1] : 0);
  // The loaded type and the two sprites are written even for a ship without launchers, unlike the
  // lifetime and stock above.
  o.i(d.warhead_type);
  o.i(d.warhead_sprite[0]);
  o.i(d.warhead_sprite[1]);
  for (int arc = 1; arc <= 4; ++arc) {
    std::vector<const TorpedoMount*> m;
    for (const auto& t : d.torpedoes)
      if (t.arc == arc) m.push_back(&t);
    const auto& a = d.torpedo_arc[size_t(arc - 1)];
    bool on = !m.empty();
    o.i(on ? 1 : 0);
    o.i(on ? a.damage[0] : 0);
    o.i(on ? a.damage[1] : 0);
    o.i(long(m.size()));
    o.i(0);
    o.r(on ? a.speed : 0);
    o.r(0);
    o.i(on ? 1 : 0);
    // The loaded warhead counts from 1 and the array from 0, so load=2 selects reload[1]. It is
    // written as a whole number here, while both reload times follow as reals.
    o.i(on ? a.reload[d.warhead_type - 1] : 0);
    o.r(on ? a.reload[0] : 0);
    o.r(on ? a.reload[1] : 0);
    o.i(on ? 1 : 0);
    mount_table(o, m, [](const TorpedoMount* x) { return x->tubes; });
  }
  o.i(d.beams.empty() ? 0 : 1);
  o.i(long(d.beams.size()));
  for (size_t j = 0; j < 20; ++j) {
    if (j < d.beams.size()) {
      const auto& b = d.beams[j];
      o.i(b.charge);
      o.i(b.arc);
      o.i(angle256(b.at));
      // Emitter distances are rounded to whole pixels, whereas mount_table writes two decimals.
      o.i(std::lround(distance(b.at)));
      o.i(b.top ? 1 : 0);
    } else {
      // An unused emitter slot takes the same five lines as a used one.
      for (int k = 0; k < 5; ++k) o.i(0);
    }
  }
  for (double s : d.shields) o.r(s);
  o.r(d.hull);
  o.r(d.armour);
  o.i(d.energy);
  o.i(d.energy_max);
  o.i(d.tech);
  o.i(d.cloak ? 1 : 0);
  for (size_t e = 0; e < 3; ++e) {
    if (e < d.engines.size()) {
      o.i(d.engines[e].style);
      o.i(std::lround(distance(d.engines[e].at)));
      o.i(angle256(d.engines[e].at));
    } else {
      o.i(0);
      o.i(0);
      o.i(0);
    }
  }
  o.i(d.sensor);
  o.t(d.class_name);
  for (const auto& n : d.ship_names) o.t(n);
  // The sum is 7 lines at the start, 4 x 44 for pulses, 7 + 4 x 48 for torpedoes, 2 + 20 x 5 for
  // beams, 10 from shields to cloak, 9 for engines, and 12 for sensor, class name and ship names.
  // That makes 515, and any other count means the layout has slipped.
  if (o.lines != 515) throw std::runtime_error(d.source + ": class file came out with " + std::to_string(o.lines));
  return o.s;
}

// A few types have a fixed price, among them 21, 36, 49 and 61, the four Transport entries of the
// catalogue. For the others the price is the sum of shields, hull and armour.
int prestige_cost(const Design& d) {
  switch (d.type) {
    case 21:
    case 36:
    case 49:
    case 61:
      return 40;
    case 65:
      return 250000;
    case 67:
      return 2000000;
    case 73:
      return 120000;
    case 74:
      return 4000000;
    default:
      break;
  }
  double c = 0;
  double vals[6] = {d.shields[0], d.shields[1], d.shields[2], d.shields[3], d.hull, d.armour};
  // Rounding after each addition is not the same as rounding the total. Two shields of 100.5 give
  // 100 and then 200, whereas the plain sum would be 201.
  for (double v : vals) c = std::nearbyint(c + v);  // default rounding mode: halves to even
  return int(c);
}

namespace {

// Fills each line with as many words as fit. A word longer than the width is not split but gets a
// line to itself, and runs of blanks shrink to one space.
std::vector<std::string> wrap(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string line;
  for (const auto& w : split_ws(text)) {
    // The 1 is the space that would join the word to the line. The test for an empty line prevents
    // a blank line before an overlong first word.
    if (!line.empty() && line.size() + 1 + w.size() > width) {
      out.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

std::string fmt_speed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

const char* beam_word(int tech) {
  static const char* w[6] = {"phaser", "disruptor", "disruptor", "spiral beam", "cutting beam", "polaron beam"};
  return w[tech - 1];
}

}  // namespace

// Builds the description as a list of lines so that the length can be checked at the end. Weapon
// lines appear only for weapons the ship has, and hull, armour and shield values lose their
// decimals.
std::string info_file(const Design& d) {
  std::vector<std::string> l;
  l.push_back(d.class_name);
  l.push_back(d.role);
  l.push_back("");
  char b[160];
  std::snprintf(b, sizeof b, "Hull %d   Armour %d   Energy %d", int(d.hull), int(d.armour), d.energy);
  l.push_back(b);
  std::snprintf(b, sizeof b, "Shields  fore %d  sides %d/%d  aft %d", int(d.shields[0]), int(d.shields[1]),
                int(d.shields[2]), int(d.shields[3]));
  l.push_back(b);
  if (d.max_speed > 0)
    std::snprintf(b, sizeof b, "Top speed %s   Turn rate %d", fmt_speed(d.max_speed).c_str(), d.turn);
  else
    std::snprintf(b, sizeof b, "Fixed emplacement, turn rate %d", d.turn);
  l.push_back(b);
  // This class gets one fixed sentence in place of the weapon list. The test compares the class
  // name, so renaming the class in its design file brings the ordinary list back.
  if (d.class_name == "Species 8472 Bioship") {
    l.push_back("Armament: one focused bio-energy discharge");
  } else {
    if (!d.beams.empty()) {
      int strongest = 0;
      for (const auto& x : d.beams) strongest = std::max(strongest, x.charge);
      std::snprintf(b, sizeof b, "Beams: %d %s emitters, up to %d", int(d.beams.size()), beam_word(d.tech), strongest);
      l.push_back(b);
    }
    if (!d.torpedoes.empty()) {
      int tubes = 0;
      for (const auto& t : d.torpedoes) tubes += t.tubes;
      std::snprintf(b, sizeof b, "Torpedoes: %d launchers, %d tubes", int(d.torpedoes.size()), tubes);
      l.push_back(b);
      // Starts with a two-space indent, which is why a length above 2 means that the first warhead
      // was written and a comma is due. Stocks of 40 and 60 could give "  Quantum 40, Photon 60";
      // a warhead with none is left out.
      std::string st = "  ";
      if (d.stock[0] > 0) st += d.warhead_names[0] + " " + std::to_string(d.stock[0]);
      if (d.stock[1] > 0)
        st += std::string(st.size() > 2 ? ", " : "") + d.warhead_names[1] + " " + std::to_string(d.stock[1]);
      l.push_back(st);
    }
    if (!d.pulses.empty()) {
      int barrels = 0;
      for (const auto& p : d.pulses) barrels += p.barrels;
      std::snprintf(b, sizeof b, "Pulse cannons: %d mounts, %d barrels", int(d.pulses.size()), barrels);
      l.push_back(b);
    }
  }
  if (d.cloak) l.push_back("Cloaking device fitted");
  l.push_back("");
  for (const auto& para : d.text) {
    if (para == ".") {
      l.push_back("");
      continue;
    }
    for (const auto& w : wrap(para, 46)) l.push_back(w);
  }
  l.push_back("#");
  // The limit includes the closing "#" line, so 58 lines remain for the content.
  if (l.size() > 59) throw std::runtime_error(d.source + ": description has more than 59 lines");
  std::string s;
  // Trailing spaces are removed only now, after all lines exist. A torpedo line with no stock at
  // all, just its indent, thereby becomes an empty line.
  for (auto& x : l) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    s += x + "\n";
  }
  return s;
}

// Lists the beams first, then the torpedoes and pulses of each arc in turn. The running numbers
// follow the same order as the slots in class_file, so a mark's number points to the matching
// table entry.
std::vector<PanelMark> panel_marks(const Design& d) {
  std::vector<PanelMark> out;
  // Scales sprite pixels to wireframe pixels, the reverse of the division in mount_at, and adds
  // the wireframe's centre on the panel. A mount given as wat=10,4 thus lands 10 right of and 4
  // below that centre.
  auto place = [&](Vec p, double& x, double& y) {
    x = kPanelWireX + kWireCx + p.x * d.wire_scale;
    y = kPanelWireY + kWireCy + p.y * d.wire_scale;
  };
  for (size_t j = 0; j < d.beams.size(); ++j) {
    // Beams are numbered through the whole ship, not per arc, and count as one each; the zeros are
    // placeholders until place fills in the position.
    PanelMark m{'b', d.beams[j].arc, int(j + 1), 1, 0, 0};
    place(d.beams[j].at, m.x, m.y);
    out.push_back(m);
  }
  for (int arc = 1; arc <= 4; ++arc) {
    int k = 0;
    for (const auto& t : d.torpedoes)
      if (t.arc == arc) {
        PanelMark m{'t', arc, ++k, t.tubes, 0, 0};
        place(t.at, m.x, m.y);
        out.push_back(m);
      }
    // Pulses start again at 1, so a torpedo and a pulse in the same arc can share a number and
    // differ only by their letter.
    k = 0;
    for (const auto& p : d.pulses)
      if (p.arc == arc) {
        PanelMark m{'p', arc, ++k, p.barrels, 0, 0};
        place(p.at, m.x, m.y);
        out.push_back(m);
      }
  }
  return out;
}

}  // namespace contentgen::ships
