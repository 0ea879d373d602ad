// The running battle as the ship rules and the status panel see it: the ships,
// the view they are drawn in, the stasis, side-strength and outcome values,
// the key repeat counters, the message log, and the few services the rules
// call (random numbers, sounds, the particle and panel pictures, the display,
// the input, and the view operations some orders ask for).
//
// The game holds one and is one (Game inherits it), so every value keeps its
// name in the dump; a rule takes BattleState& and needs nothing above it.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/arrays.hpp"
#include "platform/pictures.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"
#include "ships/class_names.hpp"
#include "ships/ship.hpp"

namespace k2 {

// The repeat counters of the battle keys: one per key, the four arrows
// sharing one. A held key acts when its counter is 0 and then waits as many
// frames as acting set it to; the weapon steps set the fire keys' counters
// when a shot leaves, whichever ship fires it.
struct KeyDelayCounters {
  int32_t X = 0, C = 0, V = 0, Space = 0, H = 0, Shift = 0, S = 0, A = 0;
  int32_t T = 0, N = 0, U = 0, NumPad0 = 0, NumPad1 = 0, Arrows = 0;
  int32_t Insert = 0, Delete = 0, Home = 0, End = 0, PageUp = 0, PageDown = 0, Ctrl = 0, Alt = 0;
  template <class Visitor>
  void visit(Visitor&& v) {
    v("X", X);
    v("C", C);
    v("V", V);
    v("Space", Space);
    v("H", H);
    v("Shift", Shift);
    v("S", S);
    v("A", A);
    v("T", T);
    v("N", N);
    v("U", U);
    v("NumPad0", NumPad0);
    v("NumPad1", NumPad1);
    v("Arrows", Arrows);
    v("Insert", Insert);
    v("Delete", Delete);
    v("Home", Home);
    v("End", End);
    v("PageUp", PageUp);
    v("PageDown", PageDown);
    v("Ctrl", Ctrl);
    v("Alt", Alt);
  }
};

// What the orders ask of the view around the battle.
class BattleView {
 public:
  virtual ~BattleView() = default;
  // Display size: width x height; MenuLayoutFlag 1 also lays out the menu.
  virtual void fullscreen(int width, int height, uint8_t MenuLayoutFlag) = 0;
  // Moves everything in the world except the flagship by (dx, dy) screen pixels.
  virtual void prepoctiobjekty(int dx, int dy) = 0;
  // Changes the zoom to NewZoom, rescaling every stored length and position.
  virtual void zmenmeritko(uint8_t NewZoom, uint8_t KeepMapObjects) = 0;
  // Scatters a fresh starfield over the screen.
  virtual void generujhvezdy() = 0;
  // Whether the program is closing (a wait for a key must give up).
  virtual bool Terminated() = 0;
};

class BattleState : public BattleView {
 public:
  static constexpr int kMaxShips = 10;

  BattleState(Display& display, k2::Input& input, AudioOut& audio, SoundObserver* sound_observer)
      : Draw(display), Input(input), DXWaveList1(audio, sound_observer) {}
  BattleState(const BattleState&) = delete;
  BattleState& operator=(const BattleState&) = delete;

  int32_t Random(int32_t n) { return Rng.Random(n); }

  // Ship k of the battle (1 = the flagship).
  Tlod& Ship(int k) { return *Ships[k]; }
  const Tlod& Ship(int k) const { return *Ships[k]; }
  bool HasShip(int k) const { return k >= 1 && k <= kMaxShips && Ships[k] != nullptr; }

  // --- services ---
  Display& Draw;
  k2::Input& Input;
  SoundList DXWaveList1;
  PictureList ImageListPanel, ImageListParticles;
  RandomGenerator Rng;

  // --- the ships of the running battle ---
  Arr<std::unique_ptr<Tlod>, 1, kMaxShips> Ships;
  uint8_t ShipCount = 0;  // keeps its value after the ships are freed

  // --- settings and sound ---
  uint8_t SoundLevel = 0;    // 0 off, 1..4
  uint8_t EffectsLevel = 0;  // 0 off .. 3 maximal
  uint8_t SoundOn = 0;
  int32_t SoundAttenuation = 0;
  int32_t DistanceAttenuation = 0;

  // --- battle view ---
  int32_t ScreenWidth = 0, ScreenHeight = 0;
  int32_t ScreenCentreX = 0, ScreenCentreY = 0;
  int32_t PanelX = 0, PanelY = 0;
  uint8_t Zoom = 1;       // current zoom divisor: 1, 2 or 4
  uint8_t ZoomLevel = 1;  // the zoom the stored lengths are scaled to
  int32_t RadarScale = 64;
  double ScrollDX = 0, ScrollDY = 0;
  int32_t StarCount = 0;
  uint8_t HudMode = 0;  // 1 panel with side pieces, 2 panel only, 3 no panel
  uint8_t ShowShipNumbers = 0;
  double ActiveEnemyX = 0, ActiveEnemyY = 0;

  // --- panel layout (offsets from the panel's corner) ---
  int32_t RadarX = 0, RadarY = 0, ArmourTextX = 0, ArmourTextY = 0, HullTextX = 0, HullTextY = 0, HelmX = 0, HelmY = 0;

  // --- map objects, by kind ---
  uint8_t MapObjectCount = 0;
  Arr<uint8_t, 1, 21> MapObjectUsed{};
  Arr<double, 1, 21> MapObjectX{}, MapObjectY{};
  Arr<uint8_t, 1, 6> MapObjectKind{};

  // --- battle state ---
  uint8_t Paused = 0;
  uint8_t QuoteScreen = 0;
  Arr<int32_t, 1, 2> SideStrength{};
  uint8_t EnemySideDestroyed = 0, OwnSideDestroyed = 0, EnemyEscaped = 0, PlayerEscaped = 0;
  int32_t StasisTimer = 0;
  uint8_t StasisSide1 = 0, StasisSide2 = 0;
  Arr<uint8_t, 1, 6> BeamSoundInUse{};
  Arr<uint8_t, 1, 6> HelmHighlight{};
  KeyDelayCounters KeyDelays;  // kept for the whole run, never reset between battles

  // --- message log ---
  std::string MessageLine1, MessageLine2, MessageLine3, PendingMessage;
  int32_t MessageTime1 = 0, MessageTime2 = 0, MessageTime3 = 0;
  Arr<uint8_t, 0, 8> ReportShown{};
  uint8_t WarheadExhaustedShown = 0;
};

// Whether the stasis field holds the ship's side.
inline bool side_frozen(const BattleState& g, const Tlod& s) {
  return (s.Side == 1 && g.StasisSide1 != 0) || (s.Side == 2 && g.StasisSide2 != 0);
}
// The same, for the steps from which the time ship is exempt.
inline bool held_by_stasis(const BattleState& g, const Tlod& s) {
  return side_frozen(g, s) && s.ClassName != kWellsClass;
}

// The distance between the positions of two ships.
inline double distance(const Tlod& a, const Tlod& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

}  // namespace k2
