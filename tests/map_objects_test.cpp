// The map objects of a battle: how many, which kinds, where, and their
// pictures in the order the drawing expects.
#include "battle/map_objects.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "battle/content_loaders.hpp"
#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

TEST(MapObjects, PlacementOverManySeeds) {
  std::array<int, 6> counts{};
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    k2::RandomGenerator rng(seed);
    const k2::MapObjectPlacement m = k2::PlaceMapObjects(rng);
    // The stop here also guards the next line, which uses the count as an index into six entries.
    ASSERT_LE(m.MapObjectCount, 5);
    ++counts[m.MapObjectCount];

    std::set<int> kinds;
    for (int j = 1; j <= m.MapObjectCount; ++j) {
      const int kind = m.MapObjectKind[j];
      ASSERT_GE(kind, 1);
      ASSERT_LE(kind, 21);
      // Kinds must rise strictly from slot to slot, which rules out duplicates as well as a wrong
      // order.
      if (j > 1) {
        EXPECT_LT(m.MapObjectKind[j - 1], kind);
      }
      kinds.insert(kind);
    }
    ASSERT_EQ(int(kinds.size()), m.MapObjectCount);
    for (int i = 1; i <= 21; ++i) {
      const bool used = kinds.count(i) == 1;
      EXPECT_EQ(m.MapObjectUsed[i], used ? 1 : 0);
      // Kinds not in use are parked at 50000, more than 2000 away from every possible place, so
      // they can't block a placement.
      if (!used) {
        EXPECT_EQ(m.MapObjectX[i], 50000);
        EXPECT_EQ(m.MapObjectY[i], 50000);
        continue;
      }
      // Places are whole numbers from -3500 to 3499, both ends included.
      for (double v : {m.MapObjectX[i], m.MapObjectY[i]}) {
        EXPECT_GE(v, -3500);
        EXPECT_LE(v, 3499);
        EXPECT_EQ(v, std::floor(v));
      }
    }
    for (int a : kinds)
      for (int b : kinds)
        if (a < b) {
          EXPECT_GE(std::hypot(m.MapObjectX[a] - m.MapObjectX[b], m.MapObjectY[a] - m.MapObjectY[b]), 2000)
              << "kinds " << a << " and " << b;
        }
  }
  for (int n = 0; n <= 5; ++n) EXPECT_GT(counts[size_t(n)], 0) << n << " objects never placed";
}

TEST(MapObjects, SpacingPassesOverTheKindItselfOnly) {
  k2::MapObjectPlacement m;
  for (int i = 1; i <= 21; ++i) m.MapObjectX[i] = m.MapObjectY[i] = 50000;
  // Kind 3 stands alone here, at distance 0 from itself. Without the exception for its own kind it
  // would always be too close.
  m.MapObjectX[3] = m.MapObjectY[3] = 100;
  EXPECT_FALSE(k2::MapObjectTooClose(m, 3));

  struct Case {
    double x, y;
    bool too_close;
  };
  // The limit of 2000 is itself allowed: 2099.5 - 100 is 1999.5 and too close, 2100 - 100 is
  // enough, and so is the diagonal of 1200 and 1600, exactly 2000. The last case gives about 1920.
  for (const Case c : {Case{100, 100, true}, Case{2099.5, 100, true}, Case{2100, 100, false},
                       Case{100 + 1200, 100 + 1600, false}, Case{1300, 1599, true}}) {
    m.MapObjectX[5] = c.x;
    m.MapObjectY[5] = c.y;
    EXPECT_EQ(k2::MapObjectTooClose(m, 5), c.too_close) << c.x << ", " << c.y;
    EXPECT_EQ(k2::MapObjectTooClose(m, 3), c.too_close) << c.x << ", " << c.y;
  }
}

