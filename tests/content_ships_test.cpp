// The generated ship content: class files in their fixed 515-line layout, and
// every weapon and engine of a class file sitting on the hull that its battle
// picture and its heads-up wireframe show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the generated ship files on disk against one another. An entry's position in types() is
// its type number, and the borrowing table, the design sources and the expected class names all go
// by it. Class files are read as lines and turned into mounts, pictures are decoded to pixels, and
// the last test projects each mount onto sprite and wireframe. A missing file reads as an empty
// result, so line counts and sizes are asserted before the mounts are worked out.
struct Type {
  const char* folder;
  const char* name;
};

// The order is data: Federation takes 0 to 21, Borg 22 to 28 and so on up to special at 65 to 80.
// A name inserted in the middle shifts every later number and breaks the tables keyed by it.
const std::vector<Type>& types() {
  static const std::vector<Type> t = [] {
    std::vector<Type> v;
    auto add = [&](const char* folder, std::initializer_list<const char*> names) {
      for (const char* n : names) v.push_back({folder, n});
    };
    add("Federation", {"Akira",           "Ambassador", "Centaur",     "Defiant",    "DS9",    "Excelsior",
                       "ExcelsiorLakota", "Galaxy",     "Intrepid",    "Miranda",    "Nebula", "NebulaSC",
                       "Norway",          "Nova",       "Novar",       "Prometheus", "Sabre",  "Sovereign",
                       "Sovereignr",      "Starbase",   "Steamrunner", "Transport"});
    add("Borg", {"Cube", "Cubet", "Diamond", "Interceptor", "SphereEX", "Sphere", "SphereWS"});
    add("Cardassian", {"Galor", "Hideki", "Hutet", "Keldon", "Norin", "Starbase", "Tonga", "Transport", "Turret"});
    add("Dominion", {"jhattack", "jhbc", "jhbb"});
    add("Klingon",
        {"BrelEX", "Brel", "Feklhr", "Ktinga", "Kvort", "Neghvar", "Neghvarv", "Starbase", "Transport", "Vorcha"});
    add("others", {"BreenFF", "FerengiMarauder", "SonaBB", "SonaDD"});
    add("Romulan", {"Griffin", "Norexan", "Raptor", "Shadow", "Shrike", "Starbase", "Transport", "Warbird", "Warbirdv",
                    "Warbirdr"});
    add("special", {"8472Bioship", "Defiant", "Endgamevoyager", "EnterpriseJ", "Galaxyrefit", "Nx", "Oberth", "Paladin",
                    "Premonition", "Relativity", "Ronin", "Scimitar", "Titan", "Voyagerwarship", "TerranBattlecruiser",
                    "Carrier"});
    return v;
  }();
  return t;
}

// Battle pictures and wireframes borrowed from another type.
const std::map<int, std::string> kBorrowedPicture = {
    {6, "Federation/Excelsior"}, {18, "Federation/Sovereign"}, {23, "Borg/Cube"},    {26, "Borg/Sphere"},
    {28, "Borg/Sphere"},         {34, "Federation/DS9"},       {41, "Klingon/Brel"}, {47, "Klingon/Neghvar"},
    {63, "Romulan/Warbird"},     {64, "Romulan/Warbird"},
};

fs::path data_dir() { return fs::path(K2_DATA_DIR); }

std::vector<std::string> lines_of(const fs::path& p) {
  // Binary mode keeps a carriage return at the end of a line, which lets the layout test notice
  // it. A final newline adds no extra line.
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(f, l);) out.push_back(l);
  return out;
}

struct Bmp {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // Zero is black and counts as background. Points outside the picture are unlit, so callers need
  // not clip.
  bool lit(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && px[size_t(y * w + x)] != 0; }
};

Bmp read_bmp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Bmp img;
  // 54 bytes cover the headers read below. Anything shorter or without the BM mark gives a picture
  // of width 0, which the callers' size checks catch.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return img;
  auto u32 = [&](size_t o) {
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
  };
  uint32_t off = u32(10);
  img.w = int(u32(18));
  img.h = int(u32(22));
  if (b[28] != 24) return Bmp{};
  // Rows are padded to a multiple of four bytes: 70 pixels take 210 bytes and are stored as 212.
  size_t row = size_t((img.w * 3 + 3) & ~3);
  img.px.resize(size_t(img.w) * size_t(img.h));
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // The file stores its bottom row first, so row y is fetched from img.h - 1 - y and px ends
      // up top row first.
      size_t o = off + size_t(img.h - 1 - y) * row + size_t(x) * 3;
      img.px[size_t(y * img.w + x)] = uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16;
    }
  return img;
}

