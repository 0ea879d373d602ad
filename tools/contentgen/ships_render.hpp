// Drawing of ship designs: battle sprite, heads-up wireframe and menu preview.
#pragma once

#include "ships_model.hpp"

namespace contentgen::ships {

Image render_sprite(const Design& d);     // sprite_w x sprite_h, one design unit per pixel
Image render_wireframe(const Design& d);  // kWireW x kWireH, centre at (kWireCx, kWireCy), wire_scale per unit
Image render_preview(const Design& d);    // 70 x 50, fitted

}  // namespace contentgen::ships
