// The level prompt and the time budget the level sets.
#pragma once

#include "state/state.h"

namespace syn {

// Sets TimeBudget, BudgetCut and BudgetBoost from a level 1 to 3.
void ApplyLevel(GameState& s, int level);
// The prompt in the name entry's box: digits 1 to 3, confirmed with Enter
// (level 2 when none is typed); F10 ends the program.
void ChooseLevel(Game& g);

}  // namespace syn
