#include "platform/pad.hpp"

namespace k2 {

const std::array<PadBinding, kPadControlCount>& pad_table() {
  using P = PadControl;
  static const std::array<PadBinding, kPadControlCount> table = {{
      {P::A, Key::Kp5, Key::Q},                   // all stop; end a paused battle
      {P::B, Key::X, Key::S},                     // torpedoes one after another; torpedo targeting mode
      {P::X, Key::C, Key::A},                     // all launchers; pulse targeting mode
      {P::Y, Key::Space, Key::Tab},               // beams; cloak or stasis field
      {P::Back, Key::None, Key::None},            // holds the second layer
      {P::Guide, Key::N, Key::LeftAlt},           // nearest enemy; ship numbers and fleet list
      {P::Start, Key::None, Key::LeftCtrl},       // Enter on the quote screen, else Esc; display mode
      {P::LeftStick, Key::T, Key::U},             // next target; next target subsystem
      {P::RightStick, Key::LeftShift, Key::F6},   // warhead type; zoom 2
      {P::LeftShoulder, Key::V, Key::Kp0},        // pulse weapons; warp out
      {P::RightShoulder, Key::H, Key::Kp1},       // tractor beam; pursue at warp
      {P::DpadUp, Key::Kp8, Key::Insert},         // accelerate; weapon power up
      {P::DpadDown, Key::Kp2, Key::Delete},       // decelerate; weapon power down
      {P::DpadLeft, Key::Kp4, Key::F1},           // turn left; 800x600
      {P::DpadRight, Key::Kp6, Key::F2},          // turn right; 1024x768
      {P::LeftTrigger, Key::Kp7, Key::PageDown},  // hard turn left; engine power down
      {P::RightTrigger, Key::Kp9, Key::PageUp},   // hard turn right; engine power up
      {P::RightStickUp, Key::Up, Key::Home},      // fore shield; shield power up
      {P::RightStickDown, Key::Down, Key::End},   // aft shield; shield power down
      {P::RightStickLeft, Key::Left, Key::F5},    // port shield; zoom 1
      {P::RightStickRight, Key::Right, Key::F7},  // starboard shield; zoom 4
  }};
  return table;
}

const char* pad_control_name(PadControl c) {
  static const char* const names[kPadControlCount] = {"A",
                                                      "B",
                                                      "X",
                                                      "Y",
                                                      "Back",
                                                      "Guide",
                                                      "Start",
                                                      "Left stick click",
                                                      "Right stick click",
                                                      "Left shoulder",
                                                      "Right shoulder",
                                                      "D-pad up",
                                                      "D-pad down",
                                                      "D-pad left",
                                                      "D-pad right",
                                                      "Left trigger",
                                                      "Right trigger",
                                                      "Right stick up",
                                                      "Right stick down",
                                                      "Right stick left",
                                                      "Right stick right"};
  return int(c) < kPadControlCount ? names[int(c)] : "?";
}

void PadKeys::Update(const PadButtons& down, bool start_is_enter) {
  const bool back = down[size_t(PadControl::Back)];
  keys_.reset();
  for (const PadBinding& b : pad_table()) {
    const size_t i = size_t(b.control);
    if (!down[i]) {
      held_[i] = Key::None;
      continue;
    }
    if (held_[i] == Key::None) {
      held_[i] = back ? b.with_back : b.plain;
      if (b.control == PadControl::Start && !back) held_[i] = start_is_enter ? Key::Enter : Key::Escape;
    }
    if (held_[i] != Key::None) keys_[size_t(held_[i])] = true;
  }
}

}  // namespace k2
