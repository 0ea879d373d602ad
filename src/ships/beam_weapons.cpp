// Beam weapons: emitters that start within their arcs once charged, hold
// their beam on the target while the charge runs down, draw it in the
// faction's colours and wear down shield, armour and hull; then they
// recharge. And the bioship's discharge, a jagged bolt thrown ahead of the
// ship from emitter 1's charge.
#include "ships/beam_weapons.hpp"

#include <algorithm>
#include <array>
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

// World range of beams and of the discharge.
constexpr double kBeamRange = 2000;
// Frames the Space key waits after a ship meets the conditions to fire.
constexpr int32_t kSpaceRepeat = 20;
// A beam sound farther than this from the flagship is not started.
constexpr int32_t kBeamSoundReach = 3000;
// The emitter glow in the effect pictures.
constexpr int kGlowItem = 20;
// A discharge bolt ends where it leaves this square round the world origin.
constexpr double kBoltReach = 3000;
constexpr double kBoltHit = 400;

constexpr const char* kNotInRange = "We are not in range to fire beam weapons";

// Octants of relative bearing that each arc code 1..26 covers, bit n for octant n.
constexpr std::array<uint8_t, 27> kArcOctants = {
    0xFF,                                            // (no code 0: every octant)
    0x03, 0x0C, 0x30, 0xC1, 0x60, 0x18, 0x06, 0x81,  // 1..8
    0x87, 0x1E, 0x78, 0xE1, 0x3C, 0x0F, 0xF1, 0xC3,  // 9..16
    0x3F, 0xCF, 0xF3, 0xFD, 0x9F, 0x7E, 0xF9, 0xE7,  // 17..24
    0xFF, 0x66,                                      // 25, 26
};

struct BeamColours {
  uint32_t outer_shield, outer_hull, inner_near, inner_far;
};
// By faction 1..6; the inner line's colour at zoom 1 or 2, then at zoom 4.
constexpr std::array<BeamColours, 6> kFactionColours = {{
    {0x0000FF, 0x0000FF, 0x00FFFF, 0x0066FF},
    {0x008000, 0x008000, 0x00FFFF, 0x00A872},
    {0x00FF00, 0x00FF00, 0xFFFFFF, 0x5AFE52},
    {0x00FFFF, 0x00FFFF, 0xFFFFFF, 0x85FEFB},
    {0x00FF00, 0x00FF00, 0xFFFFFF, 0x5AFE52},
    {0xFF8000, 0xFF0000, 0xFFFFFF, 0xFF8000},
}};
constexpr uint32_t kWellsBeam = 0xFF00D2;
constexpr uint32_t kProtossBeam = 0xFF8000;

// A point at `dist` from (x, y) in direction `angle`, in whole pixels.
struct Pixel {
  int x, y;
};
Pixel point_at(double x, double y, int64_t angle, double dist) {
  return {round32(x + Cos256(angle & 255) * dist), round32(y + Sin256(angle & 255) * dist)};
}

// A bearing less a heading, brought back into 0..256.
double relative(double bearing, int heading) {
  const double r = bearing - heading;
  return r < 0 ? r + 256 : r;
}

int beam_width(int zoom) { return zoom == 1 ? 3 : zoom == 2 ? 2 : 1; }

// A weapon sees a target that is not cloaked too far, that its sensors have
// found, or that is the one warbird whose shields always show.
bool can_see(const Tlod& t) { return t.Visibility > 50 || t.Detected == 1 || t.ClassName == kScimitarClass; }
// Against a ship fading out of sight beams pass through the shields.
bool shields_count(const Tlod& t) { return t.Visibility > 250 || t.ClassName == kScimitarClass; }

bool broken(uint8_t state) { return state == 3 || state == 4; }

int emitter_count(const Tlod& s) { return std::clamp<int>(s.BeamCount, 0, 20); }

// One call of a ship's beam work.
class BeamStep {
 public:
  BeamStep(BattleState& g, Tlod& s) : g_(g), s_(s) {}

