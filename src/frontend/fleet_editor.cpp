// The fleet editor, menu state 3.
#include "frontend/game.hpp"

namespace k2 {

void Game::FleetEditorFrame() {
  UserEdit.Visible = false;
  PasswordEdit.Visible = false;
  Edit1.Visible = true;
  if (Draw.CanDraw()) {
    // The title picture on a black screen.
    Draw.Fill(0);
    if (ImageListPanel.Has(0)) {
      const PictureItem& title = ImageListPanel[0];
      title.Draw(Draw.Surf(), (Draw.Width() - title.Width()) / 2, (Draw.Height() - title.Height()) / 2, 0);
    }
    Canvas& c = Draw.Canv();
    c.BrushColor = 0;
    c.Font = FontSpec{"haettenschweiler", 20, false, false, 0xFFA000};
    c.TextOut(20, 20, kCaption);
    c.Font = FontSpec{"default", 1, false, false, 0xFFFFFF};
    c.Release();
    Draw.Flip();
    Input.Update();
  }
  LeftClick = 0;
  RightClick = 0;
  WheelDelta = 0;
}

}  // namespace k2
