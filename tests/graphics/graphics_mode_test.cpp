// Entering the graphics mode, driver registration, pages and palette.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graphics_rig.h"

namespace syn::test {
namespace {

TEST(GraphicsMode, InitGraphWithoutARegisteredDriverFails) {
  EgaAdapter ega;
  Memory memory(ega);
  Graphics g(memory, ega);
  // InitGraph takes driver and mode by reference, hence the variables. The result starts at 0, so
  // a negative value proves that the call reported the failure.
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode, result = 0;
  g.InitGraph(driver, mode, "", &result);
  EXPECT_LT(result, 0);
  EXPECT_FALSE(g.InGraphicsMode());
}

TEST(GraphicsMode, DriverImageIsCheckedBeforeItIsAccepted) {
  const auto good = EgaVgaDriverImage();
  EgaAdapter ega;
  Memory memory(ega);
  Graphics g(memory, ega);
  // The untouched image must pass first; otherwise the refusals below would prove nothing.
  EXPECT_GE(g.RegisterBGIdriver(good), 0);
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<uint8_t> bad(good.begin(), good.end());
    // One flipped bit in one byte at a time, each in a new copy, shows that the check covers the
    // image byte by byte.
    bad[i] ^= 0x40;
    if (i == 17) continue;  // the minor version may be anything
    EXPECT_LT(g.RegisterBGIdriver(bad), 0) << "byte " << i;
  }
  std::vector<uint8_t> longer(good.begin(), good.end());
  longer.push_back(0);
  // The length has to match exactly: one byte more, one byte less and no bytes at all are each
  // refused.
  EXPECT_LT(g.RegisterBGIdriver(longer), 0);
  EXPECT_LT(g.RegisterBGIdriver(good.first(good.size() - 1)), 0);
  EXPECT_LT(g.RegisterBGIdriver({}), 0);
}

TEST(GraphicsMode, InitGraphClearsDisplayMemoryAndSetsTheDefaults) {
  EgaAdapter ega;
  Memory memory(ega);
  Graphics g(memory, ega);
  // Scattered bytes in all four planes give the clearing something to remove; the check after
  // InitGraph then reads every byte.
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < EgaAdapter::kPlaneBytes; i += 97) ega.SetPlaneByte(p, uint16_t(i), 0xA5);
  // Changed so that the palette comparison further down fails if InitGraph does not reload the
  // registers.
  ega.SetPaletteRegister(3, 0x3F);
  // An adapter left in another state: write mode 1, XOR, two planes.
  for (auto [index, value] : {std::pair{5, 0x01}, {3, 0x18}, {1, 0x0F}, {8, 0x0F}, {4, 2}}) {
    // The index port selects the register that the next write to the data port reaches, so this
    // order matters.
    ega.OutPort(pc::kGraphicsIndexPort, uint8_t(index));
    ega.OutPort(pc::kGraphicsDataPort, uint8_t(value));
  }
  ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  // Only planes 0 and 1 stay enabled. Clearing through this mask would leave the bytes in planes 2
  // and 3.
  ega.OutPort(pc::kSequencerDataPort, 0x03);
  ASSERT_GE(g.RegisterBGIdriver(EgaVgaDriverImage()), 0);
  // The result starts at -1, so the 0 expected below must have been written by InitGraph.
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode, result = -1;
  g.InitGraph(driver, mode, "", &result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(g.InGraphicsMode());
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < EgaAdapter::kPlaneBytes; ++i)
      ASSERT_EQ(ega.PlaneByte(p, uint16_t(i)), 0) << p << " " << i;
  // Mode 10h is the 640 x 350 mode in 16 colours; the BIOS data area has to agree with the
  // adapter.
  EXPECT_EQ(memory.ReadByte(Memory::kBiosDataSegment, Memory::kVideoMode), 0x10);
  EXPECT_EQ(ega.GraphicsRegister(5), 0);  // write mode 0, read mode 0
  EXPECT_EQ(ega.GraphicsRegister(3), 0);  // replace, no rotation
  EXPECT_EQ(ega.GraphicsRegister(1), 0);  // no set/reset
  EXPECT_EQ(ega.GraphicsRegister(8), 0xFF);
  EXPECT_EQ(ega.GraphicsRegister(4), 0);
  EXPECT_EQ(ega.MapMask(), 0x0F);
  // A second adapter with its palette reset supplies the expected values, so none are repeated
  // here.
  EgaAdapter fresh;
  fresh.ResetPalette();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ega.PaletteRegister(i), fresh.PaletteRegister(i));
  EXPECT_EQ(ega.StartAddress(), 0);
  EXPECT_EQ(g.ActivePage(), 0);
  EXPECT_EQ(g.GetColor(), 15);
  // Solid fill in colour 15, thin solid lines, default font at size 1.
  g.Bar(0, 0, 7, 0);
  EXPECT_EQ(ega.PixelIndex(0, 7, 0), 15);
  g.Line(0, 10, 20, 10);
  // The row above the line stays empty, which tells a thin line from a thick one.
  EXPECT_EQ(ega.PixelIndex(0, 10, 9), 0);
  EXPECT_EQ(ega.PixelIndex(0, 10, 10), 15);
  EXPECT_EQ(g.TextWidth("abc"), 24);
}

TEST(GraphicsMode, VisualPageProgramsTheCrtStartAddress) {
  GraphicsRig rig;
  rig.g.SetVisualPage(1);
  EXPECT_EQ(rig.ega.StartAddress(), 0x8000);
  rig.g.SetVisualPage(0);
  EXPECT_EQ(rig.ega.StartAddress(), 0x0000);
  // A page that does not exist is ignored, and the start address stays at that of page 0.
  rig.g.SetVisualPage(2);  // no such page
  EXPECT_EQ(rig.ega.StartAddress(), 0x0000);
}

TEST(GraphicsMode, SetAllPaletteLoadsRegistersSkipsNegativesAndClearsTheBorder) {
  GraphicsRig rig;
  // A border other than 0 is needed to see that SetAllPalette clears it.
  rig.ega.SetBorder(0x15);
  const uint8_t before5 = rig.ega.PaletteRegister(5);
  // The record starts with its count, so the entry for register i is at 1 + i. Register 0 gets 63
  // and register 15 gets 48.
  std::vector<int8_t> record{16};
  for (int i = 0; i < 16; ++i) record.push_back(static_cast<int8_t>(63 - i));
  record[1 + 5] = -1;
  rig.g.SetAllPalette(record);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rig.ega.PaletteRegister(i), i == 5 ? before5 : 63 - i) << i;
  EXPECT_EQ(rig.ega.Border(), 0);

  // A count larger than the record reads no further than the record.
  const std::vector<int8_t> short_record{16, 7, 8};
  rig.g.SetAllPalette(short_record);
  EXPECT_EQ(rig.ega.PaletteRegister(0), 7);
  EXPECT_EQ(rig.ega.PaletteRegister(1), 8);
  // The count says 16 but only two entries follow, so register 2 keeps the 63 - 2 = 61 from the
  // first record.
  EXPECT_EQ(rig.ega.PaletteRegister(2), 61);
}

}  // namespace
}  // namespace syn::test
