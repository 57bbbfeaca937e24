/*
 * Checks that ShownPage, updated from an EgaAdapter, holds the same pixels as a full rendering
 * while reporting how much it converted. Update returns the changed rectangles and sets its flag
 * when everything was converted. Each call compares with the state the previous one left, so the
 * order of changes and updates matters.
 */
#include "frontends/pixels/shown_page.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pc/ega.h"

namespace syn {
namespace {

std::vector<uint32_t> Rendered(const EgaAdapter& ega) {
  std::vector<uint32_t> pixels(static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight);
  ega.RenderShownPage(pixels.data());
  return pixels;
}

class ShownPageTest : public ::testing::Test {
 protected:
  ShownPageTest() {
    ega.ResetPalette();
    for (int i = 0; i < 3000; ++i) ega.SetPlaneByte(i % 4, static_cast<uint16_t>(i * 7), 0x5A);
    // This first update takes in the starting picture, so the tests see only their own changes.
    bool whole = false;
    page.Update(ega, whole);
  }
  EgaAdapter ega;
  ShownPage page;
};

TEST_F(ShownPageTest, AChangedByteColumnConvertsOnlyItsRectangle) {
  // A step of the round clock: one byte column of rows 171 to 293, planes 0 and 2.
  for (int row = 171; row <= 293; ++row)
    for (int plane : {0, 2})
      ega.SetPlaneByte(plane, static_cast<uint16_t>(row * EgaAdapter::kBytesPerRow + 9), 0xC3);
  // A letter echoed in the board's corner in the same frame: a rectangle of its own.
  for (int row = 30; row < 38; ++row) ega.SetPlaneByte(3, static_cast<uint16_t>(row * 80 + 4), 0x18);
  // Starts at the opposite of the expected value, so Update must write it.
  bool whole = true;
  const std::vector<PixelRect> r = page.Update(ega, whole);
  EXPECT_FALSE(whole);
  ASSERT_EQ(r.size(), 2u);
  // Right and bottom edges are exclusive: byte column 4 covers x 32 to 39, and rows 30 to 37 end
  // at 38.
  EXPECT_EQ((std::array{r[0].x0, r[0].y0, r[0].x1, r[0].y1}), (std::array{32, 30, 40, 38}));
  EXPECT_EQ((std::array{r[1].x0, r[1].y0, r[1].x1, r[1].y1}), (std::array{72, 171, 80, 294}));
  EXPECT_EQ(page.Pixels(), Rendered(ega));
  EXPECT_TRUE(page.Update(ega, whole).empty()) << "nothing changed since";
}

TEST_F(ShownPageTest, PaletteBorderOrShownPageConvertEverything) {
  struct Case {
    const char* what;
    void (*change)(EgaAdapter&);
  } cases[] = {
      {"palette", [](EgaAdapter& e) { e.SetPaletteRegister(3, 0x3F); }},
      {"border", [](EgaAdapter& e) { e.SetBorder(0x01); }},
      {"shown page",
       [](EgaAdapter& e) {
         // The byte is written while page 1 is hidden; setting the high byte of the CRTC start
         // address to 0x80 then brings it into view.
         e.SetPlaneByte(1, EgaAdapter::kPage1Offset + 5, 0xFF);
         e.OutPort(0x3D4, 0x0C);
         e.OutPort(0x3D5, 0x80);
       }},
  };
  // The changes add up on one adapter, and each update must notice just the newest.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(ega);
    bool whole = false;
    page.Update(ega, whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(page.Pixels(), Rendered(ega));
    EXPECT_EQ(page.BorderRgb(), EgaAdapter::ColourValueToRgb(ega.Border()));
  }
}

}  // namespace
}  // namespace syn