  void Run() {
    for (uint8_t& state : s_.BeamState)
      if (state > 4) state = 4;
    if (s_.BeamFireOrder == 1 && HasTarget()) {
      RangeReport();
      if (InReach()) Engage();
    }
    const bool first = s_.BeamFirstPass == 1;
    for (int j = 1; j <= emitter_count(s_); ++j)
      if (s_.BeamFiring[j] == 1 && (first || s_.BeamOnTop[j] == 1)) Handle(j);
    Recharge();
  }

 private:
  bool HasTarget() const { return g_.HasShip(s_.TargetIndex); }
  Tlod& Target() { return g_.Ship(s_.TargetIndex); }
  double TargetDistance() { return distance(s_.X, s_.Y, Target().X, Target().Y); }
  double Range() const { return kBeamRange / g_.Zoom; }

  bool InReach() {
    const Tlod& t = Target();
    return t.Hull > 0 && TargetDistance() <= Range() && s_.Visibility > 50 && can_see(t);
  }

  void RangeReport() {
    const Tlod& t = Target();
    if (t.Hull > 0 && TargetDistance() > Range() && t.Visibility > 50 && s_.Visibility > 50 && s_.TargetIndex != 1 &&
        is_flagship(g_, s_) && s_.HasBeams == 1)
      post_message(g_, kNotInRange);
  }

  void Engage() {
    g_.KeyDelays.Space = kSpaceRepeat;
    const Tlod& t = Target();
    const double v = relative(beam_bearing(s_.X, s_.Y, t.X, t.Y), s_.Heading);
    for (int j = 1; j <= emitter_count(s_); ++j)
      for (int n = 0; n < 8; ++n)
        if (s_.BeamReady == 1 && 32 * n <= v && v <= 32 * n + 32 && beam_arc_covers(s_.BeamArc[j], n) && Charged(j) &&
            !broken(s_.BeamState[j])) {
          s_.BeamAimEmitter = g_.Random(20) + 1;
          s_.BeamAimFacing = g_.Random(4) + 1;
          s_.BeamAimMount = g_.Random(12) + 1;
          s_.BeamFiring[j] = 1;
          s_.BeamReady = 0;
        }
    if (s_.BeamReady == 0) Sound();
  }

  // Within 5 of full; an emitter with no charge of its own never fires.
  bool Charged(int j) const { return s_.BeamChargeMax[j] > 0 && s_.BeamCharge[j] > s_.BeamChargeMax[j] - 5; }

  void Sound() {
    if (g_.SoundOn != 1 || s_.Faction < 1 || s_.Faction > 6 || !g_.HasShip(1)) return;
    const Tlod& f = g_.Ship(1);
    const double heard = distance(s_.X, s_.Y, f.X, f.Y) * g_.Zoom;
    g_.DistanceAttenuation = static_cast<int32_t>(std::min<int64_t>(round_half_even(heard), 6000));
    const int i = g_.DXWaveList1.Find(kBeamSounds[size_t(s_.Faction - 1)]);
    if (i < 0) return;
    g_.DXWaveList1.SetVolume(i, -g_.SoundAttenuation - g_.DistanceAttenuation);
    if (g_.DistanceAttenuation < kBeamSoundReach) g_.DXWaveList1.Play(i);
  }

