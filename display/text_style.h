// The text style the game's screens draw in unless they say otherwise: the
// 8 x 8 default font, horizontal, size 1.
#pragma once

#include "pc/graphics.h"

namespace syn {

inline void SetDefaultTextStyle(Graphics& gr) {
  gr.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
}

}  // namespace syn
