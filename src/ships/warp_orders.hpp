// The flagship's orders that start or end whole manoeuvres: warp out, leave
// warp, pursue a fleeing ship, the emergency warp, the temporal stasis field
// and the cloak (Tlod::ProcessWarpKeys, ProcessStasisAndCloakKeys and
// ForcedDecloak, in warp_orders.cpp). A cloaking flagship is hidden for the
// time every cloaking ship is (cloak_detection_time, ships/ai_tactics.hpp).
#pragma once

#include <cstdint>

namespace k2 {

class BattleState;
struct Tlod;

// The crew's replies to the warp orders.
inline constexpr const char* kSettingCourse = "Aye aye, sir. Setting course.";
inline constexpr const char* kLeavingWarp = "Leaving warp.";
inline constexpr const char* kSettingPursuit = "Setting pursuit course. Maximum warp.";
inline constexpr const char* kSettingEmergencyCourse = "Aye aye, sir. Setting course for emergency warp.";
inline constexpr const char* kRunAwayQuestion = "Sir, are you sure you want to run away from the fight?";
inline constexpr const char* kStasisFieldCreated = "TEMPORAL STASIS FIELD CREATED";

}  // namespace k2
