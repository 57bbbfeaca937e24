// Interrupt vector 1Fh as the program found it: saved at start-up, put back
// by every way the program ends.
#pragma once

#include "state/state.h"

namespace syn {

// Saves the vector as found, into SavedGlyphVector.
void SaveGlyphVector(Game& g);
// Writes SavedGlyphVector back into the vector.
void RestoreGlyphVector(Game& g);

}  // namespace syn
