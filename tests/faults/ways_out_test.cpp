// No result is lost on any way out: on every screen that waits, F10 (where
// it quits) and closing the window end the program with exit code 0, and
// the results file is written when row 1 is in use, left untouched
// otherwise, and never shortened.
//
// The game folder's word list holds ten entries whose answer is "ab", so
// typing "b" finishes a round at once and the script knows where the game is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/faults/replay_run.h"
#include "tests/faults/results_fixture.h"
#include "tests/faults/word_list_fixture.h"

namespace syn::test {
namespace {

// Scripts that bring the game to a screen and leave it waiting there.
const std::string kTitle = "wait 500\n";
const std::string kInstructions = kTitle + "key Space\nwait 1000\n";
const std::string kName = kInstructions + "key Space\nwait 1000\n";
const std::string kLevel = kName + "type Anna\nkey Enter\nwait 1000\n";
const std::string kRound = kLevel + "key 3\nkey Enter\nwait 1500\n";
const std::string kRoundF1 = kRound + "key F1\nwait 1000\n";
const std::string kRoundF2 = kRound + "key F2\nwait 1000\n";
// The round's closing sound takes about a second, then it pauses 3 s.
const std::string kRoundEndPause = kRound + "key b\nwait 2500\n";
std::string TenRounds() {
  std::string script = kRound;
  for (int round = 0; round < 10; ++round) script += "key b\nwait 6000\n";
  return script + "wait 4000\n";  // the total's pause, then the table
}
const std::string kResultsTable = TenRounds();
const std::string kPlayAgain = kResultsTable + "key Enter\nwait 1000\n";
const std::string kClosingBox = kPlayAgain + "key Down\nkey Enter\nwait 1000\n";
// "Play again?" answered yes: the title again, then a new name and level.
const std::string kSecondTitle = kPlayAgain + "key Enter\nwait 1500\n";
const std::string kSecondName = kSecondTitle + "key Space\nwait 1000\n";
const std::string kSecondLevel = kSecondName + "type Olga\nkey Enter\nwait 1000\n";

struct Screen {
  const char* name;
  std::string script;
  bool results_loaded;  // past the point where the results file is read
  bool game_over;       // a game of ten rounds has been ranked
  bool f10_quits;
};

const Screen kScreens[] = {
    {"Title", kTitle, false, false, false},
    {"Instructions", kInstructions, false, false, true},
    {"Name", kName, false, false, true},
    {"Level", kLevel, false, false, true},
    {"Round", kRound, true, false, true},
    {"RoundF1Instructions", kRoundF1, true, false, true},
    {"RoundF2Results", kRoundF2, true, false, true},
    {"RoundEndPause", kRoundEndPause, true, false, false},
    {"ResultsTable", kResultsTable, true, true, true},
    {"PlayAgainPrompt", kPlayAgain, true, true, true},
    {"ClosingBox", kClosingBox, true, true, false},
    {"SecondGameTitle", kSecondTitle, true, true, false},
    {"SecondGameName", kSecondName, true, true, true},
    {"SecondGameLevel", kSecondLevel, true, true, true},
};

enum class Way { kF10, kCloseWindow };
enum class Start { kTableWithRows, kNoResultsFile };

struct Case {
  Screen screen;
  Way way;
  Start start;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.screen.name << (c.way == Way::kF10 ? ", F10" : ", window closed")
      << (c.start == Start::kTableWithRows ? ", results file with rows" : ", no results file");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  const Case& c = param.param;
  return std::string(c.screen.name) + (c.way == Way::kF10 ? "_F10" : "_Close") +
         (c.start == Start::kTableWithRows ? "_TableWithRows" : "_NoResultsFile");
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Screen& screen : kScreens)
    for (Way way : {Way::kF10, Way::kCloseWindow})
      for (Start start : {Start::kTableWithRows, Start::kNoResultsFile})
        if (way != Way::kF10 || screen.f10_quits) cases.push_back({screen, way, start});
  return cases;
}

const std::vector<Row> kStoredRows = {{"Boris", 50}, {"Vera", 40}, {"Galina", 30}};

class WaysOutTest : public ::testing::TestWithParam<Case> {};

TEST_P(WaysOutTest, EndsWithExitZeroAndLosesNoResult) {
  const Case& c = GetParam();
  GameFolder folder;
  SYN_NEED_GAME_FOLDER(folder);
  WriteFile(folder.file("SYN_N_R.LET"), TenRoundsOfAb());
  const auto results = folder.file("STAT_SYN.dat");
  if (c.start == Start::kTableWithRows) {
    std::vector<std::pair<std::string, int16_t>> rows;
    for (const Row& r : kStoredRows) rows.emplace_back(r.name, r.score);
    WriteFile(results, ResultsFile(rows, kAfterTable));
  }
  const FolderState before = folder.State();

  const ReplayResult run = folder.Replay(c.screen.script + (c.way == Way::kF10 ? "key F10\n" : "close\n"));

  ASSERT_EQ(run.exit_code, 0) << run.output;
  const bool row1_in_use = c.screen.results_loaded &&
                           (c.start == Start::kTableWithRows || c.screen.game_over);
  if (!row1_in_use) {
    EXPECT_EQ(folder.State(), before) << "the game folder changed although row 1 was empty";
    return;
  }

  ASSERT_TRUE(std::filesystem::exists(results)) << "no results file written";
  const FolderState after = folder.State();
  for (const auto& [name, state] : after) {
    if (name == "STAT_SYN.dat") continue;
    // The learning record of the rounds played is written beside the results.
    if (name == "LEARN_SYN.txt" || name == "LEARN_SYN.txt.lock") continue;
    EXPECT_EQ(before.count(name) ? before.at(name) : FileState{}, state) << name << " changed";
  }
  const std::vector<uint8_t>& bytes = after.at("STAT_SYN.dat").bytes;
  if (before.count("STAT_SYN.dat")) {
    EXPECT_EQ(after.at("STAT_SYN.dat").inode, before.at("STAT_SYN.dat").inode)
        << "the file was replaced, not updated";
    ASSERT_EQ(bytes.size(), 320 + kAfterTable.size()) << "the results file changed its length";
    EXPECT_EQ(std::string(bytes.begin() + 320, bytes.end()), kAfterTable);
  } else {
    ASSERT_EQ(bytes.size(), 320u);
  }

  std::vector<Row> expected = c.start == Start::kTableWithRows ? kStoredRows : std::vector<Row>{};
  const std::vector<Row> rows = ResultRows(bytes);
  if (c.screen.game_over) {
    const auto anna = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.name == "Anna"; });
    ASSERT_NE(anna, rows.end()) << "the game's total is not in the saved table";
    EXPECT_GE(anna->score, 0);
    expected.push_back(*anna);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Row& a, const Row& b) { return a.score > b.score; });
  }
  while (expected.size() < 16) expected.push_back({std::string(17, '.'), -1});
  EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WaysOutTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace syn::test
