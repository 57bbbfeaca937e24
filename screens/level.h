#pragma once

#include "game/state.h"

namespace syn {

void ComputeLevelTimes(GameState& s);
// Sets TimeBudget, BudgetCut and BudgetBoost from a level 1 to 3.
void ApplyLevel(GameState& s, int level);
void ChooseLevel(Game& g);

}  // namespace syn