// The first kind a seed draws, with the count before it.
struct FirstDraws {
  int count;
  int kind;
};
// Repeats the first two draws of PlaceMapObjects, a count from 0 to 5 and then a kind from 1 to
// 21. If the order of draws there changes, this has to follow.
FirstDraws first_draws(uint32_t seed) {
  k2::RandomGenerator r(seed);
  const int count = r.Random(6);
  return {count, r.Random(21) + 1};
}

void write_map_object_pictures(const fs::path& root) {
  for (int kind = 1; kind <= 21; ++kind)
    for (int zoom : {1, 2, 4}) {
      std::string rel = k2::MapObjectPicturePath(kind, zoom);
      for (char& c : rel)
        if (c == '\\') c = '/';
      // The loader goes by the content: a bitmap sized by kind and zoom.
      k2test::write_file(root / rel, k2test::solid_bmp(kind, zoom, 0x405060));
    }
}

TEST(MapObjects, PicturesLoadInKindOrderFromTheProgramFolder) {
  k2test::GameRig rig("map-objects-pictures");
  k2::Game& g = *rig.game;
  write_map_object_pictures(rig.dir.path());
  const fs::path before = fs::current_path();
  fs::create_directories(rig.dir.path() / "elsewhere");
  // Another working folder makes a path relative to it fail, so the pictures can only be found
  // from the game's own folder.
  fs::current_path(rig.dir.path() / "elsewhere");

  // A battle whose first object is kind 14 and whose second is kind 3.
  uint32_t seed = 0;
  for (;; ++seed) {
    ASSERT_LT(seed, 2000000u);
    const FirstDraws d = first_draws(seed);
    // The two cheap draws sort out most seeds before a full placement is made. Kind 14 is drawn
    // first but must end up behind 3, so loading in the order of drawing would show.
    if (d.count != 2 || d.kind != 14) continue;
    k2::RandomGenerator r(seed);
    const k2::MapObjectPlacement m = k2::PlaceMapObjects(r);
    if (m.MapObjectKind[1] == 3) break;
  }
  // The same seed makes the game repeat the placement found above.
  g.Rng.seed(seed);
  g.nactimlhoviny();
  // Put back before the checks, because a failing ASSERT leaves the test at once.
  fs::current_path(before);

  EXPECT_EQ(g.MapObjectCount, 2);
  EXPECT_EQ(g.MapObjectKind[1], 3);
  EXPECT_EQ(g.MapObjectKind[2], 14);
  EXPECT_EQ(g.NebulaImageCount, 6);
  ASSERT_EQ(g.ImageListNebulae.Count(), 6);
  // Width is the kind and height the zoom, so the size alone identifies each picture: three per
  // object, at zooms 1, 2 and 4.
  const int want[6][2] = {{3, 1}, {3, 2}, {3, 4}, {14, 1}, {14, 2}, {14, 4}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g.ImageListNebulae[i].Width(), want[i][0]) << "item " << i;
    EXPECT_EQ(g.ImageListNebulae[i].Height(), want[i][1]) << "item " << i;
  }
}

TEST(MapObjects, NoObjectsLoadNothing) {
  k2test::GameRig rig("map-objects-none");
  k2::Game& g = *rig.game;
  uint32_t seed = 0;
  while (first_draws(seed).count != 0) ++seed;
  g.Rng.seed(seed);
  // Leftovers that the call must treat differently: the used flag is cleared, but the kind in slot
  // 2 stays.
  g.MapObjectUsed[4] = 1;  // a previous battle's
  g.MapObjectKind[2] = 4;
  g.nactimlhoviny();
  EXPECT_EQ(g.MapObjectKind[2], 4) << "a slot beyond this battle's objects is left as it was";
  EXPECT_EQ(g.MapObjectCount, 0);
  EXPECT_EQ(g.NebulaImageCount, 0);
  EXPECT_EQ(g.ImageListNebulae.Count(), 0);
  EXPECT_EQ(g.MapObjectUsed[4], 0);
  EXPECT_EQ(g.MapObjectX[4], 50000);
}

}  // namespace
