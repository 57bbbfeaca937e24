// The learning record's text: what it accepts and refuses, its times, the
// trim past its size, and its save: under the lock, with copies saving at once.
#include "data/learning_record.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn {
namespace {

using test::TempGameFolder;

// One round as eleven fields with a tab between neighbours: time, player, game start, mode, entry,
// word, answer, found or missed, wrong tries, milliseconds, points. The field numbers given to
// with() below count from 0 in this order. It has no LF, so the tests add one where they want a
// whole line.
const std::string kLine =
    "2024-03-05T10:00:20Z\tЛена\t2024-03-05T10:00:02Z\tpractice\t20\tnur\tbloß\tfound\t1\t1608\t30";

std::string Record(const std::vector<std::string>& lines) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(LearningRecord, ReadsItsLinesAndRefusesAWholeFileOutOfForm) {
  const RecordRead good = ParseRecord(Record({kLine}) + kLine + "\r\n" + kLine, "LEARN_B1.txt");
  ASSERT_EQ(good.problem, "");
  ASSERT_EQ(good.rounds.size(), 3u);  // a CR before the LF, and a last line without its LF
  const RecordedRound& r = good.rounds[0];
  EXPECT_EQ(r.Player, "Лена");
  EXPECT_EQ(r.Entry, 20);
  EXPECT_EQ(r.Answer, "bloß");
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Wrong, 1);
  EXPECT_EQ(r.Ms, 1608);
  EXPECT_EQ(r.Points, 30);
  // Formatting a parsed round must give back the same bytes, so reading and writing cannot drift
  // apart in field order or spelling.
  EXPECT_EQ(FormatRoundLine(r), kLine);

  // Gives kLine with one field replaced, so that a refusal can come from that field alone. The
  // index must be below 11, and the value for field 0 must not be empty, because the join below
  // knows the first field by the line still being empty.
  auto with = [](size_t field, const std::string& value) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t tab; (tab = kLine.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(kLine.substr(start, tab - start));
    // The last field has no tab after it, so the loop ends before taking it.
    f.push_back(kLine.substr(start));
    f[field] = value;
    std::string line;
    for (const std::string& v : f) line += (line.empty() ? "" : "\t") + v;
    return line;
  };
  // The problem text is just the beginning of the message expected. Some values have the right
  // shape and still fail: 30 February is no day, and entry 61 lies out of range as 0 does, while
  // kLine's 20 is read.
  const struct {
    std::string text, problem;
  } refused[] = {
      {"", "LEARN_B1.txt:1: no learning record"},
      {"STAT\n" + kLine + "\n", "LEARN_B1.txt:1: no learning record"},
      {"synonyms learning record 2\n", "LEARN_B1.txt:1: a record of version 2, newer than this game reads"},
      {Record({kLine, kLine + "\textra"}), "LEARN_B1.txt:3: 12 fields, not 11"},
      {Record({kLine, ""}), "LEARN_B1.txt:3: 1 fields, not 11"},
      {Record({with(0, "2024-02-30T10:00:20Z")}), "LEARN_B1.txt:2: a time not of the form"},
      {Record({with(2, "yesterday")}), "LEARN_B1.txt:2: a time not of the form"},
      {Record({with(1, "")}), "LEARN_B1.txt:2: no player"},
      {Record({with(3, "<b>")}), "LEARN_B1.txt:2: no mode of the game: \"<b>\""},
      {Record({with(4, "0")}), "LEARN_B1.txt:2: no entry number"},
      {Record({with(4, "61")}), "LEARN_B1.txt:2: no entry number"},
      {Record({with(7, "FOUND")}), "LEARN_B1.txt:2: neither found nor missed"},
      {Record({with(8, "-1")}), "LEARN_B1.txt:2: a count that is no whole number"},
      {Record({with(9, "99999999999999999999")}), "LEARN_B1.txt:2: a count that is no whole number"},
      {Record({with(5, "\xFF")}), "LEARN_B1.txt:2: not UTF-8"},
  };
  for (const auto& c : refused) {
    const RecordRead read = ParseRecord(c.text, "LEARN_B1.txt");
    EXPECT_EQ(read.problem.substr(0, c.problem.size()), c.problem) << c.text;
    EXPECT_TRUE(read.rounds.empty());
  }
  EXPECT_EQ(ParseRecord(Record({with(10, "-6")}), "x").problem, "");  // a score may be negative
}

