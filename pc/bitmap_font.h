// The 8 x 8 bitmap font of the graphics library (font 0) for codes below 80h,
// and the helper that turns glyph drawings into row bytes.
//
// A glyph is 8 bytes, top row first, bit 7 the leftmost pixel. Codes 80h-FFh
// are not part of this font: the library takes them from the table that
// interrupt vector 1Fh points to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace syn {

// Turns drawn glyphs into row bytes. The drawing is a sequence of 8-character
// tokens of '#' (pixel set) and '.' (clear); any other token is a label and
// ignored. Glyphs are laid out in bands of `per_band` glyphs side by side:
// within a band come row 0 of every glyph, then row 1, and so on. A drawing
// with the wrong number of rows does not compile.
template <size_t Glyphs>
consteval std::array<uint8_t, Glyphs * 8> GlyphsFromArt(std::string_view art, size_t per_band = 8) {
  std::array<uint8_t, Glyphs * 8> out{};
  size_t token = 0;
  size_t i = 0;
  while (i < art.size()) {
    while (i < art.size() && (art[i] == ' ' || art[i] == '\n' || art[i] == '\t')) ++i;
    size_t start = i;
    while (i < art.size() && art[i] != ' ' && art[i] != '\n' && art[i] != '\t') ++i;
    std::string_view word = art.substr(start, i - start);
    if (word.size() != 8 || word.find_first_not_of(".#") != std::string_view::npos) continue;
    const size_t band = token / (per_band * 8);
    const size_t row = (token % (per_band * 8)) / per_band;
    const size_t glyph = band * per_band + token % per_band;
    if (glyph >= Glyphs) throw "too many glyph rows";
    uint8_t bits = 0;
    for (char c : word) bits = static_cast<uint8_t>((bits << 1) | (c == '#' ? 1 : 0));
    out[glyph * 8 + row] = bits;
    ++token;
  }
  if (token != Glyphs * 8) throw "glyph drawing has the wrong number of rows";
  return out;
}

using GlyphRows = std::array<uint8_t, 8>;

// The library's own glyph of a code below 80h (codes below 20h and 7Fh are
// blank). The digit 0 is drawn with the glyph of the letter O.
GlyphRows BuiltInGlyph(uint8_t code);

}  // namespace syn
