// Edit boxes: one-line text fields drawn over the presented frame, like the
// native controls they stand for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fonts.hpp"
#include "platform/keys.hpp"
#include "platform/surface.hpp"

namespace k2 {

class EditBox {
 public:
  std::string Name;
  int Left = 0, Top = 0, Width = 100, Height = 20;
  uint32_t Color = 0x000000;  // background, $BBGGRR
  FontSpec Font;              // face, size, style and text colour
  int MaxLength = 0;          // characters typed at most (0: no limit)
  bool LowerCase = false;     // typed letters become lower case
  char32_t PasswordChar = 0;  // shown in place of every character when not 0
  bool Visible = false;
  // Called for every character before it is applied (Enter 13, Backspace 8 and
  // Esc 27 included); setting the key to 0 swallows it.
  std::function<void(char32_t& key)> OnKeyPress;

  const std::string& Text() const { return text_; }
  void SetText(std::string utf8);
  // A character typed into the box (or an editing key as its character code).
  void KeyPress(char32_t key);
  // Cursor keys: -1 left, +1 right; Home/End; Delete.
  void MoveCursor(int delta);
  void CursorHome() { cursor_ = 0; }
  void CursorEnd() { cursor_ = Length(); }
  void DeleteForward();
  int Length() const;
  int Cursor() const { return cursor_; }
  bool Contains(int x, int y) const { return Visible && x >= Left && y >= Top && x < Left + Width && y < Top + Height; }
  void Draw(Surface& s, FontSystem& fonts, bool focused, bool caret_on) const;

 private:
  std::string text_;
  int cursor_ = 0;  // in characters
};

// The boxes of one window and which of them has the keyboard focus. A click in
// a visible box focuses it. When the focused box is hidden (or none has the
// focus), the first visible box in the order they were added takes it.
class EditBoxGroup {
 public:
  void Add(EditBox* b) { boxes_.push_back(b); }
  EditBox* Focused();
  void SetFocus(EditBox* b) { focus_ = b; }
  // A pointer press: focuses the box under it; true when a box took the click.
  bool Click(int x, int y);
  void TypeCharacter(char32_t c);
  // A key pressed while a box has the focus: Enter, Backspace and Esc reach it
  // as characters 13, 8 and 27; the cursor keys, Home, End and Delete edit.
  void KeyDown(Key k);
  void DrawAll(Surface& s, FontSystem& fonts, bool caret_on);
  const std::vector<EditBox*>& Boxes() const { return boxes_; }

 private:
  std::vector<EditBox*> boxes_;
  EditBox* focus_ = nullptr;
};

}  // namespace k2
