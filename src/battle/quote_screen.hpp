// The quote screen that opens every battle: the still battlefield with a
// quotation laid over it until the player presses Enter, and the table of
// quotations read from data\texts\quotes.txt.
#pragma once

#include <filesystem>
#include <string>

#include "core/arrays.hpp"

namespace k2 {

class TextReader;

// Entries 1 to 27 can be shown to every player, 28 to 31 only to the highest ranks.
constexpr int kQuoteCount = 31;
constexpr int kCommonQuoteCount = 27;

// One quotation: a first quote line, an optional second one, a first
// attribution line and an optional second one (empty: the entry has no such
// line). The first quote line opens with a double quotation mark and the last
// one closes with one.
struct QuoteEntry {
  std::string Text1, Text2, Author1, Author2;
};

using QuoteEntries = Arr<QuoteEntry, 1, kQuoteCount>;

// The fixed shape of the entries: which of them have a second quote line and
// which a second attribution line.
bool QuoteHasSecondText(int entry);
bool QuoteHasSecondAuthor(int entry);

// Reads the 31 entries, four lines each (quote 1, quote 2, attribution 1,
// attribution 2). A file that is missing, too short or too long, or whose
// entries break their shape or their quotation marks, is a FileError naming
// the file and the line.
QuoteEntries ReadQuoteTable(TextReader& in);
QuoteEntries ReadQuoteTable(const std::filesystem::path& file);

}  // namespace k2
