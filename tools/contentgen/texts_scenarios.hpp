// The sample battles of the fleet editor's scenario list, written from the
// readable sources under content/scenarios/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frontend/check_value.hpp"

namespace contentgen::scenario {

// The guard value written after every prestige figure is the game's own.
inline int32_t check_value(int32_t figure) { return k2::CheckValue(figure); }

// Turns one scenario source into the game's scenario file. `what` names the
// source in messages; cost_of gives a ship type's price. Throws std::runtime_error on any rule the game's own
// files keep: fleet limits, targets, one station, description size, commands.
std::string build_scenario(const std::string& what, const std::string& source,
                           const std::function<int(int type)>& cost_of);

}  // namespace contentgen::scenario
