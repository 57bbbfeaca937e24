// Turns the Hershey Roman Triplex glyphs into the game's stroked font:
// ASCII 20h-7Eh, the German letters at their code page 437 places, every
// other code of 7Fh-FFh empty (width 0).
#pragma once

#include <vector>

#include "hershey_font.h"
#include "pc/stroked_font.h"

namespace syn::fontbuilder {

// Font geometry in font units (one unit is one pixel at user size 3/3).
constexpr int kCellTop = 32;    // top of a text cell above the baseline
constexpr int kCapHeight = 24;  // capitals above the baseline
constexpr int kDescent = 7;     // descenders below the baseline
// Glyphs wider than this are narrowed to it, so that one letter stays
// inside the answer row's circles.
constexpr int kMaxWidth = 28;

// `ascii` holds the glyphs of codes 20h-7Fh in order (at least 95).
StrokedFont BuildTriplexFont(const std::vector<HersheyGlyph>& ascii);

}  // namespace syn::fontbuilder
