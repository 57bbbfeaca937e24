#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/results.h"
#include "game/round.h"
#include "pc/codepage.h"
#include "tests/game/round_rig.h"
#include "frontends/web/results_merge.h"
#include "frontends/web/round_words.h"
#include "frontends/web/word_list_check.h"

namespace syn {
namespace {

// ------------------------------------------------------------ the round in words

struct RoundWordsCase {
  const char* answer;
  const char* typed;    // UTF-8; ä ö ü ß arrive as their Ctrl keys
  const char* letters;  // the letters found as the page is told them
};

// A round's board, then letters typed: the page is told the word, the
// letters as the circles show them found, and the steps left.
TEST(WebRoundWords, TellTheLettersAsTheCirclesShowThem) {
  const std::vector<RoundWordsCase> cases = {
      {"Gassen", "s", "G_s___"},             // the first letter is shown from the start
      {"Gassen", "xss", "G_ss__"},           // a letter not in the answer finds nothing
      {"Straße frei", "ßr", "S_r_ß_ ____"},  // a blank counts as found; ß by its Ctrl key
      {"Öl", "", "Ö_"},                      // the capital umlaut as it is
  };
  for (const RoundWordsCase& c : cases) {
    SCOPED_TRACE(c.answer);
    test::RoundRig rig("wait 50\n" + test::KeysApart(c.typed, 20) + "wait 50\nclose\n");
    rig.SetOnlyEntry("Wörter", c.answer, "слова");
    DrawRoundBoard(rig.g);
    EXPECT_EQ(DescribeRound(rig.g.s), "board\n\n\n\n\n\n") << "nothing to tell while the board is drawn";
    rig.g.s.Stage = RoundStage::kGuessing;  // as PlayRound sets it once the board stands
    ASSERT_FALSE(rig.RunGuessLoopUntilStopped());
    const int typed = static_cast<int>(DecodeUtf8(c.typed).size());
    EXPECT_EQ(DescribeRound(rig.g.s),
              std::string("guessing\nWörter\n") + c.letters + "\n" + std::to_string(20 - typed) + "\n\n");
  }
}

// A whole round: the answer and its meaning once it has ended; before any
// round, nothing.
TEST(WebRoundWords, TellTheAnswerAndMeaningAtTheRoundsEnd) {
  test::RoundRig rig("wait 50\n" + test::KeysApart("agen", 20) + "wait 5000\nclose\n");
  EXPECT_EQ(DescribeRound(rig.g.s), "\n\n\n\n\n\n");
  rig.SetOnlyEntry("Auto", "Wagen", "машина");
  PlayRound(rig.g);  // won by its last letter, which takes no clock step
  EXPECT_EQ(rig.g.s.Stage, RoundStage::kAnswered);
  EXPECT_EQ(DescribeRound(rig.g.s), "answered\nAuto\nWagen\n17\nWagen\nмашина");
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(WebWordList, ProblemsNameTheirSourceLines) {
  std::string source = "# a comment\nbase time: 200\n";
  for (const char* word :
       {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Elf"})
    source += std::string(word) + " * abcd * проверка\n";
  const WordListCheck good = CheckWordList(Bytes(source), true);
  EXPECT_EQ(good.report, "");
  EXPECT_FALSE(good.let_file.empty());
  // The game file it gives passes the check of game files too.
  EXPECT_EQ(CheckWordList(good.let_file, false).report, "");

  const WordListCheck bad = CheckWordList(Bytes(source + "Zwoelf * Zwoelf * проверка\n"), true);
  EXPECT_EQ(bad.report, "14: the synonym is the word itself\n");
  EXPECT_TRUE(bad.let_file.empty());  // nothing to keep from a refused list
}

TEST(WebWordList, WarningsAloneDoNotRefuseAList) {
  std::string source = "base time: 200\n";
  for (const char* word : {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs", "Sieben", "Acht", "Neun", "Zehn"})
    source += std::string(word) + " * abcd * проверка\n";
  source += "Elf * aBcd * проверка\n";  // a capital inside: worth a warning, not a refusal
  const WordListCheck check = CheckWordList(Bytes(source), true);
  EXPECT_NE(check.report.find("12: warning: "), std::string::npos) << check.report;
  EXPECT_FALSE(check.let_file.empty());
}

TEST(WebWordList, ProblemsComeInLineOrder) {
  std::string source = "base time: 200\n";
  for (const char* word : {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs", "Sieben", "Acht", "Neun", "Zehn"})
    source += std::string(word) + " * abcd * проверка\n";
  source.replace(source.find("Zwei * abcd"), 11, "Zwei * Zwei");  // line 3, found by the game's reading
  source += "Elf abcd\n";                                         // line 12, found in the text itself
  const WordListCheck check = CheckWordList(Bytes(source), true);
  const size_t line3 = check.report.find("3: "), line12 = check.report.find("12: ");
  ASSERT_NE(line3, std::string::npos) << check.report;
  ASSERT_NE(line12, std::string::npos) << check.report;
  EXPECT_LT(line3, line12) << check.report;
}

TEST(WebWordList, ASourceThatIsNotUtf8GetsOneSentence) {
  std::string source = "base time: 200\n";
  // EF opens a three-byte UTF-8 sequence, but F0 cannot continue one. Twelve such lines still give
  // the one sentence.
  for (int i = 0; i < 12; ++i) source += "Wort * abcd * \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\n";  // Windows-1251
  const WordListCheck check = CheckWordList(Bytes(source), true);
  EXPECT_EQ(check.report, kNotUtf8Report);
  EXPECT_NE(check.report.find("save it as UTF-8"), std::string::npos);
  EXPECT_TRUE(check.let_file.empty());
}

// A list opened by a link keeps the table named by its game file's digest,
// and names the table it had before, to take that over; a list of one's own
// keeps its learning record under the name the desktop gives it.
TEST(WebWordList, AListKeepsTheTableOfItsDigest) {
  std::string let = "200\r\n10\r\n";
  for (char c = 'a'; c < 'k'; ++c) let += std::string("Wort") + c + "*Antwort*x\r\n";
  const WordListCheck check = CheckWordList(Bytes(let), false);
  ASSERT_EQ(check.report, "");
  EXPECT_EQ(check.table, "link-05a4ab2c2cb2874438a33d5dc0b161ba");
  EXPECT_EQ(check.former_table, "link-7263a1bf");
  EXPECT_EQ(check.record, "LEARN_05a4ab2c2cb2874438a33d5dc0b161ba.txt");
  const WordListCheck refused = CheckWordList(Bytes("not a word list"), false);
  EXPECT_EQ(refused.table, "");
  EXPECT_EQ(refused.former_table, "");
  EXPECT_EQ(refused.record, "");
}

TEST(WebWordList, AGameFileThatIsNotOneIsRefused) {
  const WordListCheck check = CheckWordList(Bytes("not a word list"), false);
  EXPECT_NE(check.report, "");
  EXPECT_TRUE(check.let_file.empty());
  // What the report quotes of it comes cut and escaped, a line of its own.
  const WordListCheck text =
      CheckWordList(Bytes("root:x:0:0\x1b]0;title\a\nnot a word list at all, no"), false);
  EXPECT_NE(text.report.find(
                R"(1: the base time "root:x:0:0\x1B]0;title\x07\x0Anot a word list at …" is not)"),
            std::string::npos)
      << text.report;
  EXPECT_EQ(text.report.find_first_of("\a\x1b"), std::string::npos) << text.report;
}

// A results table of rows {name, total}; the rows left over are empty.
std::vector<uint8_t> Table(const std::vector<ResultEntry>& rows) {
  auto s = std::make_unique<GameState>();
  ClearResults(*s);
  // ResultsTable counts its rows from 1. Nothing is sorted here, so callers give rows in falling
  // order of total and at most kResultRows of them.
  for (size_t i = 0; i < rows.size(); ++i) s->ResultsTable[i + 1] = rows[i];
  const auto bytes = EncodeResults(*s);
  return {bytes.begin(), bytes.end()};
}

TEST(WebResults, ThisRunsTotalsAreRankedIntoTheStoredTable) {
  std::vector<ResultEntry> full;
  for (int i = 0; i < kResultRows; ++i) full.push_back({"Voll", 100});
  std::vector<ResultEntry> full_and_other = full;
  full_and_other[0] = {"Andere", 120};
  const struct {
    const char* what;
    std::vector<uint8_t> loaded, saved, stored, want;
  } cases[] = {
      {"nobody else stored: the saved table", Table({{"Anna", 50}}), Table({{"Boris", 70}, {"Anna", 50}}),
       Table({{"Anna", 50}}), Table({{"Boris", 70}, {"Anna", 50}})},
      {"another tab stored first: both totals", Table({}), Table({{"Boris", 70}}), Table({{"Anna", 80}}),
       Table({{"Anna", 80}, {"Boris", 70}})},
      {"a total equal to one loaded is this run's too", Table({{"Anna", 50}}),
       Table({{"Anna", 50}, {"Anna", 50}}), Table({{"Vera", 60}, {"Anna", 50}}),
       Table({{"Vera", 60}, {"Anna", 50}, {"Anna", 50}})},
      {"a total that stayed out adds nothing", Table(full), Table(full), Table(full_and_other),
       Table(full_and_other)},
      {"the same table loaded and stored: the union of the two tables", Table({{"Anna", 80}, {"Vera", 60}}),
       Table({{"Boris", 70}, {"Anna", 80}, {"Anna", 80}}), Table({{"Anna", 80}, {"Vera", 60}}),
       Table({{"Anna", 80}, {"Anna", 80}, {"Boris", 70}, {"Vera", 60}})},
      {"nothing stored (storage cleared): the saved table",
       Table({{"Anna", 50}}),
       Table({{"Boris", 70}, {"Anna", 50}}),
       {},
       Table({{"Boris", 70}, {"Anna", 50}})},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeResults(c.loaded, c.saved, c.stored), c.want) << c.what;

  // Bytes after the stored table stay as they are.
  std::vector<uint8_t> stored = Table({{"Anna", 80}});
  stored.insert(stored.end(), {1, 2, 3});
  std::vector<uint8_t> want = Table({{"Anna", 80}, {"Boris", 70}});
  want.insert(want.end(), {1, 2, 3});
  EXPECT_EQ(MergeResults(Table({}), Table({{"Boris", 70}}), stored), want);
}

}  // namespace
}  // namespace syn
