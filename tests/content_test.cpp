// The generated content: every file the game names is there and reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "platform/files.hpp"
#include "platform/pictures.hpp"
#include "platform/sound.hpp"

using namespace k2;

namespace {

// Checks that the content tree holds the files named by the program's own tables and by the lists
// written out here, and that pictures and sounds decode. Most tests go through picture(), which
// builds a path under the data folder, reports a missing file and loads the rest. One test instead
// walks the whole tree, so it also covers files that no list names.
const fs::path kRoot = fs::path(K2_DATA_DIR).parent_path();

// The "data/" prefix is put back on after taking the parent, so K2_DATA_DIR has to be a folder
// called data.
fs::path data(const std::string& rel) { return resolve_path(kRoot, "data/" + rel); }

std::shared_ptr<Picture> picture(const std::string& rel) {
  fs::path p = data(rel);
  // A fatal assertion can't be used in a function that returns a value, so a missing file is
  // recorded as a failure and null is returned. Callers that use the result must test it first.
  EXPECT_TRUE(file_exists(p)) << rel;
  if (!file_exists(p)) return nullptr;
  return load_picture(p);
}

TEST(Content, EveryPictureAndSoundInTheTreeReads) {
  int pictures = 0, sounds = 0;
  for (const auto& e : fs::recursive_directory_iterator(K2_DATA_DIR)) {
    if (!e.is_regular_file()) continue;
    std::string ext = ascii_lower(e.path().extension().string());
    if (ext == ".bmp" || ext == ".jpg") {
      auto p = load_picture(e.path());
      EXPECT_GT(p->width, 0) << e.path();
      ++pictures;
    } else if (ext == ".wav") {
      SoundData d = decode_wav(read_file_bytes(e.path()), e.path().string());
      EXPECT_GT(d.Seconds(), 0.01) << e.path();
      ++sounds;
    }
  }
  EXPECT_GT(pictures, 300);
  // The count is exact over the whole tree, so adding a .wav anywhere means kSoundCount must
  // change as well.
  EXPECT_EQ(sounds, kSoundCount);
}

TEST(Content, TheWindowsStoredItemsAreThere) {
  for (const std::string& n : PanelResourceNames()) picture("resource/panel/" + n + ".bmp");
  for (const SoundEntry& s : SoundTable())
    EXPECT_TRUE(file_exists(data(std::string("resource/sounds/") + s.name + ".wav"))) << s.name;
}

TEST(Content, EffectPicturesDivideIntoTheirPatterns) {
  const auto& names = ParticleNames();
  // Cell sizes in pixels for the pictures from index 22 on, repeating every nine: index 24 uses
  // 21, and index 31 starts again at 32.
  const int smoke[9] = {32, 27, 21, 16, 13, 11, 8, 7, 5};
  for (int i = 0; i < kParticleCount; ++i) {
    auto p = picture("game/effects/" + names[size_t(i)] + ".bmp");
    if (!p) continue;
    // Pictures outside the ranges below count as one cell of their full size, so they pass with
    // any dimensions above zero.
    int pw = p->width, ph = p->height, cells_needed = 1;
    if (i == 7 || i == 17) {
      pw = 95;
      ph = 112;
      cells_needed = 17;
    } else if ((i >= 8 && i <= 16) || i == 18) {
      pw = ph = 32;
      cells_needed = 16;
    } else if (i >= 22) {
      pw = ph = smoke[(i - 22) % 9];
      cells_needed = 17;
    }
    EXPECT_EQ(p->width % pw, 0) << names[size_t(i)];
    EXPECT_EQ(p->height % ph, 0) << names[size_t(i)];
    // The grid may have spare cells but not too few: a 105 by 84 picture with 21 pixel cells gives
    // 5 by 4, or 20, enough for 17.
    EXPECT_GE((p->width / pw) * (p->height / ph), cells_needed) << names[size_t(i)];
  }
}

TEST(Content, InterfaceMenuAndLoadingPictures) {
  for (const char* n : {"general", "leftbar", "rightbar", "paused"})
    picture(std::string("game/interface/") + n + ".bmp");
  EXPECT_TRUE(file_exists(data("game/interface/panel.txt")));
  auto p1 = picture("menu/lcars/pecky1.bmp");
  auto p2 = picture("menu/lcars/pecky2.bmp");
  // Stops the test here if either picture is missing, as the heights below are read through the
  // pointers.
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->height, 6 * 26);
  EXPECT_EQ(p2->height, 5 * 35);
  for (const std::string& n : LoginPieceNames()) picture("menu/lcars/" + n + ".bmp");
  for (int i = 1; i <= 8; ++i) picture("menu/znak" + std::to_string(i) + ".bmp");
  for (const std::string& n : MenuPieceNames()) picture("menu/lcars/" + n + ".bmp");
  const char* loading[] = {"aliedfleet",     "cardassianfleet", "ds9",     "excelsior", "fighters",
                           "fleet",          "neghvar",         "hardhit", "jemhadar",  "jemhadarblow",
                           "klingon",        "maquis",          "quantum", "shipyard2", "shipyard",
                           "SitakMajestic2", "SitakMajestic",   "vorcha",  "prometheus"};
  for (const char* n : loading) picture(std::string("loading/") + n + ".jpg");
  const char* objects[] = {"yellownebula", "rednebula", "greennebula", "bluenebula", "purplenebula", "planet6",
                           "planet1",      "planet2",   "planet3",     "moon1",      "moon2",        "planet4",
                           "planet5",      "planet7",   "planet8",     "planet9",    "planet10",     "moon3",
                           "redsun",       "whitesun",  "yellowsun"};
  for (const char* n : objects) {
    auto a = picture(std::string("game/mapobjects/") + n + ".jpg");
    auto b = picture(std::string("game/mapobjects/") + n + "2.jpg");
    auto c = picture(std::string("game/mapobjects/") + n + "3.jpg");
    if (a && b && c) {
      // The second and third files are the same object at half and quarter width. One pixel of
      // slack allows for rounding: for a width of 101, half may be 49 to 51.
      EXPECT_NEAR(b->width, a->width / 2, 1) << n;
      EXPECT_NEAR(c->width, a->width / 4, 1) << n;
    }
  }
}

TEST(Content, EveryShipTypeHasClassFileDescriptionAndPreview) {
  const auto& types = ShipTypeNames();
  for (int k = 0; k < kShipTypeCount; ++k) {
    const ShipTypeEntry& t = types[size_t(k)];
    // The game and menu folders are separate fields of the entry, so the preview path can't be
    // derived from the class file's path.
    std::string game = std::string("game/") + t.game_folder + "/" + t.name;
    EXPECT_TRUE(file_exists(data(game + ".dat"))) << k << " " << game;
    EXPECT_TRUE(file_exists(data(game + ".txt"))) << k << " " << game;
    picture(std::string("menu/") + t.menu_folder + "/" + t.name + ".bmp");
  }
}

TEST(Content, ScenariosFitTheListingLimit) {
  auto files = list_files(data("scenarios"), ".dat");
  EXPECT_GE(files.size(), 3u);
  // The limit is in bytes and inclusive, so a scenario of exactly 10000 still passes.
  for (const DirEntry& f : files) EXPECT_LE(f.size, 10000u) << f.name;
}

}  // namespace
