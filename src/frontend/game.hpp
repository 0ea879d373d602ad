// The game: the one window with its components and every game-wide value.
//
// The window carries the event handlers and the larger steps of the game as
// its own routines; their bodies live beside the rules they belong to
// (start-up and menu entry in frontend/startup.cpp, the battle view in
// battle/battle_view.cpp, the battle frame in battle/battle_loop.cpp, and so
// on, as the headings below name them). The battle-wide values and services
// the ship rules and the panel use are the game's BattleState.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/quote_screen.hpp"
#include "core/arrays.hpp"
#include "core/dump.hpp"
#include "frontend/fleet_editor.hpp"
#include "frontend/ship_costs.hpp"
#include "platform/backend.hpp"
#include "platform/editbox.hpp"
#include "platform/files.hpp"
#include "platform/fonts.hpp"
#include "platform/pictures.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"
#include "ships/battle_state.hpp"
#include "ships/ship.hpp"

namespace k2 {

// One of the two creator logins: a reserved user name and its configured
// password (empty: the login cannot be used).
struct CreatorLogin {
  std::string UserName;
  std::string Password;
  // The password is configuration, not state: it is not listed.
  template <class V>
  void visit(V&& v) {
    v("UserName", UserName);
  }
};

// Where a ship's icon stands on the fleet editor's map (its centre).
struct IconPos {
  int32_t X = 0, Y = 0;
  template <class V>
  void visit(V&& v) {
    v("X", X);
    v("Y", Y);
  }
};

class Game : public BattleState, public PointerSink {
 public:
  static constexpr const char* kCaption = "Halvern : Korrath 2";
  static constexpr int kListLimit = 51;  // entries of a file list

  // program_dir holds data/ with the game's content; user_dir holds data/ with
  // the player's profiles, settings and saved battles (created on start, its
  // scenarios seeded with the shipped battles it lacks). seed stands in for
  // the clock when the generator is seeded at start.
  Game(Backend& backend, std::filesystem::path program_dir, std::filesystem::path user_dir, uint32_t seed);
  // One folder for both, as the headless runner's --root gives.
  Game(Backend& backend, std::filesystem::path root, uint32_t seed) : Game(backend, root, root, seed) {}
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Creates the window's state (the form's creation handler) and runs the
  // application loop until the game ends.
  void Run(const std::function<void()>& after_frame = {});

  // --- Form events, the menu entry and the file lists (frontend/startup.cpp)
  // The form's creation handler: the window's state before the first frame.
  void FormCreate();
  // Menu entry ("before starting the menu timer"): stops the battle frame, frees
  // the battle's ships and pictures (FromBattle 1 also reads back the interim
  // prestige), loads the menu pictures and lists, and starts the menu frame.
  void predspustmenutimer(uint8_t FromBattle);
  // The files "*.dat" of a folder under the program folder whose size is at
  // most `limit` bytes, in name order without regard to case, whole names, at
  // most 51; returns the count. A missing folder lists nothing.
  int ListDatFiles(std::string_view folder, uint64_t limit, Arr<std::string, 1, kListLimit>& list);
  // Ascending order of the scenario list without regard to case.
  void SortScenarioFiles();
  // The saved battles of the scenarios folder listed afresh and sorted.
  void ListScenarioFiles();
  // A per-user file of the signed-in user: data\settings\ + SignedInUser +
  // name (frontend/user_files.cpp).
  std::filesystem::path UserFile(std::string_view name) const;

