// Bars, lines, circles and arcs: their pixels on both pages.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <set>
#include <utility>

#include "graphics_rig.h"

namespace syn::test {
namespace {

// Draws shapes through the graphics library and reads single pixels back from display memory,
// comparing them with values worked out by hand. The suite runs once with page 0 active and once
// with page 1, and SetUp selects that page before the test body starts. Tests that loop over
// separate line cases build a new rig for each one and must select the page again, since SetUp
// only touches the shared rig. Counts over a whole page catch stray pixels outside the shape, and
// counts on the other page catch writes to the wrong one.
class OnBothPages : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    page = GetParam();
    rig.g.SetActivePage(page);
  }
  // Maps 0 to 1 and 1 to 0, so it relies on the suite using only these two page numbers.
  int Other() const { return 1 - page; }
  GraphicsRig rig;
  int page = 0;
};

INSTANTIATE_TEST_SUITE_P(Pages, OnBothPages, ::testing::Values(0, 1));

// A styled line repeats its 16-bit pattern along the line, the pattern's
// top bit at the first pixel.
TEST_P(OnBothPages, LineStylesRepeatTheirPatternAlongTheLine) {
  struct Case {
    int style;
    unsigned user_pattern;
    unsigned expected;
  };
  // Styles 1 to 3 pass 0 as the user pattern and still expect their own built-in bits, so the
  // argument counts only for style 4. There just the low 16 bits matter: 0x31234 draws as 0x1234.
  const Case cases[] = {
      {1, 0, 0xCCCC}, {2, 0, 0xF8E8}, {3, 0, 0xF8F8}, {4, 0x5A0F, 0x5A0F}, {4, 0x31234, 0x1234}};
  for (const Case& c : cases) {
    // A blank screen for each case, because the count at the end covers the whole page and would
    // include the line before.
    GraphicsRig fresh;
    fresh.g.SetActivePage(page);
    fresh.g.SetColor(6);
    fresh.g.SetLineStyle(c.style, c.user_pattern, Graphics::kNormalWidth);
    fresh.g.Line(100, 20, 147, 20);  // three turns of the pattern
    for (int x = 100; x <= 147; ++x) {
      // The phase is taken from the line's first pixel, not from the screen: x 100 tests 0x8000, x
      // 115 tests 0x0001, and x 116 starts again at 0x8000.
      const bool on = (c.expected & (0x8000u >> ((x - 100) & 15))) != 0;
      ASSERT_EQ(fresh.Pixel(page, x, 20), on ? 6 : 0) << "style " << c.style << " x " << x;
    }
    // For 0xCCCC this is 3 * 8 = 24 pixels. Counting the whole page shows that nothing was drawn
    // off the row or past the ends.
    EXPECT_EQ(fresh.CountColour(page, 6), 3 * std::popcount(c.expected));
  }
}

