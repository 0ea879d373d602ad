// Helpers shared by the text steps: line splitting and the checks every text
// file the game reads has to pass (UTF-8, LF line ends, line widths).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace contentgen::text {

// Splits UTF-8 text at LF. A final LF ends the last line (it does not start an
// empty one). Throws when the text holds a CR, a tab or invalid UTF-8.
std::vector<std::string> split_lines(const std::string& what, const std::string& text);

// Number of characters (code points) of a valid UTF-8 string.
size_t char_count(const std::string& s);

// Joins lines, each ending with LF.
std::string join_lines(const std::vector<std::string>& lines);

// Throws when a line is wider than max_chars characters.
void check_width(const std::string& what, const std::vector<std::string>& lines, size_t max_chars);

// True when the text has an ASCII apostrophe: the game's texts write the
// apostrophe as the acute accent.
bool has_ascii_apostrophe(const std::string& s);

}  // namespace contentgen::text