  void Handle(int j) {
    // A beam with nothing to hold on to ends as on its target's death.
    if (!HasTarget()) {
      Stop(j);
      return;
    }
    Tlod& t = Target();
    Canvas& c = g_.Draw.Canv();
    const Pixel e = point_at(s_.X, s_.Y, s_.BeamEmitterAngle[j] + s_.Heading, s_.BeamEmitterDistance[j]);

    c.PenColor = 0x00FFFF;
    c.Release();
    if (g_.ImageListParticles.Has(kGlowItem)) {
      const PictureItem& glow = g_.ImageListParticles[kGlowItem];
      const double scale = 2.0 * g_.Zoom;
      glow.DrawRotateAlpha(g_.Draw.Surf(), e.x, e.y, round32(glow.Width() / scale), round32(glow.Height() / scale), 0,
                           0, 255);
    }

    const double v = relative(beam_bearing(s_.X, s_.Y, t.X, t.Y), s_.Heading);
    const int f = beam_facing_struck(relative(beam_bearing(t.X, t.Y, s_.X, s_.Y), t.Heading));
    const bool count = shields_count(t);
    const bool on_shield = t.Shield[f] > 0 && count;
    // The shield edge lies towards the firer at the target's radius.
    const Pixel end = on_shield ? point_at(t.X, t.Y, round_half_even(v + s_.Heading) - 128, t.Radius) : HullPoint(t);
    DrawBeam(e, end, on_shield);

    c.PenColor = 0xFFFFFF;
    c.Release();
    const double d = s_.BeamChargeMax[j] / 40.0;
    s_.BeamCharge[j] -= d;
    if (t.ClassName == kScimitarClass) t.Visibility = 200;
    if (t.Shield[f] > 0 && count) t.Shield[f] -= d;
    if (t.Shield[f] <= 0 || !count) t.Armour -= d;
    if (t.Armour <= 0 && (t.Shield[f] <= 0 || !count)) {
      t.Hull -= s_.BeamChargeMax[j] / (s_.TargetSubsystem == 0 ? 40.0 : 80.0);
      if (d >= s_.BeamCharge[j]) s_.DamageSubsystems(g_, s_.TargetIndex);
    }
    for (double& shield : t.Shield) shield = std::max(shield, 0.0);
    t.Armour = std::max(t.Armour, 0.0);
    t.Hull = std::max(t.Hull, 0.0);

    if (s_.BeamCharge[j] < 0 || t.Hull <= 0) Stop(j);
  }

  void Stop(int j) {
    s_.BeamFiring[j] = 0;
    s_.BeamCharge[j] = 0;
  }

  // Where a beam through the shields ends: the part of the target the firer
  // aims at, or its centre.
  Pixel HullPoint(const Tlod& t) const {
    const int facing = s_.BeamAimFacing, mount = s_.BeamAimMount, emitter = s_.BeamAimEmitter;
    const bool arc_aim = facing >= 1 && facing <= 4 && mount >= 1 && mount <= 12;
    switch (s_.TargetSubsystem) {
      case 1:
        if (arc_aim) {
          const k2::TorpedoArc& a = t.TorpedoArc[facing];
          return point_at(t.X, t.Y, a.LauncherAngle[mount] + t.Heading, a.LauncherDistance[mount]);
        }
        break;
      case 2:
        if (arc_aim) {
          const k2::PulseArc& a = t.PulseArc[facing];
          return point_at(t.X, t.Y, a.PulseMountAngle[mount] + t.Heading, a.PulseMountDistance[mount]);
        }
        break;
      case 3:
        if (emitter >= 1 && emitter <= 20)
          return point_at(t.X, t.Y, t.BeamEmitterAngle[emitter] + t.Heading, t.BeamEmitterDistance[emitter]);
        break;
      default:
        break;
    }
    return {round32(t.X), round32(t.Y)};
  }

  // An outer line in the faction's colour, then a thin inner line over it.
  void DrawBeam(Pixel e, Pixel end, bool on_shield) {
    Canvas& c = g_.Draw.Canv();
    uint32_t outer = c.PenColor, inner = c.PenColor;
    if (s_.Faction >= 1 && s_.Faction <= 6) {
      const BeamColours& k = kFactionColours[size_t(s_.Faction - 1)];
      outer = on_shield ? k.outer_shield : k.outer_hull;
      inner = g_.Zoom == 4 ? k.inner_far : k.inner_near;
    }
    if (s_.ClassName == kWellsClass) outer = inner = kWellsBeam;
    if (s_.ClassName == kProtossClass) outer = inner = kProtossBeam;

    c.PenWidth = beam_width(g_.Zoom);
    c.PenColor = outer;
    c.MoveTo(e.x, e.y);
    c.LineTo(end.x, end.y);
    c.PenWidth = 1;
    c.PenColor = inner;
    c.MoveTo(e.x, e.y);
    c.LineTo(end.x, end.y);
  }

  // Idle emitters charge up, unless the stasis field holds the ship's side.
  void Recharge() {
    if (held_by_stasis(g_, s_)) return;
    // A ship whose power step has not given it a recharge interval stays as it is.
    if (s_.WeaponRechargeInterval <= 0) return;
    for (int j = 1; j <= emitter_count(s_); ++j)
      if (s_.BeamFiring[j] == 0 && s_.BeamCharge[j] < s_.BeamChargeMax[j] && !broken(s_.BeamState[j]))
        s_.BeamCharge[j] += static_cast<double>(s_.BeamChargeMax[j]) / s_.WeaponRechargeInterval;
  }

