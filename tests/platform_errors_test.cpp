// Files the game cannot use say what is wrong with them, naming the file.
#include <gtest/gtest.h>

#include "platform/files.hpp"
#include "platform/image_decode.hpp"
#include "ships/class_file.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ClearErrors, ADamagedJpegAnEmptyClassFileAndAFolderInAFilesPlace) {
  k2test::TempDir dir("clear-errors");
  const std::string bmp = k2test::solid_bmp(2, 2, 0x102030);
  EXPECT_EQ(error_of([&] { decode_picture("\x12\x34garbage", "data\\menu\\Znak1.JPG"); }),
            "data\\menu\\Znak1.JPG: not a picture this game reads (not a JPEG: no JPEG header)");
  EXPECT_EQ(error_of([&] { decode_picture("\x12\x34garbage", "data/menu/pozadi.bmp"); }),
            "data/menu/pozadi.bmp: not a picture this game reads (no bitmap header)");
  // A bitmap saved under a JPEG's name is still read by what it is.
  EXPECT_EQ(decode_picture(bmp, "shown.jpg").width, 2);

  k2test::write_file(dir.path() / "data/game/romulan/empty.dat", "");
  make_folder(dir.path() / "data/game/romulan/folder.dat");
  Tlod s;
  EXPECT_EQ(error_of([&] { LoadClassFile(s, dir.path(), "romulan\\empty", 1, 0); }),
            (dir.path() / "data/game/romulan/empty.dat").string() + ": the class file is empty");
  EXPECT_EQ(error_of([&] { LoadClassFile(s, dir.path(), "romulan\\folder", 1, 0); }),
            (dir.path() / "data/game/romulan/folder.dat").string() + ": a folder is in the place of this file");
}

}  // namespace
