// The fleet editor screen: its frame in order, the LCARS frame with its
// buttons and labels, the faction tabs, the ship strip with its previews, the
// text panel with its scrolling, and the way out to the credits.
#include "frontend/fleet_editor.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/catalogue.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

// Colours are $BBGGRR with red in the low byte, which makes kRefusalColour pure red.
constexpr uint32_t kLabelColour = 0xFFA000;
constexpr uint32_t kVersionColour = 0xFFA851;
constexpr uint32_t kPanelTextColour = 0xAA5050;
constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr uint32_t kScrollBarColour = 0x752080;

// The frame pieces and where their top-left corners stand.
struct Piece {
  int item, x, y;
};
// Pieces are drawn in this order, so where two overlap the later one covers the earlier.
constexpr std::array<Piece, 16> kFramePieces = {{{2, 0, 0},
                                                 {3, 135, 108},
                                                 {4, 0, 140},
                                                 {5, 131, 140},
                                                 {6, 0, 280},
                                                 {7, 135, 280},
                                                 {8, 0, 535},
                                                 {9, 133, 665},
                                                 {10, 590, 350},
                                                 {11, 590, 320},
                                                 {12, 972, 350},
                                                 {13, 590, 625},
                                                 {14, 150, 315},
                                                 {15, 190, 325},
                                                 {16, 535, 315},
                                                 {31, 1, 474}}};

// Rows must stay sorted by rising prestige, because RankOf keeps the last row whose threshold is
// reached. The first row starts at 0 and also serves any lower figure.
constexpr std::array<Rank, 11> kRanks = {{{0, "Ensign", 42, 0, 701, 56, 0},
                                          {20000, "Lieutenant Jr. Grade", 42, 1, 701, 46, 0},
                                          {30000, "Lieutenant", 42, 2, 701, 53, 0},
                                          {50000, "Lieutenant Commander", 42, 3, 701, 44, 0},
                                          {80000, "Commander", 42, 4, 701, 52, 0},
                                          {130000, "Captain", 42, 5, 701, 55, 0},
                                          {210000, "Commodore", 43, 0, 698, 52, 2},
                                          {500000, "Rear Admiral", 43, 1, 698, 51, 0},
                                          {1000000, "Vice Admiral", 43, 2, 698, 51, 0},
                                          {2000000, "Admiral", 43, 3, 698, 54, 2},
                                          {4000000, "Fleet Admiral", 43, 4, 698, 51, 0}}};

// The description file of tabs 0..5 (the others have none).
constexpr std::array<const char*, 6> kFactionTextFiles = {"\\data\\menu\\federation\\federation.txt",
                                                          "\\data\\menu\\klingon\\klingon.txt",
                                                          "\\data\\menu\\romulan\\romulan.txt",
                                                          "\\data\\menu\\cardassian\\cardassian.txt",
                                                          "\\data\\menu\\borg\\borg.txt",
                                                          "\\data\\menu\\dominion\\dominion.txt"};
// The special tab opens at the same prestige at which the rank table reaches Rear Admiral;
// FleetTabs compares it with RankPrestige, not with Prestige.
constexpr int kSpecialTab = 7;
constexpr int32_t kAdmiralPrestige = 500000;

// The text panel: 19 lines from x 610, y 345, one every 15 pixels.
constexpr int kPanelLines = 19;
constexpr int kMaxTextTop = 38;

// A picture that is not in the list is skipped, so an absent piece leaves a gap and nothing else.
void draw_piece(Game& g, PictureList& list, int item, int x, int y) {
  if (list.Has(item)) list[item].Draw(g.Draw.Surf(), x, y, 0);
}

