// A game folder copied from the game's old disks, whose names ignore case,
// holds its files in capitals. The game finds each of them, plays, ranks
// into the old results and saves them under their own name, and no second
// results file appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "tests/faults/replay_run.h"
#include "tests/faults/results_fixture.h"
#include "tests/faults/word_list_fixture.h"

namespace syn::test {
namespace {

// A whole game as Anna at level 3, then F10 at the results table.
std::string WholeGame() {
  std::string script =
      "wait 500\nkey Space\nwait 1000\nkey Space\nwait 1000\ntype Anna\nkey Enter\nwait 1000\n"
      "key 3\nkey Enter\nwait 1500\n";
  for (int round = 0; round < 10; ++round) script += "key b\nwait 6000\n";
  return script + "wait 4000\nkey F10\n";
}

std::string Upper(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

TEST(CapitalNames, TheGamePlaysAndSavesIntoTheOldResults) {
  GameFolder folder;
  SYN_NEED_GAME_FOLDER(folder);
  WriteFile(folder.file("SYN_N_R.LET"), TenRoundsOfAb());
  for (const char* name : {"Help.Pic", "Work3.Pic", "Zag.Pic", "Zast.Pic"})
    fs::rename(folder.file(name), folder.file(Upper(name)));
  WriteFile(folder.file("STAT_SYN.DAT"), ResultsFile({{"Boris", 50}, {"Vera", 40}}, "after the table"));

  const ReplayResult run = folder.Replay(WholeGame());

  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.game()))
    names.insert(entry.path().filename().string());
  // Beside the old results, the learning record of the rounds played.
  EXPECT_EQ(names, (std::set<std::string>{"SYN_N_R.LET", "HELP.PIC", "WORK3.PIC", "ZAG.PIC", "ZAST.PIC",
                                          "STAT_SYN.DAT", "LEARN_SYN.txt", "LEARN_SYN.txt.lock"}));
  const std::vector<uint8_t> bytes = ReadFile(folder.file("STAT_SYN.DAT"));
  const std::vector<Row> rows = ResultRows(bytes);
  const auto anna = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.name == "Anna"; });
  ASSERT_NE(anna, rows.end()) << "the game's total is not in the saved table";
  std::vector<Row> expected = {{"Boris", 50}, {"Vera", 40}, *anna};
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Row& a, const Row& b) { return a.score > b.score; });
  while (expected.size() < 16) expected.push_back({std::string(17, '.'), -1});
  EXPECT_EQ(rows, expected) << "the old results were not the table the game ranked into";
}

}  // namespace
}  // namespace syn::test
