// The ship record: one ship or station of a running battle with all of its state.
//
// Every field is public and is read and written directly by the ship steps, the
// battle loop and the heads-up display. Angles are 1/256 turn; lengths, positions
// and speeds are screen pixels at the current zoom; times are frames of 33 ms.
// Damage states are bytes: 1 intact, 2 damaged, 3 out of action, 4 destroyed.
// All tables count from 1; a two- or three-index table varies its last index
// fastest ([launcher][tube], [mount][barrel], [warhead][launcher][tube]).
#pragma once

#include <cstdint>
#include <string>

#include "core/arrays.hpp"

namespace k2 {

class BattleState;

// A value as a percentage of its one-percent unit. A unit of 0 (a class with no
// armour, a facing with no shield) gives 0.
inline double percent_of(double value, double unit) { return unit != 0 ? value / unit : 0.0; }

// Per launcher and tube (or per mount and barrel): [1..12][1..5].
template <class T>
using MountGrid = Arr<Arr<T, 1, 5>, 1, 12>;

// One of the four torpedo arcs: up to 12 launchers of up to 5 tubes, with the
// torpedoes in flight.
struct TorpedoArc {
  Arr<std::int32_t, 1, 12> LauncherRepairTimer{};
  Arr<std::uint8_t, 1, 12> TorpedoLauncherState{};
  std::uint8_t TorpedoFacingPresent = 0;
  Arr<std::int32_t, 1, 2> TorpedoDamage{};  // per warhead type
  std::uint8_t TorpedoLauncherCount = 0;
  std::uint8_t NextLauncher = 0;  // launcher that fired last in sequential fire
  std::uint8_t SpinAngle = 0;
  double TorpedoSpeed = 0;
  MountGrid<std::uint8_t> TubeTarget{};  // ship number the torpedo was launched at
  MountGrid<std::uint8_t> TubeWarhead{};
  Arr<std::uint8_t, 1, 12> LauncherAngle{};  // from Heading
  Arr<std::uint8_t, 1, 12> TorpedoTubeCount{};
  MountGrid<std::uint8_t> TubeInFlight{};
  MountGrid<std::uint8_t> TubeLoaded{};
  MountGrid<std::uint8_t> TubeArmed{};
  MountGrid<std::uint8_t> TubeLaunchedAtWarp{};
  MountGrid<std::int32_t> TorpedoTubeProgress{};  // reload progress in frames
  MountGrid<std::int32_t> TubeFlightFrames{};
  Arr<MountGrid<double>, 1, 2> TorpedoReloadTime{};  // [warhead][launcher][tube]
  MountGrid<double> TorpedoX{};
  MountGrid<double> TorpedoY{};
  MountGrid<double> TorpedoHeading{};  // 256 units per turn
  Arr<double, 1, 12> LauncherDistance{};

  template <class V>
  void visit(V&& v) {
    v("LauncherRepairTimer", LauncherRepairTimer);
    v("TorpedoLauncherState", TorpedoLauncherState);
    v("TorpedoFacingPresent", TorpedoFacingPresent);
    v("TorpedoDamage", TorpedoDamage);
    v("TorpedoLauncherCount", TorpedoLauncherCount);
    v("NextLauncher", NextLauncher);
    v("SpinAngle", SpinAngle);
    v("TorpedoSpeed", TorpedoSpeed);
    v("TubeTarget", TubeTarget);
    v("TubeWarhead", TubeWarhead);
    v("LauncherAngle", LauncherAngle);
    v("TorpedoTubeCount", TorpedoTubeCount);
    v("TubeInFlight", TubeInFlight);
    v("TubeLoaded", TubeLoaded);
    v("TubeArmed", TubeArmed);
    v("TubeLaunchedAtWarp", TubeLaunchedAtWarp);
    v("TorpedoTubeProgress", TorpedoTubeProgress);
    v("TubeFlightFrames", TubeFlightFrames);
    v("TorpedoReloadTime", TorpedoReloadTime);
    v("TorpedoX", TorpedoX);
    v("TorpedoY", TorpedoY);
    v("TorpedoHeading", TorpedoHeading);
    v("LauncherDistance", LauncherDistance);
  }
};

// One of the four pulse arcs: up to 12 mounts of up to 5 barrels, with the bolts
// in flight.
struct PulseArc {
  Arr<std::int32_t, 1, 12> PulseMountRepairTimer{};
  Arr<std::uint8_t, 1, 12> PulseMountState{};
  std::uint8_t PulseFacingPresent = 0;
  std::uint8_t PulseBoltSprite = 0;
  std::uint8_t PulseDamage = 0;
  std::uint8_t PulseMountCount = 0;
  double PulseBoltSpeed = 0;
  MountGrid<std::uint8_t> BoltHeading{};
  Arr<std::uint8_t, 1, 12> PulseMountAngle{};  // from Heading
  Arr<std::uint8_t, 1, 12> PulseBarrelCount{};
  MountGrid<std::uint8_t> BoltInFlight{};
  // 1 for a bolt counted as a shot at the flagship when it left.
  MountGrid<std::uint8_t> BoltAimedAtFlagship{};
  MountGrid<std::uint8_t> BarrelLoaded{};
  MountGrid<double> PulseBarrelCharge{};
  MountGrid<double> PulseBarrelChargeMax{};
  MountGrid<double> BoltX{};
  MountGrid<double> BoltY{};
  Arr<double, 1, 12> PulseMountDistance{};

