// The flagship's warp, stasis and cloak orders, at their places in the orders
// step (player_orders.cpp).
//
// NumPad0 warps out, and at warp asks to leave it again. NumPad1 pursues a
// target fleeing at warp, leaves warp, or, when there is nothing to pursue,
// asks for the emergency warp: the crew may object, and a sound ship of the
// lawful factions asks the captain once more before it runs. Tab raises the
// temporal stasis field of the two time ships, or engages and drops the
// cloak. The orders only set the flagship's fields: the warp step runs the
// countdowns, the frame counts the field and the detection timer down.
#include "ships/warp_orders.hpp"

#include <cstdint>

#include "ships/ai_tactics.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/player_orders.hpp"
#include "ships/ship.hpp"
#include "ships/warp.hpp"

namespace k2 {

namespace {

// The warp keys' repeat delay.
constexpr int32_t kWarpKeyDelay = 20;
// At or below this hull percentage (not rounded) the warp drive is not trusted.
constexpr double kWarpHull = 10;
// Engines in this state cannot take the ship to warp.
constexpr uint8_t kEnginesDestroyed = 4;
// A lone ship at or below this hull percentage runs without being asked twice.
constexpr double kRunWithoutAskingHull = 60;
// The state of a computer ship fleeing at warp.
constexpr int32_t kFleeingState = 6;

// What each time ship pays for a stasis field; it needs more than that.
constexpr int32_t kPremonitionFieldCost = 270;
constexpr int32_t kWellsFieldCost = 100;

// While cloaked the flagship fades to kCloakedVisibility, uncloaked it comes
// back to kUncloakedVisibility, kFadeStep a frame.
constexpr int kCloakedVisibility = 45;
constexpr int kUncloakedVisibility = 250;
constexpr int kFadeStep = 3;

constexpr int kAssimilators = 5;
constexpr int kWarriors = 2;
constexpr int kDominion = 6;
constexpr const char* kAlliesObjection = "It is not a good idea to abandon our allies and leave.";
constexpr const char* kWarriorsObjection =
    "It is not honourable to flee from the fight!! You are not a truly warrior if you can not accept it!!";
constexpr const char* kAssimilatorsObjection = "Unacceptable request. Continue assimilation.";
constexpr const char* kDominionObjection =
    "Victory is life! We\u00B4ll win this fight, or we\u00B4ll die for the Dominion!";

bool is_station_or_turret(const Tlod& s) { return s.ClassName == kStationClass || s.ClassName == kTurretClass; }

// A warp key, its counter already counted for this frame.
bool key_acts(const Input& in, InputState state, int32_t counter) { return key_ready(counter, in.Is(state)); }

class WarpKeys {
 public:
  WarpKeys(BattleState& g, Tlod& f)
      : g_(g),
        f_(f),
        in_(g.Input),
        kd_(g.KeyDelays),
        target_(g.HasShip(f.TargetIndex) ? &g.Ship(f.TargetIndex) : nullptr) {}

  void Run() {
    if (key_acts(in_, isButton16, kd_.NumPad0) && CanWarp() && f_.Pursuing == 0) WarpOutOrLeave();
    if (key_acts(in_, isButton15, kd_.NumPad1) && CanWarp() && (TargetGoneToWarp() || f_.AtWarp == 1)) PursueOrLeave();
    // Shut out when the pursuit branch acted, which set the counter.
    if (key_acts(in_, isButton15, kd_.NumPad1) && MayRun()) EmergencyWarp();
  }

 private:
  bool CanWarp() const {
    return f_.HullPercent() > kWarpHull && f_.EngineState < kEnginesDestroyed && !is_station_or_turret(f_) &&
           flagship_free_to_act(g_, f_);
  }
  bool TargetGoneToWarp() const { return target_ != nullptr && target_->AtWarp == 1 && target_->LeftBattle == 0; }
  bool TargetFleeing() const { return target_ != nullptr && target_->AiState == kFleeingState; }

  void StartWarpOut(int32_t countdown) {
    f_.WarpingOut = 1;
    f_.WarpCourse = f_.Heading;
    f_.WarpOutTimer = countdown;
  }
  void RequestLeaveWarp() {
    f_.LeaveWarpRequested = 1;
    f_.LeaveWarpTimer = kLeaveWarpCountdown;
    post_message(g_, kLeavingWarp);
  }

  // NumPad0. A press while the engines warm up only sets the counter.
  void WarpOutOrLeave() {
    kd_.NumPad0 = kWarpKeyDelay;
    if (f_.AtWarp == 0 && f_.WarpingOut == 0) {
      StartWarpOut(kWarpOutCountdown);
      post_message(g_, kSettingCourse);
      f_.LeaveWarpRequested = 0;
    } else if (f_.AtWarp == 1 && f_.LeaveWarpRequested == 0) {
      RequestLeaveWarp();
    }
  }

