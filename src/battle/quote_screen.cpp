// The quote screen: the battlefield held still under a quotation, one frame
// per call while the battle waits for Enter.
#include "battle/quote_screen.hpp"

#include <string_view>

#include "frontend/game.hpp"
#include "platform/files.hpp"

namespace k2 {

namespace {

constexpr uint32_t kQuoteColour = 0xFFA000;  // light blue
constexpr int kQuoteFontSize = 15;

[[noreturn]] void bad_line(const TextReader& in, size_t line, const std::string& what) {
  throw FileError(in.Name() + ", line " + std::to_string(line) + ": " + what);
}

}  // namespace

bool QuoteHasSecondText(int entry) { return entry == 9 || entry == 11 || entry == 22; }

bool QuoteHasSecondAuthor(int entry) {
  switch (entry) {
    case 3:
    case 5:
    case 9:
    case 13:
    case 24:
    case 28:
    case 31:
      return true;
    default:
      return false;
  }
}

QuoteEntries ReadQuoteTable(TextReader& in) {
  QuoteEntries table;
  for (int n = 1; n <= kQuoteCount; ++n) {
    const std::string entry = "entry " + std::to_string(n);
    // Each line of the entry: present exactly when the entry's shape has it.
    auto line = [&](std::string& out, bool wanted, const char* what) {
      const bool past_end = in.Eof();
      out = in.ReadLine();
      if (past_end) bad_line(in, in.LineNumber(), "the file ends before " + entry + " is complete");
      if (wanted && out.empty()) bad_line(in, in.LineNumber(), entry + " lacks its " + what);
      if (!wanted && !out.empty())
        bad_line(in, in.LineNumber(), entry + " has no " + what + ", this line must be empty");
    };
    QuoteEntry& e = table[n];
    line(e.Text1, true, "first quotation line");
    const size_t first_line = in.LineNumber();
    line(e.Text2, QuoteHasSecondText(n), "second quotation line");
    const size_t last_line = e.Text2.empty() ? first_line : in.LineNumber();
    line(e.Author1, true, "first attribution line");
    line(e.Author2, QuoteHasSecondAuthor(n), "second attribution line");

    if (e.Text1.front() != '"') bad_line(in, first_line, entry + " must open with a double quotation mark");
    const std::string& last = e.Text2.empty() ? e.Text1 : e.Text2;
    if (last.size() < 2 || last.back() != '"')
      bad_line(in, last_line, entry + " must close with a double quotation mark");
  }
  // Empty lines after the last entry are harmless; anything else is not.
  while (!in.Eof()) {
    if (!in.ReadLine().empty()) bad_line(in, in.LineNumber(), "text after the last entry");
  }
  return table;
}

QuoteEntries ReadQuoteTable(const std::filesystem::path& file) {
  TextReader in(file);
  return ReadQuoteTable(in);
}

const QuoteEntries& Game::Quotations() {
  if (!QuoteTableRead) {
    QuoteTable = ReadQuoteTable(ProgramPath("data\\texts\\quotes.txt"));
    QuoteTableRead = true;
  }
  return QuoteTable;
}

void Game::randomquote() {
  // The battlefield as it stands: stars unmoved, map objects, living ships.
  vykreslihvezdy();
  Canvas& c = Draw.Canv();
  c.Release();
  if (EffectsLevel != 0) DrawMapObjects();
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k) || !Ship(k).Living()) continue;
    DrawShipSprite(Ship(k), Ship(k).ImageIndex, Ship(k).X, Ship(k).Y);
  }

  // The table is only read for an entry that exists; any other number keeps
  // the lines last shown.
  if (QuoteIndex >= 1 && QuoteIndex <= kQuoteCount) {
    const QuoteEntry& e = Quotations()[QuoteIndex];
    QuoteText1 = e.Text1;
    QuoteText2 = e.Text2;
    QuoteAuthor1 = e.Author1;
    QuoteAuthor2 = e.Author2;
  }

  const int x = ScreenWidth == 800 ? 60 : 180;
  c.BrushColor = 0x000000;
  c.BrushClear = false;
  c.Font.color = kQuoteColour;
  c.Font.size = kQuoteFontSize;
  c.Font.face = "haettenschweiler";
  c.Font.bold = false;
  auto text = [&](int y, const std::string& s) {
    if (!s.empty()) c.TextOut(x, y, s);
  };

  const bool two_lines = !QuoteText2.empty();
  c.Font.italic = true;
  text(70, QuoteText1);
  text(90, QuoteText2);
  c.Font.italic = false;
  text(two_lines ? 110 : 90, QuoteAuthor1);
  text(two_lines ? 130 : 110, QuoteAuthor2);
  const int extra = (two_lines ? 1 : 0) + (QuoteAuthor2.empty() ? 0 : 1);
  c.TextOut(x, 130 + 20 * extra, "Press enter to continue...");

  // Back to the small font of the other battle texts.
  c.Font.face = "default";
  c.Font.size = 1;
  c.Release();
}

}  // namespace k2
