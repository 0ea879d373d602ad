// The picture and sound loaders of the window and the names of the pictures
// they open: the loading screens shown while a battle is built and the map
// objects (nebulae, planets, moons, suns) at their three zooms.
//
// Every file is opened under the program folder, whatever the working folder
// is when the game is started.
#pragma once

#include <array>
#include <string>

namespace k2 {

// The loading screens: data\loading\ + name + ".jpg", numbers 0..18.
constexpr int kLoadingPictureCount = 19;
const std::array<const char*, kLoadingPictureCount>& LoadingPictureNames();
// "data\loading\<name>.jpg" for N in 0..18.
std::string LoadingPicturePath(int N);

// The map-object kinds 1..21 by the base name of their pictures.
constexpr int kMapObjectKindCount = 21;
const char* MapObjectName(int kind);
// "data\game\mapobjects\<name>.jpg" at zoom 1, "<name>2.jpg" at zoom 2 and
// "<name>3.jpg" at zoom 4.
std::string MapObjectPicturePath(int kind, int zoom);

}  // namespace k2
