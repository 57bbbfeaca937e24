// Text in the stroked font as the game draws it: the letters of the answer
// row and the given word.
#include <gtest/gtest.h>

#include <string>

#include "graphics_rig.h"

namespace syn::test {
namespace {

// Every character the game asks the stroked font for.
std::string GameLetters() {
  std::string s = " ()";
  for (char c = 'A'; c <= 'Z'; ++c) s += c;
  for (char c = 'a'; c <= 'z'; ++c) s += c;
  s += "\x81\x84\x94\xE1";
  return s;
}

struct Box {
  int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1, pixels = 0;
};

Box InkBox(const GraphicsRig& rig, int colour, int x1, int y1, int x2, int y2) {
  Box b;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (rig.Pixel(0, x, y) == colour) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
        ++b.pixels;
      }
  return b;
}

void StrokedStyle(Graphics& g, int mult_y) {
  g.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  g.SetUserCharSize(3, 3, mult_y, 3);
}

TEST(StrokedText, EveryGameLetterDrawsInsideItsCellAtBothSizes) {
  for (int mult_y : {3, 2}) {
    for (char c : GameLetters()) {
      GraphicsRig rig;
      StrokedStyle(rig.g, mult_y);
      rig.g.SetColor(15);
      rig.g.OutTextXY(100, 100, std::string(1, c));
      const Box b = InkBox(rig, 15, 0, 0, 639, 349);
      const int cell_height = (32 + 7) * mult_y / 3 + 1;
      if (c == ' ') {
        EXPECT_EQ(b.pixels, 0);
        continue;
      }
      EXPECT_GT(b.pixels, 10) << c;
      EXPECT_GE(b.x1, 100) << c;
      EXPECT_LE(b.x2, 100 + 30) << c;
      EXPECT_GE(b.y1, 100) << c;
      EXPECT_LE(b.y2, 100 + cell_height) << c;
      EXPECT_EQ(rig.CountColour(0, 15) + rig.CountColour(0, 0), 640 * 350);  // one colour
    }
  }
}

TEST(StrokedText, BaselineAndCapitalHeightFollowTheUserSize) {
  GraphicsRig rig;
  StrokedStyle(rig.g, 3);
  rig.g.SetColor(15);
  rig.g.OutTextXY(100, 53, "H");
  Box b = InkBox(rig, 15, 0, 0, 639, 349);
  EXPECT_EQ(b.y2, 53 + 32);  // baseline
  EXPECT_EQ(b.y1, 53 + 32 - 24);

  StrokedStyle(rig.g, 2);
  rig.g.SetColor(14);
  rig.g.OutTextXY(300, 14, "H");
  b = InkBox(rig, 14, 0, 0, 639, 349);
  EXPECT_EQ(b.y2, 14 + 21);
  EXPECT_EQ(b.y1, 14 + 21 - 16);
  // A new text style forgets the user size.
  rig.g.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  rig.g.SetUserCharSize(3, 3, 3, 3);
  EXPECT_EQ(rig.g.TextWidth("HH"), 2 * rig.g.Triplex()->Glyph('H')->width);
}

TEST(StrokedText, StrokesAreThinWhateverTheLineThickness) {
  GraphicsRig thin, thick;
  thick.g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  for (GraphicsRig* rig : {&thin, &thick}) {
    StrokedStyle(rig->g, 3);
    rig->g.OutTextXY(50, 50, "Wort");
  }
  EXPECT_EQ(thin.CountColour(0, 15), thick.CountColour(0, 15));
}

// The answer row: a letter at (x - 8, 53) sits inside the circle of radius
// 25 centred on (x, 75), near its middle. The circle's inside narrows to a
// few pixels at the bottom row a descender reaches, so the serifs of the
// widest letters and of descenders may touch the outline, never cross it.
TEST(StrokedText, LettersSitInTheMiddleOfTheAnswerCircles) {
  for (char c : GameLetters()) {
    if (c == ' ') continue;
    GraphicsRig rig;
    const int x = 320;
    rig.g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
    rig.g.SetColor(10);
    rig.g.Circle(x, 75, 25);
    const int outline = rig.CountColour(0, 10);
    const std::vector<uint8_t> solid(8, 0xFF);
    rig.g.SetFillPattern(solid, 8);
    rig.g.FloodFill(x, 75, 10);
    const int inside = rig.CountColour(0, 8);
    StrokedStyle(rig.g, 3);
    rig.g.SetColor(1);
    rig.g.OutTextXY(x - 8, 53, std::string(1, c));
    const Box b = InkBox(rig, 1, 0, 0, 639, 349);
    const int on_inside = inside - rig.CountColour(0, 8);
    const int on_outline = outline - rig.CountColour(0, 10);
    EXPECT_EQ(on_inside + on_outline, b.pixels) << c << " crosses the outline";
    EXPECT_LE(on_outline, 4) << c;
    EXPECT_NEAR((b.x1 + b.x2) / 2.0, x, 5.0) << c;
    EXPECT_NEAR((b.y1 + b.y2) / 2.0, 75, 6.0) << c;
    EXPECT_GE(b.y1, 58) << c;
    EXPECT_LE(b.y2, 92) << c;
  }
}

// The prompt at (252, 9) and the given word at y 14, 2/3 high, keep at
// least one empty row between them. The prompt's line stands for it: its
// ASCII letters and parentheses in the built-in font, and row 7 of its cells
// for the Cyrillic capitals that reach it (Д, Ц, Щ).
TEST(StrokedText, GivenWordDoesNotTouchThePromptLine) {
  GraphicsRig rig;
  rig.g.SetColor(1);
  rig.g.OutTextXY(252, 9, "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)");
  int prompt_bottom = InkBox(rig, 1, 0, 0, 639, 349).y2;
  prompt_bottom = std::max(prompt_bottom, 9 + 7);
  StrokedStyle(rig.g, 2);
  rig.g.SetColor(15);
  int x = 252;
  for (char c : GameLetters()) {
    rig.g.OutTextXY(x, 14, std::string(1, c));
    x = x + 20 > 600 ? 252 : x + 20;
  }
  EXPECT_GE(InkBox(rig, 15, 0, 0, 639, 349).y1, prompt_bottom + 2);
}

}  // namespace
}  // namespace syn::test
