// Ship classes with rules of their own, and the beam sound of each faction.
#pragma once

#include <array>

namespace k2 {

// Classes with rules of their own, matched exactly, case and blanks included.
inline constexpr const char* kCubeClass = "Cube class BB-CC";
inline constexpr const char* kTacticalCubeClass = "Tactical Cube class BB-WS";
inline constexpr const char* kBioshipClass = "Species 8472 Bioship";
inline constexpr const char* kWellsClass = "Wells class BB-TS";
inline constexpr const char* kScimitarClass = "Scimitar class BB-WS";
inline constexpr const char* kStationClass = "SB";
inline constexpr const char* kTurretClass = "TU";
inline constexpr const char* kRaptorClass = "Raptor class WD-FS";
inline constexpr const char* kEndgameClass = "Endgame Voyager";
inline constexpr const char* kProtossClass = "Protoss Destroyer";
inline constexpr const char* kTransportClass = "TR";
inline constexpr const char* kPremonitionClass = "Premonition class BB-TS";  // raises a stasis field
inline constexpr const char* kFighterClass = "Fighter class DD-ES";          // may ram its target

// The beam sound of each faction 1..6.
inline constexpr std::array<const char*, 6> kBeamSounds = {"phaser", "kdisruptor", "rdisruptor",
                                                           "Cbeam",  "Bbeam",      "Dbeam"};

}  // namespace k2
