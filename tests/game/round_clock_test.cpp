// The round's clock and bars as the player meets them: the found-letters bar
// grows by its step, idling costs points every TimeBudget x 10 passes.
#include <gtest/gtest.h>

#include <vector>

#include "display/board_geometry.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "game/round.h"
#include "tests/game/round_rig.h"

namespace syn::test {
namespace {

struct BarCase {
  int length;
  int step;
  int end;  // after every letter of an answer without blanks has been found
};

TEST(RoundClock, FoundBarGrowsByTheStepOfTheAnswersLength) {
  const std::vector<BarCase> cases = {
      {2, 14, 14}, {3, 7, 14},  {4, 5, 15},  {5, 4, 16},  {6, 3, 15},  {7, 2, 12},  {8, 2, 14},
      {9, 2, 16},  {10, 2, 18}, {11, 1, 10}, {12, 1, 11}, {13, 1, 12}, {14, 1, 13}, {15, 1, 14},
  };
  RoundRig rig;
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.length);
    ShowPicture(rig.pc, rig.g.s.BoardPicture);
    CopyWorkPage(rig.pc);
    // The block's first byte column is marked in a colour of its own: on the
    // board it looks like the fill, and a column the fill missed would not show.
    rig.pc.graph.SetFillStyle(Graphics::kSolidFill, 3);
    rig.pc.graph.Bar(0, board::kFoundFirstRow, 7, board::kFoundLastRow);
    rig.g.s.AnswerLength = static_cast<int16_t>(c.length);
    rig.g.s.FoundBarEnd = 0;
    for (int i = 1; i < c.length; ++i) AdvanceFoundBar(rig.g);
    EXPECT_EQ(rig.g.s.FoundBarStep, c.step);
    EXPECT_EQ(rig.g.s.FoundBarEnd, c.end);
    // The block's columns 1 to 13 now follow the bar's end; every column up
    // to the end holds the fill, which is byte column 29 as it stands when
    // it is copied: the bare board's, or, once the block has reached column
    // 29, the block's last.
    for (int y = board::kFoundFirstRow; y <= board::kFoundLastRow; ++y) {
      for (int x = 8 * (c.end + 1); x < 8 * (c.end + 14); ++x)
        ASSERT_EQ(rig.Visible(x, y), rig.Work(x - 8 * c.end, y)) << x << "," << y;
      for (int x = 0; x < 8 * (c.end + 1); ++x) {
        const int v = rig.Visible(x, y);
        ASSERT_TRUE(v == rig.Work(232 + x % 8, y) || v == rig.Work(104 + x % 8, y)) << x << "," << y;
      }
    }
  }
}

TEST(RoundClock, EachStepMovesTheClockBlockOneByteColumnLeftAndLeavesATrail) {
  RoundRig rig;
  ShowPicture(rig.pc, rig.g.s.BoardPicture);
  CopyWorkPage(rig.pc);
  // Marks in the block's first column on its first and last rows and on the
  // rows just outside, where the board alone is too even to show the rows
  // that move.
  rig.pc.graph.SetFillStyle(Graphics::kSolidFill, 3);
  for (int y : {board::kClockFirstRow - 1, board::kClockFirstRow + 0, board::kClockLastRow + 0,
                board::kClockLastRow + 1})
    rig.pc.graph.Bar(520, y, 527, y);
  const std::vector<uint8_t> before = rig.VisiblePixels();
  auto was = [&before](int x, int y) { return int{before[static_cast<size_t>(y * 640 + x)]}; };

  rig.g.s.ClockHead = 15;
  rig.g.s.StepsLeft = 20;
  for (int step = 1; step <= 20; ++step) {
    SCOPED_TRACE(step);
    ClockStep(rig.g);
    EXPECT_EQ(rig.g.s.StepsLeft, 20 - step);
    // In rows 171 to 293 the block, byte columns 65 to 78, now stands at
    // 65 - step to 78 - step, and every column it has left shows column 78;
    // everything else is as it was.
    for (int y = 165; y <= 299; ++y)
      for (int x = 8 * 40; x < 640; ++x) {
        const int column = x / 8;
        int want = was(x, y);
        if (y >= board::kClockFirstRow && y <= board::kClockLastRow && column >= 65 - step && column <= 78)
          want = column <= 78 - step ? was(x + 8 * step, y) : was(624 + x % 8, y);
        ASSERT_EQ(rig.Visible(x, y), want) << x << "," << y;
      }
  }
}

struct IdleCase {
  int letter_at_ms;  // a letter not in the answer, or -1 for none
  int stop_at_ms;
  int score;
};

TEST(RoundClock, IdlingCostsTwoPointsEveryBudgetTimesTenPassesAndALetterStartsTheCountAgain) {
  // A budget of 100 makes the penalty due every 1,000 passes, a quarter of a
  // second at the PC's 4,000 polls a second.
  const std::vector<IdleCase> cases = {
      {-1, 200, 0},   {-1, 300, -2},
      {-1, 600, -4},  {200, 400, 0},  // the letter at 800 passes puts the count back to the answer's length
      {200, 500, -2},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.letter_at_ms) + " / " + std::to_string(c.stop_at_ms));
    std::string script;
    if (c.letter_at_ms >= 0)
      script = "wait " + std::to_string(c.letter_at_ms) + "\nkey q\nwait " +
               std::to_string(c.stop_at_ms - c.letter_at_ms) + "\nclose\n";
    else
      script = "wait " + std::to_string(c.stop_at_ms) + "\nclose\n";
    RoundRig rig(script);
    rig.SetOnlyEntry("Haus", "Heim");
    rig.SetTime(100);
    DrawRoundBoard(rig.g);
    ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
    EXPECT_EQ(rig.g.s.RoundScore, c.score);
  }
}

TEST(RoundClock, PassCountWrapsSoNoPenaltyComesAboveThirtyTwoThousand) {
  RoundRig rig;
  for (int32_t budget : {3000, 3300}) {
    rig.g.s.TimeBudget = budget;
    rig.g.s.PassCount = 0;
    rig.g.s.RoundScore = 0;
    for (int i = 0; i < 70'000; ++i) CountIdlePass(rig.g);
    EXPECT_EQ(rig.g.s.RoundScore, budget == 3000 ? -4 : 0) << budget;
    EXPECT_EQ(rig.g.s.PassCount, budget == 3000 ? 10'000 : 70'000 - 65'536) << budget;
  }
}

}  // namespace
}  // namespace syn::test
