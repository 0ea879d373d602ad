/*
 * Answers a ship type's cost from a kept entry while its class file's modification time is
 * unchanged, and otherwise reads the file anew.
 */
#include "frontend/ship_costs.hpp"

#include "core/arrays.hpp"
#include "platform/files.hpp"
#include "ships/class_file.hpp"

namespace k2 {

int32_t ShipCostCache::Cost(const std::filesystem::path& program_dir, int type) {
  if (type < 0 || type >= kShipTypeCount) index_fault(type, 0, kShipTypeCount - 1);
  Entry& e = entries_[size_t(type)];
  std::error_code ec;
  if (e.known) {
    const auto now = std::filesystem::last_write_time(e.file, ec);
    if (!ec && now == e.time) return e.cost;
  }
  e.known = false;
  e.file = ClassFilePath(program_dir, CostFileName(type));
  // Taken before the read, so that a file changed meanwhile looks stale at the next call.
  const auto before = std::filesystem::last_write_time(e.file, ec);
  e.cost = nactiprestige(program_dir, type);
  e.time = before;
  e.known = !ec;
  return e.cost;
}

}  // namespace k2