  template <class V>
  void visit(V&& v) {
    v("PulseMountRepairTimer", PulseMountRepairTimer);
    v("PulseMountState", PulseMountState);
    v("PulseFacingPresent", PulseFacingPresent);
    v("PulseBoltSprite", PulseBoltSprite);
    v("PulseDamage", PulseDamage);
    v("PulseMountCount", PulseMountCount);
    v("PulseBoltSpeed", PulseBoltSpeed);
    v("BoltHeading", BoltHeading);
    v("PulseMountAngle", PulseMountAngle);
    v("PulseBarrelCount", PulseBarrelCount);
    v("BoltInFlight", BoltInFlight);
    v("BoltAimedAtFlagship", BoltAimedAtFlagship);
    v("BarrelLoaded", BarrelLoaded);
    v("PulseBarrelCharge", PulseBarrelCharge);
    v("PulseBarrelChargeMax", PulseBarrelChargeMax);
    v("BoltX", BoltX);
    v("BoltY", BoltY);
    v("PulseMountDistance", PulseMountDistance);
  }
};

// What a computer ship's behaviour step sees of its target in one call
// (ships/ship_ai.hpp): the distance between the two, the target's bearing
// relative to the ship's heading (near 0 ahead, 64 to the right, 128 astern,
// 192 to the left), and the ship's own bearing relative to the target's
// heading (where it stands as seen from the target's bow).
struct AiSight {
  double Distance = 0;
  double Bearing = 0;
  double TargetView = 0;
};

struct Tlod {
  // A ship with every field zero, false or empty.
  Tlod() = default;
  // A new ship facing `heading` at (x, y); it moves the way it faces.
  Tlod(std::uint8_t heading, std::uint8_t visibility, double x, double y);
  static Tlod Create(std::uint8_t heading, std::uint8_t visibility, double x, double y);

  // Alive while the hull holds.
  bool Living() const { return Hull > 0; }
  // Percentages of the class maxima (0 where the class has none of it).
  double HullPercent() const { return percent_of(Hull, HullPercentUnit); }
  double ArmourPercent() const { return percent_of(Armour, ArmourPercentUnit); }
  double ShieldPercent(int facing) const { return percent_of(Shield[facing], ShieldPercentUnit[facing]); }
  double EnergyPercent() const { return percent_of(EnergyReserve, EnergyPercentUnit); }

  // --- The ship's steps in a battle frame. The battle loop calls them in its
  // fixed order; each works on this ship within the running game.
  void ProcessPlayerOrders(BattleState& game);  // the flagship only
  void UpdateTargetArcs(BattleState& game);
  void SwitchWarheadType(BattleState& game);
  void FireTorpedoes(BattleState& game);
  void FirePulseWeapons(BattleState& game);
  void FireBeamWeapons(BattleState& game);
  void FireDischarge(BattleState& game);
  void UpdateShields(BattleState& game);
  void UpdateTractorBeam(BattleState& game);
  // The part of the tractor step that needs no order: a lock lets go when the
  // ship no longer aims at the ship it holds, or when range, energy, sight or
  // the emitter fail. Run also for a ship at warp, whose tractor step is not.
  void ReleaseFailedTractorLock(BattleState& game);
  void UpdateRepairs(BattleState& game);
  void UpdateWarp(BattleState& game);
  void SelectNearestEnemy(BattleState& game);
  void RunShipAI(BattleState& game, int index);
  void UpdateStatusReports(BattleState& game);  // the flagship only
  void DrawHud(BattleState& game);              // the flagship only

