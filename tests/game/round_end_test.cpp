// The end of a round: the score with its floor, the perfect-round lamp, the
// time budget for the next round, the total, the closing sound and pause.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/round.h"
#include "pc/codepage.h"
#include "tests/game/round_rig.h"

namespace syn::test {
namespace {

bool LampLit(const RoundRig& rig) { return rig.Visible(250, 248) == 7 && rig.Visible(263, 248) == 7; }

struct EndCase {
  const char* name;
  const char* answer;
  std::string script;  // keys during the round
  int32_t budget, cut, boost;
  int score;
  bool lamp;
  int32_t budget_after;
};

TEST(RoundEnd, ScoreLampAndTimeBudgetFollowTheRound) {
  const std::vector<EndCase> cases = {
      {"win without penalty", "Wagen", "wait 50\n" + KeysApart("agen", 10), 1200, 100, 180, 40, true, 1190},
      // Budget 100: a penalty every quarter second; the letters come after one.
      {"win after one penalty", "Wagen", "wait 300\n" + KeysApart("agen", 10), 100, 100, 180, 38, true, 118},
      {"win with a blank in the answer", "ab cdefg", "wait 50\n" + KeysApart("bcdefg", 10), 1200, 100, 180,
       60, false, 1190},
      // Above 3276 the pass count never reaches the penalty.
      {"time-out with three of four letters", "Wagen", "wait 50\n" + KeysApart("age", 10), 4000, 100, 180, 30,
       false, 4018},
      {"time-out with penalties and nothing found", "Wagen", "", 100, 100, 180, 0, false, 118},
      {"one-character answer counts as perfect", "Z", "", 0, 100, 180, 0, false, 0},
      // Its maximum is 0 as well, so the score 0 reaches it.
      {"empty answer counts as perfect", "", "", 1200, 100, 180, 0, false, 1190},
      // Budget 5: a penalty every 50 passes, so the letter comes at once.
      {"budget cut below zero stops at zero", "ab", "wait 5\nkey b\n", 5, 100, 180, 10, true, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoundRig rig(c.script);
    rig.SetOnlyEntry("Auto", c.answer, "машина");
    rig.SetTime(c.budget, c.cut, c.boost);
    rig.g.s.TotalScore = 7;
    PlayRound(rig.g);
    EXPECT_EQ(rig.g.s.RoundScore, c.score);
    EXPECT_EQ(LampLit(rig), c.lamp);
    EXPECT_EQ(rig.g.s.TimeBudget, c.budget_after);
    EXPECT_EQ(rig.g.s.TotalScore, 7 + c.score);
    EXPECT_TRUE(
        ShowsText(rig, Utf8ToCp866("ВАШ РЕЗУЛЬТАТ - ") + std::to_string(c.score) + " !", 240, 127, 15));
  }
}

TEST(RoundEnd, MeaningBoxShowsTheMeaningBetweenItsLabels) {
  RoundRig rig("wait 50\n" + KeysApart("agen", 10));
  rig.SetOnlyEntry("Auto", "Wagen", "машина");
  PlayRound(rig.g);
  EXPECT_EQ(rig.Visible(300, 300), 10) << "the box is filled";
  EXPECT_EQ(rig.Visible(300, 287), 1) << "and outlined";
  EXPECT_EQ(rig.Visible(500, 300), 10) << "its round right end";
  // Each text stands on the box's fill, so its rectangle is fill and glyphs.
  for (const auto& [text, x, colour] :
       {std::tuple{std::string("ЗНАЧЕНИЕ:"), 180, 1}, std::tuple{std::string("машина"), 258, 15}}) {
    const std::string bytes = Utf8ToCp866(text);
    int glyph = 0, fill = 0;
    for (int y = 297; y < 305; ++y)
      for (int dx = 0; dx < 8 * static_cast<int>(bytes.size()); ++dx) {
        const int c = rig.Visible(x + dx, y);
        glyph += c == colour;
        fill += c == 10;
      }
    EXPECT_GT(glyph, 10 * static_cast<int>(bytes.size())) << text;
    EXPECT_EQ(glyph + fill, 64 * static_cast<int>(bytes.size())) << text;
  }
}

TEST(RoundEnd, GivenWordAndAnswerStandCentredOnTheBottomLine) {
  struct Case {
    const char* word;
    const char* answer;
    int word_x, answer_x;
  };
  for (const Case& c : {Case{"Auto", "Wagen", 137, 418}, Case{"Z", "Autobahnen", 166, 370}}) {
    SCOPED_TRACE(c.word);
    RoundRig rig;
    rig.SetOnlyEntry(c.word, c.answer);
    rig.SetTime(0);
    PlayRound(rig.g);
    EXPECT_TRUE(ShowsBottomWord(rig, c.word, c.word_x, 0, 250));
    EXPECT_TRUE(ShowsBottomWord(rig, c.answer, c.answer_x, 384, 639));
  }
}

TEST(RoundEnd, ClosingSoundOnlyWithSoundOnThreeSecondsEitherWayAndTypedKeysDropped) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    RoundRig rig("wait 50\nkey b\nwait 1000\ntype xyz\nwait 1000\ntype abc\n", RigOptions{kNoonUs, true});
    rig.SetOnlyEntry("Auto", "ab");
    rig.g.s.SoundOn = sound;
    DrawRoundBoard(rig.g);
    ASSERT_TRUE(rig.RunGuessLoopUntilStopped());
    const int64_t ended = rig.Elapsed();
    const size_t tones_before = rig.Tones().size();
    FinishRound(rig.g);
    const int64_t took = rig.Elapsed() - ended;
    EXPECT_GE(took, sound ? 3'900'000 : 3'000'000);
    EXPECT_LT(took, sound ? 3'950'000 : 3'050'000);
    EXPECT_EQ(rig.Tones().size() > tones_before, sound);
    EXPECT_FALSE(rig.pc.console.KeyPressed()) << "typed keys do not reach the next round";
  }
}

}  // namespace
}  // namespace syn::test
