/*
 * Checks the emulated EGA adapter by programming its registers through ports and comparing the
 * plane bytes, latches, read results and rendered pixels with values worked out by hand. Register
 * state persists between accesses, so a case sets its registers first, then reads to fill the
 * latches, then writes. Some tests go through the memory's segment and offset addresses, others
 * call the adapter's window directly to run one case on both of its paths. The last test turns to
 * the memory alone: interrupt vectors and placed program data.
 */
#include "pc/ega.h"

#include <gtest/gtest.h>

#include <array>

#include "pc/memory.h"

namespace syn::test {
namespace {

// The index port picks the register that the following data write lands in, so the two writes must
// stay in this order.
void Gc(EgaAdapter& ega, uint8_t index, uint8_t value) {
  ega.OutPort(pc::kGraphicsIndexPort, index);
  ega.OutPort(pc::kGraphicsDataPort, value);
}

// Bit p of the value lets window writes reach plane p, so 01h leaves only plane 0 writable.
void MapMask(EgaAdapter& ega, uint8_t value) {
  ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  ega.OutPort(pc::kSequencerDataPort, value);
}

// Loads the latches from offset 0, whose four plane bytes are `latches`, and
// writes `value` at offset 1 in the register state set before.
std::array<uint8_t, 4> WriteOverLatches(EgaAdapter& ega, std::array<uint8_t, 4> latches, uint8_t value) {
  for (int p = 0; p < 4; ++p) ega.SetPlaneByte(p, 0, latches[static_cast<size_t>(p)]);
  // The returned byte is dropped; the read is here to fill the four latches, which the next write
  // combines with its value.
  ega.ReadWindow(0);
  // Writing to an offset other than the one read shows that the bits kept come from the latches
  // and not from what the target held.
  ega.WriteWindow(1, value);
  std::array<uint8_t, 4> planes{};
  for (int p = 0; p < 4; ++p) planes[static_cast<size_t>(p)] = ega.PlaneByte(p, 1);
  return planes;
}

// Each case runs on both routines of the adapter: the fast ones, chosen for
// the register state, and the general data path.
constexpr EgaAdapter::Paths kBothPaths[] = {EgaAdapter::Paths::kFast, EgaAdapter::Paths::kGeneralOnly};

TEST(EgaAdapter, WriteModeZeroSetResetThroughBitMask) {
  EgaAdapter ega;
  Memory mem(ega);
  Gc(ega, 0, 0x0A);  // colour 10
  Gc(ega, 1, 0x0F);
  // Byte 5 of row 0 covers pixels 40 to 47, with bit 7 leftmost, so 81h lets through pixels 40 and
  // 47.
  Gc(ega, 8, 0x81);         // leftmost and rightmost pixel only
  mem.ReadByte(0xA000, 5);  // load the latches (all zero)
  // The CPU byte is zero, so the colour 10 found below can only have come from set/reset.
  mem.WriteByte(0xA000, 5, 0x00);
  EXPECT_EQ(ega.PixelIndex(0, 40, 0), 10);
  EXPECT_EQ(ega.PixelIndex(0, 47, 0), 10);
  EXPECT_EQ(ega.PixelIndex(0, 41, 0), 0);
}

TEST(EgaAdapter, WriteModeOneStoresTheLatchesIntoEnabledPlanes) {
  EgaAdapter ega;
  Memory mem(ega);
  // Planes 0 and 2 get 11h, planes 1 and 3 get 22h, so a latch stored into a neighbouring plane
  // would show.
  for (int p = 0; p < 4; ++p) ega.SetPlaneByte(p, 0x8000, static_cast<uint8_t>(0x11 << (p & 1)));
  Gc(ega, 5, 0x01);
  mem.ReadByte(0xA800, 0);         // latches := the four bytes of page 1
  mem.WriteByte(0xA000, 7, 0xFF);  // the value written is ignored
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ega.PlaneByte(p, 7), ega.PlaneByte(p, 0x8000)) << p;

