#include "data/results.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/screens/scripted_game.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

const std::string kDots(17, '.');

// Rows 1, 2, ... with these scores (named after them), the rest empty.
GameState TableOf(const std::vector<int16_t>& scores) {
  GameState s;
  ClearResults(s);
  for (size_t k = 0; k < scores.size(); ++k) s.ResultsTable[k + 1] = {"P" + std::to_string(scores[k]), scores[k]};
  return s;
}

std::vector<int16_t> Scores(const GameState& s) {
  std::vector<int16_t> v;
  for (int k = 1; k <= kResultRows; ++k) v.push_back(s.ResultsTable[static_cast<size_t>(k)].Score);
  return v;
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
  if (c.new_row > 0) {
    EXPECT_EQ(s.ResultsTable[static_cast<size_t>(c.new_row)].Name, "New");
  }
}

std::vector<int16_t> Padded(std::vector<int16_t> v) {
  v.resize(kResultRows, -1);
  return v;
}
const std::vector<int16_t> kFull = {160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    ::testing::Values(
        RankCase{"ZeroEntersEmptyTable", {}, 0, 1, Padded({0})},
        RankCase{"NegativeNeverEnters", {}, -2, 0, Padded({})},
        RankCase{"EqualTotalGoesBelow", {50, 40, 30}, 40, 3, Padded({50, 40, 40, 30})},
        RankCase{"BestTotalGoesFirst", {50, 40, 30}, 90, 1, Padded({90, 50, 40, 30})},
        RankCase{"LowestTotalGoesAfterTheLastUsedRow", {50, 40, 30}, 5, 4, Padded({50, 40, 30, 5})},
        RankCase{"FullTableDropsRowSixteen", kFull, 155, 2,
                 {160, 155, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
        RankCase{"FullTableAboveLastRowOnly", kFull, 11, 16,
                 {160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 11}},
        RankCase{"FullTableEqualToLastRowStaysOut", kFull, 10, 0, kFull},
        RankCase{"FullTableBelowLastRowStaysOut", kFull, 3, 0, kFull},
        // A loaded table is used unchecked: an empty row 1 over used rows.
        RankCase{"EmptyFirstRowOverUsedRows", {-1, 90, 80}, 85, 1, Padded({85, -1, 90, 80})}),
    [](const ::testing::TestParamInfo<RankCase>& param_info) { return std::string(param_info.param.name); });

TEST(ResultsTable, RankedNameIsCutToSeventeen) {
  GameState s = TableOf({});
  s.PlayerName = "ABCDEFGHIJKLMNOPQRSTU";
  s.TotalScore = 10;
  RankTotal(s);
  EXPECT_EQ(s.ResultsTable[1].Name, "ABCDEFGHIJKLMNOPQ");
}

TEST(ResultsFile, RecordLayoutByteForByte) {
  GameState s = TableOf({});
  s.ResultsTable[1] = {"Anna", 300};                    // 012Ch
  s.ResultsTable[2] = {"ABCDEFGHIJKLMNOPQ", -300};      // 17 characters, FED4h
  s.ResultsTable[3] = {"", 0};
  const std::array<uint8_t, kResultsFileBytes> bytes = EncodeResults(s);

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

  EXPECT_EQ(bytes[40], 0);  // empty name
  EXPECT_EQ(bytes[58], 0);
  EXPECT_EQ(bytes[59], 0);

  std::vector<uint8_t> empty_row = {17};
  empty_row.insert(empty_row.end(), 17, '.');
  empty_row.push_back(0xFF);
  empty_row.push_back(0xFF);
  for (int k = 4; k <= 16; ++k)
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + (k - 1) * 20, bytes.begin() + k * 20), empty_row) << "row " << k;
}

TEST(ResultsFile, DecodeReadsRecordsAndCutsLongNames) {
  GameState written = TableOf({500, 20});
  std::array<uint8_t, kResultsFileBytes> bytes = EncodeResults(written);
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
  EXPECT_FALSE(DecodeResults(std::span(file.data(), 319), s));
}

