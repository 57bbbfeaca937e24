#pragma once

#include "state/state.h"

namespace syn {

// Takes PlayerName (TotalScore := 0) and ends with ChooseLevel.
void EnterPlayerName(Game& g);

}  // namespace syn
