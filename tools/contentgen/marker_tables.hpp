// The heads-up display's weapon mark tables, made from the ship designs.
#pragma once

#include <string>

#include "common.hpp"

namespace contentgen::ships {

// The C++ source of the three mark tables (beam emitters, torpedo tubes,
// pulse barrels) for the game's panel/marker_tables.hpp.
std::string marker_tables_source(const Context& ctx);

}  // namespace contentgen::ships
