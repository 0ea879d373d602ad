// The player's orders: the first step of every battle frame, paused or not.
//
// The keys steer the flagship and set its speed, choose the target and the
// target subsystem, leave one-frame fire and tractor requests for the weapon
// steps later in the frame, switch weapon modes, reinforce shields, split the
// power, and change the display size, zoom, panel mode, ship numbers and
// pause. Keys with a repeat counter (BattleState::KeyDelays) act once when pressed
// and again each time the counter has run down while they are held.
#include "ships/player_orders.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

constexpr const char* kFriendlyFireWarning = "We should not fire on friendly targets, sir!";

// Keys asked of the keyboard directly, by their virtual-key numbers.
constexpr int kVkCtrl = 17;
constexpr int kVkAlt = 18;
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkInsert = 45;
constexpr int kVkDelete = 46;
constexpr int kVkDigit0 = 48;

// A key's repeat counter in a frame in which it is counted: 0 while the key
// is up; while it is down, one lower if it is above 0.
void count_down(int32_t& counter, bool down) {
  if (!down) {
    counter = 0;
  } else if (counter > 0) {
    --counter;
  }
}
// Counts the key's counter, then tells whether the key may act.
bool acts(int32_t& counter, bool down) {
  count_down(counter, down);
  return key_ready(counter, down);
}

struct SubsystemNames {
  const char* name;        // after U
  const char* short_name;  // after T or N
  const char* message;     // posted after U
};
constexpr std::array<SubsystemNames, 10> kSubsystems = {{
    {"Primary hull", "Primary hull", "Targeting their Primary hull."},
    {"Torpedo launchers", "Torpedo launchers", "Targeting their Torpedo launchers."},
    {"Pulse cannons", "Pulse cannons", "Targeting their Pulse cannons."},
    {"Beam weapons", "Beam weapons", "Targeting their Beam weapons."},
    {"Engines", "Engines", "Targeting their Engines."},
    {"Energy source", "Energy source", "Targeting their Energy source."},
    {"Shields", "Shields", "Targeting their Shields emitters."},
    {"Tractor beam", "Tractor beam", "Targeting their Tractor beam emitter."},
    {"Sensors", "Sensors", "Targeting their Sensors pallets."},
    {"Cloaking device", "Cloaking", "Targeting their Cloaking device."},
}};

// The target subsystem moves past what the target does not have.
void adjust_target_subsystem(const BattleState& g, Tlod& f) {
  if (!g.HasShip(f.TargetIndex)) return;
  const Tlod& t = g.Ship(f.TargetIndex);
  bool torpedoes = false, pulses = false;
  for (int r = 1; r <= 4; ++r) {
    if (t.TorpedoArc[r].TorpedoFacingPresent == 1) torpedoes = true;
    if (t.PulseArc[r].PulseFacingPresent == 1) pulses = true;
  }
  if (f.TargetSubsystem == 1 && !torpedoes) f.TargetSubsystem = 2;
  if (f.TargetSubsystem == 2 && !pulses) f.TargetSubsystem = 3;
  if (f.TargetSubsystem == 3 && t.HasBeams == 0) f.TargetSubsystem = 4;
  if (f.TargetSubsystem == 4 && (t.ClassName == kStationClass || t.ClassName == kTurretClass)) f.TargetSubsystem = 5;
  if (f.TargetSubsystem == 9 && t.HasCloak == 0) f.TargetSubsystem = 0;
}

void name_target_subsystem(Tlod& f, bool after_retarget) {
  if (f.TargetSubsystem >= kSubsystems.size()) return;
  const SubsystemNames& n = kSubsystems[f.TargetSubsystem];
  f.TargetSubsystemName = after_retarget ? n.short_name : n.name;
}

bool gone(const BattleState& g, int k) { return !g.HasShip(k) || g.Ship(k).Hull <= 0; }

// T: the next ship by number that still lives (ships of both sides count).
void next_target(BattleState& g, Tlod& f) {
  for (uint8_t& b : f.BeamFiring) b = 0;
  if (g.ShipCount >= 2) {
    auto step = [&] {
      f.TargetIndex = static_cast<uint8_t>(f.TargetIndex < 2 || f.TargetIndex >= g.ShipCount ? 2 : f.TargetIndex + 1);
    };
    int steps = 0;
    do {
      step();
      ++steps;
    } while (gone(g, f.TargetIndex) && g.EnemySideDestroyed == 0 && steps < g.ShipCount - 1);
  }
  adjust_target_subsystem(g, f);
  name_target_subsystem(f, true);
}

