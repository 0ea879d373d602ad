/*
 * Checks and splits text held as UTF-8 bytes in a std::string. split_lines validates the whole
 * text before cutting it, so the width checks can count characters in its lines without decoding
 * them again. Failures are thrown with the caller's label in front.
 */
#include "texts_common.hpp"

#include <stdexcept>

namespace contentgen::text {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not valid.
size_t utf8_length(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  size_t n = 0;
  unsigned cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
  // gives 0.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Reject overlong forms, surrogates and values past the last code point.
  static constexpr unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Example: C0 AF has n = 2 and decodes to 0x2F, which is below kMin[2] = 0x80, so it is rejected
  // as overlong.
  if (cp < kMin[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::vector<std::string> split_lines(const std::string& what, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = utf8_length(text, i);
    if (n == 0) throw std::runtime_error(what + ": not valid UTF-8");
    i += n;
  }
  std::vector<std::string> lines;
  std::string cur;
  // Going byte by byte cannot split a character, because multi-byte sequences contain no byte
  // below 0x80.
  for (char c : text) {
    if (c == '\r') throw std::runtime_error(what + ": CR line ends (LF only)");
    if (c == '\t') throw std::runtime_error(what + ": tab character");
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // "a\n\nb" gives "a", "" and "b". Empty text gives no lines.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

size_t char_count(const std::string& s) {
  size_t count = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

void check_width(const std::string& what, const std::vector<std::string>& lines, size_t max_chars) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (char_count(lines[i]) > max_chars)
      throw std::runtime_error(what + ": line " + std::to_string(i + 1) + " is wider than " +
                               std::to_string(max_chars) + " characters");
}

bool has_ascii_apostrophe(const std::string& s) { return s.find('\'') != std::string::npos; }

}  // namespace contentgen::text