  // The later steps of the heads-up display, at their places in DrawHud
  // (panel/hud.cpp), run on the flagship: the readiness of every weapon mount
  // over the wireframe; the pointer to the target, the alert frame along the
  // screen edges and the target line; the fleet list on request.
  void DrawWeaponReadiness(BattleState& game);
  void DrawTargetPointer(BattleState& game);
  void DrawAlertFrame(BattleState& game);
  void DrawTargetLine(BattleState& game);
  void DrawFleetList(BattleState& game);

  // The computer ships' warp and special tactics, at their places in the
  // behaviour step RunShipAI (ships/ship_ai.cpp), in the order called there.
  // OwnIndex is the ship's number in Ships. The ones after the target is
  // sighted get the sight of this call; its Bearing is taken again before the
  // manoeuvres, so the warp and collision states see the bearing after them.
  void AiLeastWarpSpeed(BattleState& game, int OwnIndex);           // a warp too slow to hold ends
  void AiAutoWarheadSwitch(BattleState& game, int OwnIndex);        // the other warheads once these are out
  void AiTemporalStasisField(BattleState& game, int OwnIndex);      // the two time ships freeze the other side
  void AiCollisionCourseDecision(BattleState& game, int OwnIndex);  // a fighter decides to ram
  void AiFollowIntoWarpDecision(BattleState& game, int OwnIndex, const AiSight& sight);
  void AiRetreatDecision(BattleState& game, int OwnIndex, const AiSight& sight);  // Alone, then warming up to flee
  void AiCallsForHelp(BattleState& game, int OwnIndex, const AiSight& sight);     // the player's allies
  void AiInterceptDecision(BattleState& game, int OwnIndex, const AiSight& sight);
  void AiCloakUse(BattleState& game, int OwnIndex, const AiSight& sight);
  void AiScimitarFading(BattleState& game, int OwnIndex, const AiSight& sight);
  void AiRetreatByWarp(BattleState& game, int OwnIndex, const AiSight& sight);    // while AiState is 6
  void AiFollowIntoWarp(BattleState& game, int OwnIndex, const AiSight& sight);   // while AiState is 7
  void AiInterceptJump(BattleState& game, int OwnIndex, const AiSight& sight);    // while AiState is 8
  void AiCollisionCourse(BattleState& game, int OwnIndex, const AiSight& sight);  // while AiState is 9
  void AiGiveUpEmergencyWarpChase(BattleState& game, int OwnIndex, const AiSight& sight);

  // The hit step on the subsystems and weapon mounts of Ships[targetIndex],
  // run on the firer: which ones are hit follows the firer's TargetSubsystem
  // and the target's hull damage (ships/hits.hpp).
  void DamageSubsystems(BattleState& game, int targetIndex);

  // Orders of the flagship that ProcessPlayerOrders hands on, at their places
  // in the orders step (the flagship only):
  // NumPad0 and NumPad1, the warp orders; every frame, paused or not, before
  // the target keys. Their repeat counters (KeyDelays.NumPad0, .NumPad1) have
  // been counted for this frame already: a key acts while it is down and its
  // counter is 0, and acting sets the counter.
  void ProcessWarpKeys(BattleState& game);
  // Tab: the temporal stasis field, then the cloak, then the cloak's fading;
  // at the end of the main block (only while the hull is above 10 % and the
  // battle runs).
  void ProcessStasisAndCloakKeys(BattleState& game);
  // The decloak forced by a failed cloaking device; every frame, paused or
  // not, after the main block.
  void ForcedDecloak(BattleState& game);

  // --- Identity
  std::string ShipName;
  std::string ClassName;  // special classes are matched exactly, case and blanks included
  std::uint8_t ImageIndex = 0;
  std::int32_t SpriteWidth = 0;
  std::int32_t SpriteHeight = 0;
  std::int32_t Radius = 0;
  std::uint8_t Faction = 0;  // 1..6
  std::uint8_t Side = 0;     // 1 player's fleet, 2 enemy
  std::int32_t PrestigeValue = 0;

