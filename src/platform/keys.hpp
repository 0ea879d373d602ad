// Physical keys (by position, numbered as USB keyboard usages) and the game's
// 36 input states with the keys bound to them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace k2 {

enum class Key : uint16_t {
  None = 0,
  A = 4,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num1 = 30,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Num0,
  Enter = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  LeftBracket = 47,
  RightBracket = 48,
  Backslash = 49,
  Semicolon = 51,
  Apostrophe = 52,
  Grave = 53,
  Comma = 54,
  Period = 55,
  Slash = 56,
  CapsLock = 57,
  F1 = 58,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  PrintScreen = 70,
  ScrollLock = 71,
  Pause = 72,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  NumLock = 83,
  KpDivide = 84,
  KpMultiply = 85,
  KpMinus = 86,
  KpPlus = 87,
  KpEnter = 88,
  Kp1 = 89,
  Kp2,
  Kp3,
  Kp4,
  Kp5,
  Kp6,
  Kp7,
  Kp8,
  Kp9,
  Kp0,
  KpPeriod = 99,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  LeftGui = 227,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
  RightGui = 231,
};
constexpr int kKeyCount = 256;

// The 36 input states: isUp, isDown, isLeft, isRight, isButton1 .. isButton32.
enum InputState : int {
  isUp = 0,
  isDown,
  isLeft,
  isRight,
  isButton1,
  isButton2,
  isButton3,
  isButton4,
  isButton5,
  isButton6,
  isButton7,
  isButton8,
  isButton9,
  isButton10,
  isButton11,
  isButton12,
  isButton13,
  isButton14,
  isButton15,
  isButton16,
  isButton17,
  isButton18,
  isButton19,
  isButton20,
  isButton21,
  isButton22,
  isButton23,
  isButton24,
  isButton25,
  isButton26,
  isButton27,
  isButton28,
  isButton29,
  isButton30,
  isButton31,
  isButton32,
};
constexpr int kInputStateCount = 36;

struct KeyBinding {
  InputState state;
  const char* state_name;  // "isButton24"
  const char* key_name;    // "Enter", as the key table writes it
  Key key;
};

// The key table: each state bound to one key.
const std::array<KeyBinding, kInputStateCount>& key_table();

// Key names for scripts: the table's names ("NumPad8", "X", "Space", "Up arrow"
// or "Up", "Enter", "Esc", "F7", "Shift", "2"), plus every other key's own
// name ("Ctrl", "Alt", "PageUp", "Backspace", "A".."Z", "0".."9", ...).
// Compared without regard to case.
std::optional<Key> key_by_name(std::string_view name);
std::string_view key_name(Key k);

// The physical keys a Windows virtual-key number stands for (the game asks
// some keys directly): 17 Ctrl, 18 Alt, 33 PageUp, 34 PageDown, 35 End, 36 Home,
// 45 Insert, 46 Delete, 48..57 the number row 0..9, 65..90 letters, 112..123 F1..F12 ...
// Gives up to two keys (left and right Ctrl, for example).
std::array<Key, 2> keys_of_virtual_key(int vk);

}  // namespace k2