// The emblem of tab i stretched into (x1, y1)..(x2, y2) with its glow as
// alpha. The tab row is black beneath, so the faded emblem is worked out once
// on black and copied while nothing changes.
void draw_glowing_emblem(Game& g, int i, int x1, int y1, int x2, int y2) {
  const PictureItem& emblem = g.ImageListZnaky[i];
  GlowingEmblem& e = g.TabEmblems[i];
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  // Name, alpha and size together are the cache key. While a tab fades its alpha changes every
  // frame and the emblem is worked out again; once the glow rests at 95 or 255 the stored copy is
  // reused.
  if (e.name != emblem.Name() || e.alpha != g.TabGlow[i] || e.width != w || e.height != h) {
    e.name = emblem.Name();
    e.alpha = g.TabGlow[i];
    e.width = w;
    e.height = h;
    e.faded.Resize(w, h);
    emblem.DrawAlpha(e.faded, 0, 0, w, h, 0, e.alpha);
  }
  Surface& s = g.Draw.Surf();
  // The rectangle is clipped to the surface here because the loop writes pixels directly. The
  // source index still counts from the unclipped x1 and y1, so a cut emblem keeps its place
  // instead of sliding.
  const int xa = std::max(x1, 0), xb = std::min(x2, s.Width());
  for (int y = std::max(y1, 0); y < std::min(y2, s.Height()); ++y) {
    const uint16_t* src = &e.faded.Pixels()[size_t(y - y1) * size_t(w)];
    uint16_t* dst = &s.Pixels()[size_t(y) * size_t(s.Width())];
    for (int x = xa; x < xb; ++x)
      if (const uint16_t c = src[x - x1]; c != 0) dst[x] = c;
  }
}

// A refusal is recognised by its exact text alone, with no separate flag, so the code that writes
// it into TextLines must use these same constants.
bool is_refusal(const std::string& line) {
  return line == kNoPrestigeForBattle || line == kNoPrestigeForShip || line == kOneStationOnly ||
         line == kSpecialShipsRefused;
}

}  // namespace

void PlayEditorSound(Game& g, std::string_view name) {
  if (g.SoundOn == 1) g.PlayMenuSound(name);
}

void DrawMenuButton(Game& g, const MenuButton& b, bool lit) {
  draw_piece(g, g.ImageListPomObr, lit ? b.item + 1 : b.item, b.x, b.y);
}

bool PointerOn(const Game& g, const MenuButton& b) { return b.box.Holds(g.MouseX, g.MouseY); }

// LeftClick stays set until the end of the frame, so testing one button does not consume the click
// for the next.
bool ClickedOn(const Game& g, const MenuButton& b) { return g.LeftClick == 1 && PointerOn(g, b); }

// Walks the whole table and keeps the last threshold reached: 49999 gives Lieutenant, 50000
// Lieutenant Commander.
const Rank& RankOf(int32_t RankPrestige) {
  const Rank* r = &kRanks[0];
  for (const Rank& k : kRanks)
    if (RankPrestige >= k.from) r = &k;
  return *r;
}

// Lines count from 1, and a last of 0 clears nothing; the cap at 60 keeps the index within the
// lines the panel uses.
void ClearTextLines(Game& g, int32_t last) {
  for (int i = 1; i <= std::min(last, 60); ++i) g.TextLines[i].clear();
}

// Runs one whole frame: input first, then the backdrop, then everything drawn over it, then the
// flip. When drawing is not possible it returns before touching input or the latches, so a pending
// click survives to a later frame.
void Game::FleetEditorFrame() {
  Canvas& c = Draw.Canv();
  c.PenWidth = 1;
  UserEdit.Visible = false;
  PasswordEdit.Visible = false;
  Edit1.Visible = true;
  if (!Draw.CanDraw()) return;

  // 1. Input, the sound level, nothing left over from a battle, a black screen.
  Input.Update();
  SoundOn = SoundLevel != 0 ? 1 : 0;
  // Level 1 gives an attenuation of 2000 and level 4 gives 500. Level 0 leaves the old value,
  // since SoundOn already silences the editor's sounds.
  if (SoundLevel >= 1 && SoundLevel <= 4) SoundAttenuation = 2500 - 500 * SoundLevel;
  StopSound("tractor");
  StasisSide1 = 0;
  StasisSide2 = 0;

  // 1-2. A black screen with the frame, the buttons and the labels.
  PaintEditorBackdrop();
  DrawFleetEditorLabels();

  // 3. The scenario row.
  ScenarioButtons();

  // 4. Tabs, text panel, the statistics page's insignia, the ship strip.
  FleetTabs();
  FleetTextPanel();
  StatisticsInsignia();
  ShipStrip();

  // 5. The tool column.
  FleetToolColumn();

  // 6. Effects, sounds and statistics; the start button lit; the exit.
  SettingsButtons();
  // The backdrop holds this button unlit; drawing it again puts the lit picture on top while the
  // pointer is on it.
  DrawMenuButton(*this, kStartButton, PointerOn(*this, kStartButton));
  const bool esc = Input.Is(isButton26);
  DrawMenuButton(*this, kExitButton, esc || PointerOn(*this, kExitButton));
  if (esc || ClickedOn(*this, kExitButton)) {
    PlayEditorSound(*this, "confirm");
    // Leaving only sets the state: the map is still drawn and the frame is still shown.
    MenuState = 4;
  }

  // 7. The map, and the frame is shown.
  FleetMap();
  Draw.Flip();

  // 8. The start.
  if (ClickedOn(*this, kStartButton)) PressStartButton();

  // 9. The pointer's latches are used up.
  LeftClick = 0;
  RightClick = 0;
  WheelDelta = 0;
}