// N: the nearest enemy. The ranks of distance are tried nearest first; a rank
// with no enemy at its distance leaves the target as it was.
void nearest_enemy(BattleState& g, Tlod& f) {
  for (uint8_t& b : f.BeamFiring) b = 0;
  Arr<double, 1, BattleState::kMaxShips> distance{};
  for (int k = 2; k <= g.ShipCount; ++k) {
    if (!g.HasShip(k)) continue;
    const Tlod& s = g.Ship(k);
    distance[k] = double(round_half_even(k2::distance(f, s)));
    f.DistanceTable[k] = distance[k];
  }
  for (int pass = 2; pass < g.ShipCount; ++pass)
    for (int k = 2; k <= g.ShipCount - (pass - 1); ++k)
      if (f.DistanceTable[k] > f.DistanceTable[k + 1]) std::swap(f.DistanceTable[k], f.DistanceTable[k + 1]);

  for (int rank = 2; rank <= g.ShipCount; ++rank) {
    for (int k = 2; k <= g.ShipCount; ++k)
      if (g.HasShip(k) && g.Ship(k).Side == 2 && distance[k] == f.DistanceTable[rank])
        f.TargetIndex = static_cast<uint8_t>(k);
    if (!g.HasShip(f.TargetIndex)) continue;
    const Tlod& t = g.Ship(f.TargetIndex);
    if (t.Side == 2 && (t.Hull > 0 || g.EnemySideDestroyed == 1 || g.OwnSideDestroyed == 1)) break;
  }
  adjust_target_subsystem(g, f);
  name_target_subsystem(f, true);
}

// U: the next subsystem of the target to aim at.
void next_target_subsystem(BattleState& g, Tlod& f) {
  f.TargetSubsystem = static_cast<uint8_t>(f.TargetSubsystem + 1 >= 10 ? 0 : f.TargetSubsystem + 1);
  adjust_target_subsystem(g, f);
  name_target_subsystem(f, false);
  if (f.TargetSubsystem < kSubsystems.size()) post_message_line1(g, kSubsystems[f.TargetSubsystem].message);
}

// The world moves under the arrows once the flagship is lost.
void observation_scroll(BattleState& g) {
  const Input& in = g.Input;
  const bool up = in.Is(isButton18), right = in.Is(isButton19), left = in.Is(isButton20), down = in.Is(isButton21);
  if (up) g.prepoctiobjekty(0, 10);
  if (right) g.prepoctiobjekty(-10, 0);
  if (left) g.prepoctiobjekty(10, 0);
  if (down) g.prepoctiobjekty(0, -10);
  if (up && left) g.prepoctiobjekty(7, 7);
  if (up && right) g.prepoctiobjekty(-7, 7);
  if (down && left) g.prepoctiobjekty(7, -7);
  if (down && right) g.prepoctiobjekty(-7, -7);
}

// The keys that need a working flagship in a running battle.
class MainBlock {
 public:
  MainBlock(BattleState& g, Tlod& f)
      : g_(g), f_(f), in_(g.Input), kd_(g.KeyDelays), free_(flagship_free_to_act(g, f)) {}

