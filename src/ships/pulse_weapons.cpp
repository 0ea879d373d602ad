// Pulse weapons: every ready mount of an arc that holds the target fires one
// bolt, aimed ahead of a moving target; each barrel recharges on its own at a
// rate set by the ship's weapon power; bolts fly, strike the firer's present
// target and are drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/message_log.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

// World range of a pulse shot.
constexpr double kPulseRange = 2000;
// The aim ahead of a moving target looks at most this many frames ahead.
constexpr int kAimSteps = 150;
// Frames the fire key waits after a shot, whichever ship fired.
constexpr int32_t kFireKeyDelay = 10;
// This bolt picture is drawn at twice its size when zoomed out the most.
constexpr int kLargeBoltSprite = 5;

constexpr const char* kNotInRange = "We are not in range to fire pulse weapons";

int mount_count(const PulseArc& arc) { return std::min<int>(arc.PulseMountCount, 12); }
int barrel_count(const PulseArc& arc, int j) { return std::min<int>(arc.PulseBarrelCount[j], 5); }

// One frame of a ship's pulse work.
class PulseStep {
 public:
  PulseStep(BattleState& g, Tlod& s) : g_(g), s_(s) {}

  void Run() {
    for (int r = 1; r <= 4; ++r) {
      PulseArc& arc = s_.PulseArc[r];
      for (uint8_t& state : arc.PulseMountState)
        if (state > 3) state = 4;
      if (arc.PulseFacingPresent != 1) continue;
      RangeReport(r);
      if (CanFire(r)) Fire(r);
      Upkeep(r);
    }
  }

 private:
  bool HasTarget() const { return g_.HasShip(s_.TargetIndex); }
  const Tlod& Target() const { return g_.Ship(s_.TargetIndex); }

  bool Sighted(bool with_seer) const { return target_sighted(s_, Target(), with_seer); }

  bool Aimed(int r) const {
    return s_.PulseFireOrder == 1 && s_.TargetInArc[r] == 1 && HasTarget() && Target().Hull > 0;
  }
  double TargetDistance() const { return distance(s_.X, s_.Y, Target().X, Target().Y); }
  double Range() const { return kPulseRange / g_.Zoom; }

  bool CanFire(int r) const { return Aimed(r) && TargetDistance() <= Range() && Sighted(true); }

  // The flagship's crew says so when a shot fails on range alone.
  void RangeReport(int r) {
    if (!is_flagship(g_, s_) || s_.TargetIndex == 1) return;
    if (Aimed(r) && Sighted(false) && TargetDistance() > Range()) post_message(g_, kNotInRange);
  }

  // Where the target will be when a bolt leaving now could have covered the
  // distance to it, looking ahead at most kAimSteps frames.
  void AimPoint(int r, double& px, double& py) const {
    const Tlod& t = Target();
    // A damaged drive makes the target slower to lead; a ship without a
    // drive state is led at its full speed.
    const double v = t.Speed / std::max<int>(t.EngineState, 1);
    const double step_x = Cos256(t.Course) * v, step_y = Sin256(t.Course) * v;
    const double bolt = s_.PulseArc[r].PulseBoltSpeed * (s_.AtWarp == 1 ? 3 : 1);
    px = t.X;
    py = t.Y;
    double travel = 0;
    for (int steps = 1; steps <= kAimSteps; ++steps) {
      px += step_x;
      py += step_y;
      travel += bolt;
      if (travel > distance(s_.X, s_.Y, px, py)) break;
    }
  }

  void Fire(int r) {
    PulseArc& arc = s_.PulseArc[r];
    double aim_x = 0, aim_y = 0;
    if (s_.PulseManualTargeting == 0) AimPoint(r, aim_x, aim_y);
    for (int j = 1; j <= mount_count(arc); ++j) {
      if (arc.PulseMountState[j] == 3 || arc.PulseMountState[j] == 4) continue;
      for (int b = barrel_count(arc, j); b >= 1; --b) {
        if (arc.BarrelLoaded[j][b] == 1) {
          FireBarrel(r, j, b, aim_x, aim_y);
          break;
        }
      }
    }
  }