  // NumPad1 with a target at warp, or at warp ourselves. At warp it leaves,
  // also when a leave-warp countdown is already running.
  void PursueOrLeave() {
    if (f_.AtWarp == 0 && f_.Pursuing == 0 && g_.EnemySideDestroyed != 1 && TargetFleeing()) {
      kd_.NumPad1 = kWarpKeyDelay;
      f_.Pursuing = 1;
      f_.PursuitTimer = kPursuitCountdown;
      post_message(g_, kSettingPursuit);
      f_.LeaveWarpRequested = 0;
    }
    if (f_.AtWarp == 1) {
      kd_.NumPad1 = kWarpKeyDelay;
      RequestLeaveWarp();
    }
  }

  bool MayRun() const {
    return CanWarp() && !TargetFleeing() && g_.PlayerEscaped != 1 && g_.EnemyEscaped != 1 && g_.EnemySideDestroyed != 1;
  }

  // NumPad1 with nothing to pursue: the flight from the battle.
  void EmergencyWarp() {
    kd_.NumPad1 = kWarpKeyDelay;
    f_.Alone = 1;
    for (int k = 2; k <= g_.ShipCount; ++k)
      if (g_.HasShip(k) && g_.Ship(k).Side == 1 && g_.Ship(k).Living()) f_.Alone = 0;

    const bool time_ship = f_.ClassName == kWellsClass;
    // The crew's objections; of several, the last one is heard.
    if (f_.Alone == 0) post_message(g_, kAlliesObjection);
    if (f_.Faction == kWarriors && !time_ship) post_message(g_, kWarriorsObjection);
    if (f_.Faction == kAssimilators) post_message(g_, kAssimilatorsObjection);
    if (f_.Faction == kDominion) post_message(g_, kDominionObjection);

    const double hull = f_.HullPercent();
    const bool lawful = f_.Faction != kWarriors && f_.Faction != kAssimilators && f_.Faction != kDominion;
    const bool confirmed = g_.MessageLine1 == kRunAwayQuestion || hull <= kRunWithoutAskingHull;
    // The warriors' time ship goes at every acting press, also while warming up.
    const bool goes =
        f_.Alone == 1 && ((lawful && f_.WarpingOut == 0 && confirmed) || (f_.Faction == kWarriors && time_ship));
    if (goes) {
      f_.EscapeRoll = static_cast<uint8_t>(g_.Random(3));
      StartWarpOut(kEmergencyWarpCountdown);
      f_.EmergencyWarp = 1;
      post_message(g_, kSettingEmergencyCourse);
      f_.LeaveWarpRequested = 0;
    }

    // A sound ship asks once more; the question stays on the top line for the
    // press that answers it.
    const bool asks = f_.Faction == 1 || f_.Faction == 3 || f_.Faction == 4;
    if (asks && hull > kRunWithoutAskingHull && g_.MessageLine1 != kSettingEmergencyCourse)
      post_message(g_, kRunAwayQuestion);
  }

  BattleState& g_;
  Tlod& f_;
  const Input& in_;
  KeyDelayCounters& kd_;
  const Tlod* target_;
};

}  // namespace

void Tlod::ProcessWarpKeys(BattleState& game) { WarpKeys(game, *this).Run(); }

void Tlod::ProcessStasisAndCloakKeys(BattleState& game) {
  BattleState& g = game;
  const bool tab = g.Input.Is(isButton22);
  const bool premonition = ClassName == kPremonitionClass;
  const bool wells = ClassName == kWellsClass;

  // The temporal stasis field: side 2 stands still until the frame's count runs out.
  if (tab && ((g.StasisSide1 == 0 && premonition) || wells) && Living()) {
    const int32_t cost = premonition ? kPremonitionFieldCost : kWellsFieldCost;
    if (g.StasisSide2 == 0 && EnergyReserve > cost) {
      g.StasisSide2 = 1;
      g.StasisTimer = kStasisFrames;
      EnergyReserve -= cost;
      post_message(g, kStasisFieldCreated);
      for (int k = 1; k <= g.ShipCount; ++k) {
        if (!g.HasShip(k) || g.Ship(k).Side != 2) continue;
        g.Ship(k).Speed = 0;
        g.Ship(k).TractorActive = 0;
      }
    }
  }

  // The cloak; without a repeat counter a held Tab toggles it whenever the
  // ship has faded far enough.
  if (tab && g.StasisSide1 == 0 && HasCloak == 1 && Living()) {
    if (CloakEngaged == 1 && Visibility < kDecloakBelow)
      drop_cloak(g, *this);
    else if (CloakEngaged == 0 && Visibility > kCloakFrom && !cloak_device_failed(*this))
      engage_cloak(g, *this);
  }

  // The fade.
  if (CloakEngaged == 1 && Visibility > kCloakedVisibility) Visibility = static_cast<uint8_t>(Visibility - kFadeStep);
  if (CloakEngaged == 0 && Visibility < kUncloakedVisibility) Visibility = static_cast<uint8_t>(Visibility + kFadeStep);
}

void Tlod::ForcedDecloak(BattleState& game) {
  if (CloakEngaged == 1 && Visibility < kDecloakBelow && cloak_device_failed(*this)) drop_cloak(game, *this);
}

}  // namespace k2
