// The game controller table: every control of a pad, alone or with Back held,
// presses one key of the keyboard, so a pad reaches every battle action.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/keys.hpp"

namespace k2 {

enum class PadControl : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  RightStickUp,
  RightStickDown,
  RightStickLeft,
  RightStickRight,
  Count
};
constexpr int kPadControlCount = int(PadControl::Count);
using PadButtons = std::bitset<kPadControlCount>;

// One row of the table. Start stands for Enter on the quote screen and for
// Esc everywhere else (key None in the table). Back itself presses nothing.
struct PadBinding {
  PadControl control;
  Key plain;      // the control alone
  Key with_back;  // the control while Back is held
};
const std::array<PadBinding, kPadControlCount>& pad_table();
const char* pad_control_name(PadControl c);

// Turns the pad's controls into keys. A control's key is chosen when it goes
// down (by Back and the screen at that moment) and kept until it comes up, so
// holding Start from the quote screen into the battle does not pause it.
class PadKeys {
 public:
  void Update(const PadButtons& down, bool start_is_enter);
  const std::bitset<kKeyCount>& Keys() const { return keys_; }

 private:
  std::array<Key, kPadControlCount> held_{};
  std::bitset<kKeyCount> keys_;
};

}  // namespace k2