// The wireframe scale of a design: its own "wire_scale" line or that of the hull it shares.
// A design's source is named by its type number: content/ships/<Folder>/<NN>.ship.
fs::path design_source(const std::string& folder_and_name) {
  // The type number is padded to two digits, so type 3 reads 03.ship. A name not in the list gives
  // an empty path, which wire_scale turns into 0.
  for (size_t k = 0; k < types().size(); ++k)
    if (folder_and_name == std::string(types()[k].folder) + "/" + types()[k].name)
      return fs::path(K2_SOURCE_DIR) / "content" / "ships" / types()[k].folder /
             ((k < 10 ? "0" : "") + std::to_string(k) + ".ship");
  return {};
}

double wire_scale(const std::string& folder_and_name) {
  fs::path p = design_source(folder_and_name);
  for (const auto& l : lines_of(p)) {
    if (l.rfind("wire_scale ", 0) == 0) return std::stod(l.substr(11));
    // A design on a shared hull takes the scale of the named one, by recursion. Whichever of the
    // two keys comes first in the file decides.
    if (l.rfind("sharehull ", 0) == 0) return wire_scale(l.substr(10));
  }
  return 0;
}

struct Mount {
  std::string what;
  int angle;
  double dist;
};

// Positions of every launcher, pulse mount, beam emitter and engine of a class file.
std::vector<Mount> mounts(const std::vector<std::string>& f) {
  // Line numbers here count from 1, as in the file layout. Both at() and stod throw, so a short
  // file or a non-numeric line ends the test instead of giving a false position.
  auto at = [&](int line) { return f.at(size_t(line - 1)); };
  auto num = [&](int line) { return std::stod(at(line)); };
  std::vector<Mount> m;
  for (int arc = 1; arc <= 4; ++arc) {
    int base = 8 + 44 * (arc - 1);
    for (int j = 0; j < int(num(base + 3)); ++j)
      m.push_back({"pulse arc " + std::to_string(arc) + " mount " + std::to_string(j + 1), int(num(base + 9 + 3 * j)),
                   num(base + 10 + 3 * j)});
    base = 191 + 48 * (arc - 1);
    for (int j = 0; j < int(num(base + 3)); ++j)
      m.push_back({"torpedo arc " + std::to_string(arc) + " launcher " + std::to_string(j + 1),
                   int(num(base + 13 + 3 * j)), num(base + 14 + 3 * j)});
  }
  for (int j = 0; j < int(num(384)); ++j)
    m.push_back({"beam " + std::to_string(j + 1), int(num(385 + 5 * j + 2)), num(385 + 5 * j + 3)});
  // Engines store the distance before the angle, the reverse of the weapons. A zero on the first
  // of an engine's three lines means it is absent and is skipped.
  for (int e = 0; e < 3; ++e)
    if (num(495 + 3 * e) != 0)
      m.push_back({"engine " + std::to_string(e + 1), int(num(497 + 3 * e)), num(496 + 3 * e)});
  return m;
}

