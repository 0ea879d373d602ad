// Rank insignia strips: pecky1 (Ensign to Captain, patterns 26 high) and
// pecky2 (Commodore to Fleet Admiral, patterns 35 high), patterns stacked
// from the top, each kPatternW wide (the game sets only the pattern height).
#include <cmath>
#include <string>

#include "menu_draw.hpp"

namespace contentgen::menu {

namespace {

constexpr int kPatternW = 104;
constexpr int kOfficerH = 26, kFlagH = 35;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kPlate = 0x262C54;
constexpr uint32_t kBraid = 0xFFC850;
constexpr uint32_t kBraidEdge = 0xB48232;

// An officer's plate: full stripes and at most one narrow stripe.
void officer(const Canvas& c, int x0, int full, bool narrow) {
  c.rrect(x0 + 1, 2, kPatternW - 2, kOfficerH - 4, 6, 6, 6, 6, kBraidEdge);
  c.rrect(x0 + 2, 3, kPatternW - 4, kOfficerH - 6, 5, 5, 5, 5, kPlate);
  c.pill(x0 + 4, 6, 10, kOfficerH - 12, true, false, colour::kLilac);
  constexpr int kFullW = 8, kNarrowW = 4, kGap = 6;
  int width = full * kFullW + (full - 1) * kGap + (narrow ? kGap + kNarrowW : 0);
  int x = x0 + 18 + (kPatternW - 22 - width) / 2;
  for (int k = 0; k < full; ++k) {
    c.rect(x, 6, kFullW, kOfficerH - 12, kBraidEdge);
    c.rect(x + 1, 6, kFullW - 2, kOfficerH - 12, kBraid);
    x += kFullW + kGap;
  }
  if (narrow) c.rect(x, 9, kNarrowW, kOfficerH - 18, kBraid);
}

void star(const Canvas& c, double cx, double cy, double outer, double inner) {
  cairo_t* cr = c.cr();
  for (int k = 0; k < 10; ++k) {
    double r = (k % 2) ? inner : outer;
    double a = -kPi / 2 + kPi * k / 5;
    if (k == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  c.colour(kBraid);
  cairo_fill(cr);
}

// A flag officer's plate: a braided border and a row of stars.
void flag(const Canvas& c, int x0, int stars) {
  c.rrect(x0 + 1, 1, kPatternW - 2, kFlagH - 2, 7, 7, 7, 7, kBraid);
  c.rrect(x0 + 3, 3, kPatternW - 6, kFlagH - 6, 5, 5, 5, 5, kPlate);
  constexpr double kPitch = 18;
  double first = x0 + kPatternW / 2.0 - kPitch * (stars - 1) / 2.0;
  for (int k = 0; k < stars; ++k) star(c, first + kPitch * k, kFlagH / 2.0 + 1, 9, 3.8);
}

}  // namespace

static Register reg_menu_ranks("menu-ranks", [](const Context& ctx) {
  struct Officer {
    int full;
    bool narrow;
  };
  constexpr Officer kOfficers[6] = {{1, false}, {1, true}, {2, false}, {2, true}, {3, false}, {4, false}};
  Image officers(kPatternW, kOfficerH * 6);
  for (int p = 0; p < 6; ++p) {
    Canvas one(kPatternW, kOfficerH);
    officer(one, 0, kOfficers[p].full, kOfficers[p].narrow);
    officers.blit(one.image(), 0, p * kOfficerH);
  }
  write_bmp24(ctx, "menu/lcars/pecky1.bmp", officers);
  Image flags(kPatternW, kFlagH * 5);
  for (int p = 0; p < 5; ++p) {
    Canvas one(kPatternW, kFlagH);
    flag(one, 0, p + 1);
    flags.blit(one.image(), 0, p * kFlagH);
  }
  write_bmp24(ctx, "menu/lcars/pecky2.bmp", flags);
});

}  // namespace contentgen::menu
