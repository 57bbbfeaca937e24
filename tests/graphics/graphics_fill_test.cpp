// Flood fills.
#include <gtest/gtest.h>

#include <vector>

#include "graphics_rig.h"

namespace syn::test {
namespace {

const std::vector<uint8_t> kSolid(8, 0xFF);

// The answer row's circle: thick outline in colour 10, filled with colour 8.
TEST(FloodFill, FillsTheInsideOfAThickCircleOnBothPages) {
  for (int page : {0, 1}) {
    GraphicsRig rig;
    rig.g.SetActivePage(page);
    rig.g.SetFillStyle(Graphics::kSolidFill, 3);
    rig.g.Bar(0, 0, 639, 349);  // something to keep outside
    rig.g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
    rig.g.SetColor(10);
    rig.g.Circle(68, 75, 25);
    const int outline = rig.CountColour(page, 10);
    rig.g.SetFillPattern(kSolid, 8);
    rig.g.FloodFill(68, 75, 10);
    EXPECT_EQ(rig.CountColour(page, 10), outline);
    EXPECT_EQ(rig.Pixel(page, 68, 75), 8);
    EXPECT_EQ(rig.Pixel(page, 68 + 22, 75), 8);
    EXPECT_EQ(rig.Pixel(page, 68, 75 - 17), 8);
    EXPECT_EQ(rig.Pixel(page, 68, 75 + 17), 8);
    // Nothing leaked: colour 8 only inside the outline's box.
    EXPECT_EQ(rig.Count(page, 0, 0, 639, 349, [](int c) { return c == 8; }),
              rig.Count(page, 40, 53, 96, 97, [](int c) { return c == 8; }));
    EXPECT_EQ(rig.Pixel(page, 68 + 27, 75), 3);
    EXPECT_EQ(rig.Pixel(page, 68, 75 + 21), 3);
    EXPECT_EQ(rig.Pixel(page, 0, 0), 3);
    // Nothing but the outline, the fill and the background.
    EXPECT_EQ(rig.CountColour(page, 10) + rig.CountColour(page, 8) + rig.CountColour(page, 3), 640 * 350);
    EXPECT_EQ(rig.CountColour(1 - page, 0), 640 * 350);
  }
}

TEST(FloodFill, SeedOfTheBorderColourDoesNothing) {
  GraphicsRig rig;
  rig.g.SetColor(10);
  rig.g.Circle(300, 100, 20);
  rig.g.SetFillPattern(kSolid, 8);
  rig.g.FloodFill(320, 100, 10);  // on the outline
  EXPECT_EQ(rig.CountColour(0, 8), 0);
  rig.g.FloodFill(-1, 100, 10);  // off the page
  EXPECT_EQ(rig.CountColour(0, 8), 0);
}

TEST(FloodFill, FillsFourConnectedAreaOfAnyColourButTheBorder) {
  GraphicsRig rig;
  rig.g.SetFillStyle(Graphics::kSolidFill, 2);
  rig.g.Bar(100, 100, 110, 110);  // another colour inside the area is filled over
  rig.g.SetColor(5);
  rig.g.Line(0, 200, 639, 200);
  rig.g.SetFillPattern(kSolid, 9);
  rig.g.FloodFill(5, 5, 5);
  EXPECT_EQ(rig.Count(0, 0, 0, 639, 199, [](int c) { return c == 9; }), 640 * 200);
  EXPECT_EQ(rig.Count(0, 0, 201, 639, 349, [](int c) { return c == 0; }), 640 * 149);
  // A diagonal border line holds a 4-connected fill.
  GraphicsRig diag;
  diag.g.SetColor(5);
  diag.g.Line(0, 0, 349, 349);
  diag.g.SetFillPattern(kSolid, 9);
  diag.g.FloodFill(300, 10, 5);
  for (int y = 0; y < 350; ++y) {
    ASSERT_EQ(diag.Pixel(0, y, y), 5);
    if (y > 0) {
      ASSERT_EQ(diag.Pixel(0, y - 1, y), 0) << y;
    }
    if (y < 349) {
      ASSERT_EQ(diag.Pixel(0, y + 1, y), 9) << y;
    }
  }
}

TEST(FloodFill, UsesTheFillPattern) {
  GraphicsRig rig;
  rig.g.SetColor(5);
  rig.g.SetFillStyle(Graphics::kSolidFill, 5);
  rig.g.Bar(0, 20, 639, 20);
  const uint8_t stripes[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
  rig.g.SetFillPattern(stripes, 11);
  rig.g.FloodFill(3, 3, 5);
  EXPECT_EQ(rig.Pixel(0, 3, 3), 11);
  EXPECT_EQ(rig.Pixel(0, 4, 3), 0);
  EXPECT_EQ(rig.Pixel(0, 8, 19), 11);
  EXPECT_EQ(rig.Pixel(0, 8, 21), 0);
}

}  // namespace
}  // namespace syn::test
