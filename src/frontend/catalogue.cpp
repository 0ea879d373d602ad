/*
 * Supplies the fixed tables that tie picture and sound names to item numbers. A name's position in
 * its table is the number the rest of the program uses, so inserting or reordering an entry shifts
 * the meaning of the numbers after it. Each table is built on the first call of its function, kept
 * in a local static and handed out by const reference; the tab emblem and ship preview names are
 * composed anew on each call. The particle pattern sizes refer to positions in the particle name
 * table, so those two must change together.
 */
#include "frontend/catalogue.hpp"

namespace k2 {

const std::array<std::string, kPanelResourceCount>& PanelResourceNames() {
  static const std::array<std::string, kPanelResourceCount> names = [] {
    std::array<std::string, kPanelResourceCount> n;
    const char* first[] = {"hlkr2",
                           "myval",
                           "rastr",
                           "wbar",
                           "sbar",
                           "ebar",
                           "bbar",
                           "bbbar",
                           "targetrectangle",
                           "targetrectangle2",
                           "targetrectangle3",
                           "Pointer"};
    for (int i = 0; i < 12; ++i) n[size_t(i)] = first[i];
    const char* corners[] = {"EtargetRT", "EtargetLT", "EtargetLB", "EtargetRB"};
    const char* suffix[] = {"", "2", "3"};
    // Set s and corner c give item 12 + 4s + c for an enemy and 24 + 4s + c for a friend: s 1, c 2
    // yields EtargetLB2 at 18 and BEtargetLB2 at 30. The corner order and these bases must agree
    // with kBracketSets.
    for (int s = 0; s < 3; ++s)
      for (int c = 0; c < 4; ++c) {
        n[size_t(12 + s * 4 + c)] = std::string(corners[c]) + suffix[s];
        n[size_t(24 + s * 4 + c)] = "B" + std::string(corners[c]) + suffix[s];
      }
    n[36] = "Pointer2";
    n[37] = "LOADING";
    return n;
  }();
  return names;
}

const std::array<std::string, kParticleCount>& ParticleNames() {
  static const std::array<std::string, kParticleCount> names = [] {
    std::array<std::string, kParticleCount> n;
    const char* first[] = {"quantum",
                           "photon",
                           "plasma",
                           "ion",
                           "polaron",
                           "pulsep",
                           "pulsed",
                           "explosion",
                           "smoke",
                           "shieldhit",
                           "shieldhitg",
                           "shieldhitgy",
                           "bluesmoke",
                           "greensmoke",
                           "particles",
                           "smallexplosion",
                           "smallexplosiongreen",
                           "explosiongreen",
                           "particlesgreen",
                           "transphasic",
                           "glow",
                           "chroniton"};
    for (int i = 0; i < 22; ++i) n[size_t(i)] = first[i];
    // Three runs of nine follow the 22 single names, so i 4 fills items 26, 35 and 44 with the
    // fifth picture of each smoke. The last item written is 48.
    for (int i = 0; i < 9; ++i) {
      n[size_t(22 + i)] = "smoke\\smoke" + std::to_string(i + 1);
      n[size_t(31 + i)] = "smoke\\bluesmoke" + std::to_string(i + 1);
      n[size_t(40 + i)] = "smoke\\greensmoke" + std::to_string(i + 1);
    }
    return n;
  }();
  return names;
}

// Entry k becomes panel item kFirstAddedPanelItem + k, which puts the last two at 42 and 43, the
// items the rank table draws its insignia from.
const std::array<std::string, 6>& AddedPanelNames() {
  static const std::array<std::string, 6> names = {
      "\\data\\game\\interface\\general", "\\data\\game\\interface\\leftbar", "\\data\\game\\interface\\rightbar",
      "\\data\\game\\interface\\paused",  "\\data\\menu\\lcars\\pecky1",      "\\data\\menu\\lcars\\pecky2"};
  return names;
}

const std::array<std::string, 4>& LoginPieceNames() {
  static const std::array<std::string, 4> names = {"loginleft", "logintop", "loginright", "loginbottom"};
  return names;
}

// A button's lit picture must directly follow its normal one, because DrawMenuButton reaches it by
// adding 1 to the item: start is 27 and start2 is 28.
const std::array<std::string, kMenuPieceCount>& MenuPieceNames() {
  static const std::array<std::string, kMenuPieceCount> names = {
      "s1",           "s2",          "lefttopup", "topline", "lefttopdown", "topline2",   "lefttopdown2", "topline3",
      "leftbottomup", "bottomline",  "textleft",  "texttop", "textright",   "textbottom", "mapaleft",     "mapa",
      "maparight",    "add",         "add2",      "target",  "target2",     "remove",     "remove2",      "autotarget",
      "autotarget2",  "reset",       "reset2",    "start",   "start2",      "exit",       "exit2",        "bar",
      "effects",      "effects2",    "sounds",    "sounds2", "prev",        "prev2",      "next",         "next2",
      "savebattle",   "savebattle2", "stats",     "stats2"};
  return names;
}

// Tabs count from 0 but the files from 1, so tab 0 gives znak1.
std::string TabEmblemName(int tab) { return "\\data\\menu\\znak" + std::to_string(tab + 1); }

// The type is used as an index without a range check here, so the caller must pass a valid ship
// type.
std::string PreviewName(int type) {
  const ShipTypeEntry& e = ShipTypeNames()[size_t(type)];
  return std::string("\\data\\menu\\") + e.menu_folder + "\\" + e.name;
}

const std::vector<PatternSize>& ParticlePatternSizes() {
  static const std::vector<PatternSize> sizes = [] {
    std::vector<PatternSize> v = {{7, 95, 112}, {17, 95, 112}};
    for (int i = 8; i <= 16; ++i) v.push_back({i, 32, 32});
    v.push_back({18, 32, 32});
    const int smoke[9] = {32, 27, 21, 16, 13, 11, 8, 7, 5};
    // The sizes run parallel to the smoke names from item 22 on: set 1, k 2 is item 33,
    // bluesmoke3, with patterns 21 pixels square.
    for (int set = 0; set < 3; ++set)
      for (int k = 0; k < 9; ++k) v.push_back({22 + set * 9 + k, smoke[k], smoke[k]});
    return v;
  }();
  return sizes;
}

// Only the tractor sound is looped, so it has to be stopped by name, as FleetEditorFrame does.
const std::array<SoundEntry, kSoundCount>& SoundTable() {
  static const std::array<SoundEntry, kSoundCount> t = {{
      {"Photonsnd", false, 0}, {"Phaser", false, 3},       {"Rdisruptor", false, 0},      {"Kdisruptor", false, 0},
      {"Cbeam", false, 0},     {"Bbeam", false, 0},        {"Dbeam", false, 0},           {"Pulse", false, 0},
      {"HitShield", false, 0}, {"HitArmour", false, 0},    {"HitHull", false, 0},         {"tractor", true, 0},
      {"Exploze", false, 0},   {"Beep", false, 0},         {"Notavailable", false, 0},    {"Confirm", false, 0},
      {"Back", false, 0},      {"CloakEngaged", false, 0}, {"CloakDisengaged", false, 0}, {"WarpIn", false, 2},
      {"WarpOut", false, 1},   {"SensorSweep", false, 1},
  }};
  return t;
}

}  // namespace k2
