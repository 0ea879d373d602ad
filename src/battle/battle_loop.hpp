// Names and numbers of the battle frame.
#pragma once

#include "ships/class_names.hpp"

namespace k2 {

// Beyond this world distance a computer ship looks for the nearest enemy
// instead of the next one by number.
constexpr double kFarDistance = 6000;

}  // namespace k2
