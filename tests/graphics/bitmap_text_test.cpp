// The 8 x 8 bitmap font: built-in glyphs, and codes 80h-FFh through
// interrupt vector 1Fh.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../display/display_test_machine.h"
#include "display/glyphs.h"
#include "graphics_rig.h"
#include "pc/bitmap_font.h"

namespace syn::test {
namespace {

// The 8 rows of the 8 x 8 cell at (x, y) of page 0 as bytes.
std::array<uint8_t, 8> Cell(const EgaAdapter& ega, int x, int y, int colour) {
  // A pixel of another colour counts as unset, so a glyph drawn in the wrong colour reads as
  // zeros. The leftmost pixel is bit 7: columns 3 to 6 lit give 1Eh.
  std::array<uint8_t, 8> rows{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (ega.PixelIndex(0, x + c, y + r) == colour) rows[r] |= static_cast<uint8_t>(0x80 >> c);
  return rows;
}

// The table starts at code 80h with 8 bytes for each code, so 84h takes bytes 32 to 39. A code
// below 80h would wrap round in the unsigned subtraction and index far outside the table.
std::array<uint8_t, 8> TableGlyph(const GlyphTable& table, uint8_t code) {
  std::array<uint8_t, 8> rows{};
  for (size_t r = 0; r < 8; ++r) rows[r] = table[(code - 0x80u) * 8 + r];
  return rows;
}

TEST(BitmapText, UpperHalfFollowsTheSelectedTable) {
  DisplayMachine m("bitmap_text");
  int x = 3;  // unaligned cells
  // The first seven codes have glyphs of their own in the German table; B5h and F1h look the same
  // in both tables.
  for (int c : {0x84, 0x8E, 0x99, 0x9A, 0xE1, 0x81, 0x94, 0xB5, 0xF1}) {
    const auto code = static_cast<uint8_t>(c);
    SelectGlyphTable(m.g, CyrillicGlyphs);
    m.pc.graph.SetColor(8);
    m.pc.graph.OutTextXY(x, 20, std::string(1, static_cast<char>(code)));
    SelectGlyphTable(m.g, UmlautGlyphs);
    m.pc.graph.OutTextXY(x, 40, std::string(1, static_cast<char>(code)));
    EXPECT_EQ(Cell(m.pc.ega, x, 20, 8), TableGlyph(CyrillicGlyphs, code)) << int(code);
    EXPECT_EQ(Cell(m.pc.ega, x, 40, 8), TableGlyph(UmlautGlyphs, code)) << int(code);
    // A step of 11 leaves a gap of 3 between cells and moves the start within a byte: x runs 3,
    // 14, 25 and on to 91, which covers all eight bit offsets.
    x += 11;
  }
  // 84h is Д with the Cyrillic table and ä with the German one.
  EXPECT_EQ(Cell(m.pc.ega, 3, 20, 8),
            (std::array<uint8_t, 8>{0x1E, 0x36, 0x66, 0x66, 0x66, 0x66, 0xFF, 0xC3}));
  // The bytes are spelled out so that a wrong index in TableGlyph, which the loop relies on,
  // cannot hide a wrong glyph.
  EXPECT_EQ(Cell(m.pc.ega, 3, 40, 8),
            (std::array<uint8_t, 8>{0x28, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}));
}

TEST(BitmapText, SwitchingTablesChangesOnlyLaterCharacters) {
  DisplayMachine m("bitmap_switch");
  SelectGlyphTable(m.g, CyrillicGlyphs);
  m.pc.graph.SetColor(1);
  m.pc.graph.OutTextXY(0, 0, "\x84");
  // The vector is looked up when a character is drawn, so the cell already on the page keeps its
  // Cyrillic shape.
  SelectGlyphTable(m.g, UmlautGlyphs);
  m.pc.graph.OutTextXY(8, 0, "\x84");
  EXPECT_EQ(Cell(m.pc.ega, 0, 0, 1), TableGlyph(CyrillicGlyphs, 0x84));
  EXPECT_EQ(Cell(m.pc.ega, 8, 0, 1), TableGlyph(UmlautGlyphs, 0x84));
}

TEST(BitmapText, ZeroVectorOffsetOrSegmentGivesBlankCells) {
  // Either half being zero counts as no table, so each half is tried alone as well as both
  // together.
  for (FarPtr vector : {FarPtr{0, 0}, FarPtr{0x1000, 0}, FarPtr{0, 0x0100}}) {
    DisplayMachine m("bitmap_blank");
    m.pc.memory.WriteVector(0x1F, vector);
    m.pc.graph.SetColor(15);
    std::string all;
    // The counter is an int because a uint8_t could never pass FFh and the loop would not end. The
    // 128 characters would take 1024 pixels; the scan below sees the 80 that fit in 640, codes 80h
    // to CFh.
    for (int c = 0x80; c <= 0xFF; ++c) all += static_cast<char>(c);
    m.pc.graph.OutTextXY(0, 0, all);
    EXPECT_EQ(m.Pixel(0, 0, 0), 0);
    int lit = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 640; ++x) lit += m.Pixel(0, x, y) != 0;
    EXPECT_EQ(lit, 0) << vector.segment << ":" << vector.offset;
  }
}

TEST(BitmapText, ZeroIsDrawnAsTheLetterO) {
  GraphicsRig rig;
  rig.g.SetColor(15);
  rig.g.OutTextXY(60, 140, "10");
  rig.g.OutTextXY(60, 160, "1O");
  EXPECT_EQ(Cell(rig.ega, 68, 140, 15), Cell(rig.ega, 68, 160, 15));
  EXPECT_EQ(BuiltInGlyph('0'), BuiltInGlyph('O'));
  // Two blank cells would also be equal, so this makes sure something was drawn.
  EXPECT_NE(Cell(rig.ega, 68, 140, 15), (std::array<uint8_t, 8>{}));
}

TEST(BitmapText, SetsOnlyGlyphPixelsAndAdvancesEightPixels) {
  GraphicsRig rig;
  rig.g.SetFillStyle(Graphics::kSolidFill, 4);
  // The bar lies under both cells, so a text routine that painted its background would turn colour
  // 4 pixels into another colour.
  rig.g.Bar(0, 0, 100, 20);
  rig.g.SetColor(15);
  rig.g.OutTextXY(5, 5, "AB");
  const auto a = BuiltInGlyph('A'), b = BuiltInGlyph('B');
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(rig.Pixel(0, 5 + c, 5 + r), (a[r] & (0x80 >> c)) ? 15 : 4);
      EXPECT_EQ(rig.Pixel(0, 13 + c, 5 + r), (b[r] & (0x80 >> c)) ? 15 : 4);
    }
}

TEST(BitmapText, LargerSizesDrawEachPixelAsABlock) {
  GraphicsRig rig;
  rig.g.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 3);
  rig.g.SetColor(2);
  rig.g.MoveTo(10, 10);
  rig.g.OutText("HI");
  const auto h = BuiltInGlyph('H'), i = BuiltInGlyph('I');
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      ASSERT_EQ(rig.Pixel(0, 10 + x, 10 + y), (h[y / 3] & (0x80 >> (x / 3))) ? 2 : 0);
      ASSERT_EQ(rig.Pixel(0, 34 + x, 10 + y), (i[y / 3] & (0x80 >> (x / 3))) ? 2 : 0);
    }
  rig.g.OutText("H");  // the current position moved on by two cells
  // The third letter starts at 10 + 48 = 58, and 3 pixels further is glyph column 1, which is bit
  // 40h.
  EXPECT_EQ(rig.Pixel(0, 58 + 3, 10), (h[0] & 0x40) ? 2 : 0);
  EXPECT_EQ(rig.g.TextWidth("HI"), 48);
}

TEST(BuiltInFont, PrintableAsciiHasGlyphsInTheirRows) {
  for (int code = 0x21; code <= 0x7E; ++code) {
    const auto rows = BuiltInGlyph(static_cast<uint8_t>(code));
    int lit = 0;
    for (uint8_t r : rows) lit += r != 0;
    EXPECT_GT(lit, 0) << char(code);
    // Capitals leave the last row free, which keeps them apart from text drawn 8 pixels lower.
    if (code >= 'A' && code <= 'Z') {
      EXPECT_EQ(rows[7], 0) << char(code);
    }
  }
  EXPECT_EQ(BuiltInGlyph(' '), GlyphRows{});
  EXPECT_EQ(BuiltInGlyph(0x7F), GlyphRows{});
}

}  // namespace
}  // namespace syn::test
