// Placing the map objects of a battle and loading their pictures.
#include "battle/map_objects.hpp"

#include <cmath>
#include <utility>

#include "battle/content_loaders.hpp"
#include "frontend/game.hpp"

namespace k2 {

bool MapObjectTooClose(const MapObjectPlacement& m, int kind) {
  for (int s = 1; s <= kMapObjectKindCount; ++s) {
    if (s == kind) continue;
    const double d = std::hypot(m.MapObjectX[s] - m.MapObjectX[kind], m.MapObjectY[s] - m.MapObjectY[kind]);
    if (d < kMapObjectSpacing) return true;
  }
  return false;
}

MapObjectPlacement PlaceMapObjects(RandomGenerator& rng) {
  MapObjectPlacement m;
  for (int i = 1; i <= kMapObjectKindCount; ++i) {
    m.MapObjectUsed[i] = 0;
    m.MapObjectX[i] = kMapObjectAway;
    m.MapObjectY[i] = kMapObjectAway;
  }
  m.MapObjectCount = static_cast<uint8_t>(rng.Random(6));
  for (int j = 1; j <= m.MapObjectCount; ++j) {
    int kind = rng.Random(kMapObjectKindCount) + 1;
    while (m.MapObjectUsed[kind] == 1) kind = kind == kMapObjectKindCount ? 1 : kind + 1;
    m.MapObjectUsed[kind] = 1;
    m.MapObjectKind[j] = static_cast<uint8_t>(kind);
    do {
      m.MapObjectX[kind] = rng.Random(7000) - 3500;
      m.MapObjectY[kind] = rng.Random(7000) - 3500;
    } while (MapObjectTooClose(m, kind));
  }
  for (int a = 1; a <= m.MapObjectCount; ++a)
    for (int b = a + 1; b <= m.MapObjectCount; ++b)
      if (m.MapObjectKind[b] < m.MapObjectKind[a]) std::swap(m.MapObjectKind[a], m.MapObjectKind[b]);
  return m;
}

void Game::nactimlhoviny() {
  const MapObjectPlacement m = PlaceMapObjects(Rng);
  MapObjectCount = m.MapObjectCount;
  MapObjectUsed = m.MapObjectUsed;
  MapObjectX = m.MapObjectX;
  MapObjectY = m.MapObjectY;
  // Only the slots of this battle's objects are written; the others keep what
  // an earlier battle left there, unused.
  for (int j = 1; j <= MapObjectCount; ++j) MapObjectKind[j] = m.MapObjectKind[j];

  // Three pictures a kind, zoom 1, 2 and 4, kinds in ascending order: the
  // drawing finds object j's pictures from item 3(j - 1) on. Each picture
  // goes into the item of its number, which is the item just added while the
  // list starts empty, as it does at every battle start.
  NebulaImageCount = 0;
  for (int i = 1; i <= kMapObjectKindCount; ++i) {
    if (MapObjectUsed[i] != 1) continue;
    const int zooms[3] = {1, 2, 4};
    for (int z = 0; z < 3; ++z) {
      ImageListNebulae.AddPicture("", std::make_shared<Picture>());
      const std::filesystem::path p = ProgramPath(MapObjectPicturePath(i, zooms[z]));
      ImageListNebulae[NebulaImageCount + z] = PictureItem(p.stem().string(), load_picture(p));
    }
    NebulaImageCount = static_cast<uint8_t>(NebulaImageCount + 3);
  }
}

}  // namespace k2