// Keeps a finished copy of the unlit frame and rebuilds it only when the drawing size or the list
// of pieces differs from what it was built with. The buttons' lit states are not part of it and
// are drawn over it later.
void Game::PaintEditorBackdrop() {
  // The pieces are the same in every frame of a menu visit: they are drawn
  // on black once and the result is copied.
  // Whether they are still the same is checked in place, without building anything.
  const auto same_sheets = [&] {
    // The count is compared first, so the loop below can index the stored sheets by the list's own
    // numbers.
    if (Backdrop.width != Draw.Width() || Backdrop.height != Draw.Height() ||
        Backdrop.sheets.size() != size_t(ImageListPomObr.Count()))
      return false;
    for (int i = 0; i < ImageListPomObr.Count(); ++i) {
      const PictureItem& p = ImageListPomObr[i];
      const EditorBackdrop::Sheet& k = Backdrop.sheets[size_t(i)];
      if (k.name != p.Name() || k.width != p.Width() || k.height != p.Height()) return false;
    }
    return true;
  };
  if (!same_sheets()) {
    Backdrop.width = Draw.Width();
    Backdrop.height = Draw.Height();
    Backdrop.sheets.clear();
    for (int i = 0; i < ImageListPomObr.Count(); ++i) {
      const PictureItem& p = ImageListPomObr[i];
      Backdrop.sheets.push_back({p.Name(), p.Width(), p.Height()});
    }
    Surface& s = Draw.Surf();
    // The surface may still hold an earlier picture, which would otherwise be stored in the
    // backdrop for good.
    s.Fill(0);
    for (const Piece& p : kFramePieces) draw_piece(*this, ImageListPomObr, p.item, p.x, p.y);
    for (const MenuButton& b : kToolButtons) DrawMenuButton(*this, b, false);
    DrawMenuButton(*this, kResetButton, false);
    DrawMenuButton(*this, kStartButton, false);
    DrawMenuButton(*this, kExitButton, false);
    // The bottom row's normal pictures belong to the frame; its pointer
    // handling comes with the scenario and settings row.
    for (const MenuButton* b :
         {&kEffectsButton, &kSoundButton, &kPreviousButton, &kNextButton, &kSaveButton, &kStatisticsButton})
      DrawMenuButton(*this, *b, false);
    // The copy is taken before any label, tab or ship is drawn, so nothing that changes from frame
    // to frame gets into it.
    Backdrop.picture = s;
    return;
  }
  Draw.Surf() = Backdrop.picture;
}

void Game::DrawFleetEditorLabels() {
  DrawLevelLabels();
  const Rank& rank = RankOf(RankPrestige);
  if (ImageListPanel.Has(rank.item)) ImageListPanel[rank.item].Draw(Draw.Surf(), 20, rank.insignia_y, rank.pattern);

  Canvas& c = Draw.Canv();
  c.BrushClear = false;
  c.BrushColor = 0;
  c.Font = FontSpec{"haettenschweiler", 16, false, false, kLabelColour};
  c.TextOut(238, 664, "  PRESTIGE   " + std::to_string(Prestige));
  const std::string rank_line = std::string(rank.name) + "     " + ascii_upper(SignedInUser);
  c.TextOut(rank.from == 0 ? 150 : 130, 700, rank_line);
  c.Font = FontSpec{"default", 1, false, false, kLabelColour};
  // The subtraction runs in 64 bits, so figures far apart cannot overflow. A RankPrestige of
  // 120000 with a Prestige of 80000 shows 40000.
  c.TextOut(205, 644, "Fleet rating : " + std::to_string(int64_t(RankPrestige) - Prestige));
  c.TextOut(428, 644, "Fleet rating : " + std::to_string(EnemyRating));
  c.BrushColor = kVersionColour;
  c.Font.color = 0x000000;
  c.TextOut(870, 670, " Verze : 1.1.0 - 19.4.");
  c.BrushColor = 0;
  c.Font.color = kVersionColour;
  c.Release();
}

