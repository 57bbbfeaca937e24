#include "state/glyph_vector.h"

#include "platform/machine.h"

namespace syn {

void SaveGlyphVector(Game& g) { g.s.SavedGlyphVector = g.pc.memory.ReadVector(0x1F); }

void RestoreGlyphVector(Game& g) { g.pc.memory.WriteVector(0x1F, g.s.SavedGlyphVector); }

}  // namespace syn
