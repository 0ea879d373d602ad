// What the computer ships' warp and special tactics share: the tests of a ship's state that their guards are
// made of, and the time a cloaked ship stays hidden from the other side.
//
// The tactics themselves are steps of the behaviour step (the Ai... steps of
// Tlod): the warp sequences in ships/ai_warp.cpp, the rest in
// ships/ai_tactics.cpp.
#pragma once

#include <cstdint>

#include "ships/ship.hpp"

namespace k2 {

class BattleState;

// Stations, transports and turrets never go to warp.
bool never_warps(const Tlod& ship);

// A ship is working while its rounded hull percentage is above 10 and its
// engines are not destroyed: only a working ship builds up a warp.
bool ai_working(const Tlod& ship);

// The frames a ship that cloaks now stays hidden: 30 x (100 - s) for the
// strongest sensor s among the living ships of the other side, a strength of
// exactly 100 (which would give 0) passed over for the next one down; 0 (found
// at once) when the other side has no such sensor.
std::int32_t cloak_detection_time(const BattleState& game, const Tlod& cloaker);

// The cloak engages only from full sight (Visibility above kCloakFrom) and
// drops only once well faded (below kDecloakBelow); a device out of action or
// destroyed engages none.
inline constexpr int kCloakFrom = 245;
inline constexpr int kDecloakBelow = 95;
bool cloak_device_failed(const Tlod& ship);
// Raises the cloak: the ship is no longer seen, the other side needs
// cloak_detection_time to find it, and the device is heard.
void engage_cloak(BattleState& game, Tlod& ship);
// Drops the cloak: the ship shows itself and the device is heard.
void drop_cloak(BattleState& game, Tlod& ship);

// How long a temporal stasis field holds the other side, in frames.
inline constexpr std::int32_t kStasisFrames = 600;

// A computer ship that has left its retreat, pursuit or intercept before it
// reached warp drops the countdown and the flags it was building up, so that
// it can warp again later and no ship waits on a warp-out that never comes.
void abort_unfinished_warp(Tlod& ship);

}  // namespace k2
