/*
 * Builds a ship from its placement values, leaving the other fields at their defaults.
 */
#include "ships/ship.hpp"

namespace k2 {

// Hull stays 0 here, so Living() is false until it is set.
Tlod::Tlod(std::uint8_t heading, std::uint8_t visibility, double x, double y)
    : Heading(heading), Course(heading), X(x), Y(y), Visibility(visibility) {}

Tlod Tlod::Create(std::uint8_t heading, std::uint8_t visibility, double x, double y) {
  return Tlod(heading, visibility, x, y);
}

}  // namespace k2
