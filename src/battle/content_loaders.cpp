// The window's loaders: a bitmap into one of the eight numbered picture lists,
// a loading screen, the release of the map-object pictures and a sound.
#include "battle/content_loaders.hpp"

#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/sound.hpp"

namespace k2 {

const std::array<const char*, kLoadingPictureCount>& LoadingPictureNames() {
  static const std::array<const char*, kLoadingPictureCount> names = {
      "aliedfleet", "cardassianfleet", "ds9",           "excelsior", "fighters",  "fleet",   "neghvar",
      "hardhit",    "jemhadar",        "jemhadarblow",  "klingon",   "maquis",    "quantum", "shipyard2",
      "shipyard",   "SitakMajestic2",  "SitakMajestic", "vorcha",    "prometheus"};
  return names;
}

std::string LoadingPicturePath(int N) {
  return std::string("data\\loading\\") + LoadingPictureNames()[size_t(N)] + ".jpg";
}

const char* MapObjectName(int kind) {
  static const std::array<const char*, kMapObjectKindCount> names = {
      "yellownebula", "rednebula", "greennebula", "bluenebula", "purplenebula", "planet6",  "planet1",
      "planet2",      "planet3",   "moon1",       "moon2",      "planet4",      "planet5",  "planet7",
      "planet8",      "planet9",   "planet10",    "moon3",      "redsun",       "whitesun", "yellowsun"};
  return names.at(size_t(kind - 1));
}

std::string MapObjectPicturePath(int kind, int zoom) {
  const char* suffix = zoom == 4 ? "3" : zoom == 2 ? "2" : "";
  return std::string("data\\game\\mapobjects\\") + MapObjectName(kind) + suffix + ".jpg";
}

PictureList* Game::PictureListByNumber(int list) {
  switch (list) {
    case 0:
      return &ImageListZnaky;
    case 1:
      return &ImageListPreviewShips;
    case 2:
      return &ImageListPomObr;
    case 3:
      return &ImageListShips;
    case 4:
      return &ImageListWireframes;
    case 5:
      return &ImageListLogin;
    case 6:
      return &ImageListParticles;
    case 7:
      return &ImageListPanel;
    default:
      return nullptr;
  }
}

PictureItem& Game::nactizesoub(std::string_view name, int list) {
  // No caller names a list beyond the eight; one that did would be a fault
  // of the game, reported like a missing picture.
  PictureList* target = PictureListByNumber(list);
  if (target == nullptr) throw FileError("no picture list " + std::to_string(list) + " for " + std::string(name));
  return target->Add(ProgramPath(std::string(name) + ".bmp"));
}

void Game::nactiloading(int N) {
  // The new item is the list's first at every battle start; a number without
  // a picture leaves it empty.
  ImageListLoading.AddPicture("", std::make_shared<Picture>());
  if (N >= 0 && N < kLoadingPictureCount) {
    const std::filesystem::path p = ProgramPath(LoadingPicturePath(N));
    ImageListLoading[0] = PictureItem(p.stem().string(), load_picture(p));
  }
}

void Game::smazmlhoviny() {
  for (int i = 0; i < NebulaImageCount; ++i) ImageListNebulae.Free(0);
}

void Game::nactizvuk(std::string_view name) {
  const std::filesystem::path p = ProgramPath(std::string(name) + ".wav");
  DXWaveList1.Add(std::string(name), decode_wav(read_file_bytes(p), p.string()), false, 0);
}

}  // namespace k2