  BattleState& g_;
  Tlod& s_;
};

}  // namespace

double beam_bearing(double ax, double ay, double bx, double by) {
  const double d = distance(ax, ay, bx, by);
  if (d == 0) return 0;
  if (by == ay) return bx > ax ? 0 : 128;
  if (bx == ax) return by > ay ? 64 : 192;
  const double a = std::asin(std::clamp((ay - by) / d, -1.0, 1.0)) * 100 / 2.453125;
  if (bx > ax && by > ay) return -a;
  if (bx < ax) return a + 128;
  return 256 - a;
}

bool beam_arc_covers(int code, int octant) {
  if (octant < 0 || octant > 7) return false;
  const uint8_t octants = code >= 1 && code <= 26 ? kArcOctants[size_t(code)] : 0xFF;
  return (octants >> octant & 1) != 0;
}

int beam_facing_struck(double z) {
  if (z > 32 && z < 96) return 2;
  if (z >= 96 && z <= 160) return 4;
  if (z > 160 && z < 224) return 3;
  return 1;
}

void Tlod::FireBeamWeapons(BattleState& game) { BeamStep(game, *this).Run(); }

void Tlod::FireDischarge(BattleState& game) {
  Canvas& c = game.Draw.Canv();
  const double full = BeamChargeMax[1];
  double& charge = BeamCharge[1];
  const bool has_target = game.HasShip(TargetIndex);

  // 1. Release, on the beam order with the target in reach and the charge
  // above 95 % of full; a computer ship then breaks away, bolt or not.
  if (BeamFireOrder == 1 && has_target && full > 0) {
    const Tlod& t = game.Ship(TargetIndex);
    if (t.Hull > 0 && distance(X, Y, t.X, t.Y) <= kBeamRange / game.Zoom && Visibility > 50 && can_see(t) &&
        charge / full * 100 > 95) {
      game.KeyDelays.Space = kSpaceRepeat;
      const double v = relative(beam_bearing(X, Y, t.X, t.Y), Heading);
      if (v < 32 || v > 230) DischargeActive = 1;
      if (!is_flagship(game, *this)) {
        AiState = 10;
        AiTimer = 150;
      }
    }
  }

  // 2. The bolt of this frame.
  if (DischargeActive == 1) {
    charge -= full / 80;
    if (charge < 10) DischargeActive = 0;
    c.PenColor = 0x00FFFF;
    c.PenWidth = beam_width(game.Zoom);
    const Pixel e = point_at(X, Y, BeamEmitterAngle[1] + Heading, BeamEmitterDistance[1]);
    c.MoveTo(e.x, e.y);

    double r = 0, px = X, py = Y;
    int spread = 20;
    bool hit = false, out = false;
    do {
      r += game.Random(20);
      const int64_t a = round_half_even(Heading + game.Random(spread) - spread / 2.0) & 255;
      px = X + Cos256(a) * r;
      py = Y + Sin256(a) * r;
      c.LineTo(round32(px), round32(py));
      if (spread > 5) --spread;
      out = !(std::abs(px) <= kBoltReach && std::abs(py) <= kBoltReach);  // a lost position ends it too
      if (has_target) {
        const Tlod& t = game.Ship(TargetIndex);
        hit = distance(px, py, t.X, t.Y) < t.Radius;
      }
    } while (!out && !hit);

    if (hit) {
      Tlod& t = game.Ship(TargetIndex);
      const int f = beam_facing_struck(relative(beam_bearing(t.X, t.Y, X, Y), t.Heading));
      if (t.Shield[f] > 0) {
        t.Shield[f] -= kBoltHit;
      } else if (t.Armour > 0) {
        t.Armour -= kBoltHit;
      } else {
        t.Hull -= kBoltHit;
        DamageSubsystems(game, TargetIndex);
      }
      if (t.Hull < 0) t.Hull = 0;
      DischargeActive = 0;
    }
  }

  // 3. Recharge while idle.
  if (DischargeActive == 0 && charge < full) charge += full / 500;

  c.PenWidth = 1;
  c.Release();
}

}  // namespace k2
