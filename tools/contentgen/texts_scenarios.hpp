// The sample battles of the fleet editor's scenario list, written from the
// readable sources under content/scenarios/.
#pragma once

#include <cstdint>
#include <string>

namespace contentgen::scenario {

// The guard value written after every prestige figure: the figure times the
// multiplier plus the addend, in wrapping 32-bit arithmetic. The game's readers
// and writers of prestige figures use the same two constants.
constexpr uint32_t kCheckMultiplier = 7919;
constexpr uint32_t kCheckAddend = 104729;
constexpr int32_t check_value(int32_t figure) { return int32_t(uint32_t(figure) * kCheckMultiplier + kCheckAddend); }

// Turns one scenario source into the game's scenario file. `what` names the
// source in messages. Throws std::runtime_error on any rule the game's own
// files keep: fleet limits, targets, one station, description size, commands.
std::string build_scenario(const std::string& what, const std::string& source);

}  // namespace contentgen::scenario
