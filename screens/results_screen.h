#pragma once

#include "game/state.h"

namespace syn {

// TableMode 0: the current total alone; otherwise the results table.
void ShowResultsTable(Game& g);

}  // namespace syn