// The results file in a game folder.
class ResultsFileOnDisk : public ::testing::Test {
 protected:
  ResultsFileOnDisk() { ClearResults(t.s); }
  fs::path Path() const { return t.File("STAT_SYN.dat"); }
  // Runs f; the exit code when it ends the program, -1 when it returns.
  template <typename F>
  int Run(F f) {
    try {
      f();
    } catch (const ProgramEnd& end) {
      return end.code;
    }
    return -1;
  }
  std::vector<uint8_t> OldFile(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.folder.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  ScriptedGame t;
};

// Runs the rest of a scope without the super-user's right to ignore file
// permissions, so that a read-only file is read-only for the test too.
class WithoutOverride {
 public:
  explicit WithoutOverride(const fs::path& folder) {
    if (::geteuid() != 0) return;
    fs::permissions(folder, fs::perms::all);
    dropped_ = ::seteuid(65534) == 0;
  }
  ~WithoutOverride() {
    if (dropped_) (void)::seteuid(0);
  }
  WithoutOverride(const WithoutOverride&) = delete;
  WithoutOverride& operator=(const WithoutOverride&) = delete;

 private:
  bool dropped_ = false;
};

TEST_F(ResultsFileOnDisk, MissingFileLeavesTheTableEmpty) {
  EXPECT_EQ(Run([&] { LoadResults(t.game); }), -1);
  EXPECT_EQ(Scores(t.s), Padded({}));
  // Neither a folder nor a pipe of that name is a results file.
  fs::create_directory(Path());
  EXPECT_EQ(Run([&] { LoadResults(t.game); }), -1);
  fs::remove(Path());
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  EXPECT_EQ(Run([&] { LoadResults(t.game); }), -1);
  EXPECT_EQ(Scores(t.s), Padded({}));
}

TEST_F(ResultsFileOnDisk, ShortFileStopsWithItsMessage) {
  WriteFile(Path(), OldFile(319));
  EXPECT_EQ(Run([&] { LoadResults(t.game); }), 1);
  EXPECT_EQ(t.pc.console.TextScreen(), "Missing data format !\n");
  EXPECT_EQ(t.pc.memory.ReadVector(0x1F), t.s.SavedGlyphVector);
}

// A results file the player made read-only still holds the player's results:
// it is read, and since it cannot be written, saving leaves it as it was.
TEST_F(ResultsFileOnDisk, ReadOnlyFileIsReadAndNotReplaced) {
  const GameState old = TableOf({70, 50});
  const auto bytes = EncodeResults(old);
  WriteFile(Path(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    WithoutOverride guard(t.folder.path());
    ASSERT_EQ(Run([&] { LoadResults(t.game); }), -1);
    EXPECT_EQ(Scores(t.s), Padded({70, 50}));
    EXPECT_EQ(t.s.ResultsTable[1].Name, "P70");

    t.s.TotalScore = 60;
    RankTotal(t.s);
    t.pc.console.SetTextMode(3);
    EXPECT_EQ(Run([&] { SaveResults(t.game); }), 1);
  }
  EXPECT_EQ(t.pc.console.TextScreen().rfind("Input/output error: ", 0), 0u);
  EXPECT_EQ(ReadFile(Path()), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
}

// A results file the player may write but not read: it loads as missing,
// and saving makes it anew with the table alone, as creating the file over
// the old one does, keeping its mode.
TEST_F(ResultsFileOnDisk, WriteOnlyFileIsMadeAnewWithTheTable) {
  const fs::perms write_only = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  WriteFile(Path(), OldFile(333));
  fs::permissions(Path(), write_only);
  {
    WithoutOverride guard(t.folder.path());
    ASSERT_EQ(Run([&] { LoadResults(t.game); }), -1);
    EXPECT_EQ(Scores(t.s), Padded({}));

    t.s.PlayerName = "Olga";
    t.s.TotalScore = 30;
    RankTotal(t.s);
    t.pc.console.SetTextMode(3);
    ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1) << t.pc.console.TextScreen();
  }
  EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::all, write_only);
  fs::permissions(Path(), fs::perms::owner_read, fs::perm_options::add);
  const auto head = EncodeResults(t.s);
  EXPECT_EQ(ReadFile(Path()), std::vector<uint8_t>(head.begin(), head.end()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
}

// Saving gives the bytes of an overwrite in place: the 320 bytes of the
// table, then whatever the old file held after its 320th byte.
TEST_F(ResultsFileOnDisk, SavingKeepsTheBytesAfterTheTable) {
  for (size_t old_size : {size_t{0}, size_t{100}, size_t{320}, size_t{333}}) {
    SCOPED_TRACE("old file of " + std::to_string(old_size) + " bytes");
    const std::vector<uint8_t> old = OldFile(old_size);
    if (old_size > 0) WriteFile(Path(), old);
    t.s = TableOf({42});
    ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);

    const auto head = EncodeResults(t.s);
    std::vector<uint8_t> expected(head.begin(), head.end());
    if (old.size() > expected.size()) expected.insert(expected.end(), old.begin() + 320, old.end());
    EXPECT_EQ(ReadFile(Path()), expected);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});  // no file left behind
    fs::remove(Path());
  }
}

