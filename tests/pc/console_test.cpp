#include "pc/console.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "display/linked_images.h"
#include "pc/ega.h"
#include "pc/graphics.h"
#include "pc/memory.h"
#include "tests/support/scripted_front_end.h"

namespace syn::test {
namespace {

// The clock moves by hand (a reading costs nothing) and every call the
// console makes is recorded.
constexpr ScriptedFrontEnd::Settings kRecordingFrontEnd{.read_cost_us = 0,
                                                        .throw_when_keys_run_out = false,
                                                        .record_calls = true};

constexpr uint16_t kBios = Memory::kBiosDataSegment;

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : memory(ega), graph(memory, ega), console(memory, ega, graph, fe) {
    memory.WriteWord(kBios, Memory::kKeyboardHead, Memory::kKeyboardRingStart);
    memory.WriteWord(kBios, Memory::kKeyboardTail, Memory::kKeyboardRingStart);
  }
  uint16_t Head() { return memory.ReadWord(kBios, Memory::kKeyboardHead); }
  uint16_t Tail() { return memory.ReadWord(kBios, Memory::kKeyboardTail); }
  void Type(uint8_t ascii, uint8_t scan = 0) { fe.arrived.push_back({ascii, scan}); }

  ScriptedFrontEnd fe{kRecordingFrontEnd};
  EgaAdapter ega;
  Memory memory;
  Graphics graph;
  Console console;
};

TEST_F(ConsoleTest, OrdinaryKeyGivesItsCharacter) {
  Type('a', 0x1E);
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(Head(), Tail());
}

TEST_F(ConsoleTest, ExtendedKeyGivesZeroThenScanCode) {
  Type(0, 0x3B);  // F1
  Type('x', 0x2D);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_TRUE(console.KeyPressed());  // the scan code is still to be read
  EXPECT_EQ(console.ReadKey(), 0x3B);
  EXPECT_EQ(console.ReadKey(), 'x');
  EXPECT_FALSE(console.KeyPressed());
}

TEST_F(ConsoleTest, KeysLandInTheBiosRing) {
  Type('q', 0x10);
  console.KeyPressed();
  EXPECT_EQ(Head(), Memory::kKeyboardRingStart);
  EXPECT_EQ(Tail(), Memory::kKeyboardRingStart + 2);
  EXPECT_EQ(memory.ReadWord(kBios, Memory::kKeyboardRingStart), 0x1071);
}

TEST_F(ConsoleTest, KeyPressedTakesNoKey) {
  Type('z');
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 'z');
  EXPECT_FALSE(console.KeyPressed());
}

TEST_F(ConsoleTest, FlushCopiesHeadIntoTail) {
  for (uint8_t c : {'a', 'b', 'c'}) Type(c);
  console.KeyPressed();
  EXPECT_NE(Head(), Tail());
  console.FlushKeyboard();
  EXPECT_EQ(Tail(), Head());
  EXPECT_FALSE(console.KeyPressed());
  Type('d');
  EXPECT_EQ(console.ReadKey(), 'd');
}

TEST_F(ConsoleTest, FlushAlsoDropsKeysTheFrontEndStillHolds) {
  Type('a');  // typed, not yet taken into the BIOS buffer
  console.FlushKeyboard();
  EXPECT_FALSE(console.KeyPressed());
}

TEST_F(ConsoleTest, FlushWorksOnWhateverTheHeadWordSays) {
  memory.WriteWord(kBios, Memory::kKeyboardHead, 0x0030);
  memory.WriteWord(kBios, Memory::kKeyboardTail, 0x0024);
  console.FlushKeyboard();
  EXPECT_EQ(Tail(), 0x0030);
}

TEST_F(ConsoleTest, RingHoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < 20; ++i) Type(static_cast<uint8_t>('A' + i));
  console.KeyPressed();
  std::string read;
  while (console.KeyPressed()) read += static_cast<char>(console.ReadKey());
  EXPECT_EQ(read, "ABCDEFGHIJKLMNO");
}

TEST_F(ConsoleTest, RingWrapsAround) {
  std::string read;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 7; ++i) Type(static_cast<uint8_t>('a' + (round * 7 + i) % 26));
    while (console.KeyPressed()) read += static_cast<char>(console.ReadKey());
  }
  EXPECT_EQ(read, "abcdefghijklmnopqrstuvwxyzabcdefghi");
}

