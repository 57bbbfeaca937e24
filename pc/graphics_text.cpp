// Text in the 8 x 8 bitmap font and in the stroked font.
#include <cmath>

#include "pc/arithmetic.h"
#include "pc/bitmap_font.h"
#include "pc/graphics_impl.h"

namespace syn {

// (x, y) is the top left corner of the first character. Each set dot becomes a block of n by n
// pixels: with n = 2 and x = 10, the dot in column 3 covers 16 and 17.
void Graphics::Impl::BitmapTextInto(Graphics& g, Mask& mask, int x, int y, std::string_view text) {
  const int n = g.char_size_;
  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    GlyphRows rows{};
    if (code < 0x80) {
      rows = BuiltInGlyph(code);
    } else {
      // The upper half comes from the table the vector points to now, so
      // that a switch of tables shows from the next character on.
      const FarPtr table = g.memory_.ReadVector(kGlyphVector);
      // When either half of the vector is zero the glyph stays blank, but the character still
      // takes its width, in step with TextWidth.
      if (table.segment != 0 && table.offset != 0) {
        // The table starts at character 80h with eight bytes each, so character 82h begins 16
        // bytes in.
        const auto first = static_cast<uint16_t>(table.offset + 8 * (code - 0x80));
        for (size_t r = 0; r < 8; ++r)
          rows[r] = g.memory_.ReadByte(table.segment, static_cast<uint16_t>(first + r));
      }
    }
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (!(rows[static_cast<size_t>(r)] & (0x80 >> c))) continue;
        for (int j = 0; j < n; ++j) mask.Span(x + c * n, x + c * n + n - 1, y + r * n + j);
      }
    }
    x += 8 * n;
  }
}

// Without a user size, size 3 is the font's natural scale and size 4 enlarges it by 4/3. Dividing
// by 3.0 keeps the fraction.
double Graphics::Impl::ScaleX(const Graphics& g) {
  return g.user_size_ ? double(g.mult_x_) / g.div_x_ : g.char_size_ / 3.0;
}
double Graphics::Impl::ScaleY(const Graphics& g) {
  return g.user_size_ ? double(g.mult_y_) / g.div_y_ : g.char_size_ / 3.0;
}

void Graphics::Impl::StrokedTextInto(const Graphics& g, Mask& mask, int x, int y, std::string_view text) {
  const StrokedFont& font = g.triplex_;
  const double xs = ScaleX(g), ys = ScaleY(g);
  // y is the top of the text. Font heights count upwards from the baseline, so they are subtracted
  // from it below.
  const int baseline = y + RoundHalfAway(font.top * ys);
  int advance_units = 0;
  for (char ch : text) {
    const StrokedGlyph* glyph = font.Glyph(static_cast<uint8_t>(ch));
    // A character the font lacks draws nothing and takes no width; TextWidth skips it too.
    if (!glyph) continue;
    // The pen starts at the page's corner, so a glyph has to open with a pen-up point that moves
    // it into place.
    int px = 0, py = 0;
    for (const StrokePoint& p : glyph->points) {
      // The advance is summed in font units and rounded once, so errors do not build up. At scale
      // 4/3, glyphs 10 units wide start at 0, 13 and 27; adding rounded widths would give 26.
      const int nx = x + RoundHalfAway((advance_units + p.x) * xs);
      const int ny = baseline - RoundHalfAway(p.y * ys);
      if (p.pen_down) LineInto(g, mask, px, py, nx, ny, false, kNormalWidth);
      px = nx;
      py = ny;
    }
    advance_units += glyph->width;
  }
}

// The whole string is gathered in one mask and painted once. The current position is neither used
// nor moved.
void Graphics::OutTextXY(int x, int y, std::string_view text) {
  Impl::Mask mask;
  if (font_ == kTriplexFont)
    Impl::StrokedTextInto(*this, mask, x, y, text);
  else
    Impl::BitmapTextInto(*this, mask, x, y, text);
  Impl::Paint(*this, mask, colour_);
}

void Graphics::OutText(std::string_view text) {
  OutTextXY(cur_x_, cur_y_, text);
  cur_x_ += TextWidth(text);
}

int Graphics::TextWidth(std::string_view text) const {
  if (font_ != kTriplexFont) return static_cast<int>(text.size()) * 8 * char_size_;
  int units = 0;
  for (char ch : text)
    if (const StrokedGlyph* glyph = triplex_.Glyph(static_cast<uint8_t>(ch))) units += glyph->width;
  // Rounds the summed units as StrokedTextInto does, so text continued by OutText starts where the
  // next glyph would have.
  return RoundHalfAway(units * Impl::ScaleX(*this));
}

int Graphics::TextHeight(std::string_view /*text*/) const {
  if (font_ != kTriplexFont) return 8 * char_size_;
  return RoundHalfAway((triplex_.top + triplex_.descent) * Impl::ScaleY(*this));
}

}  // namespace syn
