/*
 * Checks the routines that copy display memory through the adapter's latches: page to page, column
 * blocks within the visible page, and sprite strips by way of a store outside the work page. Each
 * test puts known or random bytes in the planes, runs the routine and compares snapshots or pixels
 * with a result worked out in plain memory. It then draws through the graphics library, since a
 * leftover write mode or map mask would spoil later drawing. That check paints on both pages
 * itself, so it has to follow the snapshots being compared.
 */
#include "display/pages.h"

#include <gtest/gtest.h>

#include <functional>

#include "pc/pc_facts.h"
#include "tests/display/display_test_machine.h"

namespace syn::test {
namespace {

uint8_t Byte(const std::vector<uint8_t>& planes, int plane, int offset) {
  // The planes lie end to end in the snapshot, and the offset wraps at 64 KiB as the adapter's
  // addresses do: 65540 reads byte 4.
  return planes[size_t(plane) * EgaAdapter::kPlaneBytes + (offset & 0xFFFF)];
}

// Library drawing comes out right on both pages: the copy left the adapter
// in the library's state.
void ExpectLibraryDrawsCorrectly(DisplayMachine& m) {
  for (int page = 0; page < 2; ++page) {
    m.pc.graph.SetActivePage(page);
    m.pc.graph.SetFillStyle(Graphics::kSolidFill, 5);
    m.pc.graph.Bar(100, 300, 180, 320);
    m.pc.graph.SetColor(12);
    m.pc.graph.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kNormalWidth);
    m.pc.graph.Line(100, 330, 180, 330);
    const uint16_t at = page == 0 ? kVisiblePageOffset : kWorkPageOffset;
    // Steps of 7 pixels meet each of the eight bit positions in a byte, so a wrong bit mask shows
    // up too.
    for (int x = 100; x <= 180; x += 7) {
      EXPECT_EQ(m.Pixel(at, x, 310), 5) << "page " << page << " x " << x;
      EXPECT_EQ(m.Pixel(at, x, 330), 12) << "page " << page << " x " << x;
    }
  }
  m.pc.graph.SetActivePage(0);
}

TEST(LatchCopies, CopyWorkPageCopiesEveryPlaneAndTouchesNothingElse) {
  DisplayMachine m;
  m.Scramble(0, 0x10000 - 0, 1);  // the whole window, both pages and the gap
  const auto before = m.Planes();
  CopyWorkPage(m.pc);
  const auto after = m.Planes();
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 0x10000; ++i) {
      const uint8_t expected = i < kPageBytes ? Byte(before, p, kWorkPageOffset + i) : Byte(before, p, i);
      if (i == 0) continue;  // the reset rewrites pixel (0, 0) with its own colour
      ASSERT_EQ(Byte(after, p, i), expected) << "plane " << p << " offset " << i;
    }
  // Pixel (0, 0), left out of the byte comparison, is checked here: the reset must keep its
  // colour.
  for (int x = 0; x < 640; x += 37)
    for (int y = 0; y < 350; y += 23)
      ASSERT_EQ(m.Pixel(kVisiblePageOffset, x, y), m.Pixel(kWorkPageOffset, x, y));
  ExpectLibraryDrawsCorrectly(m);
}

// The copy of a block within the visible page, as through a buffer.
std::vector<uint8_t> ShiftedThroughBuffer(const std::vector<uint8_t>& planes, int src, int dst, int first,
                                          int last, int width) {
  std::vector<uint8_t> out = planes;
  for (int p = 0; p < 4; ++p)
    for (int r = first; r <= last; ++r) {
      // The row is read whole from the untouched input before any of it is stored, so overlap
      // cannot smear. With source 10 and destination 11, a plain ascending copy in place would
      // spread column 10 over the block.
      std::vector<uint8_t> row;
      for (int i = 0; i < width; ++i) row.push_back(Byte(planes, p, 80 * r + src + i));
      for (int i = 0; i < width; ++i)
        out[size_t(p) * EgaAdapter::kPlaneBytes + ((80 * r + dst + i) & 0xFFFF)] = row[i];
    }
  return out;
}

// Columns and width count bytes of eight pixels; rows run from first to last inclusive.
struct ShiftCase {
  const char* name;
  int16_t src, dst, first, last, width;
};

