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

struct Script {
  std::vector<InputEvent> inputs;
  std::vector<OutputCommand> outputs;  // in tick order, then file order
};

// Parses a script; throws std::runtime_error naming the line on a bad command.
Script parse_script(const std::string& text, const std::string& name);

}  // namespace k2
