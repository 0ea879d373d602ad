// Torpedoes: which of its four arcs a ship's target lies in, the launches on
// the two fire orders, reloading from the warhead stock, the flight of every
// torpedo with its homing and its hit, and the flagship's warhead switch.
#include "ships/torpedoes.hpp"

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

// World range of a torpedo launch.
constexpr double kTorpedoRange = 4000;
// A target this many units or more off an arc's centre is outside the arc.
constexpr int kArcHalfWidth = 32;
// Automatic aim: a target this far off the arc's centre or more is not aimed
// at directly; the torpedo leaves this many units nearer the centre instead.
constexpr int kDirectAim = 22;
constexpr int kAimOffset = 21;
// Frames a fire key waits after a launch, whichever ship fired.
constexpr int32_t kFireKeyDelay = 10;

constexpr const char* kNotInRange = "We are not in range to fire torpedoes";

int launcher_count(const TorpedoArc& arc) { return std::min<int>(arc.TorpedoLauncherCount, 12); }
int tube_count(const TorpedoArc& arc, int j) { return std::min<int>(arc.TorpedoTubeCount[j], 5); }

// The two fire orders: every launcher at once (C) or one launcher after another (X).
enum class Order { All, Sequential };

// One frame of a ship's torpedo work.
class TorpedoStep {
 public:
  TorpedoStep(BattleState& g, Tlod& s) : g_(g), s_(s), stock_(s.WarheadStock[s.WarheadType]) {}

  void Run() {
    for (int r = 1; r <= 4; ++r) {
      TorpedoArc& arc = s_.TorpedoArc[r];
      for (uint8_t& state : arc.TorpedoLauncherState)
        if (state > 3) state = 4;
      if (arc.TorpedoFacingPresent == 1) {
        if (s_.TorpedoFireAll == 1) {
          RangeReport(r);
          if (CanLaunch(r)) LaunchAll(r);
        }
        if (s_.TorpedoFireSequential == 1) {
          RangeReport(r);
          if (CanLaunch(r)) LaunchSequential(r);
        }
      }
      Upkeep(r);
    }
  }

 private:
  bool HasTarget() const { return g_.HasShip(s_.TargetIndex); }
  const Tlod& Target() const { return g_.Ship(s_.TargetIndex); }

  bool Sighted(bool with_seer) const { return target_sighted(s_, Target(), with_seer); }

  bool Aimed(int r) const { return s_.TargetInArc[r] == 1 && HasTarget() && Target().Hull > 0; }
  double TargetDistance() const { return distance(s_.X, s_.Y, Target().X, Target().Y); }
  double Range() const { return kTorpedoRange / g_.Zoom; }

  bool CanLaunch(int r) const { return Aimed(r) && TargetDistance() <= Range() && Sighted(true); }

  // The flagship's crew says so when a shot fails on range alone.
  void RangeReport(int r) {
    if (!is_flagship(g_, s_) || s_.TargetIndex == 1) return;
    if (Aimed(r) && Sighted(false) && TargetDistance() > Range()) post_message(g_, kNotInRange);
  }

  void LaunchAll(int r) {
    TorpedoArc& arc = s_.TorpedoArc[r];
    for (int j = 1; j <= launcher_count(arc); ++j) {
      if (arc.TorpedoLauncherState[j] == 3 || arc.TorpedoLauncherState[j] == 4) continue;
      for (int t = tube_count(arc, j); t >= 1; --t) {
        if (arc.TubeLoaded[j][t] == 1) {
          Launch(r, j, t, Order::All);
          break;
        }
      }
    }
  }

  // The highest-numbered loaded tube of a working launcher, 0 for none.
  int LoadedTube(const TorpedoArc& arc, int j) const {
    if (arc.TorpedoLauncherState[j] == 3 || arc.TorpedoLauncherState[j] == 4) return 0;
    for (int t = tube_count(arc, j); t >= 1; --t)
      if (arc.TubeLoaded[j][t] == 1) return t;
    return 0;
  }

  void LaunchSequential(int r) {
    TorpedoArc& arc = s_.TorpedoArc[r];
    int tube = 0;
    for (int steps = 0; steps < 13 && tube == 0; ++steps) {
      arc.NextLauncher =
          static_cast<uint8_t>(arc.NextLauncher + 1 > arc.TorpedoLauncherCount ? 1 : arc.NextLauncher + 1);
      tube = arc.NextLauncher <= 12 ? LoadedTube(arc, arc.NextLauncher) : 0;
    }
    if (tube != 0) Launch(r, arc.NextLauncher, tube, Order::Sequential);
  }

