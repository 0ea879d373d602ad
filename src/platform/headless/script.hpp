// The runner's script: one command a line at a tick number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.hpp"

namespace k2 {

struct OutputCommand {
  enum Kind { Shot, Dump, Sounds, Texts, End } kind = End;
  int64_t tick = 0;
  std::string arg;  // file name, or the command's arguments
  int line = 0;
};

// "battle": the fleets and scenario of a battle started after the frame of its
// tick, as the fleet editor's start button starts one.
struct BattleCommand {
  int64_t tick = 0;
  int line = 0;
  std::vector<int> player;   // ship types of the player's slots; empty with `enemy`:
  std::vector<int> enemy;    // the scenario's own fleets
  std::vector<int> targets;  // enemy slot of each player slot, 0 none; empty: none
  std::string scenario;      // scenario name, empty: none
  int effects = -1;          // 0..3, or -1 to keep the level
  int sound = -1;            // 0..4, or -1 to keep the level
};

struct Script {
  std::vector<InputEvent> inputs;
  std::vector<OutputCommand> outputs;  // in tick order, then file order
  std::vector<BattleCommand> battles;  // in tick order, then file order
};

// Parses a script; throws std::runtime_error naming the line on a bad command.
Script parse_script(const std::string& text, const std::string& name);

}  // namespace k2
