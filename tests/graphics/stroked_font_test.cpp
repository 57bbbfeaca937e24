// The stroked font image: its reader and the linked font.
#include <gtest/gtest.h>

#include <vector>

#include "display/linked_images.h"
#include "pc/stroked_font.h"

namespace syn::test {
namespace {

// Covers codes 0x41 and 0x42. The first glyph starts with a pen-up point and then draws two
// strokes; the second has zero width and no points, so an empty glyph goes through the reader as
// well. The other measures keep their defaults.
StrokedFont SmallFont() {
  StrokedFont f;
  f.first_code = 0x41;
  f.glyphs.resize(2);
  f.glyphs[0].width = 10;
  f.glyphs[0].points = {{0, 0, false}, {5, 24, true}, {10, 0, true}};
  f.glyphs[1].width = 0;
  return f;
}

TEST(StrokedFontImage, SerializeThenParseGivesTheFontBack) {
  const StrokedFont f = SmallFont();
  const auto parsed = StrokedFont::Parse(f.Serialize());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->first_code, 0x41);
  EXPECT_EQ(parsed->top, f.top);
  EXPECT_EQ(parsed->cap_height, f.cap_height);
  EXPECT_EQ(parsed->descent, f.descent);
  ASSERT_EQ(parsed->glyphs.size(), 2u);
  ASSERT_EQ(parsed->glyphs[0].points.size(), 3u);
  EXPECT_EQ(parsed->glyphs[0].points[1].y, 24);
  EXPECT_TRUE(parsed->glyphs[0].points[1].pen_down);
  // Glyph points into the font's own list, at the code minus first_code. '@' (0x40) lies just
  // before the two glyphs and 'C' (0x43) just after them, so both give null.
  EXPECT_EQ(parsed->Glyph('A'), &parsed->glyphs[0]);
  EXPECT_EQ(parsed->Glyph('@'), nullptr);
  EXPECT_EQ(parsed->Glyph('C'), nullptr);
}

TEST(StrokedFontImage, EveryTruncationIsRefused) {
  const std::vector<uint8_t> image = SmallFont().Serialize();
  // The lengths run from 0, the empty image, to one byte short of the whole. The extra byte below
  // shows that the length must match exactly, not merely suffice.
  for (size_t n = 0; n < image.size(); ++n) EXPECT_FALSE(StrokedFont::Parse(std::span(image).first(n))) << n;
  std::vector<uint8_t> longer = image;
  longer.push_back(0);
  EXPECT_FALSE(StrokedFont::Parse(longer));
}

TEST(StrokedFontImage, EveryChangedByteIsRefused) {
  // The reader checks the header's fields and the body's checksum, so no
  // single damaged byte gets through (byte 19 is reserved and must be 0).
  const std::vector<uint8_t> image = StrokedFont(SmallFont()).Serialize();
  for (size_t i = 0; i < image.size(); ++i)
    for (int flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> bad = image;
      bad[i] = static_cast<uint8_t>(bad[i] ^ flip);
      EXPECT_FALSE(StrokedFont::Parse(bad)) << "byte " << i << " ^ " << int(flip);
    }
}

TEST(StrokedFontImage, StructuralFaultsAreRefusedEvenWithAGoodChecksum) {
  // The image is serialised after the change, so its checksum fits the altered data and only the
  // structural checks can refuse it.
  auto refused = [](StrokedFont f) { return !StrokedFont::Parse(f.Serialize()); };
  StrokedFont starts_drawing = SmallFont();
  // A glyph must begin with a move, as there is no earlier point to draw from.
  starts_drawing.glyphs[0].points[0].pen_down = true;
  EXPECT_TRUE(refused(starts_drawing));
  StrokedFont past_ff = SmallFont();
  // Two glyphs from 0xFF would need code 0x100, which does not fit in a byte.
  past_ff.first_code = 0xFF;
  EXPECT_TRUE(refused(past_ff));
  StrokedFont no_glyphs = SmallFont();
  no_glyphs.glyphs.clear();
  EXPECT_TRUE(refused(no_glyphs));
  StrokedFont caps_above_cell = SmallFont();
  caps_above_cell.cap_height = 40;
  EXPECT_TRUE(refused(caps_above_cell));
}

TEST(LinkedTriplexFont, HoldsTheGameLettersAtTheirPlaces) {
  const auto font = StrokedFont::Parse(TriplexFontImage());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->first_code, 0x20);
  // 0x20 + 224 = 0x100, so the glyphs reach exactly to code 0xFF and the lookups below, all from
  // 0x20 up, can be dereferenced.
  EXPECT_EQ(font->glyphs.size(), 224u);
  EXPECT_EQ(font->top, 32);
  EXPECT_EQ(font->cap_height, 24);
  EXPECT_EQ(font->descent, 7);
  for (int code = 0xB0; code <= 0xDF; ++code) EXPECT_EQ(font->Glyph(uint8_t(code))->width, 0);
  for (int code : {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1}) {
    EXPECT_GT(font->Glyph(uint8_t(code))->width, 0) << code;
    EXPECT_FALSE(font->Glyph(uint8_t(code))->points.empty()) << code;
  }
  EXPECT_GT(font->Glyph(' ')->width, 0);
  EXPECT_TRUE(font->Glyph(' ')->points.empty());
  // Capitals stand 24 units, descenders go 7 below.
  auto extent = [&](char c) {
    // The start values lie outside the font's range, so the first point replaces both.
    int lo = 100, hi = -100;
    for (const StrokePoint& p : font->Glyph(uint8_t(c))->points) {
      lo = std::min<int>(lo, p.y);
      hi = std::max<int>(hi, p.y);
    }
    return std::pair{lo, hi};
  };
  EXPECT_EQ(extent('H'), (std::pair{0, 24}));
  EXPECT_EQ(extent('p').first, -7);
  // The German letters are their base letters with dots above.
  for (auto [umlaut, base] : {std::pair{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}}) {
    const auto& g = *font->Glyph(uint8_t(umlaut));
    EXPECT_EQ(g.width, font->Glyph(uint8_t(base))->width);
    int above = 0;
    // Adds one for each point higher than the base letter's highest point.
    for (const StrokePoint& p : g.points) above += p.y > extent(base).second;
    EXPECT_GT(above, 0) << umlaut;
  }
  // Where char is signed, 0x8E becomes negative here; the cast to uint8_t inside extent restores
  // the code.
  EXPECT_LE(extent(char(0x8E)).second, 32);
}

}  // namespace
}  // namespace syn::test
