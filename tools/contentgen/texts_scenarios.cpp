/*
 * Turns readable battle sources into the scenario files the game loads. parse fills a Scenario
 * line by line and checks commands as it meets them, check then tests the fleets and the
 * description, and build_scenario adds the costs and writes everything out one value per line.
 * write_scenarios does this for each source in the content folder. A broken rule throws, which
 * ends the run at that source.
 */
#include "texts_scenarios.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common.hpp"
#include "ships_model.hpp"
#include "texts_common.hpp"

namespace contentgen::scenario {
namespace {

constexpr int kMaxPerSide = 9;
constexpr int kMaxShips = 10;
constexpr int kLastType = 80;
constexpr std::array<int, 5> kStations = {4, 19, 34, 48, 60};
// The scenario list leaves out files above 10000 bytes.
constexpr size_t kMaxFileBytes = 10000;
// Description and its "#" line, as the text panel can show them.
constexpr size_t kMaxTextLines = 57;
constexpr size_t kTextWidth = 54;
// The player types the battle name into an 8-character box.
constexpr size_t kMaxNameLength = 8;

struct CommandRule {
  const char* keyword;
  int args;  // -1: one argument, the rest of the line (a name)
};
// In the order the battle setup tests them.
constexpr std::array<CommandRule, 10> kCommands = {{
    {"SHIP", 1},
    {"SETNAME", -1},
    {"SETUHEL", 1},
    {"SETX", 1},
    {"SETY", 1},
    {"SETSPEED", 1},
    {"SETTARGET", 1},
    {"SETSHIELD", 2},
    {"SETARMOUR", 1},
    {"SETHULL", 1},
}};

// Compares the whole string, case included. "$" counts as a keyword because build_scenario writes
// it to close the command section.
bool is_keyword(const std::string& s) {
  if (s == "$") return true;
  return std::any_of(kCommands.begin(), kCommands.end(), [&](const CommandRule& r) { return s == r.keyword; });
}

int parse_int(const std::string& where, const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  // i is past the optional minus here, so this catches both an empty string and a lone "-".
  if (i == s.size() || s.size() > 10) throw std::runtime_error(where + ": \"" + s + "\" is not a whole number");
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') throw std::runtime_error(where + ": \"" + s + "\" is not a whole number");
  return std::stoi(s);
}

void check_range(const std::string& where, const char* what, int v, int lo, int hi) {
  if (v < lo || v > hi)
    throw std::runtime_error(where + ": " + what + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                             std::to_string(hi));
}

// Splits at blanks only. A run of blanks yields no empty words, so "a  b" gives "a" and "b".
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = s.find(' ', i);
    if (j == std::string::npos) j = s.size();
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// target is the 1-based place of a ship in the enemy list, not a ship number counted over both
// fleets.
struct Slot {
  int type = 0;
  int target = 0;
};

struct Scenario {
  std::vector<Slot> player;
  std::vector<int> enemy;
  // Both figures stay -1 through parse and check; build_scenario sets them.
  int cost = -1;
  int rating = -1;
  std::vector<std::string> text;
  bool advanced = false;
  std::vector<std::string> commands;  // the section's lines, keywords and arguments
};

// Checks one command against the fleets and appends its lines. `current` is the
// ship the commands apply to, 1 until the first SHIP.
void add_command(const std::string& where, const std::string& line, Scenario& sc, int& current) {
  const size_t space = line.find(' ');
  const std::string keyword = line.substr(0, space);
  // A name keeps its inner blanks because rest is used whole; only numeric arguments go through
  // words.
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  auto rule =
      std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandRule& r) { return keyword == r.keyword; });
  if (rule == kCommands.end()) throw std::runtime_error(where + ": unknown command \"" + keyword + "\"");
  const int ships = int(sc.player.size() + sc.enemy.size());
  // Ships are numbered from 1 with the player's first. With 3 player and 2 enemy ships, 1 to 3 are
  // side 1, and 4 and 5 are side 2.
  const auto side_of = [&](int ship) { return ship <= int(sc.player.size()) ? 1 : 2; };
  std::vector<std::string> args;
  if (rule->args < 0) {
    if (rest.empty() || rest.front() == ' ' || rest.back() == ' ')
      throw std::runtime_error(where + ": " + keyword + " needs a name without outer blanks");
    // Keywords and arguments each get their own line in the output, so such a name could not be
    // told apart from a command there.
    if (is_keyword(rest)) throw std::runtime_error(where + ": a name that reads as a command");
    if (text::char_count(rest) > 30) throw std::runtime_error(where + ": name longer than 30 characters");
    if (text::has_ascii_apostrophe(rest)) throw std::runtime_error(where + ": apostrophes are the acute accent");
    args.push_back(rest);
  } else {
    args = words(rest);
    if (int(args.size()) != rule->args)
      throw std::runtime_error(where + ": " + keyword + " takes " + std::to_string(rule->args) + " argument(s)");
    std::vector<int> v;
    for (const auto& a : args) v.push_back(parse_int(where, a));
    if (keyword == "SHIP") {
      check_range(where, "ship", v[0], 1, ships);
      // parse owns this variable and passes it by reference, so the choice holds for later lines
      // until the next SHIP.
      current = v[0];
    } else if (keyword == "SETUHEL") {
      check_range(where, "heading", v[0], 0, 255);
    } else if (keyword == "SETX" || keyword == "SETY") {
      check_range(where, "position", v[0], -3000, 4000);
    } else if (keyword == "SETSPEED") {
      check_range(where, "speed", v[0], 0, 10);
    } else if (keyword == "SETTARGET") {
      check_range(where, "target", v[0], 1, ships);
      // With 3 player ships and current = 1, target 3 is refused and target 4 passes. This depends
      // on the latest SHIP line, so the order of commands matters.
      if (side_of(v[0]) == side_of(current)) throw std::runtime_error(where + ": a target on the ship's own side");
    } else if (keyword == "SETSHIELD") {
      check_range(where, "facing", v[0], 1, 4);
      check_range(where, "percentage", v[1], 0, 100);
    } else if (keyword == "SETARMOUR") {
      check_range(where, "percentage", v[0], 0, 100);
    } else if (keyword == "SETHULL") {
      // Starts at 1, while shields and armour may be set to 0.
      check_range(where, "percentage", v[0], 1, 100);
    }
  }
  // "SETSHIELD 2 50" becomes three entries: the keyword, "2" and "50".
  sc.commands.push_back(keyword);
  for (const auto& a : args) sc.commands.push_back(a);
}

