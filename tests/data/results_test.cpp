/*
 * Checks how a total is ranked into the 16 rows of the results table, and how that table becomes
 * the bytes of its file and comes back. Ranking cases build a table with TableOf, set TotalScore
 * and PlayerName, which RankTotal reads, and then compare NewEntryRow and the whole score column.
 * The file cases need no disk: EncodeResults and DecodeResults work on bytes in memory.
 */
#include "data/results.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/data/results_rows.h"
#include "tests/screens/scripted_game.h"

namespace syn::test {
namespace {

// Seventeen characters fill the name field of a record, so an empty row leaves no spare bytes
// there.
const std::string kDots(17, '.');

// Rows 1, 2, ... with these scores (named after them), the rest empty.
GameState TableOf(const std::vector<int16_t>& scores) {
  GameState s;
  // Clearing comes first, so the rows past the given scores hold -1, as Padded expects.
  ClearResults(s);
  // Rows count from 1, so scores[0] goes to row 1: {500, 20} gives the names P500 and P20.
  for (size_t k = 0; k < scores.size(); ++k)
    s.ResultsTable[k + 1] = {"P" + std::to_string(scores[k]), scores[k]};
  return s;
}

TEST(ResultsTable, ClearedRowsHoldMinusOneAndSeventeenDots) {
  GameState s;
  ClearResults(s);
  for (int k = 1; k <= kResultRows; ++k) {
    EXPECT_EQ(s.ResultsTable[static_cast<size_t>(k)].Score, -1);
    EXPECT_EQ(s.ResultsTable[static_cast<size_t>(k)].Name, kDots);
  }
}

struct RankCase {
  const char* name;
  std::vector<int16_t> before;
  int16_t total;
  // The expected NewEntryRow: 1 to 16, or 0 when the total stays out.
  int16_t new_row;
  std::vector<int16_t> after;  // all 16 scores
};

// How a case shows in test listings.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class Ranking : public ::testing::TestWithParam<RankCase> {};

TEST_P(Ranking, PutsTheTotalInItsRow) {
  const RankCase& c = GetParam();
  GameState s = TableOf(c.before);
  s.TotalScore = c.total;
  s.PlayerName = "New";
  RankTotal(s);
  EXPECT_EQ(s.NewEntryRow, c.new_row);
  EXPECT_EQ(Scores(s), c.after);
  // With row 0 nothing was entered, so there is no name to look for.
  if (c.new_row > 0) {
    EXPECT_EQ(s.ResultsTable[static_cast<size_t>(c.new_row)].Name, "New");
  }
}

// The scores all differ, so a row lost or moved by mistake shows in the comparison.
const std::vector<int16_t> kFull = {160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// The expected rows fit one rule: the total enters above the first row with a smaller score. So 40
// passes 50 and its equal 40 and takes row 3, 0 beats an empty row's -1, and -2 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    ::testing::Values(
        RankCase{"ZeroEntersEmptyTable", {}, 0, 1, Padded({0})},
        RankCase{"NegativeNeverEnters", {}, -2, 0, Padded({})},
        RankCase{"EqualTotalGoesBelow", {50, 40, 30}, 40, 3, Padded({50, 40, 40, 30})},
        RankCase{"BestTotalGoesFirst", {50, 40, 30}, 90, 1, Padded({90, 50, 40, 30})},
        RankCase{"LowestTotalGoesAfterTheLastUsedRow", {50, 40, 30}, 5, 4, Padded({50, 40, 30, 5})},
        RankCase{"FullTableDropsRowSixteen",
                 kFull,
                 155,
                 2,
                 {160, 155, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
        RankCase{"FullTableAboveLastRowOnly",
                 kFull,
                 11,
                 16,
                 {160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 11}},
        RankCase{"FullTableEqualToLastRowStaysOut", kFull, 10, 0, kFull},
        RankCase{"FullTableBelowLastRowStaysOut", kFull, 3, 0, kFull},
        // A loaded table is used unchecked: an empty row 1 over used rows.
        RankCase{"EmptyFirstRowOverUsedRows", {-1, 90, 80}, 85, 1, Padded({85, -1, 90, 80})}),
    [](const ::testing::TestParamInfo<RankCase>& param_info) { return std::string(param_info.param.name); });

// The cut is seen in the table itself, before any encoding: 21 letters go in, A to Q stay.
TEST(ResultsTable, RankedNameIsCutToSeventeen) {
  GameState s = TableOf({});
  s.PlayerName = "ABCDEFGHIJKLMNOPQRSTU";
  s.TotalScore = 10;
  RankTotal(s);
  EXPECT_EQ(s.ResultsTable[1].Name, "ABCDEFGHIJKLMNOPQ");
}

// A record has 20 bytes: the name's length at 0, the name from 1 to 17, and the score at 18 and
// 19, low byte first. Row k starts at byte (k - 1) * 20.
TEST(ResultsFile, RecordLayoutByteForByte) {
  GameState s = TableOf({});
  s.ResultsTable[1] = {"Anna", 300};                // 012Ch
  s.ResultsTable[2] = {"ABCDEFGHIJKLMNOPQ", -300};  // 17 characters, FED4h
  s.ResultsTable[3] = {"", 0};
  const std::array<uint8_t, kResultsFileBytes> bytes = EncodeResults(s);

  // The zeros matter: the 13 name bytes after "Anna" must be 0 too.
  std::vector<uint8_t> record1(20, 0);
  record1[0] = 4;
  std::copy_n("Anna", 4, record1.begin() + 1);
  record1[18] = 0x2C;
  record1[19] = 0x01;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), record1);

  std::vector<uint8_t> record2 = {17};
  for (char c = 'A'; c <= 'Q'; ++c) record2.push_back(static_cast<uint8_t>(c));
  record2.push_back(0xD4);
  record2.push_back(0xFE);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.begin() + 40), record2);

  // Row 3 starts at byte 40, so its score lies at 58 and 59.
  EXPECT_EQ(bytes[40], 0);  // empty name
  EXPECT_EQ(bytes[58], 0);
  EXPECT_EQ(bytes[59], 0);

  std::vector<uint8_t> empty_row = {17};
  empty_row.insert(empty_row.end(), 17, '.');
  empty_row.push_back(0xFF);
  empty_row.push_back(0xFF);
  for (int k = 4; k <= 16; ++k)
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + (k - 1) * 20, bytes.begin() + k * 20), empty_row)
        << "row " << k;
}

TEST(ResultsFile, DecodeReadsRecordsAndCutsLongNames) {
  GameState written = TableOf({500, 20});
  std::array<uint8_t, kResultsFileBytes> bytes = EncodeResults(written);
  // The field holds 17 bytes, so a length of 200 must not make the decoder read on into the score
  // and the next rows.
  bytes[20] = 200;  // row 2's length byte
  std::vector<uint8_t> file(bytes.begin(), bytes.end());
  file.push_back(0x55);  // bytes after the table do not count

  GameState s;
  ASSERT_TRUE(DecodeResults(file, s));
  EXPECT_EQ(s.ResultsTable[1].Name, "P500");
  EXPECT_EQ(s.ResultsTable[1].Score, 500);
  EXPECT_EQ(s.ResultsTable[2].Name, std::string("P20") + std::string(14, '\0'));  // the 17 bytes that follow
  EXPECT_EQ(s.ResultsTable[16].Name, kDots);
  EXPECT_EQ(s.ResultsTable[16].Score, -1);
  // One byte short of the table's 320 is refused.
  EXPECT_FALSE(DecodeResults(std::span(file.data(), 319), s));
}

}  // namespace
}  // namespace syn::test
