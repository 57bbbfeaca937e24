/*
 * Checks the EGA adapter and the memory in front of it with raw port numbers: set/reset and latch
 * writes, plane selection on reads, the shown page and its colours, then vectors and program data.
 * Each test builds its own adapter, so registers set in one do not reach another. Within a test
 * the order counts, as a write uses the latches left by the read before it.
 */
#include "platform/ega.h"

#include <gtest/gtest.h>

#include "platform/memory.h"

namespace syn::test {
namespace {

void Gc(EgaAdapter& ega, uint8_t index, uint8_t value) {
  ega.OutPort(0x3CE, index);
  ega.OutPort(0x3CF, value);
}

// Sequencer register 2 holds one enable bit for each plane.
void MapMask(EgaAdapter& ega, uint8_t value) {
  ega.OutPort(0x3C4, 2);
  ega.OutPort(0x3C5, value);
}

TEST(EgaAdapter, WriteModeZeroSetResetThroughBitMask) {
  EgaAdapter ega;
  Memory mem(ega);
  Gc(ega, 0, 0x0A);  // colour 10
  Gc(ega, 1, 0x0F);
  Gc(ega, 8, 0x81);  // leftmost and rightmost pixel only
  // The bit mask keeps pixels 41 to 46 as the latches have them, so pixel 41 stays 0 only after
  // this read.
  mem.ReadByte(0xA000, 5);  // load the latches (all zero)
  mem.WriteByte(0xA000, 5, 0x00);
  EXPECT_EQ(ega.PixelIndex(0, 40, 0), 10);
  EXPECT_EQ(ega.PixelIndex(0, 47, 0), 10);
  EXPECT_EQ(ega.PixelIndex(0, 41, 0), 0);
}

TEST(EgaAdapter, WriteModeOneStoresTheLatchesIntoEnabledPlanes) {
  EgaAdapter ega;
  Memory mem(ega);
  for (int p = 0; p < 4; ++p) ega.SetPlaneByte(p, 0x8000, static_cast<uint8_t>(0x11 << (p & 1)));
  Gc(ega, 5, 0x01);
  // Segment A800h starts 8000h bytes into the window at A000h, which is the offset seeded above.
  mem.ReadByte(0xA800, 0);         // latches := the four bytes of page 1
  mem.WriteByte(0xA000, 7, 0xFF);  // the value written is ignored
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ega.PlaneByte(p, 7), ega.PlaneByte(p, 0x8000)) << p;

  MapMask(ega, 0x01);  // only plane 0 takes the latch
  ega.SetPlaneByte(0, 0x8001, 0xF0);
  ega.SetPlaneByte(1, 0x8001, 0x0F);
  mem.ReadByte(0xA800, 1);
  mem.WriteByte(0xA000, 9, 0);
  EXPECT_EQ(ega.PlaneByte(0, 9), 0xF0);
  EXPECT_EQ(ega.PlaneByte(1, 9), 0x00);
}

TEST(EgaAdapter, ReadMapSelectAndWindowOffsets) {
  EgaAdapter ega;
  Memory mem(ega);
  ega.SetPlaneByte(2, 0x1234, 0x5A);
  // Register 4 chooses the plane whose byte a read returns; here plane 2, the one seeded.
  Gc(ega, 4, 2);
  EXPECT_EQ(mem.ReadByte(0xA000, 0x1234), 0x5A);
  EXPECT_EQ(mem.ReadByte(0xA123, 0x0004), 0x5A);  // same linear address
  EXPECT_EQ(ega.Latch(2), 0x5A);
}

TEST(EgaAdapter, StartAddressSelectsTheShownPageAndPaletteMapsColours) {
  EgaAdapter ega;
  ega.ResetPalette();
  ega.SetPlaneByte(3, 0x8000, 0x80);  // page 1, pixel (0,0): colour 8
  // Registers 0Ch and 0Dh take the high and low byte of the start address, giving 8000h.
  ega.OutPort(0x3D4, 0x0C);
  ega.OutPort(0x3D5, 0x80);
  ega.OutPort(0x3D4, 0x0D);
  ega.OutPort(0x3D5, 0x00);
  EXPECT_EQ(ega.StartAddress(), 0x8000);
  std::vector<uint32_t> frame(EgaAdapter::kWidth * EgaAdapter::kHeight);
  ega.RenderShownPage(frame.data());
  EXPECT_EQ(frame[0], 0x555555u);  // power-on colour 8: dark grey
  // Only bit 7 was set in the plane byte, so the second pixel has colour 0.
  EXPECT_EQ(frame[1], 0x000000u);
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x3E), 0xFFFF55u);
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x04), 0xAA0000u);
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x0E), 0xAAAA55u);
}

TEST(Memory, VectorsAndProgramData) {
  EgaAdapter ega;
  Memory mem(ega);
  mem.WriteVector(0x1F, {0x1234, 0x0010});
  EXPECT_EQ(mem.ReadWord(0, 0x7C), 0x0010);
  EXPECT_EQ(mem.ReadWord(0, 0x7E), 0x1234);
  const uint8_t table[3] = {1, 2, 3};
  const FarPtr a = mem.PlaceProgramData(table);
  const FarPtr b = mem.PlaceProgramData(table);
  EXPECT_EQ(mem.ReadByte(a.segment, static_cast<uint16_t>(a.offset + 2)), 3);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace syn::test