  void Launch(int r, int j, int t, Order order) {
    TorpedoArc& arc = s_.TorpedoArc[r];
    const int mount = (s_.Heading + arc.LauncherAngle[j]) & 255;
    arc.TorpedoX[j][t] = s_.X + Cos256(mount) * arc.LauncherDistance[j];
    arc.TorpedoY[j][t] = s_.Y + Sin256(mount) * arc.LauncherDistance[j];
    arc.TubeInFlight[j][t] = 1;
    arc.TubeLaunchedAtWarp[j][t] = s_.AtWarp;

    if (g_.HasShip(1)) {
      Tlod& flagship = g_.Ship(1);
      if (s_.TargetIndex == 1) ++flagship.ShotsAtShip;
      if (is_flagship(g_, s_)) ++flagship.TorpedoesFired;
    }
    arc.TubeTarget[j][t] = s_.TargetIndex;
    arc.TubeWarhead[j][t] = s_.WarheadType;

    // Under the all order the warheads are counted out for the whole frame;
    // one after another, each launch looks at the stock as it stands.
    if (order == Order::All) {
      arc.TubeArmed[j][t] = stock_ > 0 ? 1 : 0;
      if (stock_ > 0) --stock_;
    } else {
      arc.TubeArmed[j][t] = s_.WarheadStock[s_.WarheadType] > 0 ? 1 : 0;
    }

    play_sound_from(g_, "Photonsnd", s_);

    arc.TubeFlightFrames[j][t] = 0;
    arc.TorpedoHeading[j][t] = LaunchHeading(r);
    arc.TorpedoTubeProgress[j][t] = 0;
    arc.TubeLoaded[j][t] = 0;

    (order == Order::All ? g_.KeyDelays.C : g_.KeyDelays.X) = kFireKeyDelay;
  }

  int LaunchHeading(int r) const {
    const int centre = (s_.Heading + 64 * (r - 1)) & 255;
    if (s_.TorpedoManualTargeting == 1) return centre;
    const int a = s_.ArcEdgeDistanceA[r], b = s_.ArcEdgeDistanceB[r];
    if (a < kDirectAim || b < kDirectAim) return s_.TargetBearing;
    if (a <= kArcHalfWidth) return (s_.TargetBearing + kAimOffset) & 255;
    return (s_.TargetBearing - kAimOffset) & 255;
  }

  // Spin, reload and flight of every launcher and tube of the arc.
  void Upkeep(int r) {
    TorpedoArc& arc = s_.TorpedoArc[r];
    const bool frozen = side_frozen(g_, s_);
    const bool held = held_by_stasis(g_, s_);
    const int w = s_.WarheadType;
    for (int j = 1; j <= launcher_count(arc); ++j) {
      if (!frozen) arc.SpinAngle = static_cast<uint8_t>(arc.SpinAngle + 12);
      for (int t = tube_count(arc, j); t >= 1; --t) {
        const double reload = arc.TorpedoReloadTime[w][j][t];
        int32_t& progress = arc.TorpedoTubeProgress[j][t];
        if (progress < reload && arc.TubeArmed[j][t] == 1 && arc.TorpedoLauncherState[j] < 3 && !held) {
          // A reload takes its warhead from the stock as it starts; with the
          // stock empty the tube gives up its allotment instead.
          if (progress == 0 && s_.WarheadStock[w] <= 0) {
            arc.TubeArmed[j][t] = 0;
          } else {
            ++progress;
            if (progress == 1) --s_.WarheadStock[w];
          }
        }
        if (progress >= reload && arc.TubeLoaded[j][t] == 0) arc.TubeLoaded[j][t] = 1;
        if (arc.TubeInFlight[j][t] == 1) {
          if (!held) Fly(r, j, t);
          Draw(r, j, t);
        }
      }
    }
  }

  void Fly(int r, int j, int t) {
    TorpedoArc& arc = s_.TorpedoArc[r];
    double& x = arc.TorpedoX[j][t];
    double& y = arc.TorpedoY[j][t];
    double& h = arc.TorpedoHeading[j][t];

    // The lifetime is re-rounded at every zoom change, so the count can pass
    // it without ever equalling it.
    ++arc.TubeFlightFrames[j][t];
    if (arc.TubeFlightFrames[j][t] >= static_cast<int64_t>(s_.TorpedoLifetime) * g_.Zoom) arc.TubeInFlight[j][t] = 0;

    const int target = arc.TubeTarget[j][t];
    if (g_.HasShip(target)) {
      const Tlod& aim = g_.Ship(target);
      const double b = arccos_bearing(aim.X - x, aim.Y - y);
      int turn = 0;
      if (h > b) turn = 256 - h + b < h - b ? 1 : -1;
      if (h < b) turn = 256 - b + h < b - h ? -1 : 1;
      if (Homing(x, y)) {
        h = static_cast<double>(round_half_even(h + turn));
        if (h > 255) h -= 256;
        if (h < 0) h += 256;
      }

      if (round_half_even(distance(x, y, aim.X, aim.Y)) <= aim.Radius + 25.0 / g_.Zoom && aim.Hull > 0) {
        arc.TubeInFlight[j][t] = 0;
        if (g_.HasShip(1)) {
          Tlod& flagship = g_.Ship(1);
          if (target == 1) ++flagship.ShotsHitShip;
          if (is_flagship(g_, s_)) ++flagship.TorpedoHits;
        }
        const int warhead = std::clamp<int>(arc.TubeWarhead[j][t], 1, 2);
        ApplyProjectileHit(g_, s_, target, x, y, arc.TorpedoDamage[warhead], 3, 2, true);
      }
    }

    double speed = arc.TorpedoSpeed;
    if (arc.TubeLaunchedAtWarp[j][t] == 1) speed = r == 1 ? 4 * arc.TorpedoSpeed : r == 3 ? arc.TorpedoSpeed : 0;
    const int heading = static_cast<int>(h);
    x += Cos256(heading) * speed;
    y += Sin256(heading) * speed;
  }

