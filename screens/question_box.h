// The box the player's name and the level are asked for in, in the game's
// palette (display/palette.cpp): black, with yellow questions and the
// player's answer in light red.
#pragma once

#include "pc/graphics.h"

namespace syn {

inline constexpr int kQuestionBoxColour = 15;
inline constexpr int kQuestionTextColour = 1;
inline constexpr int kQuestionAnswerColour = 13;

inline void DrawQuestionBox(Graphics& gr) {
  gr.SetFillStyle(Graphics::kSolidFill, kQuestionBoxColour);
  gr.Bar(180, 45, 455, 260);
}

}  // namespace syn