TEST(LatchCopies, ShiftScreenColumnsMatchesACopyThroughABuffer) {
  // In the last case row 819 starts at 65520, so source column 20 is offset 65540, wrapping to 4,
  // and destination column 60 wraps to 44.
  const ShiftCase cases[] = {
      {"right by one, overlapping", 10, 11, 171, 293, 14},
      {"left by one, overlapping", 11, 10, 171, 293, 14},
      {"right by four, overlapping", 0, 4, 168, 293, 14},
      {"clock trail copy", 65, 45, 171, 293, 14},
      {"one column", 29, 3, 168, 293, 1},
      {"whole rows", 0, 0, 0, 349, 80},
      {"offsets past 64 KiB wrap", 20, 60, 819, 819, 10},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayMachine m;
    m.Scramble(0, 0x10000, 7);
    const auto before = m.Planes();
    ShiftScreenColumns(m.pc, c.src, c.dst, c.first, c.last, c.width);
    const auto expected = ShiftedThroughBuffer(before, c.src, c.dst, c.first, c.last, c.width);
    const auto after = m.Planes();
    for (int p = 0; p < 4; ++p)
      for (int i = 1; i < 0x10000; ++i)
        ASSERT_EQ(Byte(after, p, i), Byte(expected, p, i)) << "plane " << p << " offset " << i;
    ExpectLibraryDrawsCorrectly(m);
  }
}

TEST(LatchCopies, EmptyRowRangeCopiesNothingButStillResetsTheAdapter) {
  DisplayMachine m;
  m.Scramble(0, 0x10000, 3);
  const auto before = m.Planes();
  // First row 294 lies past last row 293, so the range is empty.
  ShiftScreenColumns(m.pc, 10, 11, 294, 293, 14);
  EXPECT_EQ(m.Planes(), before);
  EXPECT_EQ(m.pc.ega.GraphicsRegister(5) & 3, 0) << "left in a latch write mode";
  EXPECT_EQ(m.pc.ega.MapMask(), 0x0F);
  ExpectLibraryDrawsCorrectly(m);
}

TEST(LatchCopies, SpriteComesBackWhateverTheWorkPageHoldsLater) {
  DisplayMachine m;
  m.Scramble(kWorkPageOffset, kPageBytes, 11);
  std::vector<int> sprite;  // x 336-439, y 194-314 of the work page
  for (int y = 194; y <= 314; ++y)
    for (int x = 336; x <= 439; ++x) sprite.push_back(m.Pixel(kWorkPageOffset, x, y));
  for (int16_t k = 0; k < 3; ++k) SaveSpriteStrip(m.pc, k);
  ExpectLibraryDrawsCorrectly(m);

  // New noise on both pages means the sprite can come back only from what was saved earlier.
  m.Scramble(kWorkPageOffset, kPageBytes, 12);  // a later picture
  m.Scramble(kVisiblePageOffset, kPageBytes, 13);
  CopyWorkPage(m.pc);
  const auto before = m.Planes();
  for (int16_t k = 0; k < 3; ++k) ShowSpriteStrip(m.pc, k);

  size_t i = 0;
  for (int y = 172; y <= 292; ++y)
    for (int x = 328; x <= 431; ++x)
      ASSERT_EQ(m.Pixel(kVisiblePageOffset, x, y), sprite[i++]) << x << "," << y;
  const auto after = m.Planes();
  for (int p = 0; p < 4; ++p)
    for (int r = 0; r < 350; ++r)
      for (int c = 0; c < 80; ++c) {
        // The sprite lands 8 pixels left and 22 rows up from its source: x 328 to 431 is byte
        // columns 41 to 53.
        if (r >= 172 && r <= 292 && c >= 41 && c <= 53) continue;
        if (r == 0 && c == 0) continue;
        ASSERT_EQ(Byte(after, p, 80 * r + c), Byte(before, p, 80 * r + c)) << r << "," << c;
      }
  ExpectLibraryDrawsCorrectly(m);
}

TEST(LatchCopies, ResetGraphicsStateRestoresTheLibraryStateAndKeepsPixelZero) {
  DisplayMachine m;
  // Colour 9 has bits in planes 0 and 3, while the mask set below enables planes 0 and 1, so a
  // rewrite under that mask could not set plane 3.
  m.pc.graph.PutPixel(0, 0, 9);
  m.pc.ega.OutPort(pc::kGraphicsIndexPort, 0x05);
  m.pc.ega.OutPort(pc::kGraphicsDataPort, 0x01);
  m.pc.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  m.pc.ega.OutPort(pc::kSequencerDataPort, 0x03);
  ResetGraphicsState(m.pc);
  EXPECT_EQ(m.Pixel(kVisiblePageOffset, 0, 0), 9);
  EXPECT_EQ(m.pc.ega.GraphicsRegister(5) & 3, 0);
  EXPECT_EQ(m.pc.ega.MapMask(), 0x0F);
  ExpectLibraryDrawsCorrectly(m);
}

}  // namespace
}  // namespace syn::test