// Handles each tab in turn: a click loads its text and selects it, then its glow is updated and
// its emblem drawn. A tab earlier in the row is already drawn when a later one is clicked, so it
// starts fading in the next frame.
void Game::FleetTabs() {
  for (int i = 0; i < kTabCount; ++i) {
    // The edges themselves do not count as hits. With a TabWidth of 100, tab 2 answers between 350
    // and 450, just where its emblem stands.
    const int left = round32(TabWidth / 2.0 + i * TabWidth) + 100;
    const bool hit =
        LeftClick == 1 && MouseX > left && MouseX < left + TabWidth && MouseY > TabRowY && MouseY < TabRowY + TabWidth;
    // Tabs 6 and 7 have no description file, so choosing one does not load a new text.
    if (hit && i < int(kFactionTextFiles.size())) {
      ClearTextLines(*this, 59);
      TextReader r(ProgramPath(kFactionTextFiles[size_t(i)]));
      int read = 0;
      while (read < 60) {
        // Lines are stored from 1, and the closing "#" is stored and counted too: 30 lines of text
        // before it give a TextCount of 31.
        TextLines[++read] = r.ReadLine();
        if (TextLines[read] == "#") break;
      }
      TextCount = read;
      TextTop = 0;
    }
    if (hit && (i != kSpecialTab || RankPrestige >= kAdmiralPrestige)) {
      for (uint8_t& s : TabSelected) s = 0;
      ToolMode = 1;
      PlayEditorSound(*this, "beep");
      TabSelected[i] = 1;
      CurrentTab = static_cast<uint8_t>(i);
      SelectedShipType = TabShipRange[size_t(i)].first;
      // An offset left over from a longer tab could point past the last ship of this one.
      StripScroll = 0;
    } else if (hit) {
      ClearTextLines(*this, TextCount);
      TextTop = 0;
      TextLines[1] = kSpecialShipsRefused;
      PlayEditorSound(*this, "notavailable");
    }
    if (TabSelected[i] == 1) {
      TabGlow[i] = 255;
    } else if (TabGlow[i] > 95) {
      // A tab that loses the selection drops by 10 a frame and takes 16 frames from 255 to 95. A
      // glow already at or below 95 is left alone.
      TabGlow[i] = static_cast<uint8_t>(std::max(95, TabGlow[i] - 10));
    }
    if (ImageListZnaky.Has(i))
      draw_glowing_emblem(*this, i, round32(i * double(TabWidth)) + 150, TabRowY,
                          round32((i + 1) * double(TabWidth)) + 150, TabRowY + TabWidth);
  }
}

// Text is drawn before the clicks and the wheel are handled, so a scroll moves the lines in the
// next frame, while the scroll bar below already uses the new position.
void Game::FleetTextPanel() {
  Canvas& c = Draw.Canv();
  // Only the text colour is set here; the font and brush are those left by earlier drawing.
  c.Font.color = is_refusal(TextLines[1]) ? kRefusalColour : kPanelTextColour;
  for (int k = 1; k <= kPanelLines; ++k) {
    const int line = TextTop + k;
    if (line < 1 || line > 60 || TextLines[line] == "#") continue;
    c.TextOut(610, 345 + 15 * (k - 1), TextLines[line]);
  }

  if (MouseX > 600 && LeftClick == 1) {
    // Each click moves three lines, and requiring TextTop above 2 keeps the result from going
    // below 0.
    if (MouseY >= 331 && MouseY <= 499 && TextTop > 2) {
      TextTop -= 3;
      PlayEditorSound(*this, "beep");
    } else if (MouseY >= 501 && MouseY <= 629 && TextTop < kMaxTextTop && TextTop + kPanelLines < TextCount) {
      TextTop += 3;
      PlayEditorSound(*this, "beep");
    }
  }
  if (MouseX > 600 && MouseY >= 331 && MouseY <= 629 && WheelDelta != 0 && TextCount > kPanelLines) {
    // A wheel step of 120 moves three lines, and a positive delta moves towards the top.
    TextTop -= round32(WheelDelta / 40.0);
    if (TextTop < 0) TextTop = 0;
    // TextCount is above kPanelLines here, so this limit cannot turn negative.
    if (TextTop + kPanelLines > TextCount) TextTop = TextCount - kPanelLines;
    if (TextTop > kMaxTextTop) TextTop = kMaxTextTop;
    // A remainder of 1 or 2 becomes 0, because a click in the upper half could not scroll it away.
    if (TextTop < 3) TextTop = 0;
  }

  // An empty text has no bar, which also avoids dividing by zero. With 60 lines and TextTop 30 the
  // bar runs from 483 to 546; once the last line is in view its lower end is fixed at 586.
  if (TextCount > 0) {
    const int top = 383 + round32(double(TextTop) / TextCount * 200);
    const int bottom = TextTop + kPanelLines >= TextCount ? 586 : top + round32(double(kPanelLines) / TextCount * 200);
    c.PenColor = kScrollBarColour;
    c.BrushColor = kScrollBarColour;
    c.Rectangle(973, top, 984, bottom);
    c.BrushColor = 0;
  }
  c.Release();
}

