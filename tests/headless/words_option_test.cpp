// --list-words and --words of the replay program, which the window program
// shares: the shipped lists, a list file, and each way a list is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/codepage.h"
#include "wordlists/list_library.h"
#include "tests/faults/results_fixture.h"
#include "tests/headless/shell_command.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

struct ReplayResult {
  int code = -1;
  std::string out, err;
};

class WordsOption : public ::testing::Test {
 protected:
  WordsOption() : folder_("words", TempGameFolder::Contents::kGameData), dir_(folder_.path()) {
    std::error_code ignored;
    fs::copy(BuiltGameFolder() / "lists", dir_ / "lists", ignored);
  }
  void SetUp() override {
    if (!folder_.complete() || !fs::exists(dir_ / "lists" / "lists.txt"))
      GTEST_SKIP() << "no built game folder";
  }

  ReplayResult Replay(const std::string& args) {
    const std::string command = "cd '" + dir_.string() +
                                "' && '" SYN_BINARY_DIR "/synonyms-replay' --dir . " + args + " 2> err.txt";
    const CommandRun done = RunShellCommand(command);
    return {done.code, done.out, ReadText(dir_ / "err.txt")};
  }

  // A whole game at level 2: each round types `letters` and waits for the
  // next (a round that is not won runs out of time meanwhile), then the
  // total, the results table and "НЕТ" at the play-again prompt, which saves.
  void WriteGameScript(const std::string& letters, int round_ms) {
    std::string s =
        "wait 500\nkey x\nwait 500\nkey Space\nwait 500\ntype Anna\nkey Enter\nwait 500\n"
        "key 2\nkey Enter\n";
    for (int round = 0; round < 10; ++round) {
      s += "wait 1000\n";
      for (char c : letters) s += std::string("key ") + c + "\nwait 300\n";
      s += "wait " + std::to_string(round_ms) + "\n";
    }
    s += "wait 5000\nkey Enter\nwait 1000\nkey Down\nkey Enter\nwait 1000\n";
    WriteFile(dir_ / "game.replay", s);
  }

  // The score of the first row of a results file.
  static int FirstScore(const std::vector<uint8_t>& results) {
    return results.size() < 20 ? -1 : static_cast<int16_t>(results[18] | (results[19] << 8));
  }

  TempGameFolder folder_;
  fs::path dir_;
};

TEST_F(WordsOption, ListWordsPrintsTheCatalogueNameFirst) {
  const ReplayResult run = Replay("--list-words");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("classic  Классический список / The classic list\n", 0), 0u) << run.out;
  for (const char* line : {"\na2       A2: слова на каждый день / A2: everyday words\n", "\nb1  ", "\nb2  ",
                           "\nc1  ", "\nidioms  "})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

// A shipped list keeps its own results table; the classic list's file is
// left exactly as it was.
TEST_F(WordsOption, AShippedListPlaysAndKeepsItsOwnResults) {
  const std::vector<uint8_t> classic_results(320, 0x2E);
  WriteFile(dir_ / "STAT_SYN.dat", classic_results);
  WriteGameScript("enrstail", 30000);
  const ReplayResult run = Replay("--words b1 game.replay");
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("exit 0"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(dir_ / "STAT_SYN.dat"), classic_results);
  const std::vector<uint8_t> own = ReadFile(dir_ / "STAT_B1.dat");
  ASSERT_EQ(own.size(), 320u);
  EXPECT_EQ(std::string(own.begin() + 1, own.begin() + 5), "Anna");
}

// A source file of the player's: every answer "Antwort", so typing its
// letters wins every round, which no other list would give.
TEST_F(WordsOption, ASourceFilePlaysWithResultsOfItsOwn) {
  std::string source = "base time: 200\n";
  for (char c = 'a'; c < 'k'; ++c) source += std::string("Wort") + c + " * Antwort * ответ\n";
  WriteFile(dir_ / "my list.txt", source);
  WriteGameScript("ntwort", 4000);
  const ReplayResult run = Replay("--words 'my list.txt' game.replay");
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_FALSE(fs::exists(dir_ / "STAT_SYN.dat"));
  std::vector<uint8_t> own;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("STAT_") && name.ends_with(".dat")) own = ReadFile(entry.path());
  }
  EXPECT_GE(FirstScore(own), 10 * 50) << run.out;  // ten rounds won, 60 points at most each
}

// A list of one's own whose table was stored under the name tables had
// before: the game reads it and saves under the new name, the old file left
// as it was.
TEST_F(WordsOption, AListOfOnesOwnAdoptsTheTableOfItsFormerName) {
  std::string let = "200\r\n10\r\n";
  for (char c = 'a'; c < 'k'; ++c)
    let += std::string("Wort") + c + "*Antwort*" + Utf8ToCp866("ответ") + "\r\n";
  WriteFile(dir_ / "mine.LET", let);
  const std::vector<uint8_t> list(let.begin(), let.end());
  const fs::path former = dir_ / FormerResultsFileForOwnList(list), now = dir_ / ResultsFileForOwnList(list);
  const std::vector<uint8_t> kept = ResultsFile({{"Boris", 50}});
  WriteFile(former, kept);
  WriteGameScript("ntwort", 4000);
  const ReplayResult run = Replay("--words mine.LET game.replay");
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(former), kept);
  const std::vector<Row> rows = ResultRows(ReadFile(now));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Anna");
  EXPECT_EQ(rows[1], (Row{"Boris", 50}));
}

// Each refusal: a clear message, exit code 2, and no game played (the
// replay prints "exit N" only when the game ran).
TEST_F(WordsOption, RefusedListsExitTwoAndPlayNothing) {
  std::string bad = "base time: 200\n";
  for (char c = 'a'; c < 'k'; ++c) bad += std::string("Wort") + c + " * Antwort * ответ\n";
  bad += "Haus * Heim2 * дом\n";
  WriteFile(dir_ / "bad.txt", bad);
  WriteFile(dir_ / "bad.LET", "200\r\n12\r\na*b*c\r\n");
  WriteFile(dir_ / "game.replay", "wait 500\n");
  WriteFile(dir_ / "passwd", "root:x:0:0:root:/root:/bin/bash\x1b[31m\ndaemon:x:1:1:daemon:/usr/sbin\n");
  struct Case {
    const char* words;
    const char* says;
  };
  const Case cases[] = {
      {"nosuch",
       "no word list called \"nosuch\": neither a shipped list (--list-words shows them) nor a file"},
      {"bad.txt", "bad.txt:12: the synonym has \"2\", which the keyboard cannot type"},
      {"bad.txt",
       "bad.txt: the word list has problems (synonyms-wordlist check names them); nothing is played"},
      {"bad.LET", "bad.LET:2: the count says 12 entries"},
      {"passwd", R"(passwd:1: the base time "root:x:0:0:root:/root:/bin/bash\x1B[31m\x0Adae…" is not)"},
      {"missing.LET", "missing.LET"},
      {"lists", "lists: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const ReplayResult run = Replay(std::string("--words ") + c.words + " game.replay");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("exit "), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace syn::test
