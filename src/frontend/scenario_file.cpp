/*
 * Turns a saved battle's text into a ScenarioContents and writes one back, both in the same order
 * of figures. Reading checks counts, ship types and targets against the battle limits and reports
 * the first breach through Fault. The check values are only carried along by the reader:
 * LoadScenario compares them, while the writer computes them afresh.
 */
#include "frontend/scenario_file.hpp"

#include "frontend/check_value.hpp"
#include "platform/files.hpp"

namespace k2 {

namespace {

constexpr int kSidesLimit = 9;
constexpr int kBattleLimit = 10;
constexpr int kLastType = 80;
constexpr int kDescriptionLines = 60;

}  // namespace

ScenarioContents ReadScenarioFile(const std::filesystem::path& file) {
  TextReader r(file);
  ScenarioContents s;
  ScenarioHeader& h = s.Header;
  bool faulty = false;
  const auto refuse = [&](const std::string& what) {
    s.Fault = r.Name() + ", line " + std::to_string(r.LineNumber()) + ": " + what;
    faulty = true;
  };
  const auto limited = [&](const char* what, int64_t lo, int64_t hi) -> int32_t {
    const int64_t v = r.ReadInt();
    // Only the first fault is kept, since later figures may be wrong merely because of it. The
    // rejected value is still returned, so callers test the fault before using the header.
    if (!faulty && (v < lo || v > hi))
      refuse(std::string(what) + " " + std::to_string(v) + " (" + std::to_string(lo) + " to " + std::to_string(hi) +
             ") is beyond what a battle holds");
    return static_cast<int32_t>(v);
  };
  h.ShipsOnMap = limited("ships on the map", 0, kBattleLimit);
  const int32_t players = limited("player ships", 0, kSidesLimit);
  const int32_t enemies = limited("enemy ships", 0, kSidesLimit);
  if (faulty) return s;
  // Each side may pass alone and still fail here: 6 and 5 are both within 9, but make 11.
  if (players + enemies > kBattleLimit) {
    refuse(std::to_string(players + enemies) + " ships in all is beyond what a battle holds (at most 10)");
    return s;
  }
  if (h.ShipsOnMap != players + enemies) {
    refuse("ships on the map " + std::to_string(h.ShipsOnMap) + " while the sides hold " +
           std::to_string(players + enemies));
    return s;
  }
  for (int t = 1; t <= players && !faulty; ++t) {
    h.PlayerTypes.push_back(limited("ship type", 0, kLastType));
    // The bound is this battle's enemy count: with 3 enemies, target 4 is refused and 0 means
    // none.
    h.PlayerTargets.push_back(limited("target", 0, enemies));
  }
  for (int t = 1; t <= enemies && !faulty; ++t) h.EnemyTypes.push_back(limited("ship type", 0, kLastType));
  if (faulty) return s;
  h.FleetCost = r.ReadInt32();
  h.FleetCostCheck = r.ReadInt32();
  h.EnemyRating = r.ReadInt32();
  h.EnemyRatingCheck = r.ReadInt32();
  // The description runs through its "#" line; past the end of the file the
  // lines read as empty.
  while (static_cast<int>(s.Description.size()) < kDescriptionLines) {
    // The "#" is stored too and counts towards the 60 lines.
    s.Description.push_back(r.ReadLine());
    if (s.Description.back() == "#") break;
    if (r.Eof()) break;
  }
  return s;
}

void WriteScenarioFile(const std::filesystem::path& file, const ScenarioHeader& h) {
  TextWriter w(file);
  w.WriteInt(h.ShipsOnMap);
  w.WriteInt(static_cast<int64_t>(h.PlayerTypes.size()));
  w.WriteInt(static_cast<int64_t>(h.EnemyTypes.size()));
  for (size_t i = 0; i < h.PlayerTypes.size(); ++i) {
    w.WriteInt(h.PlayerTypes[i]);
    // A missing target is written as 0, because the reader expects a pair for each player ship.
    w.WriteInt(i < h.PlayerTargets.size() ? h.PlayerTargets[i] : 0);
  }
  for (const int32_t type : h.EnemyTypes) w.WriteInt(type);
  w.WriteInt(h.FleetCost);
  w.WriteInt(CheckValue(h.FleetCost));
  w.WriteInt(h.EnemyRating);
  w.WriteInt(CheckValue(h.EnemyRating));
  w.WriteLine("#");
  w.Commit();
}

}  // namespace k2
