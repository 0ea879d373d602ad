/*
 * Turns the text of a script into three lists: input events, output commands and battles. Each
 * line is trimmed, split into a tick, a command word and the rest, and then handled by the branch
 * for its command, which may add more than one event. The helpers convert single values and throw
 * with the script's name and line number, so the first bad line ends the parse and no partial
 * script is returned. The lists are sorted by tick at the end, so lines may stand in any order.
 */
#include "platform/headless/script.hpp"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "platform/files.hpp"

namespace k2 {

namespace {

// Carriage return is stripped too, since getline leaves it on lines that end in CR LF.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Parsed in 64 bits and checked against the 32-bit range before narrowing, so a value such as
// 2147483648 is an error and does not wrap.
int to_int(const std::string& s, const std::string& where) {
  int64_t v = 0;
  if (!TextReader::ParseInt(s, v) || v < INT32_MIN || v > INT32_MAX)
    throw std::runtime_error(where + ": \"" + s + "\" is not a whole number of 32 bits");
  return int(v);
}

int button_of(const std::string& s, const std::string& where) {
  std::string b = ascii_lower(s);
  if (b == "left" || b == "1") return 1;
  if (b == "right" || b == "2") return 2;
  if (b == "middle" || b == "3") return 3;
  throw std::runtime_error(where + ": unknown button \"" + s + "\"");
}

// A comma-separated list of whole numbers: "17,3,22".
std::vector<int> list_of(const std::string& s, const std::string& where) {
  std::vector<int> out;
  size_t i = 0;
  // With "17,3" the items start at 0 and 3, and i ends at 5, past the size of 4. The test is <= so
  // that an empty item after a trailing comma still reaches to_int and is not dropped silently.
  while (i <= s.size()) {
    size_t j = s.find(',', i);
    if (j == std::string::npos) j = s.size();
    out.push_back(to_int(s.substr(i, j - i), where));
    i = j + 1;
  }
  return out;
}

// battle TYPES vs TYPES [targets LIST] [scenario NAME] [effects N] [sound N],
// or battle scenario NAME [effects N] [sound N] for the scenario's own fleets.
BattleCommand battle_of(const std::vector<std::string>& words, const std::string& where) {
  // In "17,3 vs 22 effects 2" the fleets take words 0 to 2 and the option pairs start at word 3.
  // When the first word is "scenario" there are no fleets and the pairs start at word 0. A fleet
  // is one word, so its list cannot hold spaces.
  BattleCommand b;
  size_t i = 0;
  if (!words.empty() && ascii_lower(words[0]) != "scenario") {
    if (words.size() < 3 || ascii_lower(words[1]) != "vs")
      throw std::runtime_error(where + ": battle needs \"PLAYER,TYPES vs ENEMY,TYPES\" or \"scenario NAME\"");
    b.player = list_of(words[0], where);
    b.enemy = list_of(words[2], where);
    i = 3;
  }
  for (; i < words.size(); i += 2) {
    const std::string option = ascii_lower(words[i]);
    if (i + 1 >= words.size()) throw std::runtime_error(where + ": battle option \"" + option + "\" needs a value");
    const std::string& v = words[i + 1];
    if (option == "targets") {
      // Fleets are read before the options, so an empty player list here means the line gave none.
      if (b.player.empty()) throw std::runtime_error(where + ": battle targets go with fleets given on the line");
      b.targets = list_of(v, where);
    } else if (option == "scenario") {
      b.scenario = v;
    } else if (option == "effects") {
      b.effects = to_int(v, where);
      // An explicit -1 is refused as well; that value is kept for a line without the option.
      if (b.effects < 0 || b.effects > 3) throw std::runtime_error(where + ": effects go from 0 to 3");
    } else if (option == "sound") {
      b.sound = to_int(v, where);
      if (b.sound < 0 || b.sound > 4) throw std::runtime_error(where + ": sound goes from 0 to 4");
    } else {
      throw std::runtime_error(where + ": unknown battle option \"" + words[i] + "\"");
    }
  }
  if (b.player.empty() && b.scenario.empty())
    throw std::runtime_error(where + ": battle needs its fleets or a scenario");
  return b;
}

Key key_of(const std::string& s, const std::string& where) {
  auto k = key_by_name(s);
  if (!k) throw std::runtime_error(where + ": unknown key \"" + s + "\"");
  return *k;
}

}  // namespace

Script parse_script(const std::string& text, const std::string& name) {
  Script sc;
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so messages give the line's number in
    // the file.
    ++line_no;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string where = name + ", line " + std::to_string(line_no);
    std::istringstream ls(line);
    std::string tick_s, cmd;
    ls >> tick_s >> cmd;
    int64_t tick = to_int(tick_s, where);
    if (tick < 0) throw std::runtime_error(where + ": a tick cannot be negative");
    // The rest is kept whole beside its split words, because key names, typed text and file names
    // may contain spaces.
    std::string rest;
    std::getline(ls, rest);
    rest = trim(rest);
    std::vector<std::string> words;
    {
      std::istringstream ws(rest);
      for (std::string w; ws >> w;) words.push_back(w);
    }
    cmd = ascii_lower(cmd);
    InputEvent e;
    e.tick = tick;
    auto need = [&](size_t n) {
      if (words.size() < n)
        throw std::runtime_error(where + ": \"" + cmd + "\" needs " + std::to_string(n) + " values");
    };
    if (cmd == "key") {
      need(2);
      std::string dir = ascii_lower(words[0]);
      // Everything after the direction word is the key's name, so a name of several words stays in
      // one piece.
      std::string keyname = trim(rest.substr(rest.find(words[0]) + words[0].size()));
      e.key = key_of(keyname, where);
      if (dir == "down")
        e.kind = InputEvent::KeyDown;
      else if (dir == "up")
        e.kind = InputEvent::KeyUp;
      else
        throw std::runtime_error(where + ": key needs \"down\" or \"up\"");
      sc.inputs.push_back(e);
    } else if (cmd == "press") {
      need(1);
      e.key = key_of(rest, where);
      e.kind = InputEvent::KeyDown;
      sc.inputs.push_back(e);
      // The same event is reused for the release, one tick later, so the key is held across a tick
      // boundary: a press at tick 10 goes down at 10 and up at 11.
      e.kind = InputEvent::KeyUp;
      e.tick = tick + 1;
      sc.inputs.push_back(e);
    } else if (cmd == "move") {
      need(2);
      e.kind = InputEvent::Move;
      e.x = to_int(words[0], where);
      e.y = to_int(words[1], where);
      sc.inputs.push_back(e);
    } else if (cmd == "button") {
      need(4);
      std::string dir = ascii_lower(words[0]);
      e.kind = dir == "down" ? InputEvent::ButtonDown : InputEvent::ButtonUp;
      // The kind set above is provisional: a word other than "down" or "up" throws here before the
      // event is stored.
      if (dir != "down" && dir != "up") throw std::runtime_error(where + ": button needs \"down\" or \"up\"");
      e.button = button_of(words[1], where);
      e.x = to_int(words[2], where);
      e.y = to_int(words[3], where);
      sc.inputs.push_back(e);
    } else if (cmd == "click") {
      need(2);
      e.x = to_int(words[0], where);
      e.y = to_int(words[1], where);
      e.button = words.size() > 2 ? button_of(words[2], where) : 1;
      // The pointer is moved first within the same tick, then the button goes down there; the
      // release follows at the next tick.
      e.kind = InputEvent::Move;
      sc.inputs.push_back(e);
      e.kind = InputEvent::ButtonDown;
      sc.inputs.push_back(e);
      e.kind = InputEvent::ButtonUp;
      e.tick = tick + 1;
      sc.inputs.push_back(e);
    } else if (cmd == "wheel") {
      need(1);
      e.kind = InputEvent::Wheel;
      e.delta = to_int(words[0], where);
      // A position is taken only when both coordinates are given; otherwise x and y stay 0.
      if (words.size() >= 3) {
        e.x = to_int(words[1], where);
        e.y = to_int(words[2], where);
      }
      sc.inputs.push_back(e);
    } else if (cmd == "type") {
      e.kind = InputEvent::Text;
      e.text = rest;
      sc.inputs.push_back(e);
    } else if (cmd == "focus") {
      need(1);
      std::string v = ascii_lower(words[0]);
      if (v != "on" && v != "off") throw std::runtime_error(where + ": focus needs \"on\" or \"off\"");
      e.kind = InputEvent::Focus;
      e.on = v == "on";
      sc.inputs.push_back(e);
    } else if (cmd == "battle") {
      BattleCommand b = battle_of(words, where);
      b.tick = tick;
      b.line = line_no;
      sc.battles.push_back(b);
    } else {
      // Commands not matched above are output commands or unknown; an unknown one throws before
      // anything is stored.
      OutputCommand o;
      o.tick = tick;
      o.arg = rest;
      o.line = line_no;
      if (cmd == "shot")
        o.kind = OutputCommand::Shot;
      else if (cmd == "dump")
        o.kind = OutputCommand::Dump;
      else if (cmd == "sounds")
        o.kind = OutputCommand::Sounds;
      else if (cmd == "texts")
        o.kind = OutputCommand::Texts;
      else if (cmd == "end")
        o.kind = OutputCommand::End;
      else
        throw std::runtime_error(where + ": unknown command \"" + cmd + "\"");
      if (o.kind != OutputCommand::End && o.arg.empty())
        throw std::runtime_error(where + ": \"" + cmd + "\" needs a file name");
      sc.outputs.push_back(o);
    }
  }
  // The sort must be stable: events of one tick keep the order in which they were added, which a
  // click's move and button press rely on. Sorting is needed even for a script in tick order,
  // since releases are added early: two presses at tick 5 are stored as 5, 6, 5, 6 and become 5,
  // 5, 6, 6.
  std::stable_sort(sc.inputs.begin(), sc.inputs.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.tick < b.tick; });
  std::stable_sort(sc.outputs.begin(), sc.outputs.end(),
                   [](const OutputCommand& a, const OutputCommand& b) { return a.tick < b.tick; });
  std::stable_sort(sc.battles.begin(), sc.battles.end(),
                   [](const BattleCommand& a, const BattleCommand& b) { return a.tick < b.tick; });
  return sc;
}

}  // namespace k2