// The position is rounded and its eight neighbours count too, so a mount one pixel off the hull
// edge still passes.
bool on_hull(const Bmp& img, double x, double y) {
  int cx = int(std::lround(x)), cy = int(std::lround(y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.lit(cx + dx, cy + dy)) return true;
  return false;
}

TEST(ContentShips, ClassFilesKeepTheirLayout) {
  const auto& t = types();
  for (size_t k = 0; k < t.size(); ++k) {
    std::string rel = std::string("game/") + t[k].folder + "/" + t[k].name;
    auto f = lines_of(data_dir() / (rel + ".dat"));
    ASSERT_EQ(f.size(), 515u) << rel;
    for (size_t i = 0; i < f.size(); ++i) {
      EXPECT_FALSE(f[i].empty()) << rel << " line " << i + 1;
      EXPECT_FALSE(!f[i].empty() && (f[i].back() == ' ' || f[i].back() == '\r')) << rel << " line " << i + 1;
    }
    for (int arc = 1; arc <= 4; ++arc) {
      // Twelve is what the block holds: the twelfth pulse mount has its distance at base + 43, and
      // a thirteenth would run into the next arc at base + 44.
      EXPECT_LE(std::stoi(f[size_t(8 + 44 * (arc - 1) + 3 - 1)]), 12) << rel;
      EXPECT_LE(std::stoi(f[size_t(191 + 48 * (arc - 1) + 3 - 1)]), 12) << rel;
    }
    EXPECT_LE(std::stoi(f[383]), 20) << rel;
    int faction = std::stoi(f[492]);
    EXPECT_TRUE(faction >= 1 && faction <= 6) << rel;
    auto info = lines_of(data_dir() / (rel + ".txt"));
    ASSERT_FALSE(info.empty()) << rel;
    EXPECT_LE(info.size(), 59u) << rel;
    EXPECT_EQ(info.back(), "#") << rel;
    EXPECT_EQ(info.front(), f[504]) << rel;  // the description opens with the class name
  }
}

TEST(ContentShips, SpecialClassesSitOnTheirTypes) {
  const std::map<int, std::string> special = {
      {3, "Defiant class CL-WS"},
      {4, "SB"},
      {19, "SB"},
      {21, "TR"},
      {22, "Cube class BB-CC"},
      {23, "Tactical Cube class BB-WS"},
      {34, "SB"},
      {36, "TR"},
      {37, "TU"},
      {38, "Fighter class DD-ES"},
      {48, "SB"},
      {49, "TR"},
      {57, "Raptor class WD-FS"},
      {60, "SB"},
      {61, "TR"},
      {65, "Species 8472 Bioship"},
      {67, "Endgame Voyager"},
      {70, "NX class FF-EX"},
      {73, "Premonition class BB-TS"},
      {74, "Wells class BB-TS"},
      {76, "Scimitar class BB-WS"},
      {80, "Protoss Destroyer"},
  };
  for (const auto& [k, cls] : special) {
    const Type& t = types()[size_t(k)];
    auto f = lines_of(data_dir() / "game" / t.folder / (std::string(t.name) + ".dat"));
    ASSERT_EQ(f.size(), 515u) << t.name;
    EXPECT_EQ(f[504], cls) << k;
  }
}

TEST(ContentShips, PictureCountsFollowTheBorrowingTable) {
  int sprites = 0, wires = 0;
  for (size_t k = 0; k < types().size(); ++k) {
    std::string base = std::string(types()[k].folder) + "/" + types()[k].name;
    bool own = kBorrowedPicture.count(int(k)) == 0;
    // Works both ways: an own picture must exist, and a type that borrows must not have a file of
    // its own.
    EXPECT_EQ(fs::exists(data_dir() / "game" / (base + ".bmp")), own) << base;
    bool own_wire = own && k != 78;  // the warship refit uses its original's wireframe
    EXPECT_EQ(fs::exists(data_dir() / "game" / (base + "w.bmp")), own_wire) << base;
    sprites += own;
    wires += own_wire;
    // The menu folder for types 0 to 21 is spelled in lower case, unlike the game folder, which
    // matters where file names are case-sensitive. Borrowing types still need their own preview.
    Bmp preview = read_bmp(data_dir() / "menu" / (k <= 21 ? "federation" : types()[k].folder) /
                           (std::string(types()[k].name) + ".bmp"));
    EXPECT_EQ(preview.w, 70) << base;
    EXPECT_EQ(preview.h, 50) << base;
  }
  // 81 types less the 10 in the borrowing table leave 71 sprites, and type 78 has no wireframe of
  // its own, which leaves 70.
  EXPECT_EQ(sprites, 71);
  EXPECT_EQ(wires, 70);
}

// Every mount position in a class file lands on the hull of the sprite and of the wireframe.
TEST(ContentShips, MountsSitOnTheHullOfSpriteAndWireframe) {
  for (size_t k = 0; k < types().size(); ++k) {
    std::string base = std::string(types()[k].folder) + "/" + types()[k].name;
    auto f = lines_of(data_dir() / "game" / (base + ".dat"));
    ASSERT_EQ(f.size(), 515u) << base;
    std::string pic = kBorrowedPicture.count(int(k)) ? kBorrowedPicture.at(int(k)) : base;
    std::string wire = k == 78 ? "special/Endgamevoyager" : pic;
    Bmp sprite = read_bmp(data_dir() / "game" / (pic + ".bmp"));
    Bmp wf = read_bmp(data_dir() / "game" / (wire + "w.bmp"));
    ASSERT_GT(sprite.w, 0) << pic;
    ASSERT_GT(wf.w, 0) << wire;
    // The scale comes from the design whose wireframe is drawn, not from the type under test,
    // since the two differ for borrowed pictures.
    double ws = wire_scale(wire);
    ASSERT_GT(ws, 0) << wire;
    for (const Mount& m : mounts(f)) {
      // A full turn is 256 steps. Angle 64 is a quarter turn, so a distance of 10 lands ten pixels
      // below the centre, as y grows downwards.
      double a = m.angle * M_PI / 128;
      double x = m.dist * std::cos(a), y = m.dist * std::sin(a);
      EXPECT_TRUE(on_hull(sprite, sprite.w / 2.0 + x, sprite.h / 2.0 + y)) << base << " " << m.what;
      // The same offset is shrunk or enlarged for the wireframe: with a scale of 0.5, a mount 40
      // pixels out on the sprite is looked for 20 pixels out.
      EXPECT_TRUE(on_hull(wf, wf.w / 2.0 + x * ws, wf.h / 2.0 + y * ws)) << base << " " << m.what;
    }
  }
}

}  // namespace
