/*
 * Drives the headless front end with short replay scripts and checks what happens at which
 * microsecond of its virtual clock. Time moves only through calls such as sleeping, waiting or
 * reading the clock, so results are exact and no test waits in real time. Script events fall due
 * as that clock reaches them: keys go to a sink through PollInput, a close raises the quit request
 * and a shot saves the shown page. Later tests put a whole Machine on the front end, so that
 * console reads, pauses and clock loops run on the same clock. Once the script has nothing left,
 * an open-ended wait throws ScriptEnded.
 */
#include "frontends/headless/headless_frontend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "imaging/png_file.h"
#include "pc/machine.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

// Tests that set no start time count from here: the default clock starts at 12:00, or
// 43,200,000,000 µs after midnight.
constexpr int64_t kNoon = int64_t{12} * 3600 * 1'000'000;

class Keys final : public KeySink {
 public:
  // Only the character code is kept, so an extended key, whose code is 0, would add a NUL to the
  // string.
  void KeyArrived(PcKey key) override { got += static_cast<char>(key.ascii); }
  std::string got;
};

HeadlessFrontEnd FrontEndFor(std::string_view script, HeadlessOptions options = {}) {
  return HeadlessFrontEnd(ParseReplayScript(script), std::move(options));
}

TEST(HeadlessFrontEnd, ClockStartsAtTheStartAndMovesOnlyWhenMade) {
  HeadlessOptions options;
  options.start_us = int64_t{8} * 3600 * 1'000'000;
  HeadlessFrontEnd fe = FrontEndFor("", options);
  EXPECT_EQ(fe.Clock(), options.start_us);
  // Reading the time moves the clock by the read cost and returns the moved value, while Clock()
  // only looks. The cost therefore shows up again in the sum after the sleep.
  EXPECT_EQ(fe.NowMicroseconds(), options.start_us + HeadlessFrontEnd::kReadCostUs);
  fe.SleepMicroseconds(1234);
  EXPECT_EQ(fe.Clock(), options.start_us + HeadlessFrontEnd::kReadCostUs + 1234);
}

