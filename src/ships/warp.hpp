// Warp: the countdowns that carry a ship into warp, its speeds there, the
// turns onto the warp course and the ways a warp ends.
//
// The flagship's sequences run in Tlod::UpdateWarp once a frame; its warp
// orders only set a countdown and a few flags. The computer ships run their own
// sequences in their behaviour step and share the pieces below.
#pragma once

#include <cstdint>

namespace k2 {

struct Tlod;

// Countdowns (frames) that the warp orders set.
constexpr std::int32_t kWarpOutCountdown = 80;         // an ordinary warp-out
constexpr std::int32_t kEmergencyWarpCountdown = 160;  // the player's flight, or a retreat
constexpr std::int32_t kPursuitCountdown = 70;         // following a target into warp
constexpr std::int32_t kLeaveWarpCountdown = 50;       // dropping out of warp again

// Countdown readings at which the warp sounds come: "warpin" while a
// warp-out or pursuit countdown reads this before it is counted, "warpout"
// while the leave-warp countdown does.
constexpr std::int32_t kWarpInSoundAt = 60;
constexpr std::int32_t kWarpOutSoundAt = 30;

// During the last frames of a countdown the engines build up speed: 1 a frame
// while it reads 1 to kBuildUpFrames after its decrement, whatever the zoom.
constexpr std::int32_t kBuildUpFrames = 19;
// While the leave-warp countdown reads 1 to kSlowDownFrames after its
// decrement, the ship loses 2 / Zoom a frame.
constexpr std::int32_t kSlowDownFrames = 29;

// Speeds at warp, pixels a frame at the zoom.
inline double warp_out_speed(int zoom) { return 80.0 / zoom; }
inline double pursuit_warp_speed(int zoom) { return 100.0 / zoom; }
// Below this a warp cannot be held.
inline double least_warp_speed(int zoom) { return 20.0 / zoom; }
// A pursuer this near its target keeps station on it.
inline double station_keeping_distance(int zoom) { return 1000.0 / zoom; }

// What a ship at warp keeps of its target's speed: the target's Speed over its
// EngineState (a target without a drive state counts as intact).
double warp_speed_of(const Tlod& target);

// Turns the heading toward `course` by `rate`, by plain comparison of the two
// values 0..255 (not the shorter way), and takes the course once it is less
// than `rate` away. A heading already that near takes it at once, so a turn
// never wraps past 0 and circles.
void turn_onto_course(Tlod& ship, std::uint8_t course, int rate);

// Turns the heading toward `course` by the ship's TurnRate the shorter way
// round, and takes the course once it is less than TurnRate away. A course
// exactly opposite is turned toward clockwise (Heading growing).
void turn_onto_pursuit_course(Tlod& ship, std::uint8_t course);

// A warp too slow to hold ends: the ship gets its MaxSpeed back and leaves
// every warp state, a leave-warp countdown included. True when it ended one.
bool end_warp_below_least_speed(Tlod& ship, int zoom);

// A crippled ship at warp spins by 2 and loses 1 / Zoom a frame.
void spin_at_warp(Tlod& ship, int zoom);

}  // namespace k2