// A save killed before its rename leaves its temporary file; the next save
// removes it, but never that of a copy of the game still running.
TEST_F(ResultsFileOnDisk, SavingRemovesTheLeftoversOfKilledSaves) {
  pid_t dead = 4'000'000;
  while (::kill(dead, 0) == 0 || errno != ESRCH) ++dead;
  const std::string stale = "STAT_SYN.dat.new-" + std::to_string(dead) + "-0";
  const std::string running = "STAT_SYN.dat.new-" + std::to_string(::getppid()) + "-0";
  WriteFile(t.File(stale), OldFile(100));
  WriteFile(t.File(running), OldFile(100));
  t.s = TableOf({42});
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"STAT_SYN.dat", running}));
}

TEST_F(ResultsFileOnDisk, SavedFileIsReadBackByTheNextRun) {
  t.s.PlayerName = "Olga";
  t.s.TotalScore = 130;
  RankTotal(t.s);
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  ASSERT_EQ(fs::file_size(Path()), 320u);

  ScriptedGame next;
  fs::copy_file(Path(), next.File("STAT_SYN.dat"));
  ClearResults(next.s);
  ASSERT_EQ(Run([&] { LoadResults(next.game); }), -1);
  EXPECT_EQ(next.s.ResultsTable[1].Name, "Olga");
  EXPECT_EQ(Scores(next.s), Padded({130}));
  EXPECT_EQ(next.s.ResultsTable[2].Name, kDots);
}

TEST_F(ResultsFileOnDisk, EmptyFirstRowWritesNothing) {
  t.s = TableOf({-1, 90, 80});  // used rows under an empty first one
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  EXPECT_FALSE(fs::exists(Path()));

  const std::vector<uint8_t> old = OldFile(320);
  WriteFile(Path(), old);
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  EXPECT_EQ(ReadFile(Path()), old);
}

TEST_F(ResultsFileOnDisk, SavingThroughALinkKeepsTheLinkAndItsMode) {
  const fs::path real = t.File("kept.dat");
  WriteFile(real, OldFile(320));
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kept.dat", Path());
  t.s = TableOf({7});
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  EXPECT_TRUE(fs::is_symlink(Path()));
  const auto head = EncodeResults(t.s);
  EXPECT_EQ(ReadFile(real), std::vector<uint8_t>(head.begin(), head.end()));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link whose file does not exist yet: saving creates that file and keeps
// the link, as writing through it does.
TEST_F(ResultsFileOnDisk, SavingThroughALinkToNoFileCreatesItsFile) {
  fs::create_directory(t.File("kept"));
  fs::create_symlink("kept/stat.dat", t.File("middle.dat"));
  fs::create_symlink("middle.dat", Path());  // a link to a link
  t.s = TableOf({7});
  ASSERT_EQ(Run([&] { SaveResults(t.game); }), -1);
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_TRUE(fs::is_symlink(t.File("middle.dat")));
  const auto head = EncodeResults(t.s);
  EXPECT_EQ(ReadFile(t.File("kept/stat.dat")), std::vector<uint8_t>(head.begin(), head.end()));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"STAT_SYN.dat", "kept", "middle.dat"}));
}

TEST_F(ResultsFileOnDisk, UnwritablePlaceEndsWithTheErrorReport) {
  fs::create_directory(Path());  // a folder where the file belongs
  t.s = TableOf({7});
  t.pc.console.SetTextMode(3);
  EXPECT_EQ(Run([&] { SaveResults(t.game); }), 1);
  EXPECT_EQ(t.pc.console.TextScreen().rfind("Input/output error: ", 0), 0u);
  EXPECT_TRUE(fs::is_directory(Path()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
}

}  // namespace
}  // namespace syn::test
