// The readiness of the flagship's weapons over its wireframe in the panel:
// every beam emitter, torpedo tube and pulse barrel is marked in a pen that
// tells how far it has recharged, whether it could hit the target right now,
// and whether it is out of action or destroyed.
#include <algorithm>
#include <cmath>

#include "panel/hud.hpp"
#include "panel/marker_tables.hpp"
#include "platform/mathx.hpp"
#include "ships/battle_state.hpp"
#include "ships/beam_weapons.hpp"
#include "ships/ship.hpp"

namespace k2 {

using namespace hud_colour;

namespace {

// The bounds of an arc record: launchers or mounts, and tubes or barrels of each.
constexpr int kMaxMounts = decltype(k2::TorpedoArc::TorpedoTubeCount)::hi;
constexpr int kMaxTubes = decltype(MountGrid<int>{}.items)::value_type::hi;
static_assert(kMaxMounts == decltype(k2::PulseArc::PulseBarrelCount)::hi);

// The pen a mount's mark is drawn with; `ready` once it is fully charged.
struct ReadinessPen {
  uint32_t colour;
  int width;
  bool ready;
};

// How far a mount has charged or reloaded, in per cent (not limited to 100).
// A mount that needs no charge (a full charge or reload time of 0) is loaded
// at once by its weapon step, so it reads ready.
double MountReadiness(double value, double full) { return full != 0 ? value / full * 100 : 100; }

// Torpedo tubes and pulse barrels count as ready only above 99 %.
ReadinessPen ReadinessBand(double readiness, bool beam) {
  if (readiness <= 30) return {kGrey, 1, false};
  if (readiness <= 60) return {kRed, 1, false};
  if (readiness <= (beam ? 95 : 99)) return {kYellow, 2, false};
  return {kDarkGreen, 3, true};
}

ReadinessPen MountPen(double readiness, bool beam, bool can_fire, int damage_state) {
  ReadinessPen pen = ReadinessBand(readiness, beam);
  if (pen.ready && can_fire) pen.colour = kBrightGreen;
  if (damage_state == 3) pen = {kRed, 3, pen.ready};
  if (damage_state == 4) pen = {kBlack, 3, pen.ready};
  return pen;
}

// Whether the bearing u from the bow lies in the sector of torpedo or pulse
// arc 1..4 (the bounds belong to none).
bool InTorpedoSector(int arc, double u) {
  switch (arc) {
    case 1:
      return u < 32 || u > 224;
    case 2:
      return u > 32 && u < 96;
    case 3:
      return u > 96 && u < 160;
    case 4:
      return u > 160 && u < 224;
    default:
      return false;
  }
}

// Whether an emitter's arc code covers the bearing u; a bearing on an
// octant's border belongs to both octants.
bool BeamCovers(int arc_code, double u) {
  for (int octant = 0; octant < 8; ++octant)
    if (u >= 32.0 * octant && u <= 32.0 * octant + 32 && beam_arc_covers(arc_code, octant)) return true;
  return false;
}

}  // namespace

void Tlod::DrawWeaponReadiness(BattleState& game) {
  Canvas& c = game.Draw.Canv();
  const int px = game.PanelX, py = game.PanelY;
  const ShipMarks marks = MarksOf(*this);

  // The target as the fire tests see it: its distance and its bearing from
  // the bow, once for every mount.
  const Tlod* target = HudTarget(game, *this);
  double d = 0, u = 0;
  bool seen = false;
  if (target != nullptr) {
    d = distance(X, Y, target->X, target->Y);
    u = ExactBearing(X, Y, target->X, target->Y) - Heading;
    if (u < 0) u += 256;
    seen = target->Visibility > 50;
  }
  const double zoom = game.Zoom > 0 ? game.Zoom : 1;
  const bool in_beam_range = seen && d <= 2000 / zoom;
  const bool in_torpedo_range = seen && d <= 4000 / zoom;

  auto use = [&](const ReadinessPen& pen) {
    c.PenColor = pen.colour;
    c.PenWidth = pen.width;
  };

  const int beams = std::clamp(BeamCount, 0, BeamState.hi);
  for (int j = 1; j <= beams; ++j) {
    const bool can_fire = in_beam_range && BeamCovers(BeamArc[j], u) && BeamState[j] != 3 && BeamState[j] != 4;
    use(MountPen(MountReadiness(BeamCharge[j], BeamChargeMax[j]), true, can_fire, BeamState[j]));
    DrawBeamMarker(c, marks, px, py, j);
  }

  const int warhead = WarheadType == 2 ? 2 : 1;
  for (int a = 1; a <= 4; ++a) {
    const k2::TorpedoArc& arc = TorpedoArc[a];
    if (arc.TorpedoFacingPresent != 1) continue;
    const bool can_fire = in_torpedo_range && InTorpedoSector(a, u);
    const int launchers = std::min<int>(arc.TorpedoLauncherCount, kMaxMounts);
    for (int j = 1; j <= launchers; ++j) {
      const int tubes = std::min<int>(arc.TorpedoTubeCount[j], kMaxTubes);
      for (int t = 1; t <= tubes; ++t) {
        const double r = MountReadiness(arc.TorpedoTubeProgress[j][t], arc.TorpedoReloadTime[warhead][j][t]);
        use(MountPen(r, false, can_fire, arc.TorpedoLauncherState[j]));
        DrawTorpedoTubeMarker(c, marks, px, py, a, j, t);
      }
    }
  }

  for (int a = 1; a <= 4; ++a) {
    const k2::PulseArc& arc = PulseArc[a];
    if (arc.PulseFacingPresent != 1) continue;
    const bool can_fire = in_beam_range && InTorpedoSector(a, u);
    const int mounts = std::min<int>(arc.PulseMountCount, kMaxMounts);
    for (int j = 1; j <= mounts; ++j) {
      const int barrels = std::min<int>(arc.PulseBarrelCount[j], kMaxTubes);
      for (int b = 1; b <= barrels; ++b) {
        const double r = MountReadiness(arc.PulseBarrelCharge[j][b], arc.PulseBarrelChargeMax[j][b]);
        use(MountPen(r, false, can_fire, arc.PulseMountState[j]));
        DrawPulseMountMarker(c, marks, px, py, a, j, b);
      }
    }
  }
}

}  // namespace k2
