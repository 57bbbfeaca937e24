#pragma once

#include "game/state.h"

namespace syn {

void ShowInstructions(Game& g);
void WaitForSpace(Game& g);

}  // namespace syn
