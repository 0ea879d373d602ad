// Steps of the battle that keep their place in the frame before their rules
// are written. The battle frame (battle_loop.cpp) calls every one of them at
// its own point; each does the least the frame relies on (noted) or nothing.
// When a step is written, its body here is removed and the step lives beside
// the rules it belongs to.
#include "frontend/game.hpp"
#include "ships/battle_state.hpp"
#include "ships/ship.hpp"

namespace k2 {

// --- Ship steps.

// The flagship's warp, stasis and cloak orders, at their places in the orders
// step (ships/player_orders.cpp).
void Tlod::ProcessWarpKeys(BattleState&) {}
void Tlod::ProcessStasisAndCloakKeys(BattleState&) {}
void Tlod::ForcedDecloak(BattleState&) {}

// The computer ships' warp and special tactics, at their places in the
// behaviour step (ships/ship_ai.cpp). Until they are written a computer ship
// never warps, cloaks, rams, freezes the other side, calls for help or
// changes its warheads by itself.
void Tlod::AiLeastWarpSpeed(BattleState&, int) {}
void Tlod::AiAutoWarheadSwitch(BattleState&, int) {}
void Tlod::AiTemporalStasisField(BattleState&, int) {}
void Tlod::AiCollisionCourseDecision(BattleState&, int) {}
void Tlod::AiFollowIntoWarpDecision(BattleState&, int, const AiSight&) {}
void Tlod::AiRetreatDecision(BattleState&, int, const AiSight&) {}
void Tlod::AiCallsForHelp(BattleState&, int, const AiSight&) {}
void Tlod::AiInterceptDecision(BattleState&, int, const AiSight&) {}
void Tlod::AiCloakUse(BattleState&, int, const AiSight&) {}
void Tlod::AiScimitarFading(BattleState&, int, const AiSight&) {}
void Tlod::AiRetreatByWarp(BattleState&, int, const AiSight&) {}
void Tlod::AiFollowIntoWarp(BattleState&, int, const AiSight&) {}
void Tlod::AiInterceptJump(BattleState&, int, const AiSight&) {}
void Tlod::AiCollisionCourse(BattleState&, int, const AiSight&) {}
void Tlod::AiGiveUpEmergencyWarpChase(BattleState&, int, const AiSight&) {}

}  // namespace k2
