// The two glyph tables for codes 80h-FFh of the bitmap font, and the switching
// of interrupt vector 1Fh between them.
#pragma once

#include <array>
#include <cstdint>

#include "state/state.h"

namespace syn {

using GlyphTable = std::array<uint8_t, 1024>;  // 128 glyphs of 8 rows

extern const GlyphTable CyrillicGlyphs;  // code page 866 letters
extern const GlyphTable UmlautGlyphs;    // the same, German letters in 7 slots

// Places both tables in the program's data area (once, at start-up) and
// records where they lie.
void PlaceGlyphTables(Game& g);
// Points interrupt vector 1Fh at CyrillicGlyphs or UmlautGlyphs.
void SelectGlyphTable(Game& g, const GlyphTable& table);

}  // namespace syn