// Shows up to eight ships of the current tab, centred, with arrows only when there are more. The
// arrows are handled first, so a click on one already changes the ships drawn in this frame.
void Game::ShipStrip() {
  const TabRange range = TabShipRange[CurrentTab];
  // Both ends of the range belong to the tab, so it holds span + 1 ships. Types 0..21 give eight
  // in view and a limit of 14; types 22..28 give seven and no scrolling.
  const int span = range.last - range.first;
  const int n = span < 8 ? span + 1 : 8;
  const int limit = span < 8 ? 0 : span - 7;
  const double S = PreviewWidth + PreviewHeight / 2.0;
  const double L = (ScreenWidth - S * n) / 2;
  const int AS = StripArrowSize;

  if (limit > 0) {
    const int left_x = round32(L) + 60 - 2 * AS;
    const int right_x = left_x + round32(7 * S + PreviewWidth + 3 * AS);
    const auto arrow = [&](int item, int x, bool shown, int step) {
      if (!shown) return;
      if (ImageListPomObr.Has(item))
        ImageListPomObr[item].DrawAlpha(Draw.Surf(), x, StripY, x + AS, StripY + PreviewHeight, 0, 255);
      if (LeftClick == 1 && MouseX > x && MouseX < x + AS && MouseY > StripY && MouseY < StripY + PreviewHeight) {
        PlayEditorSound(*this, "beep");
        // A step of 7 keeps one ship of the previous view, and the clamp shortens the last step:
        // with 16 ships the offsets run 0, 7, 8.
        StripScroll = std::clamp(StripScroll + step, 0, limit);
      }
    };
    arrow(0, left_x, StripScroll > 0, -7);
    arrow(1, right_x, StripScroll < limit, 7);
  }

  Canvas& c = Draw.Canv();
  for (int k = 0; k < n; ++k) {
    const int type = range.first + k + StripScroll;
    if (type < 0 || type >= kShipTypeCount) continue;
    const int x = round32(L + S * k) + 60;
    if (ImageListPreviewShips.Has(type)) ImageListPreviewShips[type].Draw(Draw.Surf(), x, StripY, 0);
    // A ship costing exactly the remaining Prestige is not marked, and a marked one can still be
    // selected to read its description.
    if (ShipCost(type) > Prestige) {
      c.PenColor = kRefusalColour;
      c.PenWidth = 4;
      c.Ellipse(x - 10 + PreviewWidth, StripY + PreviewWidth - 20, x - 5 + PreviewWidth, StripY + PreviewWidth - 15);
      // The thick pen would otherwise carry over into later outlines.
      c.PenWidth = 1;
      c.Release();
    }
    if (LeftClick == 1 && MouseX > x && MouseX < x + PreviewWidth && MouseY > StripY &&
        MouseY < StripY + PreviewWidth) {
      ToolMode = 1;
      PlayEditorSound(*this, "beep");
      SelectedShipType = type;
      ShowShipDescription(type);
    }
  }
}

void Game::ShowShipDescription(int type) {
  const ShipTypeEntry& e = ShipTypeNames()[size_t(type)];
  TextReader r(ProgramPath(std::string("\\data\\game\\") + e.game_folder + "\\" + e.name + ".txt"));
  TextLines[1] = r.ReadLine();
  TextLines[2] = r.ReadLine();
  TextLines[3] = "Prestige cost : " + std::to_string(ShipCost(type));
  for (int i = 4; i <= 60; ++i) TextLines[i] = r.ReadLine();
  TextCount = 60;
  for (int i = 1; i <= 60; ++i) {
    if (TextLines[i] == "#") {
      // The count includes the "#" line, as in FleetTabs; without one it stays at 60.
      TextCount = i;
      break;
    }
  }
  TextTop = 0;
}

}  // namespace k2
