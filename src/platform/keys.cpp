/*
 * Links input states, keys, key names and Windows virtual-key numbers by lookup. kNames serves
 * both directions: key_by_name searches it, and key_name builds its own table from it on the first
 * call. keys_of_virtual_key works from numbers alone. Letters, digits and function keys are
 * computed as offsets from the first key of their group, so this code depends on those groups
 * staying consecutive in the Key enum.
 */
#include "platform/keys.hpp"

#include <string>

#include "platform/files.hpp"

namespace k2 {

// Rows stand in the order of the InputState values, so a state's number is also its row: isButton1
// has the value 4 and is row 4. Keep that order when changing a binding. The table is built on the
// first call and the reference stays valid afterwards.
const std::array<KeyBinding, kInputStateCount>& key_table() {
  static const std::array<KeyBinding, kInputStateCount> table = {{
      {isUp, "isUp", "NumPad8", Key::Kp8},
      {isDown, "isDown", "NumPad2", Key::Kp2},
      {isLeft, "isLeft", "NumPad4", Key::Kp4},
      {isRight, "isRight", "NumPad6", Key::Kp6},
      {isButton1, "isButton1", "NumPad5", Key::Kp5},
      {isButton2, "isButton2", "X", Key::X},
      {isButton3, "isButton3", "C", Key::C},
      {isButton4, "isButton4", "Space", Key::Space},
      {isButton5, "isButton5", "H", Key::H},
      {isButton6, "isButton6", "NumPad7", Key::Kp7},
      {isButton7, "isButton7", "NumPad9", Key::Kp9},
      {isButton8, "isButton8", "Shift", Key::LeftShift},
      {isButton9, "isButton9", "S", Key::S},
      {isButton10, "isButton10", "A", Key::A},
      {isButton11, "isButton11", "N", Key::N},
      {isButton12, "isButton12", "Q", Key::Q},
      {isButton13, "isButton13", "U", Key::U},
      {isButton14, "isButton14", "2", Key::Num2},
      {isButton15, "isButton15", "NumPad1", Key::Kp1},
      {isButton16, "isButton16", "NumPad0", Key::Kp0},
      {isButton17, "isButton17", "5", Key::Num5},
      {isButton18, "isButton18", "Up arrow", Key::Up},
      {isButton19, "isButton19", "Right arrow", Key::Right},
      {isButton20, "isButton20", "Left arrow", Key::Left},
      {isButton21, "isButton21", "Down arrow", Key::Down},
      {isButton22, "isButton22", "Tab", Key::Tab},
      {isButton23, "isButton23", "T", Key::T},
      {isButton24, "isButton24", "Enter", Key::Enter},
      {isButton25, "isButton25", "K", Key::K},
      {isButton26, "isButton26", "Esc", Key::Escape},
      {isButton27, "isButton27", "V", Key::V},
      {isButton28, "isButton28", "F7", Key::F7},
      {isButton29, "isButton29", "F6", Key::F6},
      {isButton30, "isButton30", "F5", Key::F5},
      {isButton31, "isButton31", "F1", Key::F1},
      {isButton32, "isButton32", "F2", Key::F2},
  }};
  return table;
}

namespace {
struct Named {
  const char* name;
  Key key;
};
// A key may appear under several names, such as "Enter" and "Return". The first one listed is the
// one key_name prefers. Single letters, digits and F1 to F12 are absent because both lookups
// compute them.
const Named kNames[] = {
    {"NumPad0", Key::Kp0},
    {"NumPad1", Key::Kp1},
    {"NumPad2", Key::Kp2},
    {"NumPad3", Key::Kp3},
    {"NumPad4", Key::Kp4},
    {"NumPad5", Key::Kp5},
    {"NumPad6", Key::Kp6},
    {"NumPad7", Key::Kp7},
    {"NumPad8", Key::Kp8},
    {"NumPad9", Key::Kp9},
    {"NumPadEnter", Key::KpEnter},
    {"NumPadPeriod", Key::KpPeriod},
    {"NumPadPlus", Key::KpPlus},
    {"NumPadMinus", Key::KpMinus},
    {"NumPadMultiply", Key::KpMultiply},
    {"NumPadDivide", Key::KpDivide},
    {"Up arrow", Key::Up},
    {"Down arrow", Key::Down},
    {"Left arrow", Key::Left},
    {"Right arrow", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Return", Key::Enter},
    {"Esc", Key::Escape},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"Shift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"Ctrl", Key::LeftCtrl},
    {"RightCtrl", Key::RightCtrl},
    {"Alt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
    {"Insert", Key::Insert},
    {"Delete", Key::Delete},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Minus", Key::Minus},
    {"Equals", Key::Equals},
    {"Comma", Key::Comma},
    {"Period", Key::Period},
    {"Slash", Key::Slash},
};
}  // namespace

// Tries a single character first, then a function key, then kNames. An empty or unknown name gives
// nullopt.
std::optional<Key> key_by_name(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return Key(uint16_t(Key::A) + uint16_t(c - 'A'));
    // The enum puts Num0 after Num9, so '1' to '9' map to 30 to 38 by offset, while '0' needs its
    // own case for 39.
    if (c >= '1' && c <= '9') return Key(uint16_t(Key::Num1) + uint16_t(c - '1'));
    if (c == '0') return Key::Num0;
  }
  // A function key: "F" and one or two digits, F1 to F12.
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    // A lone "F" never gets here, because the single-character branch has already returned the
    // letter.
    int n = 0;
    bool digits = true;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') digits = false;
      // A character that is no digit spoils n, but digits is false by then and the value is
      // dropped.
      n = n * 10 + (c - '0');
    }
    // "F12" gives n = 12 and F1 + 11 = 69, and "F05" is taken as F5. "F0" and "F13" go on to
    // kNames, match nothing there and give nullopt.
    if (digits && n >= 1 && n <= 12) return Key(uint16_t(Key::F1) + uint16_t(n - 1));
  }
  for (const Named& n : kNames)
    if (equal_no_case(n.name, name)) return n.key;
  return std::nullopt;
}

