// Repairs: the crew brings damaged subsystems and weapon mounts back one step
// at a time, the hull mends slowly, and a warp core that has given out counts
// down to the breach that ends the ship.
#include <array>
#include <cstdint>
#include <string_view>

#include "ships/battle_state.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

// Frames a step of repair takes (a little more: the timer must pass it).
constexpr int32_t kRepairTime = 600;
constexpr int32_t kFastRepairTime = 200;
constexpr int kFastRepairFaction = 5;

constexpr double kHullRegen = 5;

// The warp core works from 0 to 10 units; the crew can rebuild it from 2 to 9.
constexpr uint8_t kCoreRepairLow = 2;
constexpr uint8_t kCoreRepairHigh = 9;
constexpr uint8_t kFullPower = 10;

struct BreachCall {
  int32_t timer;
  std::string_view text;
};
constexpr std::array<BreachCall, 11> kBreachCalls = {{
    {300, "WARNING! WARP CORE BREACH IN 10 SECONDS!!"},
    {270, "WARP CORE BREACH IN 9 SECONDS!!"},
    {240, "WARP CORE BREACH IN 8 SECONDS!!"},
    {210, "WARP CORE BREACH IN 7 SECONDS!!"},
    {180, "WARP CORE BREACH IN 6 SECONDS!!"},
    {150, "WARNING! WARP CORE BREACH IN 5 SECONDS!!"},
    {120, "WARP CORE BREACH IN 4 SECONDS!!"},
    {90, "WARP CORE BREACH IN 3 SECONDS!!"},
    {60, "WARP CORE BREACH IN 2 SECONDS!!"},
    {30, "WARP CORE BREACH IN 1 SECONDS!!"},
    {0, "WARP CORE BREACH!!"},
}};

constexpr std::string_view kCloakBack = "Cloakig device is functional again.";

// One call of work on a damaged or disabled component: returns whether it
// came up a step this call.
bool repair(uint8_t& state, int32_t& timer, int32_t time) {
  if (state != 2 && state != 3) return false;
  ++timer;
  if (timer <= time) return false;
  timer = 0;
  --state;
  return true;
}

// A rebuilt unit of the warp core goes to the first allocation that has room.
void give_power(Tlod& s) {
  for (uint8_t* p : {&s.WeaponPower, &s.ShieldPower, &s.EnginePower, &s.SparePower})
    if (*p < kFullPower) {
      ++*p;
      return;
    }
}

}  // namespace

void Tlod::UpdateRepairs(BattleState& game) {
  const bool flagship = is_flagship(game, *this);
  const int32_t time = Faction == kFastRepairFaction ? kFastRepairTime : kRepairTime;

  // 1. The breach countdown, called out to the flagship's crew every second.
  if (CoreBreachActive == 1) {
    --CoreBreachTimer;
    if (flagship)
      for (const BreachCall& call : kBreachCalls)
        if (CoreBreachTimer == call.timer) post_message_line1(game, call.text);
    if (CoreBreachTimer <= 0) {
      // Nothing mends a ship whose core has gone.
      Hull = 0;
      return;
    }
  }

  // 2. Blind pulse mounts fire along their arcs.
  if (SensorState > 3) PulseManualTargeting = 1;

  // 3. The hull mends a little at a time.
  if (HullRegenTimer < HullRegenInterval) {
    ++HullRegenTimer;
  } else {
    if (HullPercentUnit > 0 && Hull / HullPercentUnit < 100) Hull += kHullRegen;
    HullRegenTimer = 0;
  }

  // 4. Repairs, weapons first.
  for (int f = 1; f <= 4; ++f)
    for (int j = 1; j <= 12; ++j)
      repair(TorpedoArc[f].TorpedoLauncherState[j], TorpedoArc[f].LauncherRepairTimer[j], time);
  for (int f = 1; f <= 4; ++f)
    for (int j = 1; j <= 12; ++j) repair(PulseArc[f].PulseMountState[j], PulseArc[f].PulseMountRepairTimer[j], time);
  for (int j = 1; j <= 20; ++j) repair(BeamState[j], BeamRepairTimer[j], time);

  repair(EngineState, EngineRepairTimer, time);

  if (WarpCore >= kCoreRepairLow && WarpCore <= kCoreRepairHigh) {
    ++WarpCoreRepairTimer;
    if (WarpCoreRepairTimer > time) {
      WarpCoreRepairTimer = 0;
      ++WarpCore;
      give_power(*this);
    }
  }

  for (int f = 1; f <= 4; ++f) {
    const uint8_t before = ShieldEmitterState[f];
    // The facing comes back with what it held when the emitter went out.
    if (repair(ShieldEmitterState[f], ShieldEmitterRepairTimer[f], time) && before == 3) Shield[f] = ShieldSaved[f];
  }

  // The tractor emitter is worked on by the engine crew.
  repair(TractorState, EngineRepairTimer, time);

  if (repair(SensorState, SensorRepairTimer, time) && SensorState == 1) SensorStrength = BaseSensorStrength;

  const uint8_t cloak_before = CloakDeviceState;
  if (repair(CloakDeviceState, CloakRepairTimer, time) && cloak_before == 3) {
    CloakFailReported = 0;
    if (flagship) post_message(game, kCloakBack);
  }
}

}  // namespace k2
