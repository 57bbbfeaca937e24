// The game palette: index 0 white, 15 black, the border black.
#include "display/palette.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/display/display_test_machine.h"

namespace syn::test {
namespace {

// Index, colour value and the colour it shows as.
struct Entry {
  int index;
  uint8_t value;
  uint32_t rgb;
};

constexpr Entry kGame[16] = {
    {0, 0x3F, 0xFFFFFF},  {1, 0x3E, 0xFFFF55},  {2, 0x04, 0xAA0000},  {3, 0x02, 0x00AA00},
    {4, 0x3D, 0xFF55FF},  {5, 0x3B, 0x55FFFF},  {6, 0x38, 0x555555},  {7, 0x39, 0x5555FF},
    {8, 0x01, 0x0000AA},  {9, 0x07, 0xAAAAAA},  {10, 0x03, 0x00AAAA}, {11, 0x05, 0xAA00AA},
    {12, 0x3A, 0x55FF55}, {13, 0x3C, 0xFF5555}, {14, 0x0E, 0xAAAA55}, {15, 0x00, 0x000000},
};

TEST(GamePalette, RecordHoldsTheCountAndTheSixteenValues) {
  ASSERT_EQ(GamePalette.size(), 17u);
  EXPECT_EQ(GamePalette[0], 16);
  for (const Entry& e : kGame) {
    EXPECT_EQ(GamePalette[size_t(e.index) + 1], int8_t(e.value)) << "index " << e.index;
    EXPECT_EQ(EgaAdapter::ColourValueToRgb(e.value), e.rgb) << "index " << e.index;
  }
}

std::vector<uint32_t> Shown(const EgaAdapter& ega) {
  std::vector<uint32_t> frame(size_t{EgaAdapter::kWidth} * EgaAdapter::kHeight);
  ega.RenderShownPage(frame.data());
  return frame;
}

// Pixels drawn before the call keep their indexes and change their colour at
// the call, on either page; the border turns black.
TEST(GamePalette, RecoloursWhatIsOnBothPagesAndBlackensTheBorder) {
  DisplayMachine m;
  m.pc.ega.SetBorder(0x15);
  for (int page : {0, 1}) {
    m.pc.graph.SetActivePage(page);
    for (int index = 0; index < 16; ++index) {
      m.pc.graph.SetFillStyle(Graphics::kSolidFill, index);
      m.pc.graph.Bar(40 * index, 0, 40 * index + 39, 349);
    }
  }
  m.pc.graph.SetActivePage(0);
  const auto planes = m.Planes();
  EXPECT_EQ(Shown(m.pc.ega)[0], 0x000000u);  // the mode's own palette: index 0 black

  SetGamePalette(m.pc);
  EXPECT_EQ(m.Planes(), planes) << "the call redrew something";
  for (const Entry& e : kGame) EXPECT_EQ(m.pc.ega.PaletteRegister(e.index), e.value) << e.index;
  EXPECT_EQ(m.pc.ega.Border(), 0);
  for (int page : {0, 1}) {
    m.pc.graph.SetVisualPage(page);
    const auto frame = Shown(m.pc.ega);
    for (const Entry& e : kGame)
      EXPECT_EQ(frame[size_t(175) * EgaAdapter::kWidth + size_t(40 * e.index + 20)], e.rgb)
          << "page " << page << " index " << e.index;
  }
}

}  // namespace
}  // namespace syn::test
