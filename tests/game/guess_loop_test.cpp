// Typing in a round: which keys count, how letters are matched, the echo,
// the twenty-letter limit, the keys that call up other screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/pages.h"
#include "display/pictures.h"
#include "game/round.h"
#include "pc/codepage.h"
#include "tests/game/round_rig.h"

namespace syn::test {
namespace {

struct MatchCase {
  const char* answer;
  const char* typed;   // UTF-8; ä ö ü ß arrive as their Ctrl keys
  const char* marked;  // the working synonym afterwards, "%" for found
  int found;
};

TEST(GuessLoop, LettersMatchByCaseLeftmostFirstOncePerPress) {
  const std::vector<MatchCase> cases = {
      {"Gassen", "sss", "Ga%%en", 2},  // a repeat is found once per press, then echoed only
      {"Haus", "AUSh", "Haus", 0},     // case must match; the first letter is never searched
      {"Anna", "Aa", "Ann%", 1},       // the shown first letter only finds a later one
      {"Blatt", "tat", "Bl%%%", 3},    // the second t finds the one still open
      {"Straße", "ßr", "St%a%e", 2},   // Ctrl+S types ß
      {"Bär", "ä", "B%r", 1},          // Ctrl+A types ä
      {"Öl", "ö", "Öl", 0},            // a capital umlaut cannot be typed
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.answer);
    RoundRig rig("wait 50\n" + KeysApart(c.typed, 20) + "wait 50\nclose\n");
    rig.SetOnlyEntry("Wort", c.answer);
    DrawRoundBoard(rig.g);
    ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
    EXPECT_EQ(GermanToUtf8(rig.g.s.WorkingSynonyms[1]), c.marked);
    EXPECT_EQ(rig.g.s.FoundCount, c.found);
    const int typed = static_cast<int>(DecodeUtf8(c.typed).size());
    EXPECT_EQ(rig.g.s.StepsLeft, 20 - typed) << "every typed letter uses a step";
  }
}

TEST(GuessLoop, FoundLetterFillsItsCircleAndGrowsTheBar) {
  RoundRig rig("wait 50\nkey g\nwait 50\nclose\n");
  rig.SetOnlyEntry("Auto", "Wagen");
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_GT(rig.CountColour(1, 296, 50, 344, 100), 20) << "g in circle 3";
  EXPECT_EQ(rig.CountColour(1, 170, 50, 218, 100), 0) << "circle 2 still empty";
  EXPECT_EQ(rig.g.s.FoundBarEnd, 4);
}

TEST(GuessLoop, KeysThatGiveNoLetterAreNeitherEchoedNorCounted) {
  RoundRig rig(
      "wait 50\nkey Space\nwait 10\nkey Enter\nwait 10\nkey Backspace\nwait 10\nkey Esc\n"
      "wait 10\nkey 5\nwait 10\nkey ж\nwait 10\nkey Up\nwait 10\nkey F3\nwait 10\nkey %\n"
      "wait 50\nclose\n");
  rig.SetOnlyEntry("Haus", "Heim");
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_EQ(rig.g.s.StepsLeft, 20);
  EXPECT_EQ(rig.g.s.EchoX, 20);
  EXPECT_TRUE(rig.LikeBareBoard(0, 0, 200, 40)) << "nothing echoed";
  EXPECT_EQ(rig.g.s.WorkingSynonyms[1], "Heim");
}

TEST(GuessLoop, LettersTypedWhileTheBoardWasDrawnAreDropped) {
  RoundRig rig("type ag\nwait 100\nclose\n");
  rig.SetOnlyEntry("Auto", "Wagen");
  DrawRoundBoard(rig.g);
  rig.pc.console.Pause(10);  // the letters arrive before the loop starts
  ASSERT_TRUE(rig.pc.console.KeyPressed());
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_EQ(rig.g.s.FoundCount, 0);
  EXPECT_EQ(rig.g.s.StepsLeft, 20);
  EXPECT_TRUE(rig.LikeBareBoard(0, 0, 200, 40)) << "nothing echoed";
}

TEST(GuessLoop, EchoRunsTenToALineAndWrapsAtTheEleventhLetter) {
  RoundRig rig("wait 50\n" + KeysApart("äqqqqqqqqzx", 20) + "wait 50\nclose\n");
  rig.SetOnlyEntry("Haus", "Heim");
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_TRUE(ShowsText(rig, "\x84", 30, 15, 8, true)) << "ä, not the Cyrillic letter";
  EXPECT_TRUE(ShowsText(rig, "q", 40, 15, 8));
  EXPECT_TRUE(ShowsText(rig, "z", 120, 15, 8));
  EXPECT_TRUE(ShowsText(rig, "x", 30, 25, 8));
  EXPECT_EQ(rig.g.s.EchoX, 30);
  EXPECT_EQ(rig.g.s.EchoY, 25);
}

TEST(GuessLoop, TwentyLettersEndTheRoundWhateverTheTime) {
  RoundRig rig("wait 50\n" + KeysApart("qqqqqqqqqqqqqqqqqqqqqqqq", 10) + "wait 1000\nclose\n");
  rig.SetOnlyEntry("Haus", "Heim");
  DrawRoundBoard(rig.g);
  ASSERT_TRUE(rig.RunGuessLoopUntilStopped()) << "the round ends by itself";
  EXPECT_EQ(rig.g.s.StepsLeft, 0);
  EXPECT_EQ(rig.g.s.FoundCount, 0);
  EXPECT_LT(rig.Elapsed(), 500'000) << "twenty letters, no waiting for the clock";
  EXPECT_EQ(rig.g.s.EchoY, 25);
  EXPECT_EQ(rig.g.s.EchoX, 120) << "the twentieth letter ends the second line";
}

TEST(GuessLoop, TimeOutShowsTheLampAndThePictureAndTheClockBarIsGone) {
  RoundRig rig("wait 50\n" + KeysApart("qqqqqqqqqqqqqqqqqqqq", 10) + "wait 1000\nclose\n");
  rig.SetOnlyEntry("Haus", "Heim");
  DrawRoundBoard(rig.g);
  ASSERT_TRUE(rig.RunGuessLoopUntilStopped());

  EXPECT_EQ(rig.Visible(315, 248), 7) << "the lamp, left of the picture";
  // The bar's block has gone into its trail: every byte column from 54 to 78
  // of the bar's rows shows the bare board's column 78.
  for (int y = 171; y <= 293; ++y)
    for (int x = 432; x <= 631; ++x) ASSERT_EQ(rig.Visible(x, y), rig.Work(624 + x % 8, y)) << x << "," << y;
  // The time-out picture from the sprite picture, 8 pixels left and 22 up.
  DecodePicture(rig.pc, rig.g.s.SpritePicture, 1);
  for (int y = 172; y <= 292; ++y)
    for (int x = 328; x <= 431; ++x) ASSERT_EQ(rig.Visible(x, y), rig.Work(x + 8, y + 22)) << x << "," << y;
}

TEST(GuessLoop, LastLetterEndsTheRoundAtOnceWithoutAClockStep) {
  RoundRig rig("wait 50\nkey t\nwait 20\nkey x\nwait 20\nkey p\nwait 1000\nclose\n");
  rig.SetOnlyEntry("Auto", "Kat t");  // letters a, t, t to find; the blank is found
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_EQ(rig.g.s.StepsLeft, 17);

  RoundRig won("wait 50\nkey b\nwait 1000\nclose\n");
  won.SetOnlyEntry("Auto", "ab");
  DrawRoundBoard(won.g);
  ASSERT_TRUE(won.RunGuessLoopUntilStopped());
  EXPECT_EQ(won.g.s.StepsLeft, 20);
  EXPECT_EQ(won.g.s.FoundCount, 1);
}

TEST(GuessLoop, OneCharacterAnswerCanOnlyEndByTheClock) {
  RoundRig rig("wait 50\nkey Z\nwait 10\nkey z\nwait 100\nclose\n");
  rig.SetOnlyEntry("Zeichen", "Z");
  DrawRoundBoard(rig.g);
  ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
  EXPECT_EQ(rig.g.s.FoundCount, 0);
  EXPECT_EQ(rig.g.s.StepsLeft, 18);
}

struct ScreenCase {
  const char* call;     // the key that calls the screen up
  const char* dismiss;  // the key that puts it away
};

// F1 and F2 show their screens on the work page; the board on the visible
// page stays as it was, and the time away costs one clock step at most.
TEST(GuessLoop, InstructionsAndTotalLeaveTheBoardUntouched) {
  for (const ScreenCase& c : {ScreenCase{"F1", "Space"}, ScreenCase{"F2", "Enter"}}) {
    SCOPED_TRACE(c.call);
    const std::string call = "wait 50\nkey q\nwait 50\nkey " + std::string(c.call) + "\nwait 10000\n";

    RoundRig up(call + "close\n");
    up.SetOnlyEntry("Auto", "Wagen");
    DrawRoundBoard(up.g);
    const std::vector<uint8_t> board = up.VisiblePixels();
    ASSERT_FALSE(up.RunGuessLoopUntilStopped());
    EXPECT_EQ(up.pc.ega.StartAddress(), kWorkPageOffset) << "the screen is up";
    EXPECT_EQ(up.g.pc.graph.ActivePage(), 1);

    RoundRig back(call + "key " + c.dismiss + "\nwait 100\nclose\n");
    back.SetOnlyEntry("Auto", "Wagen");
    DrawRoundBoard(back.g);
    ASSERT_FALSE(back.RunGuessLoopUntilStopped());
    EXPECT_EQ(back.pc.ega.StartAddress(), kVisiblePageOffset);
    EXPECT_EQ(back.g.pc.graph.ActivePage(), 0);
    EXPECT_EQ(back.g.s.StepsLeft, 18) << "one step for the letter, one for the time away";
    EXPECT_EQ(back.g.s.RoundScore, 0) << "passes are not counted while the screen is up";
    // Apart from the echo and the clock bar's moved block, the board is the
    // one drawn before the screen was called.
    const std::vector<uint8_t> after = back.VisiblePixels();
    int changed = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool echo = x >= 30 && x < 38 && y >= 15 && y < 23;
        const bool clock = x >= 504 && y >= 171 && y <= 293;
        if (!echo && !clock) changed += after[y * 640 + x] != board[y * 640 + x];
      }
    EXPECT_EQ(changed, 0);
  }
}

TEST(GuessLoop, F9SilencesFoundLettersAndASecondF9BringsTheSoundBack) {
  for (int presses : {0, 1, 2}) {
    SCOPED_TRACE(presses);
    std::string script = "wait 50\n";
    for (int i = 0; i < presses; ++i) script += "key F9\nwait 20\n";
    RoundRig rig(script + "key g\nwait 50\nclose\n", RigOptions{kNoonUs, true});
    rig.SetOnlyEntry("Auto", "Wagen");
    DrawRoundBoard(rig.g);
    ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
    EXPECT_EQ(rig.g.s.SoundOn, presses != 1);
    const bool sounded = rig.Tones().find("tone 600 Hz") != std::string::npos &&
                         rig.Tones().find("tone 4000 Hz") != std::string::npos;
    EXPECT_EQ(sounded, presses != 1);
  }
}

TEST(GuessLoop, F10EndsTheProgramFromTheRound) {
  RoundRig rig("wait 50\nkey F10\n");
  rig.SetOnlyEntry("Auto", "Wagen");
  DrawRoundBoard(rig.g);
  try {
    RunGuessLoop(rig.g);
    ADD_FAILURE() << "the loop returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
}

struct ClockCase {
  const char* name;
  int64_t start_us;
  int32_t budget;
  int64_t shortest_us, longest_us;  // how long twenty steps take
};

TEST(GuessLoop, TwentyClockStepsEndAnIdleRound) {
  const int64_t kDayUs = int64_t{24} * 3600 * 1'000'000;
  const std::vector<ClockCase> cases = {
      // A step is due once more than budget / 12 hundredths have passed,
      // measured on a clock that moves in ticks of about 5.5 hundredths.
      {"noon", kNoonUs, 1200, 20'000'000, 22'100'000},
      {"across midnight", kDayUs - 5'000'000, 1200, 20'000'000, 22'100'000},
      {"no time at all", kNoonUs, 0, 1'000'000, 1'100'000},
      // 132 / 12 is 11, which two ticks may just reach but not pass: every
      // step waits for the third tick.
      {"a step only past the twelfth", kNoonUs, 132, 3'240'000, 3'300'000},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoundRig rig("wait 60000\nclose\n", RigOptions{c.start_us, false});
    rig.SetOnlyEntry("Haus", "Heim");
    rig.SetTime(c.budget);
    DrawRoundBoard(rig.g);
    ASSERT_TRUE(rig.RunGuessLoopUntilStopped()) << "the clock stopped stepping";
    EXPECT_EQ(rig.g.s.StepsLeft, 0);
    EXPECT_GE(rig.Elapsed(), c.shortest_us);
    EXPECT_LE(rig.Elapsed(), c.longest_us);
  }
}

}  // namespace
}  // namespace syn::test
