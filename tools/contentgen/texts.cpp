// The game's texts: the faction descriptions of the fleet editor, the credits,
// the quotations of the pre-battle screen, and the empty folders the game
// writes its per-user files into. The words come from content/texts; these
// steps check them against the limits of the screens that show them and write
// them where the game reads them.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common.hpp"
#include "texts_common.hpp"

namespace contentgen::text {
namespace {

// The fleet editor's text panel shows 19 lines and scrolls at most 38 lines
// down, so 57 lines can be seen; a line of its small font holds about 54
// characters between the panel's left edge and its scroll bar.
constexpr size_t kPanelLines = 57;
constexpr size_t kPanelWidth = 54;

struct FactionText {
  const char* source;  // under content/texts/factions/
  const char* target;  // under the data folder, beside the tab's ship previews
};

// Tabs 0 to 5 of the fleet editor.
constexpr std::array<FactionText, 6> kFactions = {{
    {"federation.txt", "menu/federation/federation.txt"},
    {"klingon.txt", "menu/Klingon/klingon.txt"},
    {"romulan.txt", "menu/Romulan/romulan.txt"},
    {"cardassian.txt", "menu/Cardassian/cardassian.txt"},
    {"borg.txt", "menu/Borg/borg.txt"},
    {"dominion.txt", "menu/Dominion/dominion.txt"},
}};

// A description for the text panel: ends with a line "#" and holds no earlier one.
void check_panel_text(const std::string& what, const std::vector<std::string>& lines) {
  if (lines.empty() || lines.back() != "#") throw std::runtime_error(what + ": must end with a line \"#\"");
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "#") throw std::runtime_error(what + ": a line \"#\" before the end");
  if (lines.size() > kPanelLines)
    throw std::runtime_error(what + ": more than " + std::to_string(kPanelLines) + " lines with the \"#\"");
  check_width(what, lines, kPanelWidth);
  for (const auto& l : lines)
    if (has_ascii_apostrophe(l)) throw std::runtime_error(what + ": apostrophes are written as the acute accent");
}

void write_factions(const Context& ctx) {
  for (const auto& f : kFactions) {
    const std::string rel = std::string("texts/factions/") + f.source;
    const auto lines = split_lines(rel, read_source(ctx, rel));
    check_panel_text(rel, lines);
    write_text(ctx, f.target, join_lines(lines));
  }
}

// The credits scroll 32 lines in a fixed order. The lines that are not the
// team's own (headings and titles) are the game's and must stay as they are.
constexpr size_t kCreditLines = 32;
constexpr std::array<std::pair<size_t, const char*>, 6> kFixedCredits = {{
    {1, "CREDITS"},
    {2, "HALVERN : KORRATH II"},
    {3, "Velook software team"},
    {4, "Programming, Graphics, Design etc."},
    {7, "Betatesters :"},
    {14, "Special thanks :"},
}};

void write_credits(const Context& ctx) {
  const std::string rel = "texts/credits.txt";
  const auto lines = split_lines(rel, read_source(ctx, rel));
  if (lines.size() != kCreditLines) throw std::runtime_error(rel + ": must hold exactly 32 lines");
  for (const auto& [number, text] : kFixedCredits)
    if (lines[number - 1] != text)
      throw std::runtime_error(rel + ": line " + std::to_string(number) + " must read \"" + text + "\"");
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].empty()) throw std::runtime_error(rel + ": line " + std::to_string(i + 1) + " is empty");
  check_width(rel, lines, 60);
  write_text(ctx, "texts/credits.txt", join_lines(lines));
}

// The quotation table: for each entry, whether it has a second quotation line
// and a second attribution line.
struct QuoteShape {
  bool two_quote_lines;
  bool two_attribution_lines;
};

QuoteShape quote_shape(int entry) {
  switch (entry) {
    case 9:
      return {true, true};
    case 11:
    case 22:
      return {true, false};
    case 3:
    case 5:
    case 13:
    case 24:
    case 28:
    case 31:
      return {false, true};
    default:
      return {false, false};
  }
}

constexpr int kQuoteCount = 31;
// At 800x600 a quotation starts at x 60; about 70 characters of its face fit the screen.
constexpr size_t kQuoteWidth = 70;

struct Quote {
  std::vector<std::string> q, a;
};

// Source: blocks separated by empty lines; "Q text" a quotation line, "A text"
// an attribution line; lines starting with "#" are comments.
std::vector<Quote> parse_quotes(const std::string& rel, const std::vector<std::string>& lines) {
  std::vector<Quote> quotes;
  bool open = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::string where = rel + ": line " + std::to_string(i + 1);
    if (!l.empty() && l[0] == '#') continue;
    if (l.empty()) {
      open = false;
      continue;
    }
    if (l.size() < 3 || l[1] != ' ' || (l[0] != 'Q' && l[0] != 'A'))
      throw std::runtime_error(where + ": expected \"Q text\" or \"A text\"");
    if (!open) quotes.emplace_back();
    open = true;
    Quote& cur = quotes.back();
    if (l[0] == 'Q') {
      if (!cur.a.empty()) throw std::runtime_error(where + ": quotation line after an attribution line");
      cur.q.push_back(l.substr(2));
    } else {
      cur.a.push_back(l.substr(2));
    }
  }
  return quotes;
}

void check_quote(const std::string& what, const Quote& e, int entry) {
  const QuoteShape shape = quote_shape(entry);
  if (e.q.size() != (shape.two_quote_lines ? 2u : 1u))
    throw std::runtime_error(what + ": wrong number of quotation lines");
  if (e.a.size() != (shape.two_attribution_lines ? 2u : 1u))
    throw std::runtime_error(what + ": wrong number of attribution lines");
  if (e.q.front().front() != '"' || e.q.back().back() != '"' || e.q.back().size() < 2)
    throw std::runtime_error(what + ": the quotation must open and close with double quotes");
  for (const auto* group : {&e.q, &e.a})
    for (const auto& l : *group) {
      if (char_count(l) > kQuoteWidth) throw std::runtime_error(what + ": line too wide");
      if (has_ascii_apostrophe(l)) throw std::runtime_error(what + ": apostrophes are written as the acute accent");
    }
}

void write_quotes(const Context& ctx) {
  const std::string rel = "texts/quotes.txt";
  const auto quotes = parse_quotes(rel, split_lines(rel, read_source(ctx, rel)));
  if (quotes.size() != size_t(kQuoteCount)) throw std::runtime_error(rel + ": must hold exactly 31 entries");
  // The game's file: four lines per entry (quotation 1, quotation 2, attribution
  // 1, attribution 2), a line the entry does not have left empty.
  std::vector<std::string> out;
  for (int entry = 1; entry <= kQuoteCount; ++entry) {
    const Quote& e = quotes[size_t(entry - 1)];
    check_quote(rel + ": entry " + std::to_string(entry), e, entry);
    out.push_back(e.q[0]);
    out.push_back(e.q.size() > 1 ? e.q[1] : "");
    out.push_back(e.a[0]);
    out.push_back(e.a.size() > 1 ? e.a[1] : "");
  }
  write_text(ctx, "texts/quotes.txt", join_lines(out));
}

Register reg_factions("texts-factions", write_factions);
Register reg_credits("texts-credits", write_credits);
Register reg_quotes("texts-quotes", write_quotes);
Register reg_folders("texts-folders", [](const Context& ctx) {
  make_dir(ctx, "profiles");
  make_dir(ctx, "settings");
});

}  // namespace
}  // namespace contentgen::text