  // A torpedo steers only while the firer can see its own present target
  // ahead of it: uncloaked, fully visible and farther than the torpedo, or
  // cloaked but detected.
  bool Homing(double x, double y) const {
    if (!HasTarget()) return false;
    const Tlod& t = Target();
    if (t.CloakEngaged == 0 && t.Visibility > 95 && TargetDistance() > distance(s_.X, s_.Y, x, y)) return true;
    return t.CloakEngaged == 1 && t.Detected == 1;
  }

  void Draw(int r, int j, int t) {
    const TorpedoArc& arc = s_.TorpedoArc[r];
    const int warhead = std::clamp<int>(arc.TubeWarhead[j][t], 1, 2);
    const int item = s_.WarheadSprite[warhead];
    if (!g_.ImageListParticles.Has(item)) return;
    g_.ImageListParticles[item].DrawRotate(g_.Draw.Surf(), static_cast<int>(round_half_even(arc.TorpedoX[j][t])),
                                           static_cast<int>(round_half_even(arc.TorpedoY[j][t])),
                                           s_.TorpedoSpriteWidth[r], s_.TorpedoSpriteHeight[r], 0, arc.SpinAngle);
  }

  BattleState& g_;
  Tlod& s_;
  int32_t stock_;  // warheads the all order may still allot this frame
};

}  // namespace

void Tlod::UpdateTargetArcs(BattleState& game) {
  for (int r = 1; r <= 4; ++r) {
    TargetInArc[r] = 0;
    ArcEdgeDistanceA[r] = 0;
    ArcEdgeDistanceB[r] = 0;
  }
  // Without a target there is nothing to aim at: the arcs stay clear.
  if (!game.HasShip(TargetIndex)) return;
  const Tlod& t = game.Ship(TargetIndex);
  TargetBearing = arccos_bearing_byte(t.X - X, t.Y - Y);
  for (int r = 1; r <= 4; ++r) {
    const int centre = (Heading + 64 * (r - 1)) & 255;
    ArcEdgeDistanceA[r] = static_cast<uint8_t>((centre - TargetBearing) & 255);
    ArcEdgeDistanceB[r] = static_cast<uint8_t>((TargetBearing - centre) & 255);
    TargetInArc[r] = ArcEdgeDistanceA[r] < kArcHalfWidth || ArcEdgeDistanceB[r] < kArcHalfWidth ? 1 : 0;
  }
}

void Tlod::FireTorpedoes(BattleState& game) {
  if (WarheadType < 1 || WarheadType > 2) return;
  TorpedoStep(game, *this).Run();
}

void Tlod::SwitchWarheadType(BattleState& game) {
  if (WarheadType < 1 || WarheadType > 2) return;
  const int old = WarheadType;
  if (old == 1) {
    WarheadType = 2;
    post_message_line1(game, ClassName == kRaptorClass ? "Loading Tricobalt warheads" : "Loading Photon warheads");
  } else if (WarheadStock[1] > 0) {
    WarheadType = 1;
    game.WarheadExhaustedShown = 0;
    // Each report that applies replaces the one before it.
    if (Faction == 1 && ClassName != kEndgameClass && ClassName != kWellsClass)
      post_message_line1(game, "Loading Quantum warheads");
    if (ClassName == kEndgameClass) post_message_line1(game, "Loading Transphasic torpedoes");
    if (ClassName == kWellsClass) post_message_line1(game, "Loading Chroniton torpedoes");
    if (Faction == 2) post_message_line1(game, "Loading Ion warheads");
    if (Faction == 3) post_message_line1(game, "Loading Plasma warheads");
    if (Faction == 5) post_message_line1(game, "Loading Gravitic warheads");
    if (Faction == 6) post_message_line1(game, "Loading Polaron warheads");
  }

  rearm_tubes(*this, old);
}

void rearm_tubes(Tlod& ship, int old) {
  // Every tube is emptied, its warhead back in the old store, and as many are
  // allotted one of the new type as the new store holds.
  int32_t n = ship.WarheadStock[ship.WarheadType];
  for (int r = 1; r <= 4; ++r) {
    k2::TorpedoArc& arc = ship.TorpedoArc[r];
    if (arc.TorpedoFacingPresent != 1) continue;
    for (int j = 1; j <= launcher_count(arc); ++j) {
      for (int t = 1; t <= tube_count(arc, j); ++t) {
        if (arc.TorpedoTubeProgress[j][t] > 0) ++ship.WarheadStock[old];
        arc.TorpedoTubeProgress[j][t] = 0;
        arc.TubeLoaded[j][t] = 0;
        arc.TubeArmed[j][t] = n > 0 ? 1 : 0;
        if (n > 0) --n;
      }
    }
  }
}

}  // namespace k2
