// Steps of the battle that keep their place in the frame before their rules
// are written. The battle frame (battle_loop.cpp) calls every one of them at
// its own point; each does the least the frame relies on (noted) or nothing.
// When a step is written, its body here is removed and the step lives beside
// the rules it belongs to.
#include "frontend/game.hpp"
#include "ships/ship.hpp"

namespace k2 {

// --- Ship steps.

void Tlod::DrawHud(Game&) {}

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

// --- Battle routines of the window.

void Game::DrawMissionTexts() {}

// The way out of a battle. Until the statistics and prestige files are
// written, it only hands the game back to the fleet editor.
void Game::EndBattle() {
  ImageListLoading.Free(0);
  App.Enable(Timer, false);
  if (ScreenWidth == 800) fullscreen(1024, 768, 0);
  predspustmenutimer(1);
}

}  // namespace k2
