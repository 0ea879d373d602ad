// What the flagship's order handlers share (player_orders.cpp, warp_orders.cpp).
#pragma once

#include <cstdint>

namespace k2 {

class BattleState;
struct Tlod;

// A key with a repeat counter may act while it is down and its counter, already
// counted for this frame, has run out.
inline bool key_ready(std::int32_t counter, bool down) { return down && counter == 0; }

// The stasis rule: while side 1 is held by a stasis field only the time ship
// may act.
bool flagship_free_to_act(const BattleState& game, const Tlod& flagship);

}  // namespace k2
