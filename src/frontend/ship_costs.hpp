// The prestige cost of each ship type as the fleet editor shows and charges
// it, kept between frames: a type's class file is read again only when it has
// changed (another modification time) or has gone.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "frontend/catalogue.hpp"

namespace k2 {

class ShipCostCache {
 public:
  // The cost of ship type 0..80 under the program folder; a missing or faulty
  // class file is a FileError naming it.
  int32_t Cost(const std::filesystem::path& program_dir, int type);

 private:
  struct Entry {
    bool known = false;
    std::filesystem::path file;
    std::filesystem::file_time_type time{};
    int32_t cost = 0;
  };
  std::array<Entry, kShipTypeCount> entries_{};
};

}  // namespace k2