  // --- Motion
  std::uint8_t Heading = 0;
  std::uint8_t TurnRate = 0;
  std::uint8_t Course = 0;
  double X = 0;
  double Y = 0;
  double Speed = 0;
  double MaxSpeed = 0;
  double Acceleration = 0;
  double MinSpeed = 0;
  double BaseMaxSpeed = 0;
  std::uint8_t SpeedHold = 0;

  // --- Cloak
  std::uint8_t Visibility = 0;  // sprite alpha 0..255
  std::uint8_t CloakEngaged = 0;
  std::uint8_t HasCloak = 0;
  std::int32_t CloakTimer = 0;
  std::uint8_t Detected = 0;

  // --- One percent of the class maxima
  Arr<double, 1, 4> ShieldPercentUnit{};
  double ArmourPercentUnit = 0;
  double HullPercentUnit = 0;

  // --- Firing solution for the current target, per arc (1 fore, 2 +64, 3 aft, 4 +192)
  Arr<std::uint8_t, 1, 4> TargetInArc{};
  Arr<std::uint8_t, 1, 4> ArcEdgeDistanceA{};
  Arr<std::uint8_t, 1, 4> ArcEdgeDistanceB{};
  std::uint8_t TargetBearing = 0;

  // --- Orders and one-frame fire requests
  std::uint8_t TargetIndex = 0;
  std::uint8_t TargetSubsystem = 0;
  std::string TargetSubsystemName;
  std::uint8_t TorpedoFireSequential = 0;
  std::uint8_t TorpedoFireAll = 0;
  std::uint8_t PulseFireOrder = 0;
  std::uint8_t BeamFireOrder = 0;
  std::uint8_t TractorOrder = 0;
  std::uint8_t TorpedoManualTargeting = 0;

  // --- Torpedoes
  std::uint8_t HasTorpedoes = 0;
  std::uint8_t WarheadType = 0;  // 1 or 2
  Arr<std::int32_t, 1, 2> WarheadSprite{};
  Arr<std::int32_t, 1, 2> WarheadStock{};
  std::int32_t TorpedoLifetime = 0;
  Arr<std::int32_t, 1, 4> TorpedoSpriteHeight{};
  Arr<std::int32_t, 1, 4> TorpedoSpriteWidth{};
  // Named like its record type; inside Tlod the type is spelled k2::TorpedoArc.
  Arr<k2::TorpedoArc, 1, 4> TorpedoArc{};

  // --- Pulse weapons
  std::uint8_t PulseManualTargeting = 0;
  std::uint8_t HasPulseWeapons = 0;
  Arr<std::int32_t, 1, 4> PulseSpriteHeight{};
  Arr<std::int32_t, 1, 4> PulseSpriteWidth{};
  Arr<k2::PulseArc, 1, 4> PulseArc{};  // type spelled k2::PulseArc inside Tlod

  // --- Beams, emitters 1..20
  std::int32_t BeamAimFacing = 0;
  std::int32_t BeamAimMount = 0;
  std::uint8_t HasBeams = 0;
  Arr<std::int32_t, 1, 20> BeamRepairTimer{};
  Arr<std::uint8_t, 1, 20> BeamState{};
  std::int32_t BeamCount = 0;
  Arr<double, 1, 20> BeamCharge{};
  Arr<std::int32_t, 1, 20> BeamChargeMax{};
  Arr<std::uint8_t, 1, 20> BeamArc{};  // arc code 1..26
  Arr<std::uint8_t, 1, 20> BeamFiring{};
  Arr<std::uint8_t, 1, 20> BeamEmitterAngle{};
  Arr<std::int32_t, 1, 20> BeamEmitterDistance{};
  Arr<std::uint8_t, 1, 20> BeamOnTop{};
  std::int32_t BeamAimEmitter = 0;
  std::uint8_t BeamReady = 0;
  std::uint8_t BeamFirstPass = 0;
  std::uint8_t DischargeActive = 0;

  // --- Defences; shield facings 1 fore, 2 +64, 3 +192, 4 aft
  Arr<double, 1, 4> Shield{};
  Arr<double, 1, 4> ShieldSaved{};
  double Armour = 0;
  double Hull = 0;  // alive while above 0

  // --- Subsystem damage
  std::int32_t EngineRepairTimer = 0;  // shared with the tractor emitter
  std::uint8_t EngineState = 0;
  Arr<std::int32_t, 1, 4> ShieldEmitterRepairTimer{};
  Arr<std::uint8_t, 1, 4> ShieldEmitterState{};
  std::uint8_t TractorState = 0;
  std::int32_t WarpCoreRepairTimer = 0;
  std::int32_t CloakRepairTimer = 0;
  std::uint8_t CloakDeviceState = 0;
  std::int32_t SensorRepairTimer = 0;
  std::uint8_t SensorState = 0;