Scenario parse(const std::string& what, const std::string& source) {
  Scenario sc;
  int current = 1;
  const auto lines = text::split_lines(what, source);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Counts source lines, including the blank and "#" lines skipped below, so messages match what
    // an editor shows.
    const std::string where = what + ": line " + std::to_string(i + 1);
    if (l.empty() || l[0] == '#') continue;
    // Also refuses a line made only of blanks. That guarantees words(l) at least one entry, which
    // w[0] below relies on.
    if (l.back() == ' ') throw std::runtime_error(where + ": trailing blank");
    if (sc.advanced) {
      add_command(where, l, sc, current);
      continue;
    }
    const auto w = words(l);
    const std::string& key = w[0];
    if (key == "text") {
      // Drops "text" and one blank, 5 bytes in all, so further blanks stay as indentation. A bare
      // "text" gives an empty description line, which an empty source line cannot do.
      sc.text.push_back(l.size() > 5 ? l.substr(5) : "");
    } else if (key == "advanced" && w.size() == 1) {
      if (sc.player.empty() || sc.enemy.empty()) throw std::runtime_error(where + ": commands before the fleets");
      // From here on every line goes to add_command, so the fleets can no longer change and ship
      // numbers stay fixed while commands are checked against them.
      sc.advanced = true;
    } else if (!sc.text.empty()) {
      throw std::runtime_error(where + ": only text lines and the commands may follow the description");
    } else if (key == "player" && w.size() == 3) {
      if (!sc.enemy.empty()) throw std::runtime_error(where + ": player ships come before enemy ships");
      sc.player.push_back({parse_int(where, w[1]), parse_int(where, w[2])});
    } else if (key == "enemy" && w.size() == 2) {
      sc.enemy.push_back(parse_int(where, w[1]));
    } else {
      throw std::runtime_error(where + ": not understood");
    }
  }
  return sc;
}