  void Run() {
    const bool x = in_.Is(isButton2), c = in_.Is(isButton3), v = in_.Is(isButton27), space = in_.Is(isButton4);
    const bool shift = in_.Is(isButton8), a = in_.Is(isButton10), s = in_.Is(isButton9), h = in_.Is(isButton5);
    count_down(kd_.X, x);
    count_down(kd_.C, c);
    count_down(kd_.V, v);
    count_down(kd_.Space, space);
    count_down(kd_.Shift, shift);
    count_down(kd_.A, a);
    count_down(kd_.S, s);
    count_down(kd_.N, in_.Is(isButton11));
    count_down(kd_.H, h);

    Tractor(h);
    FireRequest(f_.TorpedoFireAll, kd_.C, c);
    FireRequest(f_.TorpedoFireSequential, kd_.X, x);
    if (key_ready(kd_.Shift, shift) && free_) SwitchWarheads();
    if (key_ready(kd_.S, s) && free_) {
      kd_.S = 15;
      f_.TorpedoManualTargeting = f_.TorpedoManualTargeting == 1 ? 0 : 1;
      post_message_always(
          g_, f_.TorpedoManualTargeting == 1 ? "Torpedoes manual targeting" : "Torpedoes automatic targeting");
    }
    FireRequest(f_.PulseFireOrder, kd_.V, v);
    if (key_ready(kd_.A, a) && free_) {
      kd_.A = 15;
      f_.PulseManualTargeting = f_.PulseManualTargeting == 1 ? 0 : 1;
      post_message_always(g_, f_.PulseManualTargeting == 1 ? "Pulse manual targeting" : "Pulse automatic targeting");
    }
    FireRequest(f_.BeamFireOrder, kd_.Space, space);

    Helm();
    ShieldReinforcement();
    PowerSplit();
    f_.ProcessStasisAndCloakKeys(g_);
  }

 private:
  // H: engage or release the tractor beam.
  void Tractor(bool down) {
    const bool allowed =
        (g_.StasisSide1 == 0 && f_.ClassName != kBioshipClass) || (g_.StasisSide1 != 0 && f_.ClassName == kWellsClass);
    if (key_ready(kd_.H, down) && f_.AtWarp == 0 && allowed) {
      f_.TractorOrder = 1;
      kd_.H = 10;
    } else {
      f_.TractorOrder = 0;
    }
  }

  // C, X, V and Space. A friendly target draws a warning first; once the
  // warning is the newest line, the next acting frame fires.
  void FireRequest(uint8_t& request, int32_t& counter, bool down) {
    if (!(key_ready(counter, down) && free_)) {
      request = 0;
      return;
    }
    if (!g_.HasShip(f_.TargetIndex)) {
      request = 0;
      return;
    }
    const Tlod& t = g_.Ship(f_.TargetIndex);
    const bool warned = g_.MessageLine1 == kFriendlyFireWarning;
    if (t.Side == 2 || warned) request = 1;
    if (t.Side == 1 && !warned) {
      post_message_always(g_, kFriendlyFireWarning);
      counter = 20;
    }
  }

  // Shift: the other warhead type, when any is left.
  void SwitchWarheads() {
    const int other = f_.WarheadType == 1 ? 2 : 1;
    if ((f_.WarheadType == 2 && f_.WarheadStock[1] < 1) || (f_.WarheadType == 1 && f_.WarheadStock[2] < 1))
      post_message_line1(g_, "No other warheads are available");
    if (f_.WarheadStock[other] > 0) f_.SwitchWarheadType(g_);
    kd_.Shift = 15;
  }

  void Turn(int by) {
    f_.Heading = static_cast<uint8_t>(f_.Heading + by);
    f_.HitFlashAngle += by;
  }

  // A high-energy turn: with the plain turn key held it doubles the turn,
  // alone it turns by two more than the turn rate; one unit of energy either way.
  void HighEnergyTurn(int direction, bool plain_turn_down, int highlight) {
    if (f_.EnergyReserve > 2 && f_.TurnRate != 0) {
      Turn(direction * (plain_turn_down ? f_.TurnRate : f_.TurnRate + 2));
      g_.HelmHighlight[highlight] = 1;
      f_.EnergyReserve -= 1;
    } else {
      post_message_line1(g_, "Not enough energy for high energy turn");
    }
  }