  void FireBarrel(int r, int j, int b, double aim_x, double aim_y) {
    PulseArc& arc = s_.PulseArc[r];
    const int mount = (s_.Heading + arc.PulseMountAngle[j]) & 255;
    double& x = arc.BoltX[j][b];
    double& y = arc.BoltY[j][b];
    x = s_.X + Cos256(mount) * arc.PulseMountDistance[j];
    y = s_.Y + Sin256(mount) * arc.PulseMountDistance[j];
    arc.BoltInFlight[j][b] = 1;
    arc.BoltAimedAtFlagship[j][b] = s_.TargetIndex == 1 ? 1 : 0;

    if (g_.HasShip(1)) {
      Tlod& flagship = g_.Ship(1);
      if (s_.TargetIndex == 1) ++flagship.ShotsAtShip;
      if (is_flagship(g_, s_)) ++flagship.PulseFired;
    }

    play_sound_from(g_, "Pulse", s_);

    arc.BoltHeading[j][b] = s_.PulseManualTargeting == 1 ? static_cast<uint8_t>((s_.Heading + 64 * (r - 1)) & 255)
                                                         : arccos_bearing_byte(aim_x - x, aim_y - y);
    arc.PulseBarrelCharge[j][b] = 0;
    arc.BarrelLoaded[j][b] = 0;
    g_.KeyDelays.V = kFireKeyDelay;
  }

  // Recharge, flight and drawing of every barrel of the arc.
  void Upkeep(int r) {
    PulseArc& arc = s_.PulseArc[r];
    const bool frozen = side_frozen(g_, s_);
    const bool held = frozen && s_.ClassName != kWellsClass;
    for (int j = 1; j <= mount_count(arc); ++j) {
      for (int b = 1; b <= barrel_count(arc, j); ++b) {
        double& charge = arc.PulseBarrelCharge[j][b];
        const double full = arc.PulseBarrelChargeMax[j][b];
        // Without a recharge interval the barrels stay as they are.
        if (!held && charge < full && arc.PulseMountState[j] < 3 && s_.WeaponRechargeInterval > 0)
          charge += 2 * full / s_.WeaponRechargeInterval;
        if (charge >= full) arc.BarrelLoaded[j][b] = 1;
        if (arc.BoltInFlight[j][b] == 1) {
          // Frozen bolts hang where they are, the time ship's as well.
          if (!frozen) Fly(r, j, b);
          Draw(r, j, b);
        }
      }
    }
  }

  void Fly(int r, int j, int b) {
    PulseArc& arc = s_.PulseArc[r];
    double& x = arc.BoltX[j][b];
    double& y = arc.BoltY[j][b];

    // A bolt strikes whatever its ship aims at now.
    if (HasTarget()) {
      const Tlod& aim = Target();
      if (round_half_even(distance(x, y, aim.X, aim.Y)) <= aim.Radius + 25.0 / g_.Zoom && aim.Hull > 0) {
        arc.BoltInFlight[j][b] = 0;
        if (g_.HasShip(1)) {
          Tlod& flagship = g_.Ship(1);
          // A hit on the flagship counts against its evasion only for a bolt
          // that was counted as a shot at it.
          if (s_.TargetIndex == 1 && arc.BoltAimedAtFlagship[j][b] == 1) ++flagship.ShotsHitShip;
          if (is_flagship(g_, s_)) ++flagship.PulseHits;
        }
        ApplyProjectileHit(g_, s_, s_.TargetIndex, x, y, arc.PulseDamage, 1, 2, false);
      }
    }

    // At warp a bolt keeps up with its ship only while the ship pursues or
    // leaves; the warp state of this frame counts, not that of the launch.
    double speed = arc.PulseBoltSpeed;
    if (s_.AtWarp == 1)
      speed = (s_.Pursuing == 1 ? 3 * arc.PulseBoltSpeed : 0) + (s_.WarpingOut == 1 ? arc.PulseBoltSpeed : 0);
    const int heading = arc.BoltHeading[j][b];
    x += Cos256(heading) * speed;
    y += Sin256(heading) * speed;
  }

  void Draw(int r, int j, int b) {
    const PulseArc& arc = s_.PulseArc[r];
    const int item = arc.PulseBoltSprite;
    if (!g_.ImageListParticles.Has(item)) return;
    const int scale = item == kLargeBoltSprite && g_.Zoom == 4 ? 2 : 1;
    g_.ImageListParticles[item].DrawRotate(g_.Draw.Surf(), static_cast<int>(round_half_even(arc.BoltX[j][b])),
                                           static_cast<int>(round_half_even(arc.BoltY[j][b])),
                                           s_.PulseSpriteWidth[r] * scale, s_.PulseSpriteHeight[r] * scale, 0,
                                           arc.BoltHeading[j][b]);
  }

  BattleState& g_;
  Tlod& s_;
};

}  // namespace

void Tlod::FirePulseWeapons(BattleState& game) { PulseStep(game, *this).Run(); }

}  // namespace k2