// Fill patterns 2-11 on a bar: the fill colour where a bit is set, colour 0
// where it is clear, aligned to the screen (row y uses pattern byte y mod 8).
TEST_P(OnBothPages, FillPatternsPaintTheirBitsInTheFillColourAndTheRestInColourZero) {
  // Row 0 of the table belongs to fill pattern 2, hence the pattern - 2 in the lookup.
  const std::array<std::array<uint8_t, 8>, 10> kPatterns{{
      {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
      {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},
      {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
      {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
      {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
      {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
      {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
  }};
  for (int pattern = 2; pattern <= 11; ++pattern) {
    // Colour 5 is laid down first so that a clear pattern bit must be seen to write 0, and so that
    // pixels just outside the bar can be told from painted ones.
    rig.g.SetFillStyle(Graphics::kSolidFill, 5);
    rig.g.Bar(0, 0, 40, 20);
    rig.g.SetFillStyle(pattern, 9);
    rig.g.Bar(4, 3, 35, 18);  // starts off the 8-pixel grid
    // The scan goes one pixel beyond the bar on each side, where colour 5 must survive.
    for (int y = 2; y <= 19; ++y)
      for (int x = 3; x <= 36; ++x) {
        const bool inside = x >= 4 && x <= 35 && y >= 3 && y <= 18;
        // Pattern 3 at (4, 3) takes byte 3, which is 0x08, and mask 0x80 >> 4, also 0x08, so the
        // bar's first corner is painted 9 while (5, 3) gets 0.
        const bool bit = (kPatterns[static_cast<size_t>(pattern - 2)][static_cast<size_t>(y & 7)] &
                          (0x80 >> (x & 7))) != 0;
        ASSERT_EQ(rig.Pixel(page, x, y), inside ? (bit ? 9 : 0) : 5)
            << "pattern " << pattern << " at " << x << "," << y;
      }
  }
}

TEST_P(OnBothPages, BarFillsBothCornersAndNothingOutside) {
  rig.g.SetFillStyle(Graphics::kSolidFill, 9);
  rig.g.Bar(13, 20, 70, 31);  // unaligned at both ends
  // The corners are inclusive: 70 - 13 + 1 = 58 columns and 31 - 20 + 1 = 12 rows. The same number
  // over the whole page then rules out pixels outside.
  EXPECT_EQ(rig.Count(page, 13, 20, 70, 31, [](int c) { return c == 9; }), 58 * 12);
  EXPECT_EQ(rig.CountColour(page, 9), 58 * 12);
  EXPECT_EQ(rig.CountColour(Other(), 0), 640 * 350);
  // Corners given the other way round make the same bar.
  rig.g.SetFillStyle(Graphics::kSolidFill, 4);
  // Painted over the same rectangle in a new colour, so the count of 4 needs no clearing first.
  rig.g.Bar(70, 31, 13, 20);
  EXPECT_EQ(rig.CountColour(page, 4), 58 * 12);
  // A one-pixel bar, and one clipped at the page's edges.
  rig.g.Bar(100, 100, 100, 100);
  EXPECT_EQ(rig.Pixel(page, 100, 100), 4);
  rig.g.Bar(630, 340, 700, 400);
  // Only columns 630-639 and rows 340-349 are on the page, which leaves 10 * 10 pixels.
  EXPECT_EQ(rig.Count(page, 630, 340, 639, 349, [](int c) { return c == 4; }), 100);
}

TEST_P(OnBothPages, BarOverwritesWhatWasThereAndKeepsNeighbours) {
  rig.g.SetFillStyle(Graphics::kSolidFill, 15);
  rig.g.Bar(0, 0, 639, 10);
  rig.g.SetFillStyle(Graphics::kSolidFill, 0);
  // Columns 2 to 5 share one byte of display memory, so the bar has to change two bits of it and
  // keep the others.
  rig.g.Bar(3, 2, 4, 2);
  EXPECT_EQ(rig.Pixel(page, 2, 2), 15);
  EXPECT_EQ(rig.Pixel(page, 3, 2), 0);
  EXPECT_EQ(rig.Pixel(page, 4, 2), 0);
  EXPECT_EQ(rig.Pixel(page, 5, 2), 15);
}

TEST_P(OnBothPages, PatternedBarUsesTheFillColourAndBackground) {
  rig.g.SetFillStyle(Graphics::kSolidFill, 5);
  rig.g.Bar(0, 0, 15, 7);
  // 0xAA has its top bit set, so even rows start with the fill colour and odd rows with 0, which
  // gives the (x + y) % 2 test below.
  const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  rig.g.SetFillPattern(checker, 12);
  rig.g.Bar(0, 0, 15, 7);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(rig.Pixel(page, x, y), ((x + y) % 2 == 0) ? 12 : 0) << x << "," << y;
}

// Every step along the line's main direction covers exactly three
// neighbouring pixels across it: no gaps, no thin places.
TEST_P(OnBothPages, ThickLinesAreThreePixelsWideWithoutGaps) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // A level line, a shallow one, a steep one, and one drawn from right to left; the last spans 200
  // columns and 180 rows, so it still counts as running along x.
  for (const Case c :
       {Case{10, 50, 300, 50}, Case{10, 60, 300, 140}, Case{320, 20, 330, 300}, Case{600, 20, 400, 200}}) {
    GraphicsRig fresh;
    fresh.g.SetActivePage(page);
    fresh.g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
    fresh.g.SetColor(10);
    fresh.g.Line(c.x1, c.y1, c.x2, c.y2);
    const bool x_major = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int from = x_major ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
    const int to = x_major ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
    // s walks along the main direction and t scans the full page across it, so a stray pixel
    // anywhere in that row or column spoils the count.
    for (int s = from; s <= to; ++s) {
      int count = 0, first = -1, last = -1;
      for (int t = 0; t < (x_major ? 350 : 640); ++t) {
        const int colour = x_major ? fresh.Pixel(page, s, t) : fresh.Pixel(page, t, s);
        if (colour != 10) continue;
        ++count;
        if (first < 0) first = t;
        last = t;
      }
      ASSERT_EQ(count, 3) << "line " << c.x1 << "," << c.y1 << " at " << s;
      // Three pixels spanning a distance of two must be neighbours; the count alone would accept a
      // gap.
      ASSERT_EQ(last - first, 2) << "line " << c.x1 << "," << c.y1 << " at " << s;
    }
    EXPECT_EQ(fresh.CountColour(1 - page, 0), 640 * 350);
  }
}

TEST_P(OnBothPages, ThinLineJoinsItsEndPoints) {
  rig.g.SetColor(3);
  rig.g.Line(5, 7, 25, 17);
  EXPECT_EQ(rig.Pixel(page, 5, 7), 3);
  EXPECT_EQ(rig.Pixel(page, 25, 17), 3);
  // Columns 5 to 25 inclusive make 21. The line spans only 10 rows, so x is its main direction.
  EXPECT_EQ(rig.CountColour(page, 3), 21);  // one pixel a column
}

TEST_P(OnBothPages, CircleIsRoundOnTheScreenWithTheVerticalRadiusScaled) {
  rig.g.SetColor(10);
  rig.g.Circle(320, 175, 25);  // vertical radius Round(25 * 0.775) = 19
  // The extremes lie at 320 ± 25 across and 175 ± 19 down, and the four empty strips below begin
  // one pixel beyond them.
  EXPECT_EQ(rig.Pixel(page, 345, 175), 10);
  EXPECT_EQ(rig.Pixel(page, 295, 175), 10);
  EXPECT_EQ(rig.Pixel(page, 320, 156), 10);
  EXPECT_EQ(rig.Pixel(page, 320, 194), 10);
  EXPECT_EQ(rig.Count(page, 0, 0, 639, 155, [](int c) { return c != 0; }), 0);
  EXPECT_EQ(rig.Count(page, 0, 195, 639, 349, [](int c) { return c != 0; }), 0);
  EXPECT_EQ(rig.Count(page, 0, 0, 294, 349, [](int c) { return c != 0; }), 0);
  EXPECT_EQ(rig.Count(page, 346, 0, 639, 349, [](int c) { return c != 0; }), 0);
  EXPECT_EQ(rig.Pixel(page, 320, 175), 0);
  // Every pixel of the outline lies within half a pixel of the ellipse.
  for (int y = 150; y <= 200; ++y)
    for (int x = 290; x <= 350; ++x) {
      if (rig.Pixel(page, x, y) != 10) continue;
      const double dx = x - 320, dy = y - 175;
      // r is 1 on the ellipse itself. Half a pixel matters most along the shorter radius, 0.5 / 19
      // or about 0.026, and with the 0.03 of slack the limit is about 0.056.
      const double r = std::sqrt(dx * dx / (25.0 * 25.0) + dy * dy / (19.0 * 19.0));
      EXPECT_NEAR(r, 1.0, 0.5 / 19.0 + 0.03) << x << "," << y;
    }
}

TEST_P(OnBothPages, ThickCircleIsThreePixelsThickAtItsExtremes) {
  rig.g.SetColor(10);
  rig.g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  rig.g.Circle(320, 75, 25);
  // Both helpers are called from the page's edge to the centre line, so each call crosses the
  // outline once.
  auto column = [&](int x, int y1, int y2) {
    return rig.Count(page, x, y1, x, y2, [](int c) { return c == 10; });
  };
  auto row = [&](int y, int x1, int x2) {
    return rig.Count(page, x1, y, x2, y, [](int c) { return c == 10; });
  };
  EXPECT_EQ(column(320, 0, 75), 3);    // top: rows 55-57
  EXPECT_EQ(column(320, 75, 349), 3);  // bottom: rows 93-95
  EXPECT_EQ(rig.Pixel(page, 320, 56), 10);
  EXPECT_EQ(rig.Pixel(page, 320, 94), 10);
  EXPECT_EQ(row(75, 0, 320), 3);
  EXPECT_EQ(row(75, 320, 639), 3);
  EXPECT_EQ(rig.Pixel(page, 345, 75), 10);
  EXPECT_EQ(rig.Pixel(page, 295, 75), 10);
  // Along any ray from the centre the outline is some 3 pixels deep:
  // thick everywhere, with no hole.
  for (int deg = 0; deg < 360; deg += 3) {
    const double a = deg * 3.14159265358979 / 180.0;
    // A step of 0.002 moves the sample by at most 0.05 of a pixel, so many samples round to the
    // same pixel; the set makes each count once.
    std::set<std::pair<int, int>> seen;
    int depth = 0;
    // t is the share of the radius: 1 is the middle of the outline, and 1.3 lies well outside it.
    for (double t = 0; t < 1.3; t += 0.002) {
      const int x = static_cast<int>(std::lround(320 + 25 * t * std::cos(a)));
      // The sine is subtracted because y grows downwards on the screen.
      const int y = static_cast<int>(std::lround(75 - 19 * t * std::sin(a)));
      if (seen.insert({x, y}).second && rig.Pixel(page, x, y) == 10) ++depth;
    }
    // Slanting rays cut across the pixel steps, so the depth may differ from 3 by a little; 0 or 1
    // would mean a hole or a thin place.
    EXPECT_GE(depth, 2) << deg;
    EXPECT_LE(depth, 5) << deg;
  }
}

TEST_P(OnBothPages, EllipseArcRunsCounterClockwiseFromThreeOClock) {
  rig.g.SetColor(6);
  rig.g.Ellipse(200, 200, 0, 90, 40, 20);  // upper right quarter only
  EXPECT_EQ(rig.Pixel(page, 240, 200), 6);
  EXPECT_EQ(rig.Pixel(page, 200, 180), 6);
  // One column and one row beyond the axes are left unchecked, which allows for rounding at the
  // arc's ends.
  EXPECT_EQ(rig.Count(page, 0, 0, 198, 349, [](int c) { return c != 0; }), 0);
  EXPECT_EQ(rig.Count(page, 0, 202, 639, 349, [](int c) { return c != 0; }), 0);
  // A second colour keeps this arc's pixels apart from those of the first, which stay on the page.
  rig.g.SetColor(7);
  rig.g.Ellipse(400, 100, 90, 270, 30, 30);  // left half, both radii as given
  EXPECT_EQ(rig.Pixel(page, 370, 100), 7);
  // The top and bottom are a full 30 rows from the centre, so Ellipse does not scale the vertical
  // radius as Circle does.
  EXPECT_EQ(rig.Pixel(page, 400, 70), 7);
  EXPECT_EQ(rig.Pixel(page, 400, 130), 7);
  EXPECT_EQ(rig.Count(page, 402, 60, 440, 140, [](int c) { return c == 7; }), 0);
}

}  // namespace
}  // namespace syn::test
