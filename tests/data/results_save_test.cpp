// The save against what else may happen to STAT_SYN.dat: another copy of
// the game saving in the same folder, a lock held too long, a huge file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/data/results_on_disk.h"

namespace syn::test {
namespace {

struct CopyCase {
  const char* name;
  std::vector<ResultEntry> at_load;    // the file as this copy loads it (none: no file)
  std::vector<ResultEntry> meanwhile;  // what another copy saved before this one quits
  std::vector<ResultEntry> expected;
};

// This copy's totals, in the order they were ranked, go into the table the
// file holds when it saves, not into the one it loaded.
TEST_F(ResultsFileOnDisk, SavingKeepsWhatAnotherCopySavedMeanwhile) {
  const CopyCase cases[] = {
      {"the other copy added a row",
       {{"Boris", 50}},
       {{"Olga", 60}, {"Boris", 50}},
       {{"Anna", 70}, {"Olga", 60}, {"Boris", 50}, {"Anna", 20}}},
      {"the other copy created the file", {}, {{"Olga", 60}}, {{"Anna", 70}, {"Olga", 60}, {"Anna", 20}}},
      {"nobody else saved", {{"Boris", 50}}, {{"Boris", 50}}, {{"Anna", 70}, {"Boris", 50}, {"Anna", 20}}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path());
    if (!c.at_load.empty()) WriteFile(Path(), FileOf(c.at_load, "tail"));
    ClearResults(t.s);
    ASSERT_EQ(Load(), -1);
    Rank("Anna", 70);
    Rank("Anna", 20);
    if (c.at_load.empty())
      WriteFile(Path(), FileOf(c.meanwhile));
    else {
      std::vector<uint8_t> bytes = ReadFile(Path());
      const std::vector<uint8_t> table = FileOf(c.meanwhile);
      std::copy(table.begin(), table.end(), bytes.begin());
      WriteFile(Path(), bytes);
    }
    ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();
    EXPECT_EQ(ReadFile(Path()), FileOf(c.expected, c.at_load.empty() ? "" : "tail"));
  }
}

// Without another copy the bytes are those of the table in memory: the
// merge adds nothing of its own, even to rows it cannot tell apart.
TEST_F(ResultsFileOnDisk, SavingAloneWritesTheTableInMemory) {
  WriteFile(Path(), FileOf({{"Boris", 50}, {"", 40}, {"ABCDEFGHIJKLMNOPQ", 40}, {"Vera", -5}}));
  ASSERT_EQ(Load(), -1);
  for (const int total : {40, 90, 0, 40, -3, 55})
    Rank("X" + std::to_string(total), static_cast<int16_t>(total));
  const auto in_memory = EncodeResults(t.s);
  ASSERT_EQ(Save(), -1);
  EXPECT_EQ(ReadFile(Path()), std::vector<uint8_t>(in_memory.begin(), in_memory.end()));
}

// Another copy holding the lock, unchanged, for longer than the save waits
// (made short here): the error report, and the file as it was.
TEST_F(ResultsFileOnDisk, LockHeldTooLongEndsWithTheErrorReport) {
  const std::vector<uint8_t> old = FileOf({{"Boris", 50}});
  WriteFile(Path(), old);
  ASSERT_EQ(Load(), -1);
  Rank("Anna", 70);
  const int holder = ::open(Path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_EQ(Save({std::chrono::milliseconds(200), std::chrono::milliseconds(1000)}), 1);
  ::close(holder);
  EXPECT_TRUE(ReportedIoError()) << t.pc.console.TextScreen();
  EXPECT_NE(t.pc.console.TextScreen().find("locked"), std::string::npos) << t.pc.console.TextScreen();
  EXPECT_EQ(ReadFile(Path()), old);
}

long PeakMemoryKilobytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A results file of 1 GB, nearly all of it a hole: the load and the save
// touch its first 320 bytes only, so memory stays small and the rest of the
// file stays as it was, hole included.
TEST_F(ResultsFileOnDisk, HugeSparseFileIsReadAndWrittenOnlyAtItsStart) {
  constexpr off_t kSize = off_t{1} << 30;
  const std::string end_mark = "the end of the file";
  WriteFile(Path(), FileOf({{"Boris", 50}}));
  {
    const int fd = ::open(Path().c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto at = static_cast<off_t>(kSize - static_cast<off_t>(end_mark.size()));
    ASSERT_EQ(::pwrite(fd, end_mark.data(), end_mark.size(), at), static_cast<ssize_t>(end_mark.size()));
    ::close(fd);
  }
  const struct stat before = StatOf(Path());
  ASSERT_LT(before.st_blocks * 512, 1 << 20) << "this file system keeps no holes";
  const long peak_before = PeakMemoryKilobytes();

  ASSERT_EQ(Load(), -1);
  Rank("Anna", 70);
  ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();

  EXPECT_LT(PeakMemoryKilobytes() - peak_before, 32 * 1024) << "kilobytes more at the peak";
  const struct stat after = StatOf(Path());
  EXPECT_EQ(after.st_size, kSize);
  EXPECT_EQ(after.st_blocks, before.st_blocks) << "the hole was filled";
  const int fd = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<uint8_t> start(320), middle(4096), end(end_mark.size());
  ASSERT_EQ(::pread(fd, start.data(), start.size(), 0), 320);
  ASSERT_EQ(::pread(fd, middle.data(), middle.size(), kSize / 2), 4096);
  ASSERT_EQ(::pread(fd, end.data(), end.size(), kSize - static_cast<off_t>(end.size())),
            static_cast<ssize_t>(end.size()));
  ::close(fd);
  EXPECT_EQ(start, FileOf({{"Anna", 70}, {"Boris", 50}}));
  EXPECT_EQ(middle, std::vector<uint8_t>(4096, 0));
  EXPECT_EQ(std::string(end.begin(), end.end()), end_mark);
}

}  // namespace
}  // namespace syn::test
