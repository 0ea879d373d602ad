// The login box: a frame of four pieces around the user name and password
// boxes and the dialogue lines, with the sign-in button in its bottom bar.
// The frame is composed whole and cut into the pieces.
#include <stdexcept>
#include <string>

#include "menu_draw.hpp"

namespace contentgen::menu {

namespace {

using namespace colour;

// The right column stands clear of the longest dialogue line written at
// x 550 in the login face.
constexpr double kRightColumnX = 912, kRightColumnW = 40;
constexpr double kTop = 199, kBottom = 560;
constexpr double kLeftX = 196, kLeftBar = 110;
constexpr double kTopArm = 24, kBottomArm = 21;

void code(const Canvas& c, const std::string& s, double right, double baseline) {
  text(c, s, right, baseline, 11, 0x000000, Align::kRight);
}

Image login_frame() {
  Canvas c(1024, 768);
  // Left column.
  elbow(c, {kLeftX, kTop, 133, 120, kLeftBar, kTopArm, 44, 16, true, false}, kLilac);
  code(c, "ACCESS 01", kLeftX + kLeftBar - 5, 313);
  c.rect(kLeftX, 323, kLeftBar, 70, kOrange);
  code(c, "47-2280", kLeftX + kLeftBar - 5, 388);
  c.rect(kLeftX, 397, kLeftBar, 52, kTan);
  code(c, "12", kLeftX + kLeftBar - 5, 444);
  elbow(c, {kLeftX, 453, 133, kBottom - 453, kLeftBar, kBottomArm, 40, 14, false, false}, kViolet);
  code(c, "IDENT", kLeftX + kLeftBar - 5, 531);

  // Top bar with the title in a gap.
  const std::string title = "PERSONNEL ACCESS";
  double tw = text_width(c, title, 22);
  double title_x = 604;
  c.rect(329, kTop, title_x - 6 - 329, kTopArm, kLilac);
  text(c, title, title_x, kTop + 20, 22, kTan, Align::kLeft);
  double right_x = title_x + tw + 6;
  double right_w = kRightColumnX + kRightColumnW - right_x;
  elbow(c, {right_x, kTop, right_w, 120, kRightColumnW, kTopArm, 36, 12, true, true}, kLilac);

  // Right column.
  c.rect(kRightColumnX, 323, kRightColumnW, 126, kGold);
  code(c, "09", kRightColumnX + kRightColumnW - 5, 444);

  // Bottom bar with the sign-in button.
  c.rect(329, kBottom - kBottomArm, kLoginButtonX1 - 4 - 329, kBottomArm, kViolet);
  double bw = kLoginButtonX2 - kLoginButtonX1 + 1;
  c.rect(kLoginButtonX1, kBottom - kBottomArm, bw, kBottomArm, kOrange);
  text_in_band(c, "ENTER", kLoginButtonX1 + bw / 2, kBottom - kBottomArm, kBottomArm, 13, 0x000000, Align::kCentre);
  double after = kLoginButtonX2 + 5;
  elbow(c,
        {after, 453, kRightColumnX + kRightColumnW - after, kBottom - 453, kRightColumnW, kBottomArm, 40, 14, false,
         true},
        kViolet);
  code(c, "2280", kRightColumnX + kRightColumnW - 5, 531);
  return c.image();
}

void check_coverage(const Image& screen) {
  for (int y = 0; y < screen.h; ++y)
    for (int x = 0; x < screen.w; ++x) {
      if (screen.at(x, y) == 0) continue;
      bool in = false;
      for (const Piece& p : kLoginPieces) in = in || (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h);
      if (!in)
        throw std::runtime_error("login pixel outside every piece at " + std::to_string(x) + "," + std::to_string(y));
    }
}

}  // namespace

static Register reg_menu_login("menu-login", [](const Context& ctx) {
  Image screen = login_frame();
  check_coverage(screen);
  for (const Piece& p : kLoginPieces)
    write_bmp24(ctx, std::string("menu/lcars/") + p.name + ".bmp", crop(screen, p.x, p.y, p.w, p.h));
});

}  // namespace contentgen::menu
