// The tractor beam: a ship locks it on its target at close range, holds the
// target still (the battle frame stops it every frame) and its warp-out
// countdown with it, pays one point of energy a frame for it, and lets go on
// a second order, when it turns to another target, or when range, energy,
// sight or the emitter fail. The assimilating faction's beam also wears down
// the facing it holds.
#include "ships/tractor_beam.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/beam_weapons.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

// World reach of the beam.
constexpr double kTractorRange = 1000;
// A ship fainter than this can neither hold nor be held.
constexpr int kTractorSight = 150;
// Energy at or below which a lock drops.
constexpr int32_t kHoldEnergy = 5;
// The faction whose tractor drains its catch, and by how much a frame.
constexpr int kDrainFaction = 5;
constexpr double kDrain = 5;
// Hull percentage below which a caught ship is held still even after release.
constexpr double kCrippledHull = 11;
// Engines in this state cannot move the ship again once it is let go.
constexpr uint8_t kDestroyed = 4;

// Classes that carry no tractor.
constexpr const char* kNoTractorClass = kTurretClass;

constexpr std::array<uint32_t, 5> kBlues = {0x300000, 0x600000, 0x900000, 0xB00000, 0xE00000};
constexpr std::array<uint32_t, 5> kGreens = {0x003000, 0x006000, 0x009000, 0x00B000, 0x00E000};

int line_width(int zoom) { return zoom == 1 ? 4 : zoom == 2 ? 2 : 1; }

// The target gets its speed back unless it was caught disabled.
void let_go(Tlod& holder, Tlod& target) {
  holder.TractorActive = 0;
  if (target.SpeedHold == 0) target.Speed = target.MaxSpeed;
}

class TractorStep {
 public:
  TractorStep(BattleState& g, Tlod& s) : g_(g), s_(s) {}

  void Run() {
    LetGoOfFormerTarget();
    // A lock with nothing at the end of it lets go of nothing.
    if (!g_.HasShip(s_.TargetIndex)) {
      s_.TractorActive = 0;
      return;
    }
    Tlod& t = g_.Ship(s_.TargetIndex);
    if (s_.TractorOrder == 1 && CanLock(t)) Toggle(t);
    DropIfFailing(t);
    if (s_.TractorActive == 1) Hold(t);
  }

  // Without an order: what lets a lock go by itself.
  void ReleaseOnly() {
    LetGoOfFormerTarget();
    if (s_.TractorActive != 1) return;
    if (!g_.HasShip(s_.TargetIndex)) {
      s_.TractorActive = 0;
      return;
    }
    DropIfFailing(g_.Ship(s_.TargetIndex));
  }

 private:
  // The lock holds the ship it was made on. Once the holder aims at another
  // (a new target by key, or by the search after the held ship died), the
  // held ship is let go and nothing new is caught.
  void LetGoOfFormerTarget() {
    if (s_.TractorActive != 1 || s_.TargetIndex == s_.TractorHeldIndex) return;
    if (g_.HasShip(s_.TractorHeldIndex))
      let_go(s_, g_.Ship(s_.TractorHeldIndex));
    else
      s_.TractorActive = 0;
  }

  void DropIfFailing(Tlod& t) {
    if (s_.TractorActive == 1 && MustDrop(t)) let_go(s_, t);
  }

  double Range() const { return kTractorRange / g_.Zoom; }

  bool CanLock(const Tlod& t) const {
    return t.Hull > 0 && t.Visibility > kTractorSight && s_.Visibility > kTractorSight && distance(s_, t) <= Range() &&
           s_.EnergyReserve > kTractorOrderEnergy && s_.ClassName != kScimitarClass &&
           s_.ClassName != kNoTractorClass && s_.TractorState != kDestroyed;
  }

  bool MustDrop(const Tlod& t) const {
    return distance(s_, t) > Range() || s_.EnergyReserve <= kHoldEnergy || t.Hull <= 0 ||
           t.Visibility < kTractorSight || s_.Visibility < kTractorSight || s_.TractorState == kDestroyed;
  }

  // The order lets go of a held ship, or catches the target. Letting go
  // spends the order, so it does not catch again in the same frame.
  void Toggle(Tlod& t) {
    if (s_.TractorActive == 1) {
      let_go(s_, t);
      s_.TractorOrder = 0;
      return;
    }
    s_.TractorActive = 1;
    s_.TractorHeldIndex = s_.TargetIndex;
    if (t.EngineState == kDestroyed || t.HullPercent() < kCrippledHull) t.SpeedHold = 1;
    play_sound_from(g_, "tractor", s_);
  }

  void Hold(Tlod& t) {
    s_.EnergyReserve -= 1;
    // Cancels the count its warp step takes this frame.
    if (t.WarpOutTimer > 0) t.WarpOutTimer += 1;
    if (s_.Faction == kDrainFaction) Drain(t);
    DrawBeam(t);
  }

  // The facing turned towards the holder gives first, then the armour, then the hull.
  void Drain(Tlod& t) {
    double z = beam_bearing(t.X, t.Y, s_.X, s_.Y) - t.Heading;
    if (z < 0) z += 256;
    const int f = beam_facing_struck(z);
    if (t.Shield[f] > 0)
      t.Shield[f] -= kDrain;
    else if (t.Armour > 0)
      t.Armour -= kDrain;
    else
      t.Hull -= kDrain;
  }

  // A bundle of flickering lines from the holder to points about the target's centre.
  void DrawBeam(const Tlod& t) {
    Canvas& c = g_.Draw.Canv();
    const int zoom = g_.Zoom;
    const int lines = 20 / zoom;
    const int spread = 40 / zoom;
    const int hx = round32(s_.X), hy = round32(s_.Y);
    for (int n = 0; n < lines; ++n) {
      if (spread > t.Radius) {
        s_.TractorPointX = round32(t.X - t.Radius / 2.0 + g_.Random(t.Radius));
        s_.TractorPointY = round32(t.Y - t.Radius / 2.0 + g_.Random(t.Radius));
      } else {
        s_.TractorPointX = round32(t.X - 20.0 / zoom + g_.Random(spread));
        s_.TractorPointY = round32(t.Y - 20.0 / zoom + g_.Random(spread));
      }
      c.PenWidth = line_width(zoom);
      c.PenColor = kBlues[size_t(g_.Random(5))];
      if (s_.Faction == kDrainFaction) c.PenColor = kGreens[size_t(g_.Random(5))];
      c.MoveTo(hx, hy);
      c.LineTo(s_.TractorPointX, s_.TractorPointY);
    }
    c.Release();
    c.PenWidth = 1;
  }

  BattleState& g_;
  Tlod& s_;
};

}  // namespace

void Tlod::UpdateTractorBeam(BattleState& game) { TractorStep(game, *this).Run(); }

void Tlod::ReleaseFailedTractorLock(BattleState& game) { TractorStep(game, *this).ReleaseOnly(); }

}  // namespace k2