  void Helm() {
    const bool helm = f_.AtWarp == 0 && f_.EngineState < 4;
    const bool turns = helm && f_.WarpingOut == 0 && free_;
    const bool left = in_.Is(isLeft), right = in_.Is(isRight);
    if (left && turns) {
      Turn(-f_.TurnRate);
      g_.HelmHighlight[1] = 1;
    }
    if (right && turns) {
      Turn(f_.TurnRate);
      g_.HelmHighlight[2] = 1;
    }
    if (in_.Is(isUp) && helm && free_) {
      f_.Speed += f_.Acceleration;
      if (f_.Speed > f_.MaxSpeed && f_.AtWarp == 0) f_.Speed = f_.MaxSpeed;
      g_.HelmHighlight[3] = 1;
    }
    if (in_.Is(isDown) && helm && free_) {
      f_.Speed -= f_.Acceleration;
      g_.HelmHighlight[4] = 1;
    }
    if (in_.Is(isButton1) && helm) f_.Speed = 0;

    // Speed limits; reverse needs engine power.
    if (f_.Speed > f_.MaxSpeed && f_.AtWarp == 0 && f_.WarpingOut == 0 && f_.Pursuing == 0) f_.Speed = f_.MaxSpeed;
    if (f_.Speed < f_.MinSpeed) f_.Speed = f_.MinSpeed;
    if (f_.EnginePower <= 2) {
      // No engine power at all: no reverse, a plain stop.
      const double reverse = f_.EnginePower == 0 ? 0.0 : -double(f_.EnginePower) / g_.Zoom;
      if (f_.Speed < reverse) f_.Speed = reverse;
    }

    if (in_.Is(isButton6) && turns) HighEnergyTurn(-1, left, 5);
    if (in_.Is(isButton7) && turns) HighEnergyTurn(1, right, 6);
  }

  // The arrows: 500 more on a shield facing for 50 energy. The four arrows
  // share one counter; a refusal leaves it, so it repeats while held.
  void ShieldReinforcement() {
    constexpr std::array<std::pair<InputState, int>, 4> kArrows = {
        {{isButton18, 1}, {isButton19, 2}, {isButton20, 3}, {isButton21, 4}}};
    bool any = false;
    for (const auto& [state, facing] : kArrows) any = any || in_.Is(state);
    count_down(kd_.Arrows, any);
    for (const auto& [state, facing] : kArrows) {
      if (!key_ready(kd_.Arrows, in_.Is(state)) || !free_) continue;
      if (f_.EnergyReserve < 50) {
        play_sound(g_, "Notavailable");
        post_message_line1(g_, "Not enough energy for shield reinforcement");
      } else if (f_.ShieldEmitterState[facing] > 2) {
        play_sound(g_, "Notavailable");
        post_message_line1(g_, "This shield emitor is not functional and energy could not be transfered.");
      } else {
        play_sound_at_volume(g_, "beep", 0);
        f_.Shield[facing] += 500;
        f_.EnergyReserve -= 50;
        kd_.Arrows = 20;
      }
    }
  }

  // Insert/Delete, Home/End, Page Up/Page Down: weapons, shields and engines
  // take a unit more while the core has one to spare, or give one back.
  void PowerSplit() {
    struct PowerKey {
      int vk;
      int32_t KeyDelayCounters::*counter;
      uint8_t Tlod::*value;
      bool raise;
    };
    const std::array<PowerKey, 6> keys = {{
        {kVkInsert, &KeyDelayCounters::Insert, &Tlod::WeaponPower, true},
        {kVkDelete, &KeyDelayCounters::Delete, &Tlod::WeaponPower, false},
        {kVkHome, &KeyDelayCounters::Home, &Tlod::ShieldPower, true},
        {kVkEnd, &KeyDelayCounters::End, &Tlod::ShieldPower, false},
        {kVkPageUp, &KeyDelayCounters::PageUp, &Tlod::EnginePower, true},
        {kVkPageDown, &KeyDelayCounters::PageDown, &Tlod::EnginePower, false},
    }};
    for (const PowerKey& k : keys) {
      int32_t& counter = kd_.*k.counter;
      if (!acts(counter, in_.KeyDown(k.vk)) || !free_) continue;
      uint8_t& value = f_.*k.value;
      bool changed = false;
      if (k.raise && f_.WeaponPower + f_.ShieldPower + f_.EnginePower < f_.WarpCore) {
        ++value;
        changed = true;
      } else if (!k.raise && value > 0) {
        --value;
        changed = true;
      }
      if (changed) {
        play_sound(g_, "beep");
        counter = 10;
      }
    }
  }

  BattleState& g_;
  Tlod& f_;
  Input& in_;
  KeyDelayCounters& kd_;
  const bool free_;
};

}  // namespace

bool flagship_free_to_act(const BattleState& g, const Tlod& f) { return !held_by_stasis(g, f); }

