// The round clock of twenty steps with its bar, the found-letters bar, the
// idle penalty and the time-out display.
#include "display/board_geometry.h"
#include "display/pages.h"
#include "game/round.h"
#include "pc/machine.h"

namespace syn {
namespace {

using namespace board;

constexpr int32_t kHundredthsPerDay = 24 * 360000;

}  // namespace

int32_t DayHundredths(Game& g) {
  const TimeOfDay t = g.pc.console.GetTime();
  return Wrap32(int64_t{t.hours} * 360000 + int64_t{t.minutes} * 6000 + int64_t{t.seconds} * 100 +
                t.hundredths);
}

void ClockStep(Game& g) {
  GameState& s = g.s;
  // Clearing the flag here makes an accepted letter cost one step only; after that CheckRoundClock
  // goes by time again.
  s.LetterAccepted = false;
  s.StepsLeft -= 1;
  s.ClockHead -= 1;
  ShiftScreenColumns(g.pc, static_cast<int16_t>(RoundHalfAway(s.ClockHead + 1) + kClockColumnBase),
                     static_cast<int16_t>(RoundHalfAway(s.ClockHead) + kClockColumnBase), kClockFirstRow,
                     kClockLastRow, kBarWidth);
  // The next step is timed from now, so a long delay between two checks costs one step, not
  // several.
  s.StepStart = DayHundredths(g);
}

void AdvanceFoundBar(Game& g) {
  GameState& s = g.s;
  if (s.AnswerLength < 2) return;  // nothing can be found in such an answer
  // The length of 14 is shared among the letters after the first, which the board already shows: 8
  // letters give 14 / 7 = 2 each, 5 letters give 3.5, rounded to 4.
  s.FoundBarStep = RoundHalfAway<int16_t>(14.0 / (s.AnswerLength - 1));
  s.FoundBarEnd += s.FoundBarStep;
  ShiftScreenColumns(g.pc, RoundHalfAway<int16_t>(s.FoundBarEnd - s.FoundBarStep),
                     RoundHalfAway<int16_t>(s.FoundBarEnd), kFoundFirstRow, kFoundLastRow, kBarWidth);
  for (int16_t j = 0; j <= s.FoundBarStep; ++j)
    ShiftScreenColumns(g.pc, kFoundFillColumn, RoundHalfAway<int16_t>(s.FoundBarEnd - j), kFoundFirstRow,
                       kFoundLastRow, 1);
}

void CountIdlePass(Game& g) {
  GameState& s = g.s;
  s.PassCount = static_cast<int16_t>(s.PassCount + 1);  // wraps at 32767
  // With a budget of 300, the 3000th pass counted from 0 costs 2 points. The score may go negative
  // here: FinishRound adds the points for found letters before it raises a negative score to 0.
  if (int32_t{s.PassCount} == Wrap32(int64_t{s.TimeBudget} * 10)) {
    s.PassCount = 0;
    s.RoundScore = static_cast<int16_t>(s.RoundScore - 2);
  }
}

bool CheckRoundClock(Game& g) {
  GameState& s = g.s;
  // For a step begun at 8639990 and checked at 5, the difference is -8639985; adding the day's
  // 8640000 gives 15.
  int32_t elapsed = Wrap32(int64_t{DayHundredths(g)} - s.StepStart);
  // Past midnight the time of day starts again at 0: count on across it.
  if (elapsed < 0) elapsed = Wrap32(int64_t{elapsed} + kHundredthsPerDay);
  // An accepted letter uses up a step at once, however little time has passed.
  if (static_cast<double>(elapsed) > static_cast<double>(s.TimeBudget) / kStepsPerBudget || s.LetterAccepted)
    ClockStep(g);
  return s.StepsLeft <= 0;
}

void ShowTimeOut(Game& g) {
  DrawLamp(g, board::kTimeOutLampX, board::kTimeOutLampFillX);
  ShiftScreenColumns(g.pc, kTrailColumn,
                     static_cast<int16_t>(RoundHalfAway(g.s.ClockHead) + kClockColumnBase), kClockFirstRow,
                     kClockLastRow, kBarWidth);
  for (int16_t k = 0; k < 3; ++k) ShowSpriteStrip(g.pc, k);
}

}  // namespace syn
