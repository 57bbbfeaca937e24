// The stroked (vector) font: its in-memory image format, parsed once at
// registration. Glyph coordinates are font units, x to the right of the pen,
// y upward from the baseline; at user size 3/3 one unit is one pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace syn {

struct StrokePoint {
  int8_t x = 0;
  int8_t y = 0;
  bool pen_down = false;  // false: move to the point; true: draw to it
};

struct StrokedGlyph {
  uint8_t width = 0;  // pen advance in font units; 0: no glyph
  std::vector<StrokePoint> points;
};

struct StrokedFont {
  int first_code = 0x20;
  int top = 32;  // units from the baseline to the top of a text cell
  int cap_height = 24;
  int descent = 7;
  std::vector<StrokedGlyph> glyphs;  // glyphs[c - first_code]

  const StrokedGlyph* Glyph(uint8_t code) const;

  // Parses a font image; nullopt when it is not a valid image.
  static std::optional<StrokedFont> Parse(std::span<const uint8_t> image);
  // Writes the image format that Parse reads.
  std::vector<uint8_t> Serialize() const;
};

}  // namespace syn
