// The map objects of a battle: up to five nebulae, planets, moons and suns,
// each kind at most once, placed at random at least 2000 pixels apart around
// the flagship's starting point (zoom 1).
#pragma once

#include <cstdint>

#include "core/arrays.hpp"
#include "platform/random.hpp"

namespace k2 {

// A kind that is not on the map sits here, far from everything.
constexpr double kMapObjectAway = 50000;
// Placed objects are never closer than this at zoom 1.
constexpr double kMapObjectSpacing = 2000;

struct MapObjectPlacement {
  uint8_t MapObjectCount = 0;
  Arr<uint8_t, 1, 21> MapObjectUsed{};
  Arr<double, 1, 21> MapObjectX{}, MapObjectY{};
  Arr<uint8_t, 1, 6> MapObjectKind{};  // entries 1..MapObjectCount, ascending
};

// Another kind of the placement lies closer than the spacing to `kind`. The
// kind itself is passed over; another kind on the very same spot is too close.
bool MapObjectTooClose(const MapObjectPlacement& placement, int kind);

// Draws a placement from the game's generator: the count, then for each object
// its kind and its position until it keeps its distance from the others.
MapObjectPlacement PlaceMapObjects(RandomGenerator& rng);

}  // namespace k2
