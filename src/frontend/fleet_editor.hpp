// The fleet editor screen's shared pieces: its pointer boxes, its sounds,
// the ranks and the texts it shows in its text panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.hpp"

namespace k2 {

class Game;

// A box the pointer is inside when x lies in x1..x2 and y in y1..y2 (both
// ends included: "x 2 to 127" is a pointer x greater than 1 and below 128).
struct PointerBox {
  int x1, x2, y1, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The tool column and the bottom row: where each button's normal picture
// stands (its lit picture is the next item of the menu pieces) and its box.
struct MenuButton {
  int item;
  int x, y;
  PointerBox box;
};
inline constexpr MenuButton kAddButton{17, 1, 374, {2, 127, 375, 391}};
inline constexpr MenuButton kTargetButton{19, 1, 394, {2, 127, 395, 411}};
inline constexpr MenuButton kRemoveButton{21, 1, 414, {2, 127, 415, 431}};
inline constexpr MenuButton kAutoTargetButton{23, 1, 434, {2, 127, 435, 451}};
inline constexpr MenuButton kResetButton{25, 1, 454, {2, 127, 455, 471}};
inline constexpr MenuButton kStartButton{27, 1, 494, {2, 127, 495, 511}};
inline constexpr MenuButton kExitButton{29, 1, 514, {2, 127, 515, 531}};
// The bottom row: the effects and sound levels, the saved battles, saving, statistics.
inline constexpr MenuButton kEffectsButton{32, 19, 735, {20, 175, 736, 751}};
inline constexpr MenuButton kSoundButton{34, 204, 735, {205, 361, 736, 751}};
inline constexpr MenuButton kPreviousButton{36, 390, 735, {391, 513, 736, 751}};
inline constexpr MenuButton kNextButton{38, 600, 735, {601, 735, 736, 751}};
inline constexpr MenuButton kSaveButton{40, 747, 735, {748, 872, 736, 751}};
inline constexpr MenuButton kStatisticsButton{42, 747, 705, {748, 871, 706, 721}};
// The four map tools in tool order (1 add .. 4 autotarget).
inline constexpr MenuButton kToolButtons[4] = {kAddButton, kTargetButton, kRemoveButton, kAutoTargetButton};

// A menu sound at full volume, played only while the game's sound is on
// (the login screen plays its sounds always).
void PlayEditorSound(Game& game, std::string_view name);
// Draws a button's normal picture, or its lit picture.
void DrawMenuButton(Game& game, const MenuButton& button, bool lit);
bool PointerOn(const Game& game, const MenuButton& button);
bool ClickedOn(const Game& game, const MenuButton& button);

// The rank a player holds by the prestige that decides it, with its insignia
// (pattern `pattern` of panel picture `item`, drawn at insignia_y).
struct Rank {
  int32_t from;  // lowest prestige of the rank
  const char* name;
  int item;
  int pattern;
  int insignia_y;
  // Blanks that set the name beside the insignia on the statistics page.
  int page_blanks_before, page_blanks_after;
};
const Rank& RankOf(int32_t RankPrestige);

// The refusals, shown in red from the top of the text panel.
inline constexpr const char* kNoPrestigeForBattle = "Málo prestiže k přehrání této bitvy.";
inline constexpr const char* kNoPrestigeForShip = "Málo prestiže k zařazení této lodi do vaší flotily.";
inline constexpr const char* kOneStationOnly = "Na mapu nelze umístit více základen.";
inline constexpr const char* kSpecialShipsRefused = "Pouze admiralita má přístup ke specialním lodím";
inline constexpr const char* kPlaceShipsHint = "Vložte lodě na mapu";

// A tab emblem as its glow shows it over the black tab row, kept while the
// glow, the emblem and the tab's size stay as they are: fading a picture
// pixel by pixel every frame is the dearest step of the editor's frame.
struct GlowingEmblem {
  std::string name;
  int width = 0, height = 0;
  int alpha = -1;
  Surface faded;
};

// The editor's frame pieces and its buttons' normal pictures on black, as
// they stand every frame, kept while the menu pictures stay the same.
struct EditorBackdrop {
  // What the picture was drawn from: the screen's size and each menu
  // picture's name and size.
  struct Sheet {
    std::string name;
    int width = 0, height = 0;
  };
  int width = -1, height = -1;
  std::vector<Sheet> sheets;
  Surface picture;
};

// Empties text panel lines 1..last (at most the panel's 60).
void ClearTextLines(Game& game, int32_t last);

}  // namespace k2