  MapMask(ega, 0x01);  // only plane 0 takes the latch
  ega.SetPlaneByte(0, 0x8001, 0xF0);
  ega.SetPlaneByte(1, 0x8001, 0x0F);
  mem.ReadByte(0xA800, 1);
  mem.WriteByte(0xA000, 9, 0);
  EXPECT_EQ(ega.PlaneByte(0, 9), 0xF0);
  // Plane 1 had 0Fh at the source offset, so the zero here shows that the map mask kept it out.
  EXPECT_EQ(ega.PlaneByte(1, 9), 0x00);
}

TEST(EgaAdapter, LogicFunctionsCombineTheCpuByteWithTheLatches) {
  struct Case {
    uint8_t function;
    uint8_t expected;  // latch F0h, CPU byte 3Ch
  };
  const Case cases[] = {{pc::kReplace, 0x3C}, {pc::kAnd, 0x30}, {pc::kOr, 0xFC}, {pc::kXor, 0xCC}};
  for (const auto paths : kBothPaths)
    for (const Case& c : cases) {
      // A new adapter for each case keeps registers and latches of one case out of the next.
      EgaAdapter ega(paths);
      Gc(ega, pc::kGcDataRotate, static_cast<uint8_t>(c.function << pc::kFunctionShift));
      const auto planes = WriteOverLatches(ega, {0xF0, 0xF0, 0xF0, 0xF0}, 0x3C);
      for (const uint8_t b : planes) EXPECT_EQ(b, c.expected) << "function " << int{c.function};
    }
}

TEST(EgaAdapter, DataRotateTurnsTheCpuByteRightBeforeTheFunction) {
  struct Case {
    uint8_t rotate;  // data rotate register: count and function
    uint8_t value;
    uint8_t latch;
    uint8_t expected;
  };
  // The low three bits are the count and the two above them the function. Count 3 takes 01h
  // through 80h and 40h to 20h; 19h is count 1 with function 3, so 03h becomes 81h before the XOR
  // gives 8Eh.
  const Case cases[] = {
      {0x00, 0x81, 0x00, 0x81}, {0x01, 0x81, 0x00, 0xC0}, {0x03, 0x01, 0x00, 0x20}, {0x07, 0x80, 0x00, 0x01},
      {0x04, 0x1E, 0x00, 0xE1}, {0x19, 0x03, 0x0F, 0x8E},  // rotate 1, then XOR with the latch: 81h ^ 0Fh
  };
  for (const auto paths : kBothPaths)
    for (const Case& c : cases) {
      EgaAdapter ega(paths);
      Gc(ega, pc::kGcDataRotate, c.rotate);
      const auto planes = WriteOverLatches(ega, {c.latch, c.latch, c.latch, c.latch}, c.value);
      EXPECT_EQ(planes[0], c.expected) << "rotate " << int{c.rotate} << " of " << int{c.value};
      EXPECT_EQ(planes[3], c.expected);
    }
}

TEST(EgaAdapter, SetResetReplacesTheCpuByteOnlyInEnabledPlanes) {
  for (const auto paths : kBothPaths) {
    EgaAdapter ega(paths);
    Gc(ega, pc::kGcSetReset, 0x05);        // planes 0 and 2 set, 1 and 3 reset
    Gc(ega, pc::kGcEnableSetReset, 0x03);  // only for planes 0 and 1
    // Plane 1 starts from a latch of FFh to show that it is reset to 00h. Plane 2 has its
    // set/reset bit on but is not enabled, so it takes the CPU byte 5Ah.
    const auto planes = WriteOverLatches(ega, {0x00, 0xFF, 0x00, 0x00}, 0x5A);
    EXPECT_EQ(planes, (std::array<uint8_t, 4>{0xFF, 0x00, 0x5A, 0x5A}));
  }
}

TEST(EgaAdapter, WriteModeTwoSpreadsEachColourBitOverItsPlane) {
  struct Case {
    uint8_t colour;
    uint8_t bit_mask;
    uint8_t function;
    std::array<uint8_t, 4> expected;  // latches 0Fh, 0Fh, 0Fh, 0Fh
  };
  // In the last case colour bit 1 is 0, so plane 1 gets 00h AND 0Fh = 00h inside the mask 3Ch and
  // keeps the latch outside it: 0Fh AND C3h = 03h.
  const Case cases[] = {
      {0x05, 0xFF, pc::kReplace, {0xFF, 0x00, 0xFF, 0x00}},
      {0x0A, 0xF0, pc::kReplace, {0x0F, 0xFF, 0x0F, 0xFF}},
      {0x03, 0xFF, pc::kXor, {0xF0, 0xF0, 0x0F, 0x0F}},
      {0xF9, 0x3C, pc::kAnd, {0x0F, 0x03, 0x03, 0x0F}},  // bits above 3 ignored
  };
  for (const auto paths : kBothPaths)
    for (const Case& c : cases) {
      EgaAdapter ega(paths);
      Gc(ega, pc::kGcMode, pc::kWriteMode2);
      Gc(ega, pc::kGcBitMask, c.bit_mask);
      // If the count did apply to the colour, 05h would turn into A0h, whose low four bits are all
      // 0, and the first case would fail.
      Gc(ega, pc::kGcDataRotate,
         static_cast<uint8_t>(c.function << pc::kFunctionShift | 3));  // no rotation in mode 2
      Gc(ega, pc::kGcEnableSetReset, 0x0F);                            // nor set/reset
      EXPECT_EQ(WriteOverLatches(ega, {0x0F, 0x0F, 0x0F, 0x0F}, c.colour), c.expected) << int{c.colour};
    }
}

TEST(EgaAdapter, ReadModeOneComparesColoursInTheCaredPlanes) {
  // Offset 0 holds pixels of colours 0, 1, 2, 3, 4, 5, 6, 15 (bit 7 leftmost).
  constexpr std::array<uint8_t, 4> kPlanes{0x55, 0x33, 0x0F, 0x01};
  struct Case {
    uint8_t compare;
    uint8_t dont_care;  // planes taken into account
    uint8_t expected;
  };
  // A result bit is 1 where the pixel matches in the planes that count. Comparing 1 in plane 0
  // alone finds the odd colours 1, 3, 5 and 15, at bits 6, 4, 2 and 0: 55h. With no plane counted,
  // all pixels match.
  const Case cases[] = {
      {0x00, 0x0F, 0x80}, {0x05, 0x0F, 0x04}, {0x0F, 0x0F, 0x01}, {0x09, 0x0F, 0x00}, {0x01, 0x01, 0x55},
      {0x03, 0x03, 0x11}, {0x0F, 0x00, 0xFF}, {0x0C, 0x0C, 0x01}, {0x08, 0x0C, 0x00},
  };
  for (const auto paths : kBothPaths)
    for (const Case& c : cases) {
      EgaAdapter ega(paths);
      for (int p = 0; p < 4; ++p) ega.SetPlaneByte(p, 0, kPlanes[static_cast<size_t>(p)]);
      Gc(ega, pc::kGcMode, pc::kReadMode1);
      Gc(ega, pc::kGcColourCompare, c.compare);
      Gc(ega, pc::kGcColourDontCare, c.dont_care);
      EXPECT_EQ(ega.ReadWindow(0), c.expected) << int{c.compare} << "/" << int{c.dont_care};
      // The latches take the raw plane bytes, not the comparison result.
      for (int p = 0; p < 4; ++p) EXPECT_EQ(ega.Latch(p), kPlanes[static_cast<size_t>(p)]);
    }
}

TEST(EgaAdapter, ReadMapSelectAndWindowOffsets) {
  EgaAdapter ega;
  Memory mem(ega);
  ega.SetPlaneByte(2, 0x1234, 0x5A);
  Gc(ega, 4, 2);
  EXPECT_EQ(mem.ReadByte(0xA000, 0x1234), 0x5A);
  EXPECT_EQ(mem.ReadByte(0xA123, 0x0004), 0x5A);  // same linear address
  EXPECT_EQ(ega.Latch(2), 0x5A);
}

TEST(EgaAdapter, StartAddressSelectsTheShownPageAndPaletteMapsColours) {
  EgaAdapter ega;
  ega.ResetPalette();
  ega.SetPlaneByte(3, 0x8000, 0x80);  // page 1, pixel (0,0): colour 8
  ega.OutPort(pc::kCrtcIndexPort, pc::kCrtcStartHigh);
  ega.OutPort(pc::kCrtcDataPort, 0x80);
  ega.OutPort(pc::kCrtcIndexPort, pc::kCrtcStartLow);
  ega.OutPort(pc::kCrtcDataPort, 0x00);
  EXPECT_EQ(ega.StartAddress(), 0x8000);
  std::vector<uint32_t> frame(EgaAdapter::kWidth * EgaAdapter::kHeight);
  ega.RenderShownPage(frame.data());
  EXPECT_EQ(frame[0], 0x555555u);  // power-on colour 8: dark grey
  EXPECT_EQ(frame[1], 0x000000u);
  // Bits 0 to 2 add AAh to blue, green and red, bits 3 to 5 add 55h in the same order. 3Eh lacks
  // only bit 0, so blue stays at 55h.
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x3E), 0xFFFF55u);
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x04), 0xAA0000u);
  EXPECT_EQ(EgaAdapter::ColourValueToRgb(0x0E), 0xAAAA55u);
}

TEST(Memory, VectorsAndProgramData) {
  EgaAdapter ega;
  Memory mem(ega);
  // Vector 1Fh lies at 1Fh * 4 = 7Ch, offset word first and segment word after it.
  mem.WriteVector(0x1F, {0x1234, 0x0010});
  EXPECT_EQ(mem.ReadWord(0, 0x7C), 0x0010);
  EXPECT_EQ(mem.ReadWord(0, 0x7E), 0x1234);
  const uint8_t table[3] = {1, 2, 3};
  const FarPtr a = mem.PlaceProgramData(table);
  const FarPtr b = mem.PlaceProgramData(table);
  EXPECT_EQ(mem.ReadByte(a.segment, static_cast<uint16_t>(a.offset + 2)), 3);
  // Placing the same bytes twice must give two places, not one shared copy.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace syn::test