// Holds the rules that need the complete fleets. A player's target is one of them: player lines
// come before the enemy lines, so the enemy count is unknown when the target is read.
void check(const std::string& what, const Scenario& sc) {
  const int np = int(sc.player.size());
  const int ne = int(sc.enemy.size());
  if (np < 1 || np > kMaxPerSide || ne < 1 || ne > kMaxPerSide || np + ne > kMaxShips)
    throw std::runtime_error(what + ": fleets must hold 1 to 9 ships a side and at most 10 in all");
  int stations = 0;
  // Counts stations as well as checking the range. Both fleets go through it, so the limit of one
  // covers the whole map.
  auto check_type = [&](int type) {
    check_range(what, "ship type", type, 0, kLastType);
    if (std::find(kStations.begin(), kStations.end(), type) != kStations.end()) ++stations;
  };
  for (const auto& s : sc.player) {
    check_type(s.type);
    check_range(what, "player target", s.target, 1, ne);
  }
  for (int t : sc.enemy) check_type(t);
  if (stations > 1) throw std::runtime_error(what + ": more than one station on the map");
  // The extra 1 is the closing "#" line, so 56 description lines pass and 57 do not.
  if (sc.text.size() + 1 > kMaxTextLines) throw std::runtime_error(what + ": description too long");
  text::check_width(what, sc.text, kTextWidth);
  for (const auto& l : sc.text) {
    // build_scenario ends the description with a line holding just "#", and this one would look
    // the same.
    if (l == "#") throw std::runtime_error(what + ": a description line \"#\"");
    if (text::has_ascii_apostrophe(l)) throw std::runtime_error(what + ": apostrophes are the acute accent");
  }
}

}  // namespace

std::string build_scenario(const std::string& what, const std::string& source,
                           const std::function<int(int type)>& cost_of) {
  Scenario sc = parse(what, source);
  // Must run before the costs are summed, because cost_of may use the type as an index, as the one
  // in write_scenarios does.
  check(what, sc);
  // The header's figures are what the fleet editor would show for these fleets:
  // the player's ships' prices, and the enemy ships' summed cost.
  sc.cost = 0;
  for (const auto& s : sc.player) sc.cost += cost_of(s.type);
  sc.rating = 0;
  for (int t : sc.enemy) sc.rating += cost_of(t);
  std::vector<std::string> out;
  // Example: one player ship of type 3 aiming at enemy 1, against one enemy of type 5, starts the
  // file with 2, 1, 1, 3, 1, 5.
  out.push_back(std::to_string(sc.player.size() + sc.enemy.size()));
  out.push_back(std::to_string(sc.player.size()));
  out.push_back(std::to_string(sc.enemy.size()));
  for (const auto& s : sc.player) {
    out.push_back(std::to_string(s.type));
    out.push_back(std::to_string(s.target));
  }
  for (int t : sc.enemy) out.push_back(std::to_string(t));
  out.push_back(std::to_string(sc.cost));
  out.push_back(std::to_string(check_value(sc.cost)));
  out.push_back(std::to_string(sc.rating));
  out.push_back(std::to_string(check_value(sc.rating)));
  out.insert(out.end(), sc.text.begin(), sc.text.end());
  out.push_back("#");
  // An "advanced" line with no commands after it still writes the section, as "advanced" followed
  // directly by "$".
  if (sc.advanced) {
    out.push_back("advanced");
    out.insert(out.end(), sc.commands.begin(), sc.commands.end());
    out.push_back("$");
  }
  std::string file = text::join_lines(out);
  // Measured on the joined text, so it counts bytes and includes the line ends.
  if (file.size() > kMaxFileBytes) throw std::runtime_error(what + ": larger than 10000 bytes");
  return file;
}

namespace {

void write_scenarios(const Context& ctx) {
  const fs::path dir = ctx.content / "scenarios";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  // Directory iteration has no specified order; sorting makes each run handle the sources, and
  // report the first error, in the same order.
  std::sort(names.begin(), names.end());
  if (names.empty()) throw std::runtime_error("no scenario sources in " + dir.string());
  // The type picks both the folder and the catalogue entry, which together form the path of the
  // design to price.
  auto cost_of = [&ctx](int type) {
    const ships::Folder& f = ships::folder_of_type(type);
    return ships::prestige_cost(ships::load_design(ctx, std::string(f.game) + "/" + ships::catalogue()[size_t(type)]));
  };
  for (const auto& name : names) {
    // Explicit ranges keep the test independent of the locale and refuse accented letters.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (name.size() > kMaxNameLength || !plain)
      throw std::runtime_error("scenario name \"" + name + "\": 1 to 8 letters or digits");
    const std::string rel = "scenarios/" + name + ".txt";
    // The text is built before write_text is called, so a source that fails writes nothing, though
    // sources earlier in the order have already been handed over.
    write_text(ctx, "scenarios/" + name + ".dat", build_scenario(rel, read_source(ctx, rel), cost_of));
  }
}

// A namespace-scope object, so write_scenarios is registered during static initialisation, with no
// direct call to it here.
Register reg_scenarios("texts-scenarios", write_scenarios);

}  // namespace
}  // namespace contentgen::scenario
