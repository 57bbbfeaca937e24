/*
 * Checks how the word list is read, first from bytes in memory and then from a file on disk. A
 * table of small lists goes through ParseWordList, and the status, count, base time and entries it
 * leaves in a fresh GameState are compared with the row. The loading tests put a file, a folder, a
 * pipe or nothing at the list's path in a ScriptedGame, then call LoadWordList and look at the
 * exit code, the screen and the game state. Whatever stands at that path has to be there before
 * Load runs.
 */
#include "data/word_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/codepage.h"
#include "tests/screens/scripted_game.h"

namespace syn::test {
namespace {

// Copies char by char, so '\x81' arrives as the byte 0x81 even where char is signed.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The meaning expected of an entry with a single "*". Entries are compared byte for byte, so the
// text is converted to the code page first.
const std::string kNoMeaning = Utf8ToCp866("*не определено*");

struct ListCase {
  // Also becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string file;
  WordListStatus status;
  // Compared for refused lists too: a count of 61 gives BadFormat, yet WordCount must still read
  // 61.
  int16_t count;
  // Compared only when the status is Loaded; the 0 in BadFormat rows is a filler. Loaded rows
  // whose first line is no valid number expect 200.
  int32_t base_time;
  std::vector<WordEntry> entries;  // entries 1, 2, ... as expected
};

// How a case shows in test listings: its name, not its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class WordListFile : public ::testing::TestWithParam<ListCase> {};

// Status and count are checked for each row, the base time and entries only for lists that load. A
// wrong status ends the test at once, since the later values would then mean little.
TEST_P(WordListFile, ReadsByTheGamesRules) {
  const ListCase& c = GetParam();
  GameState s;
  ASSERT_EQ(ParseWordList(Bytes(c.file), s), c.status);
  EXPECT_EQ(s.WordCount, c.count);
  if (c.status != WordListStatus::Loaded) return;
  EXPECT_EQ(s.BaseTime, c.base_time);
  // Walks the expected entries, not WordCount, so a row with an empty list checks none, and a
  // negative count does no harm. Entry i of the row sits in slot i + 1.
  for (size_t i = 0; i < c.entries.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    EXPECT_EQ(s.WordList[i + 1].Word, c.entries[i].Word);
    EXPECT_EQ(s.WordList[i + 1].Synonym, c.entries[i].Synonym);
    EXPECT_EQ(s.WordList[i + 1].Meaning, c.entries[i].Meaning);
  }
  EXPECT_TRUE(s.WordList[0].Word.empty() && s.WordList[0].Synonym.empty());  // slot 0 stays unused
}

// Puts the "*" at character 255, the last one read of an entry line. The "cd" after it is lost, so
// the synonym is empty and the meaning is the default one.
const std::string k254(254, 'x');
// Fills the whole 255 characters, so a "*" after it goes unseen and the entry counts as having
// none. After "ab*cd" it pushes the second "*" to character 261, which leaves a synonym of "cd"
// and 13 x, cut to 15.
const std::string k255(255, 'x');

// Some literals are split after a hex escape because the escape would swallow a following hex
// digit: "\x1A" and "0" must stay apart. The lone LF row holds no CR, so the whole file is line
// one; its first five characters, "300\n2", are no number, which gives the base time 200 and no
// entries. In the row with 1A inside line one the text ends after "12", so the base time is 12 and
// the count 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListFile,
    ::testing::Values(
        // Lines and their ends.
        ListCase{"EmptyFile", "", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"OnlyLineOne", "150\r\n", WordListStatus::Loaded, 0, 150, {}},
        ListCase{"CrLf",
                 "200\r\n2\r\nab*cd*ef\r\ngh*ij*kl\r\n",
                 WordListStatus::Loaded,
                 2,
                 200,
                 {{"ab", "cd", "ef"}, {"gh", "ij", "kl"}}},
        ListCase{"CrAlone",
                 "300\r2\rab*cd*ef\rgh*ij*kl",
                 WordListStatus::Loaded,
                 2,
                 300,
                 {{"ab", "cd", "ef"}, {"gh", "ij", "kl"}}},
        ListCase{"LoneLfIsACharacter", "300\n2\nab*cd*ef\n", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"LfAfterCrLfIsACharacterOfTheNextLine",
                 "300\r\n\n1\r\nab*cd*ef\r\n",
                 WordListStatus::Loaded,
                 0,
                 300,
                 {}},
        ListCase{"LfInsideAnEntryIsKept",
                 "1\r\n1\r\nab*c\nd*e\nf\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "c\nd", "e\nf"}}},
        ListCase{"TextEndsAt1A",
                 "200\r\n2\r\nab*cd*ef\r\n\x1A"
                 "gh*ij*kl\r\n",
                 WordListStatus::BadFormat,
                 2,
                 0,
                 {}},
        ListCase{"TextEndsAt1AInsideLineOne",
                 "12\x1A"
                 "0\r\n1\r\nab*cd\r\n",
                 WordListStatus::Loaded,
                 0,
                 12,
                 {}},
        // The number rule and the characters read of lines 1 and 2.
        ListCase{"BaseTimeKeepsFiveCharacters", "123456\r\n0\r\n", WordListStatus::Loaded, 0, 12345, {}},
        ListCase{"NegativeBaseTime", "-7\r\n0\r\n", WordListStatus::Loaded, 0, -7, {}},
        ListCase{"BlanksAndSignBeforeDigits",
                 "  +42\r\n   1\r\nab*cd*ef\r\n",
                 WordListStatus::Loaded,
                 1,
                 42,
                 {{"ab", "cd", "ef"}}},
        ListCase{"BlankAfterDigitsIsInvalid", "42 \r\n1 \r\nab*cd*ef\r\n", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"SignAloneIsInvalid", "+\r\n-\r\n", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"EmptyLinesAreInvalid", "\r\n\r\nab*cd*ef\r\n", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"LetterInNumberIsInvalid", "2x0\r\n1x\r\n", WordListStatus::Loaded, 0, 200, {}},
        ListCase{"CountKeepsFifteenCharacters",
                 "200\r\n000000000000001junk\r\nab*cd*ef\r\n",
                 WordListStatus::Loaded,
                 1,
                 200,
                 {{"ab", "cd", "ef"}}},
        ListCase{"CountBeyondSixteenBitsIsInvalid",
                 "200\r\n70000\r\nab*cd*ef\r\n",
                 WordListStatus::Loaded,
                 0,
                 200,
                 {}},
        ListCase{"NegativeCountReadsNoEntry", "200\r\n-5\r\nno star\r\n", WordListStatus::Loaded, -5, 200, {}},
        ListCase{"CountAboveSixtyIsRefused", "200\r\n61\r\n", WordListStatus::BadFormat, 61, 0, {}},
        ListCase{"FewerEntriesThanCount",
                 "200\r\n3\r\nab*cd*ef\r\ngh*ij*kl\r\n",
                 WordListStatus::BadFormat,
                 3,
                 0,
                 {}},
        ListCase{"MoreEntriesThanCount",
                 "200\r\n1\r\nab*cd*ef\r\nnever read\r\n",
                 WordListStatus::Loaded,
                 1,
                 200,
                 {{"ab", "cd", "ef"}}},
        // The "*" rules.
        ListCase{"OneStarGivesNoMeaning",
                 "1\r\n1\r\nab*cd\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "cd", kNoMeaning}}},
        ListCase{"StarLastGivesEmptyMeaning",
                 "1\r\n1\r\nab*cd*\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "cd", ""}}},
        ListCase{"StarFirstGivesEmptyWord",
                 "1\r\n1\r\n*cd*ef\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"", "cd", "ef"}}},
        ListCase{"TwoStarsGiveEmptySynonym",
                 "1\r\n1\r\nab**ef\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "", "ef"}}},
        ListCase{"ThirdStarBelongsToMeaning",
                 "1\r\n1\r\nab*cd*e*f\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "cd", "e*f"}}},
        ListCase{"NoStarIsBadData", "1\r\n1\r\nabcd\r\n", WordListStatus::BadFormat, 1, 0, {}},
        ListCase{"BytesAndBlanksKeptAsWritten",
                 "1\r\n1\r\n Gr\x81\xE1"
                 "e * \x84rger *\xA4\xAE\xAC \r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{" Gr\x81\xE1"
                   "e ",
                   " \x84rger ", "\xA4\xAE\xAC "}}},
        // Cuts: fields to 15 / 15 / 25, entry lines to 255 characters.
        ListCase{"FieldsCutToTheirMaxima",
                 "1\r\n1\r\nABCDEFGHIJKLMNOP*abcdefghijklmnop*abcdefghijklmnopqrstuvwxyz\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ABCDEFGHIJKLMNO", "abcdefghijklmno", "abcdefghijklmnopqrstuvwxy"}}},
        ListCase{"StarAtCharacter255IsSeen",
                 "1\r\n1\r\n" + k254 + "*cd\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{std::string(15, 'x'), "", kNoMeaning}}},
        ListCase{"StarAtCharacter256IsNotSeen",
                 "1\r\n1\r\n" + k255 + "*cd\r\n",
                 WordListStatus::BadFormat,
                 1,
                 0,
                 {}},
        ListCase{"SecondStarBeyond255IsNotSeen",
                 "1\r\n1\r\nab*cd" + k255 + "*ef\r\n",
                 WordListStatus::Loaded,
                 1,
                 1,
                 {{"ab", "cd" + std::string(13, 'x'), kNoMeaning}}}),
    [](const ::testing::TestParamInfo<ListCase>& param_info) { return std::string(param_info.param.name); });

// 60 is the largest count accepted; the table above has 61 refused. The last entry lands in slot
// 60, so the table needs 61 slots. The parameterized suite is registered under the prefix
// "Cases/", so this plain TEST can share its name.
TEST(WordListFile, SixtyEntriesFillTheTable) {
  std::string file = "200\r\n60\r\n";
  for (int i = 1; i <= 60; ++i) file += "w" + std::to_string(i) + "*s" + std::to_string(i) + "*m\r\n";
  GameState s;
  ASSERT_EQ(ParseWordList(Bytes(file), s), WordListStatus::Loaded);
  EXPECT_EQ(s.WordCount, 60);
  EXPECT_EQ(s.WordList[60].Word, "w60");
  EXPECT_EQ(s.WordList[60].Synonym, "s60");
}

// The file itself: its messages, and the level times derived after loading.
class WordListLoading : public ::testing::Test {
 protected:
  // Turns the ProgramEnd that a failed load throws into its exit code, so a test can go on to
  // inspect the screen and memory. Any other exception passes through and fails the test.
  int Load() {
    try {
      LoadWordList(t.game);
    } catch (const ProgramEnd& end) {
      return end.code;
    }
    return -1;  // returned: loaded
  }
  // Built anew for each test. The missing-file test writes nothing and relies on the folder
  // starting without a list.
  ScriptedGame t;
};

TEST_F(WordListLoading, LoadsAndDerivesTheLevelTimes) {
  WriteFile(t.File("SYN_N_R.LET"), Bytes("7\r\n1\r\nab*cd*ef\r\n"));
  ASSERT_EQ(Load(), -1);
  EXPECT_EQ(t.s.WordCount, 1);
  // With the base time 7 these are 30, 15, 6, 1 and 0 times the base.
  EXPECT_EQ(t.s.LevelTimes, (std::array<int32_t, 5>{210, 105, 42, 7, 0}));
  EXPECT_TRUE(t.pc.graph.InGraphicsMode());
}

TEST_F(WordListLoading, MissingFileStopsWithItsMessageAndLineEnd) {
  EXPECT_EQ(Load(), 1);
  // The whole text screen is compared, so the leading blank and the line end count.
  EXPECT_EQ(t.pc.console.TextScreen(), " NOT FOUND !\n");
  // Interrupt vector 1Fh points to the glyphs of characters 80h to FFh in graphics modes; after a
  // stop it must hold the saved pointer.
  EXPECT_EQ(t.pc.memory.ReadVector(0x1F), t.s.SavedGlyphVector);
}

TEST_F(WordListLoading, BadDataStopsWithItsMessage) {
  // The count promises two entries and only one follows, which the parser reports as BadFormat.
  WriteFile(t.File("SYN_N_R.LET"), Bytes("200\r\n2\r\nab*cd*ef\r\n"));
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(t.pc.console.TextScreen(), "Missing data format !\n");
  EXPECT_EQ(t.pc.memory.ReadVector(0x1F), t.s.SavedGlyphVector);
}

// A folder exists under the name and on Linux can even be opened for reading, so a check that the
// name exists or opens would not do.
TEST_F(WordListLoading, FolderOfThatNameCountsAsMissing) {
  std::filesystem::create_directory(t.File("SYN_N_R.LET"));
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(t.pc.console.TextScreen(), " NOT FOUND !\n");
}

TEST_F(WordListLoading, PipeOfThatNameCountsAsMissingAndDoesNotBlock) {
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test. Mode 0600 lets the owner read it, so missing rights are not what makes
  // the load fail.
  ASSERT_EQ(::mkfifo(t.File("SYN_N_R.LET").c_str(), 0600), 0);
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(t.pc.console.TextScreen(), " NOT FOUND !\n");
}

}  // namespace
}  // namespace syn::test
