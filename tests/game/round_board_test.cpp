// The round board as the player first sees it: the row of circles, the
// first letter, gaps for blanks, the most the round can score.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/round.h"
#include "pc/codepage.h"
#include "tests/game/round_rig.h"

namespace syn::test {
namespace {

// Leftmost and rightmost outline pixel (colour 10) on the circles' middle row.
std::pair<int, int> OutlineExtent(const RoundRig& rig) {
  // Both stay -1 when the row holds no outline pixel, so a missing circle gives {-1, -1} and can't
  // match a real extent.
  int left = -1, right = -1;
  for (int x = 0; x < 640; ++x)
    if (rig.Visible(x, 75) == 10) {
      // The scan runs left to right, so the first hit fixes the left edge and the last hit is left
      // standing as the right one.
      if (left < 0) left = x;
      right = x;
    }
  return {left, right};
}

struct CircleCase {
  int count;
  // Places count from 1; a row may list only some of its places, as the longer rows do.
  std::vector<std::pair<int, int>> places;  // place, centre x
};

TEST(RoundBoard, CirclesStandWhereTheRowOfTheirCountPutsThem) {
  const std::vector<CircleCase> cases = {
      {1, {{1, 320}}},
      {2, {{1, 162}, {2, 477}}},
      {4, {{1, 84}, {4, 558}}},
      {5, {{1, 68}, {2, 194}, {3, 320}, {4, 446}, {5, 572}}},
      {8, {{1, 44}, {8, 597}}},
      {10, {{1, 36}, {10, 603}}},
      {12, {{1, 31}, {12, 614}}},
      {15, {{1, 26}, {15, 614}}},
  };
  RoundRig rig;
  auto draw = [&rig](int place, int count) {
    // Painting the whole screen in colour 15 wipes the circle before, so that only the new outline
    // can supply colour 10.
    rig.pc.graph.SetFillStyle(Graphics::kSolidFill, 15);
    rig.pc.graph.Bar(0, 0, 639, 349);
    DrawLetterCircle(rig.g, ' ', static_cast<int16_t>(place), static_cast<int16_t>(count));
    return OutlineExtent(rig);
  };
  // The outline's outer radius on the middle row, from the lone circle.
  const auto [lone_left, lone_right] = draw(1, 1);
  const int radius = lone_right - 320;
  // Equal reach on both sides shows the lone circle is centred on 320, so one radius can serve for
  // left and right below.
  ASSERT_EQ(320 - lone_left, radius);

  for (const CircleCase& c : cases) {
    for (const auto& [place, centre] : c.places) {
      SCOPED_TRACE("count " + std::to_string(c.count) + ", place " + std::to_string(place));
      const auto [left, right] = draw(place, c.count);
      // An outline that would pass the screen's edge is expected to end on it: the last of 15
      // circles stands at 614, only 25 pixels from column 639.
      EXPECT_EQ(left, std::max(centre - radius, 0));
      EXPECT_EQ(right, std::min(centre + radius, 639));
      EXPECT_EQ(rig.Visible(centre, 75), 8) << "the inside is filled";
    }
  }
}

TEST(RoundBoard, FiveLetterAnswerShowsItsFirstLetterAndFourEmptyCircles) {
  RoundRig rig;
  rig.SetOnlyEntry("Auto", "Wagen");
  DrawRoundBoard(rig.g);

  EXPECT_EQ(rig.g.s.RoundNumber, 1);
  EXPECT_EQ(rig.g.s.AnswerLength, 5);
  EXPECT_EQ(rig.g.s.LetterCount, 5);
  EXPECT_GT(rig.CountColour(1, 43, 50, 93, 100), 20) << "W in the first circle";
  // These are the centres of places 2 to 5 in a row of five, as in the case table above.
  for (int x : {194, 320, 446, 572}) {
    EXPECT_EQ(rig.CountColour(1, x - 24, 50, x + 24, 100), 0) << x;
    EXPECT_EQ(rig.Visible(x, 75), 8) << x;
  }
  EXPECT_TRUE(ShowsText(rig, "MAX", 55, 114, 15));
  EXPECT_TRUE(ShowsText(rig, Utf8ToCp866("ВОЗМОЖНО"), 36, 127, 15));
  // The first letter is given, so four remain to be found at 10 points each: (5 - 1) x 10 = 40.
  EXPECT_TRUE(ShowsText(rig, "40", 60, 140, 15));
}

TEST(RoundBoard, BlankInTheAnswerLeavesAGapAndCountsAsFound) {
  RoundRig rig;
  rig.SetOnlyEntry("Test", "ab cdefg");
  DrawRoundBoard(rig.g);

  EXPECT_EQ(rig.g.s.AnswerLength, 8);
  // The blank takes a place in the row but is no letter, so the maximum below is (7 - 1) x 10 =
  // 60, not 70.
  EXPECT_EQ(rig.g.s.LetterCount, 7);
  EXPECT_EQ(rig.g.s.WorkingSynonyms[1], "ab%cdefg");
  EXPECT_EQ(rig.g.s.CurrentAnswer, "ab cdefg") << "the answer itself keeps its blank";
  // Eight places stand 79 pixels apart from 44, which puts place 3, the blank, at 44 + 2 x 79 =
  // 202.
  EXPECT_TRUE(rig.LikeBareBoard(202 - 27, 48, 202 + 27, 102)) << "no circle at place 3";
  // Place 1, at 44, is left out because it shows the first letter.
  for (int x : {123, 281, 360, 439, 518, 597}) EXPECT_EQ(rig.Visible(x, 75), 8) << x;
  EXPECT_TRUE(ShowsText(rig, "60", 60, 140, 15));
}

TEST(RoundBoard, OneCharacterAnswerGetsOneCircleAndNothingToScore) {
  RoundRig rig;
  rig.SetOnlyEntry("Zeichen", "Z");
  DrawRoundBoard(rig.g);
  EXPECT_GT(rig.CountColour(1, 296, 50, 344, 100), 20);
  EXPECT_EQ(rig.g.s.LetterCount, 1);
  EXPECT_TRUE(ShowsText(rig, "0", 60, 140, 15));
}

// A list may hold an empty synonym ("word**meaning"): its row is one empty
// circle instead of a division by a count of nought, and the round has
// nothing to score, so its maximum is 0 (not -10, one letter too few).
TEST(RoundBoard, EmptyAnswerGetsOneEmptyCircleAndTheRoundRunsOut) {
  RoundRig rig;
  rig.SetOnlyEntry("Wort", "");
  // With a budget of 0 the clock steps run out without any key, so PlayRound returns although the
  // script is empty.
  rig.SetTime(0);
  PlayRound(rig.g);
  EXPECT_EQ(rig.Visible(320, 75), 8);
  EXPECT_EQ(rig.CountColour(1, 296, 50, 344, 100), 0);
  EXPECT_TRUE(ShowsText(rig, "0", 60, 140, 15));
  EXPECT_TRUE(rig.LikeBareBoard(68, 140, 99, 147)) << "nothing after the 0";
  EXPECT_EQ(rig.g.s.StepsLeft, 0);
  EXPECT_EQ(rig.g.s.RoundScore, 0);
}

TEST(RoundBoard, GivenWordShowsLettersUmlautsInLowerCaseAndBracketsOthersAsGaps) {
  const std::vector<std::pair<uint8_t, uint8_t>> cases = {
      {'A', 'A'}, {'z', 'z'}, {0x8E, 0x84}, {0x99, 0x94}, {0x9A, 0x81}, {0x84, 0x84}, {0xE1, 0xE1},
      {'(', '('}, {')', ')'}, {'-', ' '},   {'7', ' '},   {'.', ' '},   {0xA0, ' '},
  };
  // LowerUmlaut runs first and its result goes through NormalizeLetter: 0x8E becomes 0x84, while a
  // plain capital such as 'A' keeps its case.
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeLetter(LowerUmlaut(in)), out) << int{in};
}

TEST(RoundBoard, TenthRoundKeepsTheBareStripForTheTotal) {
  RoundRig rig;
  rig.SetOnlyEntry("Auto", "Wagen");
  // DrawRoundBoard raises the round number itself, so 8 makes the first call draw round nine and
  // the second round ten.
  rig.g.s.RoundNumber = 8;
  DrawRoundBoard(rig.g);
  EXPECT_TRUE(rig.g.s.TotalStrip.empty()) << "the ninth round keeps nothing";

  // The first call has drawn the only entry; clearing the count makes it available for the second.
  rig.g.s.UsedCount = 0;
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.g.s.TotalStrip.empty());
  rig.pc.graph.SetFillStyle(Graphics::kSolidFill, 3);
  // The area is painted over, wider than the strip on every side, so the bare board found below
  // can only have come from the saved image.
  rig.pc.graph.Bar(200, 120, 560, 160);
  rig.pc.graph.PutImage(219, 126, rig.g.s.TotalStrip, Graphics::kCopyPut);
  EXPECT_TRUE(rig.LikeBareBoard(219, 126, 550, 149));
}

}  // namespace
}  // namespace syn::test
