// Image blocks.
#include <gtest/gtest.h>

#include <vector>

#include "graphics_rig.h"

namespace syn {
namespace {

using testing::GraphicsRig;

// A rectangle of every colour in a pattern that changes at every pixel.
void Paint(GraphicsRig& rig, int x1, int y1, int x2, int y2) {
  // Neighbours differ because steps of 7 and 3 are not multiples of 16, and any 16 pixels in a row
  // show all 16 colours. A block put back one column or one row off therefore fails the
  // comparison.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) rig.g.PutPixel(x, y, (x * 7 + y * 3) % 16);
}

TEST(ImageBlocks, RoundTripOnBothPagesAtUnalignedPlaces) {
  for (int page : {0, 1}) {
    GraphicsRig rig;
    rig.g.SetActivePage(page);
    Paint(rig, 219, 126, 550, 149);
    std::vector<uint8_t> block(rig.g.ImageSize(219, 126, 550, 149));
    rig.g.GetImage(219, 126, 550, 149, block);
    // The whole page is overpainted first, so the pattern can only come back from the block.
    rig.g.SetFillStyle(Graphics::kSolidFill, 15);
    rig.g.Bar(0, 0, 639, 349);
    rig.g.PutImage(219, 126, block, Graphics::kCopyPut);
    // The loops reach one pixel past each edge, which catches a put that spills over its
    // rectangle.
    for (int y = 125; y <= 150; ++y)
      for (int x = 218; x <= 551; ++x) {
        const bool inside = x >= 219 && x <= 550 && y >= 126 && y <= 149;
        ASSERT_EQ(rig.Pixel(page, x, y), inside ? (x * 7 + y * 3) % 16 : 15) << x << "," << y;
      }
    // Put elsewhere, at a different bit offset.
    rig.g.PutImage(3, 300, block, Graphics::kCopyPut);
    // The block is 550 - 219 + 1 = 332 pixels wide. Column x of the copy came from column x - 3 +
    // 219, and row 310, ten below the top, from row 136.
    for (int x = 3; x < 3 + 332; x += 7)
      ASSERT_EQ(rig.Pixel(page, x, 310), ((x - 3 + 219) * 7 + 136 * 3) % 16);
    // Reading and putting must both stay on the active page, so the other one is still empty.
    EXPECT_EQ(rig.CountColour(1 - page, 0), 640 * 350);
  }
}

// Each put operation combines the block's colour with the colour under it;
// outside the block nothing changes.
TEST(ImageBlocks, PutOperationsCombineTheBlockWithThePage) {
  struct Case {
    int op;
    int expected;  // block colour 6 over page colour 10
  };
  // The results are 6, 12, 14, 2 and 9: all different, and none equal to the page colour 10, so a
  // mixed-up or skipped operation shows.
  const Case cases[] = {{0, 6}, {1, 10 ^ 6}, {2, 10 | 6}, {3, 10 & 6}, {4, 15 & ~6}};
  for (const Case& c : cases) {
    GraphicsRig rig;
    rig.g.SetFillStyle(Graphics::kSolidFill, 6);
    rig.g.Bar(0, 0, 20, 4);
    std::vector<uint8_t> block(rig.g.ImageSize(0, 0, 20, 4));
    rig.g.GetImage(0, 0, 20, 4, block);
    rig.g.SetFillStyle(Graphics::kSolidFill, 10);
    rig.g.Bar(100, 100, 140, 120);
    rig.g.PutImage(103, 105, block, c.op);
    for (int y = 104; y <= 110; ++y)
      for (int x = 102; x <= 124; ++x) {
        // The block is 21 by 5 pixels, so put at (103, 105) it ends at (123, 109).
        const bool inside = x >= 103 && x <= 123 && y >= 105 && y <= 109;
        ASSERT_EQ(rig.Pixel(0, x, y), inside ? c.expected : 10) << "op " << c.op << " at " << x << "," << y;
      }
  }
}

TEST(ImageBlocks, ShortOrEmptyBlocksAreRefused) {
  GraphicsRig rig;
  Paint(rig, 0, 0, 15, 3);
  std::vector<uint8_t> block(rig.g.ImageSize(0, 0, 15, 3));
  // One byte too few, filled with AAh so that a write to its start can be seen.
  std::vector<uint8_t> short_block(block.size() - 1, 0xAA);
  rig.g.GetImage(0, 0, 15, 3, short_block);  // too small to hold it
  EXPECT_EQ(short_block[0], 0xAA);
  rig.g.GetImage(0, 0, 15, 3, block);
  // The pixels are good but the last byte is missing; the put must draw nothing at all rather than
  // the part it has.
  const std::vector<uint8_t> cut(block.begin(), block.end() - 1);
  rig.g.PutImage(100, 100, cut, Graphics::kCopyPut);
  rig.g.PutImage(100, 100, std::span<const uint8_t>(), Graphics::kCopyPut);
  EXPECT_EQ(rig.Count(0, 100, 100, 115, 103, [](int c) { return c != 0; }), 0);
}

}  // namespace
}  // namespace syn
