// The instructions screen over the help picture.
#pragma once

#include "state/state.h"

namespace syn {

// Shows the rules and the keys and waits for the space bar; F10 ends the
// program. The first showing draws on the visible page and returns with
// page 0 active and shown; a later one (F1 in a round) draws on the work
// page, shows it, and returns with page 1 active and shown, leaving the
// board on page 0 untouched for the caller to show again. Returns with the
// 8 x 8 font at size 1 and colour 1.
void ShowInstructions(Game& g);
// Waits until the space bar is read as an ordinary key; F10 ends the program.
void WaitForSpace(Game& g);

}  // namespace syn