// The returned view points into a static table and stays valid. A key with no entry, such as
// CapsLock, gives an empty view.
std::string_view key_name(Key k) {
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> a;
    for (int i = 0; i < 26; ++i) a[size_t(Key::A) + size_t(i)] = std::string(1, char('A' + i));
    for (int i = 0; i < 9; ++i) a[size_t(Key::Num1) + size_t(i)] = std::string(1, char('1' + i));
    a[size_t(Key::Num0)] = "0";
    for (int i = 0; i < 12; ++i) a[size_t(Key::F1) + size_t(i)] = "F" + std::to_string(i + 1);
    // Walks backwards so that the earlier of two names is written last and wins: Up first gets
    // "Up" and then "Up arrow".
    for (auto it = std::rbegin(kNames); it != std::rend(kNames); ++it) a[size_t(it->key)] = it->name;
    // These lines fix the spelling of the keys with several names, whatever their order in kNames.
    a[size_t(Key::Up)] = "Up arrow";
    a[size_t(Key::Down)] = "Down arrow";
    a[size_t(Key::Left)] = "Left arrow";
    a[size_t(Key::Right)] = "Right arrow";
    a[size_t(Key::Escape)] = "Esc";
    a[size_t(Key::Enter)] = "Enter";
    return a;
  }();
  // The remainder keeps a value beyond the table inside it: 260 would read entry 4, the name of A.
  return names[size_t(k) % kKeyCount];
}

// The second key is None when only one key fits, and both are None for a number not handled here,
// so a caller must treat None as no key.
std::array<Key, 2> keys_of_virtual_key(int vk) {
  // Virtual-key numbers of digits and letters equal their ASCII codes: 53 is '5' and gives Num1 +
  // 4 = Num5.
  if (vk >= '0' && vk <= '9') return {vk == '0' ? Key::Num0 : Key(uint16_t(Key::Num1) + uint16_t(vk - '1')), Key::None};
  if (vk >= 'A' && vk <= 'Z') return {Key(uint16_t(Key::A) + uint16_t(vk - 'A')), Key::None};
  if (vk >= 112 && vk <= 123) return {Key(uint16_t(Key::F1) + uint16_t(vk - 112)), Key::None};
  // Keypad digits run from 96 to 105. Kp0 follows Kp9 in the enum, so 96 is singled out; 97 gives
  // Kp1 and 105 gives Kp9.
  if (vk >= 96 && vk <= 105) return {vk == 96 ? Key::Kp0 : Key(uint16_t(Key::Kp1) + uint16_t(vk - 97)), Key::None};
  switch (vk) {
    case 8:
      return {Key::Backspace, Key::None};
    case 9:
      return {Key::Tab, Key::None};
    case 13:
      // Windows has one number for both Enter keys, so either physical key counts. Numbers 16 to
      // 18 likewise cover the left and right key.
      return {Key::Enter, Key::KpEnter};
    case 16:
      return {Key::LeftShift, Key::RightShift};
    case 17:
      return {Key::LeftCtrl, Key::RightCtrl};
    case 18:
      return {Key::LeftAlt, Key::RightAlt};
    case 27:
      return {Key::Escape, Key::None};
    case 32:
      return {Key::Space, Key::None};
    case 33:
      return {Key::PageUp, Key::None};
    case 34:
      return {Key::PageDown, Key::None};
    case 35:
      return {Key::End, Key::None};
    case 36:
      return {Key::Home, Key::None};
    case 37:
      return {Key::Left, Key::None};
    case 38:
      return {Key::Up, Key::None};
    case 39:
      return {Key::Right, Key::None};
    case 40:
      return {Key::Down, Key::None};
    case 45:
      return {Key::Insert, Key::None};
    case 46:
      return {Key::Delete, Key::None};
    default:
      return {Key::None, Key::None};
  }
}

}  // namespace k2