TEST(LearningRecord, TimesAndNamesHaveOneForm) {
  EXPECT_EQ(UtcStamp(0), "1970-01-01T00:00:00Z");
  // The 999 milliseconds are cut off, not rounded up to the next second.
  EXPECT_EQ(UtcStamp(int64_t{951782400} * 1000 + 999), "2000-02-29T00:00:00Z");
  // The stamp holds whole seconds, so these values must be multiples of 1000 to come back
  // unchanged.
  for (const int64_t ms : {int64_t{0}, int64_t{1709632820000}, int64_t{4102444799000}})
    EXPECT_EQ(ParseUtcStamp(UtcStamp(ms)), ms);
  for (const char* bad : {"2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z",
                          "2024-01-01 00:00:00Z", "2024-01-01T00:00:00"})
    EXPECT_FALSE(ParseUtcStamp(bad)) << bad;

  // The ending may be in either case, but the record's name comes out in one spelling. A name
  // without the prefix, or with nothing after it, gives an empty name.
  const struct {
    const char *results, *record;
  } names[] = {{"STAT_SYN.dat", "LEARN_SYN.txt"},
               {"STAT_SYN.DAT", "LEARN_SYN.txt"},
               {"STAT_B1.dat", "LEARN_B1.txt"},
               {"STAT_0123456789abcdef0123456789abcdef.dat", "LEARN_0123456789abcdef0123456789abcdef.txt"},
               {"results.dat", ""},
               {"STAT_.dat", ""}};
  for (const auto& n : names) EXPECT_EQ(RecordFileNameFor(n.results), n.record) << n.results;
  // Tabs and line ends become spaces, since within a field they would split the line; an empty
  // value becomes "-".
  EXPECT_EQ(RecordField("a\tb\nc\r", true), "a b c ");
  EXPECT_EQ(RecordField("", true), "-");
}

TEST(LearningRecord, PastItsSizeTheOldestLinesGo) {
  std::string existing = std::string(kRecordHeader) + "\n";
  size_t count = 0;
  // Stops within 50 bytes of the limit. The two new lines take 89 bytes each with their LF, 178
  // together, so they must push the text over it.
  while (existing.size() < kRecordMostBytes - 50) {
    existing += "old " + std::to_string(count++) + "\n";
  }
  const std::string composed = ComposeRecord(existing, kLine + "\n" + kLine + "\n");
  EXPECT_LE(composed.size(), kRecordMostBytes);
  // "old " straight after the header shows that the cut falls between lines, leaving no half line
  // behind.
  EXPECT_TRUE(composed.starts_with(std::string(kRecordHeader) + "\nold "));
  EXPECT_EQ(composed.find("\nold 0\n"), std::string::npos);
  EXPECT_TRUE(composed.ends_with("old " + std::to_string(count - 1) + "\n" + kLine + "\n" + kLine + "\n"));
  // A last line without its LF gets one before the new lines.
  EXPECT_EQ(ComposeRecord(Record({}) + kLine, kLine + "\n"), Record({kLine, kLine}));
}

TEST(LearningRecord, CopiesSavingAtOnceKeepEveryLine) {
  TempGameFolder folder("learn");
  const auto record = folder.File("LEARN_SYN.txt"), lock = folder.File("LEARN_SYN.txt.lock");
  constexpr int kCopies = 4, kRounds = 25;
  std::vector<std::thread> copies;
  // Sized before the threads start: each thread writes just its own element, and the vector must
  // not grow meanwhile.
  std::vector<std::string> problems(kCopies);
  for (int c = 0; c < kCopies; ++c) {
    copies.emplace_back([&, c] {
      for (int k = 0; k < kRounds && problems[c].empty(); ++k)
        problems[c] = AppendToRecord(record, lock, "LEARN_SYN.txt", kLine + "\n");
    });
  }
  // The problems and the file may be read only after the joins, when no thread writes any more.
  for (std::thread& t : copies) t.join();
  for (const std::string& p : problems) EXPECT_EQ(p, "");
  const RecordRead read = ReadRecordFile(record, "LEARN_SYN.txt");
  EXPECT_EQ(read.problem, "");
  // 4 copies of 25 rounds make 100; a save that overwrote another's would leave fewer.
  EXPECT_EQ(read.rounds.size(), static_cast<size_t>(kCopies * kRounds));
}

TEST(LearningRecord, AFileOutOfFormIsNeverWrittenOver) {
  TempGameFolder folder("learn");
  const auto record = folder.File("LEARN_SYN.txt");
  // Three ways to be out of form: no header, a bad line after a sound one, and a later version.
  for (const std::string& found : {std::string("my notes\n"), Record({kLine, "broken"}),
                                   std::string("synonyms learning record 7\nfuture\n")}) {
    test::WriteFile(record, found);
    const std::string problem =
        AppendToRecord(record, folder.File("LEARN_SYN.txt.lock"), "LEARN_SYN.txt", kLine + "\n");
    EXPECT_TRUE(problem.starts_with("LEARN_SYN.txt:")) << problem;
    EXPECT_EQ(test::ReadText(record), found);
  }
}

}  // namespace
}  // namespace syn
