/*
 * Copies the vector between emulated memory and the game state; the save must come first.
 */
#include "state/glyph_vector.h"

#include "pc/machine.h"

namespace syn {

void SaveGlyphVector(Game& g) { g.s.SavedGlyphVector = g.pc.memory.ReadVector(kGlyphVector); }

void RestoreGlyphVector(Game& g) { g.pc.memory.WriteVector(kGlyphVector, g.s.SavedGlyphVector); }

}  // namespace syn