TEST_F(ConsoleTest, ReadKeyWaitsThroughTheFrontEnd) {
  fe.keys.push_back({'k', 0x25});
  EXPECT_EQ(console.ReadKey(), 'k');
  ASSERT_EQ(fe.waits.size(), 1u);
  EXPECT_GT(fe.waits[0], 0);
  EXPECT_LE(fe.waits[0], Console::kServiceSliceUs);
}

TEST_F(ConsoleTest, ToneOfEighteenHertzOrLessIsIgnored) {
  console.ToneOn(440);
  console.ToneOn(18);
  console.ToneOn(0);
  console.ToneOn(-5);
  console.ToneOn(19);
  console.ToneOff();
  EXPECT_EQ(fe.tones, (std::vector<int>{440, 19, 0}));
}

TEST_F(ConsoleTest, PauseSleepsInShortSlicesAndServices) {
  const int64_t start = fe.now;
  const int polls = fe.polls;
  console.Pause(500);
  EXPECT_EQ(fe.now - start, 500'000);
  for (int64_t s : fe.sleeps) EXPECT_LE(s, Console::kServiceSliceUs);
  EXPECT_GE(fe.polls - polls, 500'000 / Console::kServiceSliceUs);
}

// Hundredths since midnight that the clock of a pass at `us` reads.
int HundredthsAt(int64_t us) {
  const int64_t day_us = us % (int64_t{86'400} * 1'000'000);
  const int64_t ticks = day_us * Console::kTimerHz / (Console::kTimerDivisor * 1'000'000);
  return static_cast<int>(ticks * Console::kTimerDivisor * 100 / Console::kTimerHz);
}

int Hundredths(const TimeOfDay& t) {
  return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// Polls as the round's loop does, passes `first` to `first + count - 1` of a
// run that started at `start`, the caller spending `work_us` of the clock on
// each; true when every pass read the clock that a pass paced one by one
// reads: the run's start plus its number of quanta.
::testing::AssertionResult PassesReadTheirOwnTime(Console& console, ScriptedFrontEnd& fe, int64_t start,
                                                  int first, int count, int64_t work_us = 0) {
  for (int n = first; n < first + count; ++n) {
    console.KeyPressed();
    const int read = Hundredths(console.GetTime());
    const int expected = HundredthsAt(start + n * Console::kKeyPollQuantumUs);
    if (read != expected)
      return ::testing::AssertionFailure() << "pass " << n << " read " << read << ", paced " << expected;
    fe.now += work_us;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ConsoleTest, KeyPollsReadTheClockOfTheirPlaceInThePace) {
  const int64_t start = fe.now;
  EXPECT_TRUE(PassesReadTheirOwnTime(console, fe, start, 0, 4000));
  // A second of polls takes a second of the clock: never ahead of the last
  // pass's time, and behind it by less than a clock tick.
  const int64_t last_pass = start + 3999 * Console::kKeyPollQuantumUs;
  EXPECT_GE(fe.now, last_pass);
  EXPECT_LT(fe.now, last_pass + 55'000);
  // Waiting cost next to nothing: a wake-up a tick (18.2 a second) and the
  // short waits of the run's first empty polls, not one a pass.
  EXPECT_LE(fe.waits.size(), 19u + Console::kEmptyPollsBeforeLongWait);
  EXPECT_TRUE(fe.sleeps.empty());
  // Every pass is counted, the ones a stretch ran without looking too; the
  // front end saw only a poll a stretch, so its polls count no passes.
  EXPECT_EQ(console.KeyPollCount(), 4000);
  EXPECT_LT(fe.polls, 100);
}

TEST_F(ConsoleTest, PacingCountsTheCallersOwnTime) {
  const int64_t start = fe.now;
  EXPECT_TRUE(PassesReadTheirOwnTime(console, fe, start, 0, 400, 100));
  const int64_t last_pass = start + 399 * Console::kKeyPollQuantumUs;
  EXPECT_GE(fe.now, last_pass);
  EXPECT_LT(fe.now, last_pass + 55'000);
}

TEST_F(ConsoleTest, PacingMakesUpAShortDelayButNotALongAbsence) {
  const int64_t start = fe.now;
  ASSERT_TRUE(PassesReadTheirOwnTime(console, fe, start, 0, 100));
  fe.now += 15'000;  // one slow pass: the run goes on and catches up
  EXPECT_TRUE(PassesReadTheirOwnTime(console, fe, start, 100, 400));
  EXPECT_LT(fe.now, start + 500 * Console::kKeyPollQuantumUs + 55'000);

  console.Pause(1000);  // the caller was away (a screen): a new run starts
  const int64_t back = fe.now;
  EXPECT_TRUE(PassesReadTheirOwnTime(console, fe, back, 0, 400));
  EXPECT_LT(fe.now, back + 400 * Console::kKeyPollQuantumUs + 55'000);
}

TEST_F(ConsoleTest, ALoopThatPollsTwiceAndLeavesIsNotHeldUp) {
  console.Pause(10);  // away from the polls
  const int64_t start = fe.now;
  console.KeyPressed();
  console.KeyPressed();
  EXPECT_EQ(fe.now - start, Console::kKeyPollQuantumUs);
}

TEST_F(ConsoleTest, ClockReadsThePassOnlyBetweenPolls) {
  const int64_t start = fe.now;
  for (int n = 0; n < 100; ++n) console.KeyPressed();
  const int64_t pass_99 = start + 99 * Console::kKeyPollQuantumUs;
  fe.now += 40'000;  // the caller's work, inside the catch-up
  EXPECT_EQ(Hundredths(console.GetTime()), HundredthsAt(pass_99));
  console.Pause(1);
  EXPECT_EQ(Hundredths(console.GetTime()), HundredthsAt(fe.now));
}

TEST_F(ConsoleTest, ClockNeverGoesBackWhenPollsCatchUpAfterAPause) {
  // A letter's sound pauses the round's loop for 8 ms; the passes after it
  // run late and catch up. A reading before a step's start would count as
  // a day gone by.
  for (int n = 0; n < 500; ++n) console.KeyPressed();
  int last = Hundredths(console.GetTime());
  for (int round = 0; round < 20; ++round) {
    console.Pause(8);
    for (int n = 0; n < 200; ++n) {
      const int read = Hundredths(console.GetTime());
      ASSERT_GE(read, last) << "round " << round << ", pass " << n;
      last = read;
      console.KeyPressed();
    }
  }
}

TEST_F(ConsoleTest, NextClockChangeIsTheNextTickOrMidnight) {
  constexpr int64_t kDay = int64_t{86'400} * 1'000'000;
  const auto first_us_of_tick = [](int64_t tick) {
    return (tick * Console::kTimerDivisor * 1'000'000 + Console::kTimerHz - 1) / Console::kTimerHz;
  };
  const int64_t last_tick = kDay * Console::kTimerHz / (Console::kTimerDivisor * 1'000'000);
  struct Case {
    int64_t us, next;
  } cases[] = {
      {0, first_us_of_tick(1)},
      {first_us_of_tick(1) - 1, first_us_of_tick(1)},
      {first_us_of_tick(1), first_us_of_tick(2)},
      {first_us_of_tick(655'447) + 20'000, first_us_of_tick(655'448)},
      {first_us_of_tick(last_tick) - 1, first_us_of_tick(last_tick)},
      {first_us_of_tick(last_tick), kDay},  // the day's last tick is cut short
      {kDay - 1, kDay},
      {kDay + 3, kDay + first_us_of_tick(1)},  // the day after the program started
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.us);
    EXPECT_EQ(Console::NextClockChange(c.us), c.next);
    fe.now = c.us;
    const int before = Hundredths(console.GetTime());
    fe.now = c.next - 1;
    EXPECT_EQ(Hundredths(console.GetTime()), before);
    fe.now = c.next;
    EXPECT_NE(Hundredths(console.GetTime()), before);
  }
}

TEST_F(ConsoleTest, ClockMovesInCoarseTicks) {
  fe.now = 0;
  std::set<int> steps;
  TimeOfDay last = console.GetTime();
  int changes = 0;
  for (int64_t us = 0; us < 2'000'000; us += 500) {
    fe.now = us;
    const TimeOfDay t = console.GetTime();
    const int a = last.seconds * 100 + last.hundredths, b = t.seconds * 100 + t.hundredths;
    if (a != b) {
      steps.insert(b - a);
      ++changes;
    }
    last = t;
  }
  EXPECT_EQ(steps, (std::set<int>{5, 6}));
  EXPECT_EQ(changes, 36);  // 18.2 ticks a second
}

TEST_F(ConsoleTest, ClockGivesTheTimeOfDayAndFoldsDays) {
  fe.now = ((int64_t{13} * 60 + 45) * 60 + 30) * 1'000'000 + 500'000;
  TimeOfDay t = console.GetTime();
  EXPECT_EQ(t.hours, 13);
  EXPECT_EQ(t.minutes, 45);
  EXPECT_EQ(t.seconds, 30);
  EXPECT_GE(t.hundredths, 44);
  EXPECT_LE(t.hundredths, 50);
  fe.now += int64_t{86'400} * 1'000'000;
  const TimeOfDay next_day = console.GetTime();
  EXPECT_EQ(next_day.hours, 13);
  EXPECT_EQ(next_day.hundredths, t.hundredths);
  fe.now = int64_t{86'400} * 1'000'000 - 1;
  t = console.GetTime();
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(t.seconds, 59);
}

TEST_F(ConsoleTest, SeedingTwiceInOneTickRepeatsTheSequence) {
  // The first microsecond of a clock tick at about ten o'clock.
  const int64_t tick = 655'447;
  fe.now = (tick * Console::kTimerDivisor * 1'000'000 + Console::kTimerHz - 1) / Console::kTimerHz;
  console.Randomize();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(console.Random(1000));
  fe.now += 40'000;  // still inside the tick (about 54.9 ms)
  console.Randomize();
  std::vector<int> second;
  for (int i = 0; i < 20; ++i) second.push_back(console.Random(1000));
  EXPECT_EQ(first, second);
  fe.now += 40'000;  // the next tick
  console.Randomize();
  std::vector<int> third;
  for (int i = 0; i < 20; ++i) third.push_back(console.Random(1000));
  EXPECT_NE(first, third);
}

TEST_F(ConsoleTest, RandomIsEvenlySpreadBelowN) {
  console.Randomize();
  std::vector<int> counts(7);
  for (int i = 0; i < 70'000; ++i) {
    const int r = console.Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    ++counts[static_cast<size_t>(r)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10'000, 400);
  EXPECT_EQ(console.Random(0), 0);
  EXPECT_EQ(console.Random(1), 0);
}

TEST_F(ConsoleTest, QuitRequestRunsTheHookOnce) {
  int runs = 0;
  console.SetQuitHook([&] { ++runs; });
  console.Service();
  EXPECT_EQ(runs, 0);
  fe.quit = true;
  console.Service();
  console.KeyPressed();
  console.Pause(30);
  EXPECT_EQ(runs, 1);
}

TEST_F(ConsoleTest, QuitHookThatEndsTheProgramLeavesAWait) {
  console.SetQuitHook([&] { console.EndProgram(0); });
  fe.quit = true;
  try {
    console.ReadKey();
    FAIL() << "ReadKey returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
}

TEST_F(ConsoleTest, HookMayRemoveItselfWhileRunning) {
  int runs = 0;
  console.SetQuitHook([&] {
    console.SetQuitHook(nullptr);
    ++runs;
  });
  fe.quit = true;
  console.Service();
  EXPECT_EQ(runs, 1);
}

TEST_F(ConsoleTest, PresentsOnlyChangesAtMostSixtyASecond) {
  console.Service();
  const size_t first = fe.presents.size();  // the power-on picture
  EXPECT_EQ(first, 1u);
  fe.now += 100'000;
  console.Service();
  EXPECT_EQ(fe.presents.size(), first);  // nothing changed
  ega.WriteWindow(0, 0xFF);
  console.Service();
  EXPECT_EQ(fe.presents.size(), first + 1);
  ega.WriteWindow(1, 0xFF);
  fe.now += 10'000;
  console.Service();
  EXPECT_EQ(fe.presents.size(), first + 1);  // too soon
  fe.now += 7'000;
  console.Service();
  EXPECT_EQ(fe.presents.size(), first + 2);
}

TEST_F(ConsoleTest, KeyWaitEndsWhenTheChangedPictureIsDue) {
  console.Service();  // presents the power-on picture
  fe.now += 12'000;
  ega.WriteWindow(0, 0xFF);
  fe.keys.push_back({'a', 0x1E});
  EXPECT_EQ(console.ReadKey(), 'a');
  ASSERT_EQ(fe.waits.size(), 1u);
  EXPECT_EQ(fe.waits[0], Console::kPresentIntervalUs - 12'000);
  EXPECT_EQ(fe.presents.size(), 2u);
}

// A picture changed during the polls of a quiet loop, while the frame
// before is still on show for less than a frame's time: the loop's long
// wait ends when the new frame falls due (not at the next clock tick), so
// it shows within a frame and one pass of the one before.
TEST_F(ConsoleTest, PollsShowAChangedPictureOnceItsFrameIsDue) {
  for (int n = 0; n < 100; ++n) console.KeyPressed();
  for (int change = 0; change < 40; ++change) {
    SCOPED_TRACE(change);
    ega.WriteWindow(0, static_cast<uint8_t>(2 * change));
    const size_t shown = fe.presents.size();
    while (fe.presents.size() == shown) console.KeyPressed();
    const int64_t first = fe.presents.back();
    ega.WriteWindow(0, static_cast<uint8_t>(2 * change + 1));  // too soon to show
    while (fe.presents.size() == shown + 1) console.KeyPressed();
    EXPECT_GE(fe.presents.back(), first + Console::kPresentIntervalUs);
    EXPECT_LE(fe.presents.back(), first + Console::kPresentIntervalUs + Console::kKeyPollQuantumUs);
    for (int n = 0; n < 37 * change % 200; ++n) console.KeyPressed();  // to other places of the tick
  }
}

TEST_F(ConsoleTest, TextModeSetsTheModeByteAndClears) {
  console.WriteText("old");
  console.SetTextMode(2);
  EXPECT_EQ(memory.ReadByte(kBios, Memory::kVideoMode), 2);
  EXPECT_EQ(console.TextScreen(), "");
  console.SetTextMode(3);
  EXPECT_EQ(memory.ReadByte(kBios, Memory::kVideoMode), 3);
}

TEST_F(ConsoleTest, TextModeLeavesGraphics) {
  ASSERT_GE(graph.RegisterBGIdriver(EgaVgaDriverImage()), 0);
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
  graph.InitGraph(driver, mode, "");
  ASSERT_TRUE(graph.InGraphicsMode());
  console.SetTextMode(3);
  EXPECT_FALSE(graph.InGraphicsMode());
}

TEST_F(ConsoleTest, WriteTextHandlesLineEndsAndWraps) {
  console.SetTextMode(3);
  console.WriteText(" NOT FOUND !  \r\nsecond\rS");
  EXPECT_EQ(console.TextScreen(), " NOT FOUND !\nSecond\n");
  console.SetTextMode(3);
  console.WriteText(std::string(85, 'x'));
  EXPECT_EQ(console.TextScreen(), std::string(80, 'x') + "\nxxxxx\n");
  console.SetTextMode(3);
  console.WriteText("ab\ncd");  // a line feed alone keeps the column
  EXPECT_EQ(console.TextScreen(), "ab\n  cd\n");
}

TEST_F(ConsoleTest, TextScreenScrollsAtTheBottom) {
  console.SetTextMode(3);
  for (int i = 0; i < 30; ++i) console.WriteText("line " + std::to_string(i) + "\r\n");
  const std::string screen = console.TextScreen();
  EXPECT_EQ(screen.substr(0, 8), "line 6\nl");
  EXPECT_NE(screen.find("line 29\n"), std::string::npos);
}

TEST_F(ConsoleTest, EndProgramSilencesAndThrows) {
  console.ToneOn(880);
  try {
    console.EndProgram(7);
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 7);
  }
  EXPECT_EQ(fe.tones.back(), 0);
}

}  // namespace
}  // namespace syn::test