void Tlod::ProcessPlayerOrders(BattleState& game) {
  BattleState& g = game;
  Input& in = g.Input;
  KeyDelayCounters& kd = g.KeyDelays;

  // 1. A fresh look at the keys.
  in.Update();

  // 2. Display size; the flagship goes to the new centre under new stars.
  if (in.Is(isButton31) && g.ScreenWidth == 1024) {
    g.fullscreen(800, 600, 0);
    X = g.ScreenCentreX;
    Y = g.ScreenCentreY;
    g.generujhvezdy();
  }
  if (in.Is(isButton32) && g.ScreenWidth == 800) {
    g.fullscreen(1024, 768, 0);
    X = g.ScreenCentreX;
    Y = g.ScreenCentreY;
    g.generujhvezdy();
  }

  // 3. Zoom 1, 2 and 4.
  constexpr std::array<std::pair<InputState, uint8_t>, 3> kZoomKeys = {
      {{isButton30, 1}, {isButton29, 2}, {isButton28, 4}}};
  for (const auto& [state, zoom] : kZoomKeys) {
    if (in.Is(state) && g.ZoomLevel != zoom) {
      g.zmenmeritko(zoom, 0);
      g.Zoom = zoom;
    }
  }

  // 4. Panel mode and ship numbers.
  if (acts(kd.Ctrl, in.KeyDown(kVkCtrl))) {
    g.HudMode = g.HudMode == 1 ? 2 : g.HudMode == 2 ? 3 : 1;
    kd.Ctrl = 10;
  }
  if (acts(kd.Alt, in.KeyDown(kVkAlt))) {
    g.ShowShipNumbers = g.ShowShipNumbers == 0 ? 1 : 0;
    kd.Alt = 10;
  }

  // 5. The number row picks ship 2 to 9 and, with 0, ship 10.
  for (int n = 2; n <= BattleState::kMaxShips; ++n) {
    const int vk = n == 10 ? kVkDigit0 : kVkDigit0 + n;
    if (in.KeyDown(vk) && g.ShipCount >= n && !gone(g, n)) TargetIndex = static_cast<uint8_t>(n);
  }

  // 6. With the flagship lost, the arrows look around.
  if (Hull <= 0 && g.Paused == 0) observation_scroll(g);

  // 7. The warp keys.
  count_down(kd.NumPad0, in.Is(isButton16));
  count_down(kd.NumPad1, in.Is(isButton15));
  ProcessWarpKeys(g);

  // 8. Target subsystem, next target, nearest enemy.
  const bool free = flagship_free_to_act(g, *this);
  if (acts(kd.U, in.Is(isButton13)) && SensorState < 4 && free) {
    next_target_subsystem(g, *this);
    kd.U = 20;
  }
  if (acts(kd.T, in.Is(isButton23)) && Pursuing == 0 && free) {
    next_target(g, *this);
    kd.T = 20;
  }
  if (acts(kd.N, in.Is(isButton11)) && Pursuing == 0 && free) {
    nearest_enemy(g, *this);
    kd.N = 20;
  }

  // 9. The main block needs more than 10 % hull, rounded, and a running
  // battle. Without it the flagship neither fires nor works its tractor.
  if (round_half_even(HullPercent()) > 10 && g.Paused == 0) {
    MainBlock(g, *this).Run();
  } else {
    TorpedoFireSequential = 0;
    TorpedoFireAll = 0;
    PulseFireOrder = 0;
    BeamFireOrder = 0;
    TractorOrder = 0;
  }

  // 10. A failed cloaking device gives the flagship away.
  ForcedDecloak(g);

  // 11. Esc pauses and resumes once it is let go (not on the quote screen).
  if (g.QuoteScreen == 0 && in.Is(isButton26)) {
    while (in.Is(isButton26) && !g.Terminated()) in.Update();
    g.Paused = g.Paused == 0 ? 1 : 0;
    if (g.Paused == 0) {
      bool tractor = false;
      for (int k = 1; k <= g.ShipCount; ++k)
        if (g.HasShip(k) && g.Ship(k).TractorActive == 1) tractor = true;
      if (tractor) play_sound(g, "tractor");
    }
  }
}

}  // namespace k2
