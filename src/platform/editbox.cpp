/*
 * Edits one-line UTF-8 text by code point and draws it with a caret. Each edit decodes the string,
 * changes it at the cursor and encodes it again, which is why the cursor counts characters and not
 * bytes. EditBoxGroup decides which box has the focus and turns keys into calls on that box. It
 * holds plain pointers, so the boxes must outlive their use by the group.
 */
#include "platform/editbox.hpp"

namespace k2 {

namespace {
// Malformed bytes decode to U+FFFD, so the next edit stores them as that character.
std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) out.push_back(next_codepoint(s, i));
  return out;
}
// Each code point takes one to four bytes by its size; 0x20AC becomes E2 82 AC.
std::string encode(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  // Latin-1 capitals lie 0x20 below their small letters; 0xD7 is the multiplication sign and has
  // no pair.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  // The four exceptions have no small letter right after them. They come back unchanged, as do
  // characters outside the ranges handled here.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
    // Latin Extended-A pairs capital/small letters on even/odd code points,
    // shifted by one in 0x139..0x148 and 0x179..0x17E.
    bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // 0x104 is an even capital and gives 0x105; 0x141 is in the shifted range, where capitals are
    // odd, and gives 0x142.
    if (shifted ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
  }
  return c;
}
}  // namespace

int EditBox::Length() const { return int(decode(text_).size()); }

void EditBox::SetText(std::string utf8) {
  text_ = std::move(utf8);
  // The cursor goes behind the last character. MaxLength is not applied here; it limits typing
  // only.
  cursor_ = Length();
}

void EditBox::KeyPress(char32_t key) {
  // The handler runs before the text is decoded, so it may replace the key, swallow it or set new
  // text, and the edit works on the result.
  if (OnKeyPress) OnKeyPress(key);
  if (key == 0) return;
  std::vector<char32_t> cps = decode(text_);
  // The cursor must not lie beyond the text, or the erase and insert below would go out of range.
  if (cursor_ > int(cps.size())) cursor_ = int(cps.size());
  if (key == 8) {
    if (cursor_ > 0) {
      cps.erase(cps.begin() + cursor_ - 1);
      --cursor_;
    }
  } else if (key < 32 || key == 127) {
    return;  // Enter, Esc and other controls change nothing
  } else {
    // The limit is checked only for insertion, so Backspace still works in a full box.
    if (MaxLength > 0 && int(cps.size()) >= MaxLength) return;
    if (LowerCase) key = lower(key);
    cps.insert(cps.begin() + cursor_, key);
    ++cursor_;
  }
  text_ = encode(cps);
}

void EditBox::MoveCursor(int delta) {
  cursor_ += delta;
  if (cursor_ < 0) cursor_ = 0;
  if (cursor_ > Length()) cursor_ = Length();
}

void EditBox::DeleteForward() {
  std::vector<char32_t> cps = decode(text_);
  if (cursor_ < int(cps.size())) {
    cps.erase(cps.begin() + cursor_);
    text_ = encode(cps);
  }
}

void EditBox::Draw(Surface& s, FontSystem& fonts, bool focused, bool caret_on) const {
  if (!Visible) return;
  s.FillRect(Left, Top, Left + Width, Top + Height, to565(Color));
  std::string shown = text_;
  // One mask character stands for each code point, so cursor positions stay valid in the masked
  // string.
  if (PasswordChar) shown = encode(std::vector<char32_t>(decode(text_).size(), PasswordChar));
  TextExtent ext = fonts.Measure(Font, shown);
  int ty = Top + (Height - ext.height) / 2;
  // Text is clipped to the box.
  Surface tmp(Width, Height);
  // The box area is copied with its fresh background because glyph edges are blended with the
  // pixels under them. The finished copy then goes back, and text too wide or tall is cut at its
  // edges.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) tmp.Put(x, y, s.Get(Left + x, Top + y));
  fonts.Draw(tmp, 2, ty - Top, Font, shown, nullptr);
  if (focused && caret_on) {
    // The caret stands after the width of the shown characters before the cursor; 2 is the same
    // left inset as the text has.
    std::vector<char32_t> cps = decode(shown);
    cps.resize(size_t(std::min<int>(cursor_, int(cps.size()))));
    int cx = 2 + fonts.Measure(Font, encode(cps)).width;
    tmp.FillRect(cx, ty - Top, cx + 1, ty - Top + ext.height, to565(Font.color));
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) s.Put(Left + x, Top + y, tmp.Get(x, y));
}

EditBox* EditBoxGroup::Focused() {
  if (focus_ && focus_->Visible) return focus_;
  // The box found here is stored, so it keeps the focus even if the earlier one is shown again.
  // With no visible box, focus_ stays as it was.
  for (EditBox* b : boxes_)
    if (b->Visible) return focus_ = b;
  return nullptr;
}

bool EditBoxGroup::Click(int x, int y) {
  // Where boxes overlap, the one added first takes the click. A click outside them all leaves the
  // focus alone.
  for (EditBox* b : boxes_)
    if (b->Contains(x, y)) {
      focus_ = b;
      return true;
    }
  return false;
}

void EditBoxGroup::TypeCharacter(char32_t c) {
  if (EditBox* b = Focused()) b->KeyPress(c);
}

void EditBoxGroup::KeyDown(Key k) {
  EditBox* b = Focused();
  if (!b) return;
  // Enter, Backspace and Escape go through KeyPress, so OnKeyPress sees them; the cursor keys,
  // Home, End and Delete bypass it.
  switch (k) {
    case Key::Enter:
    case Key::KpEnter:
      b->KeyPress(13);
      break;
    case Key::Backspace:
      b->KeyPress(8);
      break;
    case Key::Escape:
      b->KeyPress(27);
      break;
    case Key::Left:
      b->MoveCursor(-1);
      break;
    case Key::Right:
      b->MoveCursor(1);
      break;
    case Key::Home:
      b->CursorHome();
      break;
    case Key::End:
      b->CursorEnd();
      break;
    case Key::Delete:
      b->DeleteForward();
      break;
    default:
      break;
  }
}

void EditBoxGroup::DrawAll(Surface& s, FontSystem& fonts, bool caret_on) {
  // Settled once before drawing, so at most one box shows the caret.
  EditBox* f = Focused();
  for (EditBox* b : boxes_) b->Draw(s, fonts, b == f, caret_on);
}

}  // namespace k2
