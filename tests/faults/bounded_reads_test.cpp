// The word list of any size is read in bounded memory, in the real program
// under the replay tool: a 1 GiB sparse file and a 64 MiB line cost no more
// than a small list (the replay's peak resident size, from wait4), and a quit
// request that arrives while a long line is skipped ends the program at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/faults/replay_run.h"

namespace syn::test {
namespace {

constexpr off_t kGiB = off_t{1} << 30;
constexpr size_t kMiB = size_t{1} << 20;
// What the replay may take beyond its run with a small list: far below the
// sizes read, well above the reader's buffer and the allocator's noise.
constexpr long kMostExtraKiB = 16 * 1024;

std::string Entries(int n) {
  std::string entries;
  for (int i = 0; i < n; ++i) entries += "Wort*ab*Bedeutung\r\n";
  return entries;
}

// `head`, then `hole` bytes that the file system need not store, then `tail`.
void WriteSparse(const fs::path& file, const std::string& head, off_t hole, const std::string& tail) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::lseek(fd, hole, SEEK_CUR), static_cast<off_t>(head.size()) + hole);
  if (tail.empty()) {
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(head.size()) + hole), 0);
  } else {
    ASSERT_EQ(::write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
  }
  ::close(fd);
}

// `head`, then `count` bytes `filler`, then `tail`, written a piece at a
// time: the test's own memory stays as it was, and with it what the replay's
// process shows of it before it starts the program.
void WriteLongLine(const fs::path& file, const std::string& head, char filler, size_t count,
                   const std::string& tail) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << head;
  const std::string piece(kMiB, filler);
  for (size_t left = count; left > 0; left -= std::min(left, piece.size()))
    out.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
  out << tail;
}

struct MeasuredRun {
  ReplayResult result;
  long max_rss_kib = 0;
};

// The replay tool in the folder, as its own process, with its peak memory
// (which includes the test's own, copied into the process before the exec).
MeasuredRun ReplayMeasured(const GameFolder& folder, const std::string& script) {
  const fs::path root = folder.game().parent_path();
  const std::string script_file = (root / "measured.replay").string();
  const std::string output_file = (root / "measured.txt").string();
  const std::string game = folder.game().string(), shots = (root / "shots").string();
  WriteFile(script_file, script);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(SYN_BINARY_DIR "/synonyms-replay", "synonyms-replay", "--dir", game.c_str(), "--shots",
            shots.c_str(), script_file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  MeasuredRun run;
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const std::vector<uint8_t> text = ReadFile(output_file);
  run.result.output.assign(text.begin(), text.end());
  run.max_rss_kib = usage.ru_maxrss;
  return run;
}

// To the instructions, then F10.
const char* const kQuitAtInstructions = "wait 500\nkey Space\nwait 1000\nkey F10\n";

struct HugeList {
  const char* name;
  void (*write)(const fs::path& list);
  const char* script;
  std::string expected_output;  // the text screen's lines, then the exit line
};

void PrintTo(const HugeList& c, std::ostream* os) { *os << c.name; }

class BoundedReadsTest : public ::testing::TestWithParam<HugeList> {};

TEST_P(BoundedReadsTest, ReadsTheListAsASmallOneInLittleMemory) {
  const HugeList& c = GetParam();
  GameFolder folder;
  SYN_NEED_GAME_FOLDER(folder);
  WriteFile(folder.file("SYN_N_R.LET"), "200\r\n10\r\n" + Entries(10));
  const MeasuredRun small = ReplayMeasured(folder, kQuitAtInstructions);
  ASSERT_EQ(small.result.exit_code, 0) << small.result.output;

  c.write(folder.file("SYN_N_R.LET"));
  const MeasuredRun huge = ReplayMeasured(folder, c.script);

  EXPECT_EQ(huge.result.output, c.expected_output);
  EXPECT_EQ(huge.result.exit_code, c.expected_output.ends_with("exit 0\n") ? 0 : 1);
  EXPECT_LT(huge.max_rss_kib - small.max_rss_kib, kMostExtraKiB)
      << "peak " << huge.max_rss_kib << " KiB against " << small.max_rss_kib << " KiB with a small list";
}

INSTANTIATE_TEST_SUITE_P(
    HugeLists, BoundedReadsTest,
    ::testing::Values(
        // Line 1 runs on through 1 GiB of zeros; line 2 and the entries come
        // after it, one entry short of the count.
        HugeList{"GigabyteLineOneThenTheEntries",
                 [](const fs::path& list) { WriteSparse(list, "200", kGiB, "\r\n11\r\n" + Entries(10)); },
                 "wait 500\n", "Missing data format !\nexit 1\n"},
        // The entries its count asks for, then 1 GiB that is never read.
        HugeList{"GigabyteAfterTheEntries",
                 [](const fs::path& list) { WriteSparse(list, "200\r\n10\r\n" + Entries(10), kGiB, ""); },
                 kQuitAtInstructions, "exit 0\n"},
        // A stored line of 64 MiB: its first 255 characters are the entry.
        HugeList{"LongEntryLine",
                 [](const fs::path& list) {
                   WriteLongLine(list, "200\r\n10\r\nWort*ab*Bedeutung", 'x', 64 * kMiB, "\r\n" + Entries(9));
                 },
                 kQuitAtInstructions, "exit 0\n"},
        // The window closed (or SIGTERM) while line 1's 64 MiB are skipped:
        // the orderly end at once, before the list's bad entry is reached.
        HugeList{"QuitWhileALongLineIsSkipped",
                 [](const fs::path& list) {
                   WriteLongLine(list, "200", 'x', 64 * kMiB, "\r\n2\r\nno star\r\n");
                 },
                 "close\n", "exit 0\n"}),
    [](const ::testing::TestParamInfo<HugeList>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace syn::test
