// Steps of the battle that keep their place in the frame before their rules
// are written. The battle frame (battle_loop.cpp) calls every one of them at
// its own point; each does the least the frame relies on (noted) or nothing.
// When a step is written, its body here is removed and the step lives beside
// the rules it belongs to.
#include "frontend/game.hpp"
#include "ships/ship.hpp"

namespace k2 {

// --- Ship steps.

// The heads-up display's readiness overlay, target pointer, alert frame,
// target line and fleet list, at their places in DrawHud (panel/hud.cpp).
void Tlod::DrawWeaponReadiness(Game&) {}
void Tlod::DrawTargetPointer(Game&) {}
void Tlod::DrawAlertFrame(Game&) {}
void Tlod::DrawTargetLine(Game&) {}
void Tlod::DrawFleetList(Game&) {}

// The flagship's warp, stasis and cloak orders, at their places in the orders
// step (ships/player_orders.cpp).
void Tlod::ProcessWarpKeys(Game&) {}
void Tlod::ProcessStasisAndCloakKeys(Game&) {}
void Tlod::ForcedDecloak(Game&) {}

// The computer ships' warp and special tactics, at their places in the
// behaviour step (ships/ship_ai.cpp). Until they are written a computer ship
// never warps, cloaks, rams, freezes the other side, calls for help or
// changes its warheads by itself.
void Tlod::AiLeastWarpSpeed(Game&, int) {}
void Tlod::AiAutoWarheadSwitch(Game&, int) {}
void Tlod::AiTemporalStasisField(Game&, int) {}
void Tlod::AiCollisionCourseDecision(Game&, int) {}
void Tlod::AiFollowIntoWarpDecision(Game&, int, const AiSight&) {}
void Tlod::AiRetreatDecision(Game&, int, const AiSight&) {}
void Tlod::AiCallsForHelp(Game&, int, const AiSight&) {}
void Tlod::AiInterceptDecision(Game&, int, const AiSight&) {}
void Tlod::AiCloakUse(Game&, int, const AiSight&) {}
void Tlod::AiScimitarFading(Game&, int, const AiSight&) {}
void Tlod::AiRetreatByWarp(Game&, int, const AiSight&) {}
void Tlod::AiFollowIntoWarp(Game&, int, const AiSight&) {}
void Tlod::AiInterceptJump(Game&, int, const AiSight&) {}
void Tlod::AiCollisionCourse(Game&, int, const AiSight&) {}
void Tlod::AiGiveUpEmergencyWarpChase(Game&, int, const AiSight&) {}

}  // namespace k2
