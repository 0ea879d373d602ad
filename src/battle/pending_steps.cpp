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

}  // namespace k2