  // --- Tractor beam
  std::uint8_t TractorActive = 0;
  std::uint8_t TractorHeldIndex = 0;  // the ship the lock was made on
  std::int32_t TractorPointX = 0;
  std::int32_t TractorPointY = 0;

  // --- Power
  std::int32_t EnergyReserve = 0;
  std::int32_t EnergyReserveMax = 0;
  double EnergyPercentUnit = 0;
  std::uint8_t WarpCore = 0;  // power units 0..10
  std::uint8_t CoreBreachActive = 0;
  std::int32_t CoreBreachTimer = 0;
  std::uint8_t ShieldPower = 0;
  std::uint8_t WeaponPower = 0;
  std::uint8_t EnginePower = 0;
  std::uint8_t SparePower = 0;
  std::int32_t ShieldRegenInterval = 0;
  std::int32_t WeaponRechargeInterval = 0;
  std::int32_t SparePowerInterval = 0;
  std::int32_t HullRegenInterval = 0;
  std::int32_t ShieldRegenCounter = 0;
  std::int32_t EnergyRegenCounter = 0;
  std::int32_t HullRegenTimer = 0;

  // --- Explosion
  std::uint8_t ExplosionPending = 0;
  std::uint8_t DeathPending = 0;
  std::uint8_t ExplosionFrame = 0;  // 0..16

  // --- Behaviour of computer-controlled ships
  std::uint8_t AiFireCycle = 0;
  std::int32_t AiState = 0;
  std::int32_t AiTimer = 0;
  std::uint8_t IsTargeted = 0;
  Arr<double, 1, 10> DistanceTable{};
  std::int32_t AiCloakTime = 0;
  std::uint8_t AiCloakChance = 0;
  std::uint8_t AiShieldScore = 0;
  std::int32_t RetreatRoll = 0;
  std::int32_t InterceptX = 0;
  std::int32_t InterceptY = 0;
  std::int32_t BlinkTimer = 0;
  std::uint8_t HelpCallSent = 0;
  std::uint8_t DistressCallSent = 0;

  // --- Engine trails, engines 1..3, points 1..16 (1 at the engine)
  Arr<Arr<std::int32_t, 1, 16>, 1, 3> TrailX{};
  Arr<Arr<std::int32_t, 1, 16>, 1, 3> TrailY{};
  Arr<std::uint8_t, 1, 3> TrailAge{};  // 200 and above: no trail
  Arr<std::uint8_t, 1, 3> EngineDistance{};
  Arr<std::uint8_t, 1, 3> EngineAngle{};
  Arr<std::uint8_t, 1, 3> TrailStyle{};

  // --- Hit flash
  std::uint8_t HitFlashKind = 0;  // 1 none, 2 shield, 3 armour, 4 hull
  std::int32_t HitFlashX = 0;
  std::int32_t HitFlashY = 0;
  std::int32_t HitFlashAngle = 0;  // degrees
  std::int32_t HitFlashRadius = 0;
  std::uint8_t HitFlashFrame = 0;  // 0..15

  // --- Sensors
  std::uint8_t SensorStrength = 0;
  std::uint8_t BaseSensorStrength = 0;
  std::uint8_t PingRadius = 0;
  std::uint8_t CloakFailReported = 0;
  std::uint8_t CloakLostReported = 0;

  // --- Warp
  std::uint8_t WarpingOut = 0;
  std::int32_t WarpOutTimer = 0;
  std::uint8_t Pursuing = 0;
  std::int32_t PursuitTimer = 0;
  std::uint8_t LeaveWarpRequested = 0;
  std::int32_t LeaveWarpTimer = 0;
  std::uint8_t WarpCourse = 0;
  std::uint8_t AtWarp = 0;
  std::uint8_t Alone = 0;
  std::uint8_t LeftBattle = 0;
  std::uint8_t EmergencyWarp = 0;
  std::uint8_t EscapeRoll = 0;

