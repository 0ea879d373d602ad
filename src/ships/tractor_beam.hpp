// The tractor beam's numbers that other steps share (tractor_beam.cpp).
#pragma once

#include <cstdint>

namespace k2 {

// An order makes or lets go of a lock only while the holder's energy reserve
// is above this; the crew reports an order refused for want of it.
constexpr std::int32_t kTractorOrderEnergy = 10;

}  // namespace k2
