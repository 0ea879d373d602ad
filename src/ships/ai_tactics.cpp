// The computer ships' special tactics, each at its place in the behaviour
// step: the change to the other warheads once a type is used up, the temporal
// stasis field of the two time ships, the fighters' collision course and
// ramming, the allies' calls for help, the use of the cloak and the constant
// fading of the one warbird that is never seen clearly.
#include "ships/ai_tactics.hpp"

#include <string>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/beam_weapons.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/ship_ai.hpp"
#include "ships/torpedoes.hpp"

namespace k2 {

namespace {

// The stasis field: the chance of a draw (one in the draw's range), the energy
// it takes and what the Wells class gets back, and how long it holds.
constexpr int32_t kStasisDrawPremonition = 100;
constexpr int32_t kStasisDrawWells = 500;
constexpr int32_t kStasisDrawHit = 50;
constexpr int32_t kStasisEnergy = 270;
constexpr int32_t kWellsStasisRefund = 100;

// A fighter between these hull percentages may decide to ram, one call in a
// thousand; each warhead of its first type it carries adds to the blow.
constexpr double kRamFromHull = 11;
constexpr double kRamBelowHull = 40;
constexpr double kRamDamagePerWarhead = 270;
constexpr int32_t kLongManoeuvre = 10000;  // held until the state's own rules end it

// Allies call for help below these hull percentages; their fleet-list row
// blinks for as many frames.
constexpr double kHelpCallHull = 80;
constexpr double kDistressCallHull = 20;
constexpr int32_t kHelpBlinkFrames = 200;
constexpr int32_t kDistressBlinkFrames = 400;

// Cloak use: the close range inside which a cloaked ship breaks off or turns
// in, the frames of cloak left that decide which, the most a detected ship
// keeps its cloak, the visibility below which it can drop the cloak and above
// which it can raise it (ai_tactics.hpp), and the fading per call.
constexpr double kCloakCloseRange = 2000;
constexpr int32_t kBreakAwayCloakLeft = 45;
constexpr int32_t kTurnInCloakLeft = 30;
constexpr int32_t kDetectedCloakFrames = 60;
constexpr double kCloakFromHull = 30;
constexpr int kFadeStep = 4;
constexpr int kFadedTo = 5;
constexpr int kShownAt = 250;
constexpr uint8_t kTrailShows = 200;  // a trail younger than this gives the ship away

// The warbird fades by this much a call down to this.
constexpr int kScimitarFade = 10;

constexpr const char* kStasisDetected = "TEMPORAL STASIS FIELD DETECTED!!";
constexpr const char* kCollisionCourse = "THEY ARE ON COLLISION COURSE!!";

bool trail_shows(const Tlod& s) {
  return s.TrailAge[1] < kTrailShows || s.TrailAge[2] < kTrailShows || s.TrailAge[3] < kTrailShows;
}

bool any_tube_armed(const Tlod& s) {
  for (int r = 1; r <= 4; ++r)
    for (const auto& launcher : s.TorpedoArc[r].TubeArmed)
      for (const uint8_t armed : launcher)
        if (armed == 1) return true;
  return false;
}

}  // namespace

bool never_warps(const Tlod& s) {
  return s.ClassName == kStationClass || s.ClassName == kTransportClass || s.ClassName == kTurretClass;
}

bool ai_working(const Tlod& s) { return round_half_even(s.HullPercent()) > 10 && s.EngineState < 4; }

bool cloak_device_failed(const Tlod& s) { return s.CloakDeviceState == 3 || s.CloakDeviceState == 4; }

void engage_cloak(BattleState& g, Tlod& s) {
  s.CloakEngaged = 1;
  s.Detected = 0;
  s.CloakTimer = cloak_detection_time(g, s);
  play_sound_at_volume(g, "cloakdisengaged", -g.SoundAttenuation);
}

void drop_cloak(BattleState& g, Tlod& s) {
  s.CloakEngaged = 0;
  s.Detected = 1;
  play_sound_at_volume(g, "cloakengaged", -g.SoundAttenuation);
}

int32_t cloak_detection_time(const BattleState& g, const Tlod& cloaker) {
  // The strongest sensor of the other side that gives a time at all; taking
  // the greatest such value is the same as going down the sorted list once.
  int32_t best = -1;
  for (int k = 1; k <= g.ShipCount; ++k) {
    if (!g.HasShip(k)) continue;
    const Tlod& s = g.Ship(k);
    if (s.Side == cloaker.Side || !s.Living() || s.SensorStrength == 100) continue;
    if (s.SensorStrength > best) best = s.SensorStrength;
  }
  return best < 0 ? 0 : 30 * (100 - best);
}

void abort_unfinished_warp(Tlod& s) {
  if (s.AtWarp != 0 || (s.AiState >= 6 && s.AiState <= 8)) return;
  s.WarpingOut = 0;
  s.WarpOutTimer = 0;
  s.Pursuing = 0;
  s.PursuitTimer = 0;
}

void Tlod::AiAutoWarheadSwitch(BattleState&, int) {
  if (any_tube_armed(*this) || WarheadType < 1 || WarheadType > 2) return;
  const int old = WarheadType;
  if (old == 1 && WarheadStock[2] > 0) WarheadType = 2;
  if (old == 2 && WarheadStock[1] > 0) WarheadType = 1;
  rearm_tubes(*this, old);
}

void Tlod::AiTemporalStasisField(BattleState& g, int) {
  const bool wells = ClassName == kWellsClass;
  if (!wells && ClassName != kPremonitionClass) return;
  const int32_t draw = g.Random(wells ? kStasisDrawWells : kStasisDrawPremonition);
  const int other = Side == 1 ? 2 : 1;
  uint8_t& other_frozen = Side == 1 ? g.StasisSide2 : g.StasisSide1;
  if (draw != kStasisDrawHit || EnergyReserve <= kStasisEnergy || other_frozen != 0) return;

  other_frozen = 1;
  g.StasisTimer = kStasisFrames;
  EnergyReserve -= kStasisEnergy;
  if (wells) EnergyReserve += kWellsStasisRefund;
  post_message(g, kStasisDetected);
  for (int k = 1; k <= g.ShipCount; ++k) {
    if (!g.HasShip(k)) continue;
    Tlod& s = g.Ship(k);
    if (s.Side != other || s.ClassName == kWellsClass) continue;
    s.Speed = 0;
    s.TractorActive = 0;
  }
}

void Tlod::AiCollisionCourseDecision(BattleState& g, int) {
  const double hull = HullPercent();
  if (Faction != 6 || ClassName != kFighterClass || EngineState >= 4 || WarpingOut != 0 || hull <= kRamFromHull ||
      hull >= kRamBelowHull || AiState == 5 || AiState == 7 || g.EnemyEscaped != 0)
    return;
  if (g.Random(1000) + 1 != 50 || g.Ship(TargetIndex).Detected != 1) return;
  AiState = 9;
  AiTimer = kLongManoeuvre;
  post_message(g, kCollisionCourse);
}

void Tlod::AiCallsForHelp(BattleState& g, int, const AiSight&) {
  if (Side != 1) return;
  // A call that finds its text still in the log is tried again in the next call.
  if (HullPercent() < kHelpCallHull && HelpCallSent == 0 &&
      post_message(g, "This is " + ShipName + ". We could use some assistance.")) {
    HelpCallSent = 1;
    BlinkTimer = kHelpBlinkFrames;
  }
  if (HullPercent() < kDistressCallHull && DistressCallSent == 0 &&
      post_message(g,
                   "THIS IS " + ShipName + ". WE HAVE SUSTAINED SERIOUS DAMAGE AND REQUESTING IMMEDIATE ASSISTANCE!")) {
    DistressCallSent = 1;
    BlinkTimer = kDistressBlinkFrames;
  }
}

void Tlod::AiCloakUse(BattleState& g, int, const AiSight& sight) {
  const double close = kCloakCloseRange / g.Zoom;
  const double d = sight.Distance;
  const bool warp_state = AiState >= 6 && AiState <= 8;

  // 1. A cloaked ship breaks off at close range while it has time, and turns
  // in when the time runs short or the target is far.
  if (CloakEngaged == 1) {
    --AiCloakTime;
    if (d < close && AiCloakTime > kBreakAwayCloakLeft && !warp_state && g.Ship(TargetIndex).WarpingOut == 0) {
      AiState = 2;
      AiTimer = 5;
    }
    if (!warp_state && (AiCloakTime <= kTurnInCloakLeft || d >= close)) {
      AiState = 1;
      AiTimer = 50;
    }
  }

  // 2. Once found, the ship keeps its cloak a little longer at most. The
  // detection countdown runs on below 0, so found means not above it.
  if (CloakTimer <= 0 && AiCloakTime > kDetectedCloakFrames) AiCloakTime = kDetectedCloakFrames;

  // 3. Decloak.
  if (CloakEngaged == 1 && Visibility < kDecloakBelow && HasCloak == 1 &&
      (AiCloakTime <= 0 || trail_shows(*this) || cloak_device_failed(*this))) {
    AiCloakChance = static_cast<uint8_t>(g.Random(AiShieldScore));
    drop_cloak(g, *this);
  }

  // 4. Cloak.
  if (CloakEngaged == 0 && Visibility > kCloakFrom && HasCloak == 1 && AiCloakChance == 1 &&
      ClassName != kScimitarClass && !trail_shows(*this) && HullPercent() > kCloakFromHull &&
      !cloak_device_failed(*this)) {
    AiCloakTime = 100 + g.Random(800);
    // The lock is let go once the fading ship is too faint to hold it.
    if (TractorActive == 1) TractorOrder = 1;
    if (g.SoundOn == 1) stop_sound(g, "tractor");
    engage_cloak(g, *this);
  }

  // 5. Fading out under the cloak, back in without it.
  if (CloakEngaged == 1 && Visibility > kFadedTo) Visibility = static_cast<uint8_t>(Visibility - kFadeStep);
  if (CloakEngaged == 0 && Visibility < kShownAt) Visibility = static_cast<uint8_t>(Visibility + kFadeStep);

  // 6. A trail gives the ship away; otherwise it hides while its countdown runs.
  if (trail_shows(*this))
    Detected = 1;
  else if (CloakEngaged == 1 && CloakTimer > 0)
    Detected = 0;
}

void Tlod::AiScimitarFading(BattleState&, int, const AiSight&) {
  if (ClassName == kScimitarClass && Visibility > kScimitarFade)
    Visibility = static_cast<uint8_t>(Visibility - kScimitarFade);
}

void Tlod::AiCollisionCourse(BattleState& g, int, const AiSight& sight) {
  Speed = BaseMaxSpeed + 2.0 / g.Zoom;
  ai_turn_toward(*this, sight.Bearing);
  Tlod& t = g.Ship(TargetIndex);
  if (!(sight.Distance < t.Radius + Radius)) return;

  // The blow lands on the facing that looks at the rammer, and its own
  // warheads of the first type go off with it.
  const int f = beam_facing_struck(sight.TargetView);
  t.Shield[f] -= kRamDamagePerWarhead * WarheadStock[1];
  if (t.Shield[f] < 0) {
    t.Armour += t.Shield[f];
    t.Shield[f] = 0;
  }
  if (t.Armour < 0) {
    t.Hull += t.Armour;
    t.Armour = 0;
  }
  Hull = 0;
}

}  // namespace k2
