// The library draws from the adapter state it finds and only its pixel
// routines program the adapter from scratch.
#include <gtest/gtest.h>

#include <vector>

#include "graphics_rig.h"

namespace syn {
namespace {

using testing::GraphicsRig;

void ExpectLibraryState(const EgaAdapter& ega) {
  EXPECT_EQ(ega.GraphicsRegister(5) & 0x0B, 0);  // write mode 0, read mode 0
  EXPECT_EQ(ega.GraphicsRegister(3), 0);         // replace, no rotation
  EXPECT_EQ(ega.GraphicsRegister(8), 0xFF);
  EXPECT_EQ(ega.GraphicsRegister(1), 0);
  EXPECT_EQ(ega.MapMask(), 0x0F);
}

// Everything the library draws in one go, for comparing outcomes.
void DrawSample(Graphics& g) {
  g.SetFillStyle(Graphics::kSolidFill, 12);
  g.Bar(10, 10, 50, 20);
  g.SetColor(9);
  g.Line(0, 30, 100, 40);
  g.OutTextXY(10, 50, "MAX");
}

TEST(AdapterState, DrawingAfterAForgottenWriteModeOneComesOutWrong) {
  GraphicsRig reference;
  DrawSample(reference.g);

  GraphicsRig rig;
  rig.Gc(5, 0x01);  // a latch copy that did not hand the adapter back
  DrawSample(rig.g);
  EXPECT_EQ(rig.Pixel(0, 30, 15), 0);  // the latches were stored, not the colour
  EXPECT_NE(rig.CountColour(0, 12), reference.CountColour(0, 12));

  // GetPixel and PutPixel at (0, 0) put the adapter right again.
  rig.g.PutPixel(0, 0, rig.g.GetPixel(0, 0));
  ExpectLibraryState(rig.ega);
  DrawSample(rig.g);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 110; ++x) ASSERT_EQ(rig.Pixel(0, x, y), reference.Pixel(0, x, y));
}

TEST(AdapterState, DrawingLeavesModeAndMapMaskAsFound) {
  GraphicsRig rig;
  rig.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  rig.ega.OutPort(pc::kSequencerDataPort, 0x01);  // only plane 0 enabled
  rig.g.SetFillStyle(Graphics::kSolidFill, 15);
  rig.g.Bar(0, 0, 7, 0);
  EXPECT_EQ(rig.Pixel(0, 0, 0), 1);  // as the card would draw it
  EXPECT_EQ(rig.ega.MapMask(), 0x01);
}

TEST(AdapterState, PixelRoutinesProgramFromScratchAndLeaveTheLibraryState) {
  GraphicsRig rig;
  rig.Gc(5, 0x01);
  rig.Gc(3, 0x18);  // XOR
  rig.Gc(8, 0x0F);
  rig.Gc(1, 0x05);
  rig.ega.OutPort(pc::kSequencerIndexPort, pc::kSeqMapMask);
  rig.ega.OutPort(pc::kSequencerDataPort, 0x03);
  rig.g.PutPixel(5, 5, 13);
  EXPECT_EQ(rig.Pixel(0, 5, 5), 13);
  EXPECT_EQ(rig.Pixel(0, 4, 5), 0);
  ExpectLibraryState(rig.ega);

  rig.Gc(5, 0x08);  // read mode 1
  rig.Gc(3, 0x10);
  EXPECT_EQ(rig.g.GetPixel(5, 5), 13);
  ExpectLibraryState(rig.ega);
  rig.g.SetActivePage(1);
  EXPECT_EQ(rig.g.GetPixel(5, 5), 0);
  rig.g.PutPixel(639, 349, 7);
  EXPECT_EQ(rig.Pixel(1, 639, 349), 7);
  EXPECT_EQ(rig.Pixel(0, 639, 349), 0);
}

TEST(AdapterState, ResettingThroughPixelZeroKeepsItsColour) {
  GraphicsRig rig;
  for (int colour : {0, 6, 15}) {
    rig.g.PutPixel(0, 0, colour);
    rig.g.PutPixel(0, 0, rig.g.GetPixel(0, 0));
    EXPECT_EQ(rig.Pixel(0, 0, 0), colour);
  }
}

}  // namespace
}  // namespace syn
