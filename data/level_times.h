// The level times the word list's first number sets.
#pragma once

#include "state/state.h"

namespace syn {

// LevelTimes from BaseTime: 30, 15, 6 and 1 times it, then 0.
void ComputeLevelTimes(GameState& s);

}  // namespace syn