  // --- The menu frame's screens, the pointer handlers and the menu sounds
  // (frontend/menu_loop.cpp)
  // The menu frame, on every beat of the menu timer.
  void menutimerTimer();
  void OnMouseDown(int button, int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseWheel(int delta, int x, int y) override;
  void IntroFrame();
  // Scrolls the credits, then ends the program.
  void CreditsFrame();
  // A menu sound at full volume, started without waiting.
  void PlayMenuSound(std::string_view name);
  // Space, Enter or Esc as a menu screen sees it: a key that was held when the
  // previous screen ended counts only once it has been released.
  bool MenuKeyHeld(InputState s);
  void LatchHeldMenuKeys();

  // --- The login screen (frontend/login.cpp)
  void LoginFrame();
  // Redraws the login box and presents the frame.
  void prekreslilogin();
  void SignIn();
  void UserEditKeyPress(char32_t& key);
  void PasswordEditKeyPress(char32_t& key);
  // The creators' passwords from the user's data\settings\creators.cfg.
  void ReadCreatorLogins();

  // --- The fleet editor, menu state 3 (frontend/fleet_editor.cpp, frontend/fleet_map.cpp,
  // frontend/scenario_row.cpp)
  // One frame of the fleet editor, the menu's third screen.
  void FleetEditorFrame();
  // The frame's steps: the black screen with the frame pieces and buttons,
  // the labels, the tabs, the text panel and the ship strip.
  void PaintEditorBackdrop();
  void DrawFleetEditorLabels();
  void FleetTabs();
  void FleetTextPanel();
  void ShipStrip();
  // The text panel shows ship type `type`'s description with its cost.
  void ShowShipDescription(int type);
  // The tool column with the reset button, and the map with its tools and icons.
  void FleetToolColumn();
  void FleetMap();
  // The start button pressed: the battle starts when both sides have ships.
  void PressStartButton();
  // The prestige cost of ship type 0..80, read from its class file when the
  // file is new or has changed.
  int32_t ShipCost(int type);

  // --- Loaders (battle/content_loaders.cpp, battle/map_objects.cpp)
  // Load from file: adds the bitmap program folder + name + ".bmp" as the next
  // item of picture list number `list` (0 emblems, 1 previews, 2 menu pieces,
  // 3 ships, 4 wireframes, 5 login, 6 effects, 7 panel).
  PictureItem& nactizesoub(std::string_view name, int list);
  PictureList* PictureListByNumber(int list);
  // Load the loading screen: adds an item to ImageListLoading and loads loading
  // screen N (0..18) into its item 0; another number leaves the item empty.
  void nactiloading(int N);
  // Load the nebulae: places 0..5 map objects and loads their pictures into
  // ImageListNebulae.
  void nactimlhoviny();
  // Delete the nebulae: frees the map-object pictures of the battle (item 0,
  // NebulaImageCount times).
  void smazmlhoviny();
  // Load a sound: adds program folder + name + ".wav" to the sound list under `name`.
  void nactizvuk(std::string_view name);

  // --- Battle setup and start (battle/battle_setup.cpp)
  // Create the ships and start the game: builds the battle's ships from
  // FleetSetup and the scenario's commands. A fleet beyond the limits, or a
  // missing or faulty file, is a FileError and leaves no ship and no ship
  // picture behind.
  void vytvorlodezacnihru();
  // The fleet editor's start button: targets for untargeted ships, the menu
  // stopped, the loading screen, the battle built, paused on its quotation,
  // map objects, the interim prestige file, the battle frame started.
  void StartBattle();
  // Round-robin targets for every player slot, rotated by AutoTargetShift.
  void AssignRoundRobinTargets();

  // --- The fleet editor's bottom row (frontend/scenario_row.cpp)
  // The save button, the battle's name, previous and next, and the load they ask for.
  void ScenarioButtons();
  // The rank beside the statistics page while the page is shown from its top.
  void StatisticsInsignia();
  // The effects, sound and statistics buttons.
  void SettingsButtons();
  // The effects and sound levels beside their buttons.
  void DrawLevelLabels();
  // The fleets on the map as saved battle ScenarioIndex, or its refusal.
  void LoadScenario();
  void SaveScenario();
  void ShowStatisticsPage();
  void WriteSettings();
  // Both fleets off the map.
  void ClearFleets();

  // --- Battle view (battle/battle_view.cpp)
  // Sets the display size; MenuLayoutFlag 1 also lays out the menu and the panel.
  void fullscreen(int width, int height, uint8_t MenuLayoutFlag) override;
  // The world displacement of this frame from the flagship's motion.
  void UpdateScrollVector();
  // The world motion of a frame ("move the enemy"): map objects drift with the
  // scroll at their parallax, every other ship with the scroll and its own speed.
  void odectinepritel();
  // Recompute the objects: moves every projectile, map object, other ship with
  // its trails, and the stars (the far ones less) by (dx, dy) screen pixels.
  void prepoctiobjekty(int dx, int dy) override;
  // Change the scale: rescales every stored length and position about the
  // screen centre from ZoomLevel to NewZoom.
  void zmenmeritko(uint8_t NewZoom, uint8_t KeepMapObjects) override;
  // The active enemy: remembers the position of ship 2.
  void aktivninepritel();
  int PanelWidth() const;
  int PanelHeight() const;

  // --- Battle frame (battle/battle_loop.cpp)
  // The battle frame, on every beat of the battle timer.
  void TimerTimer();
  void StillFrame();
  // Ship picture `item` drawn rotated with the ship's alpha, centred on (x, y).
  void DrawShipSprite(const Tlod& ship, int item, double x, double y);
  void RetargetFlagship();
  void RetargetOtherShips();
  void DrawPanel();
  // Distance between the positions of ships a and b.
  double ShipDistance(int a, int b) const;
  // The nearest living ship of the other side from ship i, the highest index
  // among equal rounded distances; 0 when there is none.
  int NearestLivingEnemy(int i) const;
  void StopSound(std::string_view name);

  // --- Starfield (battle/starfield.cpp)
  // Generate the stars: scatters a fresh starfield over the screen.
  void generujhvezdy() override;
  // Draw the stars: moves them with this frame's scroll and draws them.
  void vykreslihvezdy();

  // --- Battle effects (battle/battle_effects.cpp)
  void DrawMapObjects();
  void DrawHitFlashes();
  void UpdateEngineTrails();
  void UpdateExplosions();

  // --- Target brackets (battle/target_brackets.cpp)
  // The targeting pointer: brackets round the flagship's target.
  void zamerovaciukazatel();

  // --- Quotation screen (battle/quote_screen.cpp)
  // Draws the battlefield as it stands with the quotation QuoteIndex over it.
  void randomquote();
  // The quotation table, read from its file the first time an entry is needed.
  const QuoteEntries& Quotations();

  // --- End of the battle (battle/end_of_battle.cpp)
  void DrawMissionTexts();
  void EndBattle();

  // A path under the program folder, every component matched without regard to case.
  std::filesystem::path ProgramPath(std::string_view relative) const;
  // A path under the folder that holds the player's own files (data\profiles\,
  // data\settings\ and the saved battles in data\scenarios\), matched the same way.
  std::filesystem::path UserPath(std::string_view relative) const;

  // Every game-wide value and every ship field, for the runner's dump.
  void Dump(FlatJson& out);

  // --- components of the window (the display, the input, the sound list and
  // the panel and particle pictures are the battle's: BattleState) ---
  Backend& Back;
  Application App;
  FontSystem Fonts;
  EditBoxGroup EditBoxes;
  EditBox UserEdit, PasswordEdit, Edit1;
  FrameTimer Timer;
  FrameTimer menutimer;
  PictureList ImageListShips, ImageListWireframes, ImageListZnaky, ImageListPreviewShips, ImageListPomObr,
      ImageListNebulae, ImageListLogin, ImageListLoading;

  // --- battle setup ---
  uint8_t ShipBeingBuilt = 0;
  uint8_t NameSeed = 0;

  // --- menu session ---
  int32_t MenuState = 0;  // 1 intro, 2 login, 3 fleet editor, 4 credits
  uint8_t FirstEntry = 0;
  Arr<std::string, 1, kListLimit> ProfileFiles;
  Arr<std::string, 1, kListLimit> ScenarioFiles;
  int32_t ProfileCount = 0;
  int32_t ScenarioCount = 0;
  int32_t ScenarioIndex = 0;
  uint8_t CreditsOrder = 0;
  Arr<CreatorLogin, 1, 2> CreatorLogins;
  // The user captured when a sign-in began; every per-user file is named
  // from it, never from the box that keys may still change.
  std::string SignedInUser;
  // The user name of this run's creator sign-in, empty without one.
  std::string CreatorSignedIn;
  // Menu keys held when a screen ended (1 Space, 2 Enter, 4 Esc), ignored
  // until released.
  uint8_t KeysToRelease = 0;

  // --- pointer input of the menus ---
  int32_t MouseX = 0, MouseY = 0;
  uint8_t LeftClick = 0, RightClick = 0;
  int32_t WheelDelta = 0;

  // --- fleet setup and fleet editor ---
  std::string ScenarioName;
  uint8_t ShipsOnMap = 0;
  Arr<int32_t, 1, 2> FleetCount{};
  Arr<Arr<int32_t, 1, 9>, 1, 2> FleetShipType{};
  Arr<uint8_t, 1, 9> PlayerTarget{};
  int32_t SelectedShipType = 0;
  int32_t ToolMode = 0;  // 1 add, 2 target, 3 remove, 4 autotarget
  int32_t AutoTargetShift = 0;
  int32_t StripScroll = 0;
  int32_t TargetingShip = 0;
  Arr<uint8_t, 0, 7> TabSelected{};
  Arr<uint8_t, 0, 7> TabGlow{};
  uint8_t CurrentTab = 0;
  Arr<IconPos, 1, 9> PlayerIconPos{}, EnemyIconPos{};
  // What the editor keeps between frames (the ships' prices, the faded
  // emblems, the painted frame) is no state: not listed in the dump.
  ShipCostCache Costs;
  Arr<GlowingEmblem, 0, 7> TabEmblems;
  EditorBackdrop Backdrop;

  // --- prestige account ---
  int32_t Prestige = 0, PrestigeCheck = 0;
  int32_t EnemyRating = 0, EnemyRatingCheck = 0;
  int32_t FleetCost = 0;
  int32_t ScenarioEnemyRating = 0;
  int32_t RankPrestige = 0;
  uint8_t StationPlaced = 0;
  int32_t PrestigeGained = 0, PrestigeLost = 0, PrestigeBalance = 0;
  Arr<int32_t, 1, 13> Stats{};

  // --- the menu's text panel ---
  Arr<std::string, 1, 60> TextLines;
  int32_t TextTop = 0;
  int32_t TextCount = 0;

  // --- menu layout ---
  int32_t TabWidth = 0, TabRowY = 0, StripY = 0, PreviewWidth = 0, PreviewHeight = 0;
  uint8_t StripArrowSize = 0;

  // --- starfield ---
  Arr<double, 0, 399> NearStarX{}, NearStarY{}, FarStarX{}, FarStarY{};
  Arr<int32_t, 0, 399> StarKind{};

  // --- map-object pictures ---
  uint8_t NebulaImageCount = 0;

  // --- quote screen ---
  int32_t QuoteIndex = 0;
  std::string QuoteText1, QuoteText2, QuoteAuthor1, QuoteAuthor2;
  // Content read once a run, not battle state: not listed in the dump.
  QuoteEntries QuoteTable;
  bool QuoteTableRead = false;

  // Every game-wide value by its name (the ships are listed by Dump).
  template <class V>
  void visit(V&& v) {
    v("MenuState", MenuState);
    v("FirstEntry", FirstEntry);
    v("ProfileFiles", ProfileFiles);
    v("ScenarioFiles", ScenarioFiles);
    v("ProfileCount", ProfileCount);
    v("ScenarioCount", ScenarioCount);
    v("ScenarioIndex", ScenarioIndex);
    v("CreditsOrder", CreditsOrder);
    v("CreatorLogins", CreatorLogins);
    v("SignedInUser", SignedInUser);
    v("CreatorSignedIn", CreatorSignedIn);
    v("KeysToRelease", KeysToRelease);
    v("MouseX", MouseX);
    v("MouseY", MouseY);
    v("LeftClick", LeftClick);
    v("RightClick", RightClick);
    v("WheelDelta", WheelDelta);

    v("ScenarioName", ScenarioName);
    v("ShipsOnMap", ShipsOnMap);
    v("FleetCount", FleetCount);
    v("FleetShipType", FleetShipType);
    v("PlayerTarget", PlayerTarget);
    v("SelectedShipType", SelectedShipType);
    v("ToolMode", ToolMode);
    v("AutoTargetShift", AutoTargetShift);
    v("StripScroll", StripScroll);
    v("TargetingShip", TargetingShip);
    v("TabSelected", TabSelected);
    v("TabGlow", TabGlow);
    v("CurrentTab", CurrentTab);
    v("PlayerIconPos", PlayerIconPos);
    v("EnemyIconPos", EnemyIconPos);

    v("Prestige", Prestige);
    v("PrestigeCheck", PrestigeCheck);
    v("EnemyRating", EnemyRating);
    v("EnemyRatingCheck", EnemyRatingCheck);
    v("FleetCost", FleetCost);
    v("ScenarioEnemyRating", ScenarioEnemyRating);
    v("RankPrestige", RankPrestige);
    v("StationPlaced", StationPlaced);
    v("PrestigeGained", PrestigeGained);
    v("PrestigeLost", PrestigeLost);
    v("PrestigeBalance", PrestigeBalance);
    v("Stats", Stats);

    v("TextLines", TextLines);
    v("TextTop", TextTop);
    v("TextCount", TextCount);

    v("SoundLevel", SoundLevel);
    v("EffectsLevel", EffectsLevel);
    v("SoundOn", SoundOn);
    v("SoundAttenuation", SoundAttenuation);
    v("DistanceAttenuation", DistanceAttenuation);

    v("ScreenWidth", ScreenWidth);
    v("ScreenHeight", ScreenHeight);
    v("ScreenCentreX", ScreenCentreX);
    v("ScreenCentreY", ScreenCentreY);
    v("PanelX", PanelX);
    v("PanelY", PanelY);
    v("Zoom", Zoom);
    v("ZoomLevel", ZoomLevel);
    v("RadarScale", RadarScale);
    v("ScrollDX", ScrollDX);
    v("ScrollDY", ScrollDY);
    v("StarCount", StarCount);
    v("HudMode", HudMode);
    v("ShowShipNumbers", ShowShipNumbers);
    v("ActiveEnemyX", ActiveEnemyX);
    v("ActiveEnemyY", ActiveEnemyY);

    v("TabWidth", TabWidth);
    v("TabRowY", TabRowY);
    v("StripY", StripY);
    v("PreviewWidth", PreviewWidth);
    v("PreviewHeight", PreviewHeight);
    v("StripArrowSize", StripArrowSize);

    v("RadarX", RadarX);
    v("RadarY", RadarY);
    v("ArmourTextX", ArmourTextX);
    v("ArmourTextY", ArmourTextY);
    v("HullTextX", HullTextX);
    v("HullTextY", HullTextY);
    v("HelmX", HelmX);
    v("HelmY", HelmY);

    v("NearStarX", NearStarX);
    v("NearStarY", NearStarY);
    v("FarStarX", FarStarX);
    v("FarStarY", FarStarY);
    v("StarKind", StarKind);

    v("MapObjectCount", MapObjectCount);
    v("MapObjectUsed", MapObjectUsed);
    v("MapObjectX", MapObjectX);
    v("MapObjectY", MapObjectY);
    v("MapObjectKind", MapObjectKind);
    v("NebulaImageCount", NebulaImageCount);

    v("ShipCount", ShipCount);
    v("ShipBeingBuilt", ShipBeingBuilt);
    v("NameSeed", NameSeed);
    v("Paused", Paused);
    v("QuoteScreen", QuoteScreen);
    v("SideStrength", SideStrength);
    v("EnemySideDestroyed", EnemySideDestroyed);
    v("OwnSideDestroyed", OwnSideDestroyed);
    v("EnemyEscaped", EnemyEscaped);
    v("PlayerEscaped", PlayerEscaped);
    v("StasisTimer", StasisTimer);
    v("StasisSide1", StasisSide1);
    v("StasisSide2", StasisSide2);
    v("BeamSoundInUse", BeamSoundInUse);
    v("HelmHighlight", HelmHighlight);
    v("KeyDelays", KeyDelays);

    v("MessageLine1", MessageLine1);
    v("MessageLine2", MessageLine2);
    v("MessageLine3", MessageLine3);
    v("PendingMessage", PendingMessage);
    v("MessageTime1", MessageTime1);
    v("MessageTime2", MessageTime2);
    v("MessageTime3", MessageTime3);
    v("ReportShown", ReportShown);
    v("WarheadExhaustedShown", WarheadExhaustedShown);

    v("QuoteIndex", QuoteIndex);
    v("QuoteText1", QuoteText1);
    v("QuoteText2", QuoteText2);
    v("QuoteAuthor1", QuoteAuthor1);
    v("QuoteAuthor2", QuoteAuthor2);
  }

 private:
  bool Terminated() override { return App.Terminated(); }
  // The display and the input the battle rules reach through BattleState.
  Display display_;
  k2::Input input_;
  void LoadFormResources();
  // Creates the player's data/profiles, data/settings and data/scenarios and
  // copies in the shipped battles that are not there yet.
  void PrepareUserFolders();
  void LoadFirstEntryPictures();
  void LoadMenuPictures();
  void ReadLastLogin();
  // The profiles, settings and scenarios folders, created when missing.
  void CreateUserFolders();
  std::filesystem::path program_dir_;
  std::filesystem::path user_dir_;
  uint32_t seed_;
};

}  // namespace k2
