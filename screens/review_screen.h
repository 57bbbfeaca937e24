// The review after a practice game's total: the game's ten words, each with
// its answer and meaning, found or missed, and the points, over the help
// picture as the results table stands there.
#pragma once

#include "state/state.h"

namespace syn {

// Draws the review of GameRounds on the work page and shows it; returns once
// Space or Enter is read, with page 1 active and shown. F10 ends the program.
void ShowReview(Game& g);

}  // namespace syn