  // --- Battle statistics (kept on the flagship only)
  std::int32_t ShotsAtShip = 0;
  std::int32_t ShotsHitShip = 0;
  std::int32_t TorpedoesFired = 0;
  std::int32_t TorpedoHits = 0;
  std::int32_t PulseFired = 0;
  std::int32_t PulseHits = 0;
  std::int32_t ShieldStatBase = 0;
  std::int32_t ShieldStatValue = 0;
  std::int32_t MissionCompleted = 0;
  std::int32_t MissionFailed = 0;
  std::int32_t MissionNotCompleted = 0;
  std::int32_t EnemiesDestroyed = 0;
  std::int32_t OwnLosses = 0;

  template <class V>
  void visit(V&& v) {
    v("ShipName", ShipName);
    v("ClassName", ClassName);
    v("ImageIndex", ImageIndex);
    v("SpriteWidth", SpriteWidth);
    v("SpriteHeight", SpriteHeight);
    v("Radius", Radius);
    v("Faction", Faction);
    v("Side", Side);
    v("PrestigeValue", PrestigeValue);

    v("Heading", Heading);
    v("TurnRate", TurnRate);
    v("Course", Course);
    v("X", X);
    v("Y", Y);
    v("Speed", Speed);
    v("MaxSpeed", MaxSpeed);
    v("Acceleration", Acceleration);
    v("MinSpeed", MinSpeed);
    v("BaseMaxSpeed", BaseMaxSpeed);
    v("SpeedHold", SpeedHold);

    v("Visibility", Visibility);
    v("CloakEngaged", CloakEngaged);
    v("HasCloak", HasCloak);
    v("CloakTimer", CloakTimer);
    v("Detected", Detected);

    v("ShieldPercentUnit", ShieldPercentUnit);
    v("ArmourPercentUnit", ArmourPercentUnit);
    v("HullPercentUnit", HullPercentUnit);

    v("TargetInArc", TargetInArc);
    v("ArcEdgeDistanceA", ArcEdgeDistanceA);
    v("ArcEdgeDistanceB", ArcEdgeDistanceB);
    v("TargetBearing", TargetBearing);

    v("TargetIndex", TargetIndex);
    v("TargetSubsystem", TargetSubsystem);
    v("TargetSubsystemName", TargetSubsystemName);
    v("TorpedoFireSequential", TorpedoFireSequential);
    v("TorpedoFireAll", TorpedoFireAll);
    v("PulseFireOrder", PulseFireOrder);
    v("BeamFireOrder", BeamFireOrder);
    v("TractorOrder", TractorOrder);
    v("TorpedoManualTargeting", TorpedoManualTargeting);

    v("HasTorpedoes", HasTorpedoes);
    v("WarheadType", WarheadType);
    v("WarheadSprite", WarheadSprite);
    v("WarheadStock", WarheadStock);
    v("TorpedoLifetime", TorpedoLifetime);
    v("TorpedoSpriteHeight", TorpedoSpriteHeight);
    v("TorpedoSpriteWidth", TorpedoSpriteWidth);
    v("TorpedoArc", TorpedoArc);

    v("PulseManualTargeting", PulseManualTargeting);
    v("HasPulseWeapons", HasPulseWeapons);
    v("PulseSpriteHeight", PulseSpriteHeight);
    v("PulseSpriteWidth", PulseSpriteWidth);
    v("PulseArc", PulseArc);

    v("BeamAimFacing", BeamAimFacing);
    v("BeamAimMount", BeamAimMount);
    v("HasBeams", HasBeams);
    v("BeamRepairTimer", BeamRepairTimer);
    v("BeamState", BeamState);
    v("BeamCount", BeamCount);
    v("BeamCharge", BeamCharge);
    v("BeamChargeMax", BeamChargeMax);
    v("BeamArc", BeamArc);
    v("BeamFiring", BeamFiring);
    v("BeamEmitterAngle", BeamEmitterAngle);
    v("BeamEmitterDistance", BeamEmitterDistance);
    v("BeamOnTop", BeamOnTop);
    v("BeamAimEmitter", BeamAimEmitter);
    v("BeamReady", BeamReady);
    v("BeamFirstPass", BeamFirstPass);
    v("DischargeActive", DischargeActive);

    v("Shield", Shield);
    v("ShieldSaved", ShieldSaved);
    v("Armour", Armour);
    v("Hull", Hull);

    v("EngineRepairTimer", EngineRepairTimer);
    v("EngineState", EngineState);
    v("ShieldEmitterRepairTimer", ShieldEmitterRepairTimer);
    v("ShieldEmitterState", ShieldEmitterState);
    v("TractorState", TractorState);
    v("WarpCoreRepairTimer", WarpCoreRepairTimer);
    v("CloakRepairTimer", CloakRepairTimer);
    v("CloakDeviceState", CloakDeviceState);
    v("SensorRepairTimer", SensorRepairTimer);
    v("SensorState", SensorState);

    v("TractorActive", TractorActive);
    v("TractorHeldIndex", TractorHeldIndex);
    v("TractorPointX", TractorPointX);
    v("TractorPointY", TractorPointY);

    v("EnergyReserve", EnergyReserve);
    v("EnergyReserveMax", EnergyReserveMax);
    v("EnergyPercentUnit", EnergyPercentUnit);
    v("WarpCore", WarpCore);
    v("CoreBreachActive", CoreBreachActive);
    v("CoreBreachTimer", CoreBreachTimer);
    v("ShieldPower", ShieldPower);
    v("WeaponPower", WeaponPower);
    v("EnginePower", EnginePower);
    v("SparePower", SparePower);
    v("ShieldRegenInterval", ShieldRegenInterval);
    v("WeaponRechargeInterval", WeaponRechargeInterval);
    v("SparePowerInterval", SparePowerInterval);
    v("HullRegenInterval", HullRegenInterval);
    v("ShieldRegenCounter", ShieldRegenCounter);
    v("EnergyRegenCounter", EnergyRegenCounter);
    v("HullRegenTimer", HullRegenTimer);

    v("ExplosionPending", ExplosionPending);
    v("DeathPending", DeathPending);
    v("ExplosionFrame", ExplosionFrame);

    v("AiFireCycle", AiFireCycle);
    v("AiState", AiState);
    v("AiTimer", AiTimer);
    v("IsTargeted", IsTargeted);
    v("DistanceTable", DistanceTable);
    v("AiCloakTime", AiCloakTime);
    v("AiCloakChance", AiCloakChance);
    v("AiShieldScore", AiShieldScore);
    v("RetreatRoll", RetreatRoll);
    v("InterceptX", InterceptX);
    v("InterceptY", InterceptY);
    v("BlinkTimer", BlinkTimer);
    v("HelpCallSent", HelpCallSent);
    v("DistressCallSent", DistressCallSent);

    v("TrailX", TrailX);
    v("TrailY", TrailY);
    v("TrailAge", TrailAge);
    v("EngineDistance", EngineDistance);
    v("EngineAngle", EngineAngle);
    v("TrailStyle", TrailStyle);

    v("HitFlashKind", HitFlashKind);
    v("HitFlashX", HitFlashX);
    v("HitFlashY", HitFlashY);
    v("HitFlashAngle", HitFlashAngle);
    v("HitFlashRadius", HitFlashRadius);
    v("HitFlashFrame", HitFlashFrame);

    v("SensorStrength", SensorStrength);
    v("BaseSensorStrength", BaseSensorStrength);
    v("PingRadius", PingRadius);
    v("CloakFailReported", CloakFailReported);
    v("CloakLostReported", CloakLostReported);

    v("WarpingOut", WarpingOut);
    v("WarpOutTimer", WarpOutTimer);
    v("Pursuing", Pursuing);
    v("PursuitTimer", PursuitTimer);
    v("LeaveWarpRequested", LeaveWarpRequested);
    v("LeaveWarpTimer", LeaveWarpTimer);
    v("WarpCourse", WarpCourse);
    v("AtWarp", AtWarp);
    v("Alone", Alone);
    v("LeftBattle", LeftBattle);
    v("EmergencyWarp", EmergencyWarp);
    v("EscapeRoll", EscapeRoll);

    v("ShotsAtShip", ShotsAtShip);
    v("ShotsHitShip", ShotsHitShip);
    v("TorpedoesFired", TorpedoesFired);
    v("TorpedoHits", TorpedoHits);
    v("PulseFired", PulseFired);
    v("PulseHits", PulseHits);
    v("ShieldStatBase", ShieldStatBase);
    v("ShieldStatValue", ShieldStatValue);
    v("MissionCompleted", MissionCompleted);
    v("MissionFailed", MissionFailed);
    v("MissionNotCompleted", MissionNotCompleted);
    v("EnemiesDestroyed", EnemiesDestroyed);
    v("OwnLosses", OwnLosses);
  }
};

}  // namespace k2
