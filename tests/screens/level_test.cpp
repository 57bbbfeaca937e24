#include "screens/level.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "data/level_times.h"
#include "tests/screens/scripted_game.h"

namespace syn::test {
namespace {

struct TimesCase {
  int32_t base;
  std::array<int32_t, 5> times;
  std::array<std::array<int32_t, 3>, 3> levels;  // budget, cut, boost of levels 1 to 3
};

// How a case shows in test listings.
void PrintTo(const TimesCase& c, std::ostream* os) { *os << "base time " << c.base; }

class LevelTimes : public ::testing::TestWithParam<TimesCase> {};

TEST_P(LevelTimes, FollowFromTheBaseTime) {
  const TimesCase& c = GetParam();
  GameState s;
  s.BaseTime = c.base;
  ComputeLevelTimes(s);
  EXPECT_EQ(s.LevelTimes, c.times);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ApplyLevel(s, level);
    const auto& want = c.levels[static_cast<size_t>(level - 1)];
    EXPECT_EQ(s.TimeBudget, want[0]);
    EXPECT_EQ(s.BudgetCut, want[1]);
    EXPECT_EQ(s.BudgetBoost, want[2]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bases, LevelTimes,
    ::testing::Values(
        TimesCase{200, {6000, 3000, 1200, 200, 0}, {{{3000, 180, 300}, {1200, 100, 180}, {200, 20, 100}}}},
        TimesCase{0, {0, 0, 0, 0, 0}, {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
        // Quotients are truncated toward zero, for negative times too.
        TimesCase{7, {210, 105, 42, 7, 0}, {{{105, 6, 10}, {42, 3, 6}, {7, 0, 3}}}},
        TimesCase{-7, {-210, -105, -42, -7, 0}, {{{-105, -6, -10}, {-42, -3, -6}, {-7, 0, -3}}}},
        TimesCase{99999,
                  {2999970, 1499985, 599994, 99999, 0},
                  {{{1499985, 89999, 149998}, {599994, 49999, 89999}, {99999, 9999, 49999}}}}),
    [](const ::testing::TestParamInfo<TimesCase>& param_info) {
      const int32_t base = param_info.param.base;
      return (base < 0 ? "BaseMinus" : "Base") + std::to_string(base < 0 ? -int64_t{base} : base);
    });

// The prompt: keys typed one by one; the level shows in the time budget.
class LevelPrompt : public ::testing::Test {
 protected:
  LevelPrompt() {
    t.s.BaseTime = 200;
    ComputeLevelTimes(t.s);
  }
  int Choose() {
    try {
      ChooseLevel(t.game);
    } catch (const ProgramEnd& end) {
      return end.code;
    }
    return -1;
  }
  // Pixels drawn in the echo colour in the echo cell.
  int EchoPixels() { return t.CountColour(410, 115, 419, 124, 13); }
  ScriptedGame t;
};

TEST_F(LevelPrompt, EnterAtOnceChoosesLevelTwoWithoutEcho) {
  t.keys.Type('\r');
  ASSERT_EQ(Choose(), -1);
  EXPECT_EQ(t.s.TimeBudget, 1200);
  EXPECT_EQ(EchoPixels(), 0);
}

TEST_F(LevelPrompt, LastDigitCountsAndAloneIsEchoed) {
  ScriptedGame alone;
  alone.keys.TypeText("1\r");
  ChooseLevel(alone.game);
  const int one_pixels = alone.CountColour(410, 115, 419, 124, 13);
  ASSERT_GT(one_pixels, 0);

  t.keys.TypeText("31\r");
  ASSERT_EQ(Choose(), -1);
  EXPECT_EQ(t.s.TimeBudget, 3000);
  EXPECT_EQ(t.s.BudgetCut, 180);
  EXPECT_EQ(t.s.BudgetBoost, 300);
  for (int y = 115; y < 125; ++y)
    for (int x = 410; x < 420; ++x)
      ASSERT_EQ(t.pc.graph.GetPixel(x, y), alone.pc.graph.GetPixel(x, y)) << x << "," << y;
}

TEST_F(LevelPrompt, OtherKeysAreIgnored) {
  t.keys.TypeText("04a\b");
  t.keys.TypeExtended(0x3B);  // F1
  t.keys.TypeExtended(0x48);  // up arrow
  t.keys.Type('\r');
  ASSERT_EQ(Choose(), -1);
  EXPECT_EQ(t.s.TimeBudget, 1200);
  EXPECT_EQ(EchoPixels(), 0);
}

// Only an ordinary Enter confirms: the level typed after an extended key
// whose scan code is the byte of Enter still counts.
TEST_F(LevelPrompt, AnExtendedKeyNeverConfirms) {
  t.keys.TypeExtended(0x0D);
  t.keys.TypeText("3\r");
  ASSERT_EQ(Choose(), -1);
  EXPECT_EQ(t.s.TimeBudget, 200);
}

TEST_F(LevelPrompt, F10EndsTheProgram) {
  t.keys.Type('3');
  t.keys.TypeExtended(0x44);
  EXPECT_EQ(Choose(), 0);
  EXPECT_EQ(t.s.TimeBudget, 0);  // no level was applied
}

}  // namespace
}  // namespace syn::test
