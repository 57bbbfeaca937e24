// The level times the word list's first number sets.
#pragma once

#include "state/state.h"

namespace syn {

// The level the level prompt holds until a digit is pressed: what Enter alone
// chooses.
constexpr int kFirstOfferedLevel = 2;

// LevelTimes from BaseTime: 30, 15, 6 and 1 times it, then 0.
void ComputeLevelTimes(GameState& s);

}  // namespace syn
