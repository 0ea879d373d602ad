// The window's loaders: bitmaps into the numbered picture lists, loading
// screens, the release of the map-object pictures and sounds, all opened
// under the program folder whatever the working folder is.
#include "battle/content_loaders.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the body with the working folder somewhere else than the program folder.
class ElsewhereFolder {
 public:
  explicit ElsewhereFolder(const fs::path& dir) : before_(fs::current_path()) {
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  ~ElsewhereFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

TEST(ContentLoaders, PictureNames) {
  EXPECT_EQ(k2::LoadingPicturePath(0), "data\\loading\\aliedfleet.jpg");
  EXPECT_EQ(k2::LoadingPicturePath(15), "data\\loading\\SitakMajestic2.jpg");
  EXPECT_EQ(k2::LoadingPicturePath(18), "data\\loading\\prometheus.jpg");
  EXPECT_EQ(k2::MapObjectPicturePath(6, 2), "data\\game\\mapobjects\\planet62.jpg");
  EXPECT_EQ(k2::MapObjectPicturePath(1, 1), "data\\game\\mapobjects\\yellownebula.jpg");
  EXPECT_EQ(k2::MapObjectPicturePath(21, 4), "data\\game\\mapobjects\\yellowsun3.jpg");
  EXPECT_EQ(k2::MapObjectPicturePath(17, 4), "data\\game\\mapobjects\\planet103.jpg");
}

TEST(ContentLoaders, BitmapGoesLastIntoItsNumberedList) {
  k2test::GameRig rig("loaders-bitmap");
  k2::Game& g = *rig.game;
  k2test::write_file(rig.dir.path() / "data/game/Borg/Cube.bmp", k2test::solid_bmp(6, 4, 0x30A050));
  ElsewhereFolder away(rig.dir.path() / "elsewhere");
  g.ImageListShips.Clear();
  g.ImageListShips.AddPicture("first", std::make_shared<k2::Picture>());
  g.nactizesoub("\\data\\game\\borg\\cube", 3);
  ASSERT_EQ(g.ImageListShips.Count(), 2);
  EXPECT_EQ(g.ImageListShips[1].Width(), 6);
  EXPECT_EQ(g.ImageListShips[1].Height(), 4);
  EXPECT_TRUE(g.ImageListShips[1].Transparent);
  EXPECT_EQ(g.ImageListShips[1].TransparentColor, 0u);

  try {
    g.nactizesoub("\\data\\game\\borg\\sphere", 3);
    ADD_FAILURE() << "a missing picture was loaded";
  } catch (const k2::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("sphere.bmp"), std::string::npos) << e.what();
  }
  EXPECT_THROW(g.nactizesoub("\\data\\game\\borg\\cube", 8), k2::FileError);
  EXPECT_EQ(g.ImageListShips.Count(), 2);
}

TEST(ContentLoaders, LoadingScreenFromTheProgramFolder) {
  k2test::GameRig rig("loaders-loading");
  k2::Game& g = *rig.game;
  // The loader goes by the content, so a bitmap under the picture's name will do.
  k2test::write_file(rig.dir.path() / "data/loading/excelsior.jpg", k2test::solid_bmp(8, 5, 0x102030));
  ElsewhereFolder away(rig.dir.path() / "elsewhere");

  g.nactiloading(3);
  ASSERT_EQ(g.ImageListLoading.Count(), 1);
  EXPECT_EQ(g.ImageListLoading[0].Width(), 8);
  EXPECT_EQ(g.ImageListLoading[0].Height(), 5);

  // A number without a picture adds an empty item and opens nothing.
  g.ImageListLoading.Clear();
  g.nactiloading(19);
  ASSERT_EQ(g.ImageListLoading.Count(), 1);
  EXPECT_EQ(g.ImageListLoading[0].Width(), 0);
  EXPECT_THROW(g.nactiloading(0), k2::FileError);  // aliedfleet.jpg is not there
}

TEST(ContentLoaders, ReleaseFreesTheMapObjectPicturesFromTheFront) {
  k2test::GameRig rig("loaders-release");
  k2::Game& g = *rig.game;
  for (int i = 0; i < 7; ++i)
    g.ImageListNebulae.AddPicture("item" + std::to_string(i), std::make_shared<k2::Picture>());
  g.NebulaImageCount = 6;
  g.smazmlhoviny();
  ASSERT_EQ(g.ImageListNebulae.Count(), 1);
  EXPECT_EQ(g.ImageListNebulae[0].Name(), "item6");
  EXPECT_EQ(g.NebulaImageCount, 6);  // kept until the next placement
}

TEST(ContentLoaders, SoundUnderItsOwnName) {
  k2test::GameRig rig("loaders-sound");
  k2::Game& g = *rig.game;
  k2test::write_file(rig.dir.path() / "data/extra/Chime.wav", k2test::wav16(100));
  ElsewhereFolder away(rig.dir.path() / "elsewhere");
  const int before = g.DXWaveList1.Count();
  g.nactizvuk("\\data\\extra\\chime");
  ASSERT_EQ(g.DXWaveList1.Count(), before + 1);
  EXPECT_EQ(g.DXWaveList1.Find("\\DATA\\extra\\chime"), before);
  EXPECT_THROW(g.nactizvuk("\\data\\extra\\gong"), k2::FileError);
}

}  // namespace
