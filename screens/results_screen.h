// The results screen over the help picture.
#pragma once

#include "state/state.h"

namespace syn {

// TableMode 0: the current total alone; otherwise the results table, the
// row NewEntryRow marked. Draws on the work page and shows it; returns, once
// Enter is read, with page 1 active and shown. F10 ends the program.
void ShowResultsTable(Game& g);

}  // namespace syn
