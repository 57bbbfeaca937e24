// The shared test helpers keep the promises the other tests build on: keys
// typed ahead arrive one per wait, a temporary game folder is private and
// leaves nothing behind, files are written and read back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scripted_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

// Keeps the ASCII byte alone, in order of arrival, so a test can compare a whole run of keys with
// one vector.
struct KeyLog final : KeySink {
  void KeyArrived(PcKey key) override { keys.push_back(key.ascii); }
  std::vector<uint8_t> keys;
};

TEST(ScriptedFrontEnd, TypedKeysArriveOnePerWaitThenWaitingThrows) {
  ScriptedFrontEnd fe;
  fe.TypeText("abc");
  KeyLog log;
  fe.PollInput(log);
  EXPECT_TRUE(log.keys.empty()) << "a key arrived before the program waited";
  fe.WaitForInput(100);
  fe.WaitForInput(100);  // a second wait before the poll brings no second key
  fe.PollInput(log);
  // The repeated poll shows that a key is handed over once and not again.
  fe.PollInput(log);
  EXPECT_EQ(log.keys, (std::vector<uint8_t>{'a'}));
  // The two waits before the first poll counted as one, so b and c still need a wait each.
  for (int i = 0; i < 2; ++i) {
    fe.WaitForInput(100);
    fe.PollInput(log);
  }
  EXPECT_EQ(log.keys, (std::vector<uint8_t>{'a', 'b', 'c'}));
  EXPECT_THROW(fe.WaitForInput(100), KeysRanOut);
}

TEST(ScriptedFrontEnd, ArrivedKeysComeAtTheNextPollAndTheClockMovesAsSet) {
  ScriptedFrontEnd fe(
      {.start_us = 1000, .read_cost_us = 7, .throw_when_keys_run_out = false, .record_calls = true});
  // Keys put here need no wait: one poll brings both, in order.
  fe.arrived = {{'x', 0}, {'y', 0}};
  KeyLog log;
  fe.PollInput(log);
  EXPECT_EQ(log.keys, (std::vector<uint8_t>{'x', 'y'}));
  EXPECT_EQ(fe.polls, 1);
  EXPECT_EQ(fe.NowMicroseconds(), 1007);
  fe.WaitForInput(50);  // nothing typed: only time passes
  fe.SleepMicroseconds(3);
  fe.SetTone(440);
  // 1007 after the one clock read, then 50 waited and 3 slept make 1060; reading the field itself
  // costs nothing.
  EXPECT_EQ(fe.now, 1060);
  EXPECT_EQ(fe.waits, (std::vector<int64_t>{50}));
  EXPECT_EQ(fe.sleeps, (std::vector<int64_t>{3}));
  EXPECT_EQ(fe.tones, (std::vector<int>{440}));
}

TEST(TempGameFolder, IsFreshAndPrivateAndLeavesNothingBehind) {
  fs::path first_path;
  {
    // Both get the same label, so the label alone cannot be what makes the paths differ.
    TempGameFolder first("support"), second("support");
    first_path = first.path();
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(fs::is_empty(first.path()));
    fs::create_directories(first.File("locked/inner"));
    ASSERT_TRUE(WriteFile(first.File("locked/inner/file"), "x"));
    // An ordinary user cannot list or empty a folder without permissions, so the clean-up must
    // cope with that before it can delete the tree.
    fs::permissions(first.File("locked"), fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(first_path));
}

TEST(TempGameFolder, GameDataAreACopyOfTheBuiltFolder) {
  const TempGameFolder folder("support", TempGameFolder::Contents::kGameData);
  if (!folder.complete()) GTEST_SKIP() << "the build has not made the game's data files";
  for (const char* name : kGameDataFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(folder.File(name)), ReadFile(BuiltGameFolder() / name));
  }
  EXPECT_FALSE(fs::exists(folder.File("STAT_SYN.dat")));
}

TEST(Files, WriteReplacesTheWholeFileAndReadGivesItBack) {
  const TempGameFolder folder("support");
  const std::vector<uint8_t> bytes = {0x00, 0x1A, 0x0D, 0x0A, 0xFF};
  // The longer first write matters: if the second did not truncate, 95 of the x bytes would follow
  // its five.
  ASSERT_TRUE(WriteFile(folder.File("f"), std::string(100, 'x')));
  ASSERT_TRUE(WriteFile(folder.File("f"), bytes));
  EXPECT_EQ(ReadFile(folder.File("f")), bytes);
  ASSERT_TRUE(WriteFile(folder.File("t"), "line\r\n"));
  EXPECT_EQ(ReadText(folder.File("t")), "line\r\n");
  // A missing file reads as empty, so ReadFile alone cannot tell the two apart; WriteFile reports
  // a missing parent folder and does not create it.
  EXPECT_TRUE(ReadFile(folder.File("missing")).empty());
  EXPECT_FALSE(WriteFile(folder.File("no such folder/f"), bytes));
}

}  // namespace
}  // namespace syn::test
