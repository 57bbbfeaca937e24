// The whole program under synonyms-replay: a player who types a name and a
// level and then presses F10 ends the program in order and, row 1 being
// still empty then, leaves the results file as it was; once the level is
// confirmed the file has been read, and F10 saves it. And the key that
// leaves the title is taken whole.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/results.h"
#include "tests/screens/scripted_game.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

class ReplayQuit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CopyGameDataFiles(folder.path())) GTEST_SKIP() << "the build has not made the game's data files yet";
  }
  // Runs the replay of `script`; returns its exit code.
  int Replay(const std::string& script) {
    const fs::path script_file = folder.path() / "quit.txt";
    WriteFile(script_file, script);
    const std::string command = "'" + (fs::path(SYN_BINARY_DIR) / "synonyms-replay").string() + "' --dir '" +
                                folder.path().string() + "' --shots '" + folder.path().string() + "' '" +
                                script_file.string() + "' > '" + (folder.path() / "out.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const {
    const std::vector<uint8_t> out = ReadFile(folder.path() / "out.txt");
    return {out.begin(), out.end()};
  }
  TempGameFolder folder;
};

// Title, instructions, a name, a level digit, then F10 at the level prompt.
const std::string kNameLevelF10 =
    "wait 1000\nkey Space\nwait 500\nkey Space\nwait 500\ntype Anna\nkey Enter\nwait 500\nkey 3\nkey F10\n";

// A used table whose name fields carry bytes past each name, which a rewrite
// would change, followed by bytes after the table.
std::vector<uint8_t> UsedResultsFile() {
  std::vector<uint8_t> old(333);
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i * 13 + 1);
  for (int k = 0; k < kResultRows; ++k) {
    old[static_cast<size_t>(k * 20)] = 3;
    old[static_cast<size_t>(k * 20 + 18)] = static_cast<uint8_t>(200 - k);
    old[static_cast<size_t>(k * 20 + 19)] = 0;
  }
  return old;
}

TEST_F(ReplayQuit, F10AtTheLevelPromptLeavesTheResultsFileUntouched) {
  const std::vector<uint8_t> old = UsedResultsFile();
  WriteFile(folder.path() / "STAT_SYN.dat", old);
  EXPECT_EQ(Replay(kNameLevelF10), 0) << Output();
  EXPECT_EQ(ReadFile(folder.path() / "STAT_SYN.dat"), old);
}

// The same keys with the level confirmed: the table is read, so F10 in the
// round saves it, in its own record form and with the bytes after it kept.
TEST_F(ReplayQuit, F10AfterTheLevelSavesTheTableItRead) {
  const std::vector<uint8_t> old = UsedResultsFile();
  WriteFile(folder.path() / "STAT_SYN.dat", old);
  const std::string script =
      "wait 1000\nkey Space\nwait 500\nkey Space\nwait 500\ntype Anna\nkey Enter\n"
      "wait 500\nkey 3\nkey Enter\nwait 1000\nkey F10\n";
  EXPECT_EQ(Replay(script), 0) << Output();

  GameState s;
  ASSERT_TRUE(DecodeResults(old, s));
  const auto table = EncodeResults(s);
  std::vector<uint8_t> expected(table.begin(), table.end());
  expected.insert(expected.end(), old.begin() + kResultsFileBytes, old.end());
  EXPECT_NE(expected, old);
  EXPECT_EQ(ReadFile(folder.path() / "STAT_SYN.dat"), expected);
}

TEST_F(ReplayQuit, F10AtTheLevelPromptCreatesNoResultsFile) {
  EXPECT_EQ(Replay(kNameLevelF10), 0) << Output();
  EXPECT_FALSE(fs::exists(folder.path() / "STAT_SYN.dat"));
}

// An extended key leaves the title with both its bytes read: Alt+D, whose
// scan code is the byte of the space bar, does not also end the
// instructions, which still wait when a name is typed.
TEST_F(ReplayQuit, AnExtendedKeyAtTheTitleHasNoFurtherEffect) {
  const std::string script =
      "wait 1000\nkey Alt+D\nwait 500\nshot first\ntype Bob\nkey Enter\nwait 500\n"
      "shot second\nkey F10\n";
  ASSERT_EQ(Replay(script), 0) << Output();
  const std::vector<uint8_t> first = ReadFile(folder.path() / "first.png");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ReadFile(folder.path() / "second.png"), first) << "the screen changed after the title";
}

}  // namespace
}  // namespace syn::test