TEST(HeadlessFrontEnd, KeysArriveWhenTheClockReachesThem) {
  HeadlessFrontEnd fe = FrontEndFor("key a\nwait 100\nkey b\n");
  Keys sink;
  fe.PollInput(sink);
  EXPECT_EQ(sink.got, "a");
  fe.SleepMicroseconds(99'000);
  fe.PollInput(sink);
  EXPECT_EQ(sink.got, "a");
  // This brings the clock to exactly 100 ms after the start; a key due at the very time of the
  // poll counts as arrived.
  fe.SleepMicroseconds(1'000);
  fe.PollInput(sink);
  EXPECT_EQ(sink.got, "ab");
}

TEST(HeadlessFrontEnd, WaitingJumpsToTheNextEventThenTheScriptEnds) {
  HeadlessFrontEnd fe = FrontEndFor("wait 5\nkey x\n");
  Keys sink;
  fe.WaitForInput(1'000'000);
  EXPECT_EQ(fe.Clock(), kNoon + 5'000);
  fe.WaitForInput(1'000'000);  // a key is there: no waiting
  EXPECT_EQ(fe.Clock(), kNoon + 5'000);
  fe.PollInput(sink);
  EXPECT_EQ(sink.got, "x");
  // With the key taken the script is used up, so no input could ever end this wait.
  EXPECT_THROW(fe.WaitForInput(1'000'000), ScriptEnded);
}

TEST(HeadlessFrontEnd, WaitingNeverPassesItsLimit) {
  HeadlessFrontEnd fe = FrontEndFor("wait 1000\nkey x\n");
  // The key is due after 1 s, but the limit of 10 ms comes first and the clock stops there.
  fe.WaitForInput(10'000);
  EXPECT_EQ(fe.Clock(), kNoon + 10'000);
}

TEST(HeadlessFrontEnd, CloseRequestsQuitAtItsTime) {
  HeadlessFrontEnd fe = FrontEndFor("wait 50\nclose\n");
  EXPECT_FALSE(fe.QuitRequested());
  fe.SleepMicroseconds(49'999);
  EXPECT_FALSE(fe.QuitRequested());
  fe.SleepMicroseconds(1);
  EXPECT_TRUE(fe.QuitRequested());
  EXPECT_THROW(fe.WaitForInput(1000), ScriptEnded);  // nothing left to wait for
}

TEST(HeadlessFrontEnd, TraceWritesEachToneChange) {
  std::ostringstream trace;
  HeadlessOptions options;
  options.trace = &trace;
  HeadlessFrontEnd fe = FrontEndFor("", options);
  fe.SetTone(440);
  // Setting the tone that already sounds writes no line, hence two lines for three calls.
  fe.SetTone(440);
  fe.SleepMicroseconds(250'000);
  fe.SetTone(0);
  EXPECT_EQ(trace.str(), "tone 440 Hz at 12:00:00.000000\ntone off at 12:00:00.250000\n");
  EXPECT_EQ(fe.Tone(), 0);
}

// The trace shows the time of day: past midnight it starts again at 00.
TEST(HeadlessFrontEnd, TraceTimeWrapsAtMidnight) {
  constexpr int64_t kHour = int64_t{3600} * 1'000'000;
  // The last row wraps twice: 49 h leaves 1 h after two days, and 61 s make 1 min 1 s, giving
  // 01:01:01.
  const std::pair<int64_t, const char*> times[] = {
      {0, "00:00:00.000000"},
      {24 * kHour - 1, "23:59:59.999999"},
      {24 * kHour, "00:00:00.000000"},
      {24 * kHour + 12'468'000, "00:00:12.468000"},
      {49 * kHour + 61'000'000, "01:01:01.000000"},
  };
  for (const auto& [us, text] : times) EXPECT_EQ(HeadlessFrontEnd::FormatTime(us), text);

  std::ostringstream trace;
  HeadlessOptions options;
  options.trace = &trace;
  options.start_us = 24 * kHour - 100'000;  // 23:59:59.9
  HeadlessFrontEnd fe = FrontEndFor("", options);
  fe.SetTone(440);
  fe.SleepMicroseconds(250'000);
  fe.SetTone(0);
  EXPECT_EQ(trace.str(), "tone 440 Hz at 23:59:59.900000\ntone off at 00:00:00.150000\n");
}

TEST(HeadlessFrontEnd, ShotIsTheShownPageWhenTheClockPassesIt) {
  TempGameFolder shots("headless-shots");
  HeadlessOptions options;
  options.shots_dir = shots.path();
  HeadlessFrontEnd fe = FrontEndFor("wait 10\nshot syn_headless_test_shot\n", options);
  EgaAdapter ega;
  ega.ResetPalette();
  // The adapter must be attached before the shot falls due, since the picture comes from it.
  fe.Attach(ega);
  ega.SetPlaneByte(0, 0, 0x80);  // pixel (0, 0): colour 1
  fe.SleepMicroseconds(9'999);
  EXPECT_TRUE(fe.ShotsWritten().empty());
  // The shot is due at 10,000 µs. The first sleep ends 1 µs short of it and this one runs past it
  // to 14,999 µs, so the shot is taken on the way.
  fe.SleepMicroseconds(5'000);
  ASSERT_EQ(fe.ShotsWritten().size(), 1u);
  const PngImage shot = ReadPng(fe.ShotsWritten()[0]);
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 350);
  // The picture holds RGB values, so each pixel is compared with the colour its palette register
  // gives: register 1 for the pixel set above, register 0 for its untouched neighbour.
  EXPECT_EQ(shot.Rgb(0, 0), EgaAdapter::ColourValueToRgb(ega.PaletteRegister(1)));
  EXPECT_EQ(shot.Rgb(1, 0), EgaAdapter::ColourValueToRgb(ega.PaletteRegister(0)));
  std::filesystem::remove(fe.ShotsWritten()[0]);
}

TEST(HeadlessFrontEnd, ConsoleReadsScriptedKeysOnTheVirtualClock) {
  HeadlessFrontEnd fe = FrontEndFor("wait 2000\nkey F1\ntype ok\n");
  Machine pc(fe);
  fe.Attach(pc.ega);
  // An extended key takes two reads: first 0, then its scan code, 0x3B for F1.
  EXPECT_EQ(pc.console.ReadKey(), 0);
  EXPECT_EQ(pc.console.ReadKey(), 0x3B);
  EXPECT_GE(fe.Clock(), kNoon + 2'000'000);
  // The console may notice the key a little after its due time, but by less than 1 ms.
  EXPECT_LT(fe.Clock(), kNoon + 2'001'000);
  EXPECT_EQ(pc.console.ReadKey(), 'o');
  EXPECT_EQ(pc.console.ReadKey(), 'k');
  EXPECT_THROW(pc.console.ReadKey(), ScriptEnded);
}

TEST(HeadlessFrontEnd, TimedWaitEndsAtTheNextInputOrItsDeadline) {
  HeadlessFrontEnd fe = FrontEndFor("wait 5\nkey x\nwait 5\nclose\n");
  // Takes a point on the clock, not a duration, and returns the time at which the wait ended. The
  // key is due at 5 ms, so a deadline of 2 ms comes first.
  EXPECT_EQ(fe.WaitForInputUntil(kNoon + 2'000), kNoon + 2'000);
  EXPECT_EQ(fe.WaitForInputUntil(kNoon + 20'000), kNoon + 5'000);  // the key
  EXPECT_EQ(fe.WaitForInputUntil(kNoon + 20'000), kNoon + 5'000);  // not yet taken: no waiting
  Keys sink;
  fe.PollInput(sink);
  EXPECT_EQ(fe.WaitForInputUntil(kNoon + 20'000), kNoon + 10'000);  // the window closed
  // The close stays pending as the untaken key did, so a further wait returns at once.
  EXPECT_EQ(fe.WaitForInputUntil(kNoon + 20'000), kNoon + 10'000);

  HeadlessFrontEnd done = FrontEndFor("");
  EXPECT_EQ(done.WaitForInputUntil(kNoon + 20'000), kNoon + 20'000);  // the script's end is no error
}

TEST(HeadlessFrontEnd, ClockLoopsEndAsOnARealMachine) {
  HeadlessFrontEnd fe = FrontEndFor("");
  Machine pc(fe);
  // The loop below ends only because each reading moves the virtual clock. The time of day changes
  // with the PC timer tick, about every 54.9 ms, which gives the bound of 55,000 µs.
  const TimeOfDay t0 = pc.console.GetTime();
  TimeOfDay t = t0;
  while (t.hundredths == t0.hundredths && t.seconds == t0.seconds) t = pc.console.GetTime();
  EXPECT_LE(fe.Clock() - kNoon, 55'000);
}

TEST(HeadlessFrontEnd, QuitRequestRunsTheGamesHookDuringAPause) {
  HeadlessFrontEnd fe = FrontEndFor("wait 500\nclose\n");
  Machine pc(fe);
  // EndProgram leaves by throwing ProgramEnd, which unwinds through the running Pause to the catch
  // below.
  pc.console.SetQuitHook([&pc] { pc.console.EndProgram(0); });
  try {
    pc.console.Pause(3000);
    FAIL() << "the pause ran to its end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  // The close comes at 500 ms, so the pause must notice it within 20 ms instead of running its
  // full 3000 ms.
  EXPECT_LT(fe.Clock() - kNoon, 520'000);
}

TEST(Machine, PowerOnState) {
  HeadlessFrontEnd fe = FrontEndFor("");
  Machine pc(fe, "/some/dir");
  EXPECT_EQ(pc.memory.ReadByte(Memory::kBiosDataSegment, Memory::kVideoMode), 3);
  EXPECT_EQ(pc.memory.ReadVector(0x1F), (FarPtr{0xF000, 0xE000}));
  // Equal head and tail mean an empty keyboard buffer; both stand at its first slot, 0x001E.
  EXPECT_EQ(pc.memory.ReadWord(Memory::kBiosDataSegment, Memory::kKeyboardHead), 0x001E);
  EXPECT_EQ(pc.memory.ReadWord(Memory::kBiosDataSegment, Memory::kKeyboardTail), 0x001E);
  EXPECT_EQ(pc.FilePath("SYN_N_R.LET"), std::filesystem::path("/some/dir/SYN_N_R.LET"));
}

}  // namespace
}  // namespace syn::test
