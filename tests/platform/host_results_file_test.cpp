// The results file's save at the host: copies of the game waiting for each
// other's lock.
#include "platform/host_results_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Bytes = std::vector<uint8_t>;

constexpr size_t kTableBytes = 16;
constexpr LockPatience kQuick{milliseconds(1000), milliseconds(60000)};

Bytes Table(uint8_t fill) { return Bytes(kTableBytes, fill); }


// Sixteen copies of the game save at once into one file, each holding the
// lock for a while (a slow shared drive): each waits far longer than the
// lock's `unchanged` limit in all, but the lock keeps changing hands and the
// file keeps changing, so every copy keeps its mark.
TEST(LockPatience, SixteenSlowCopiesAllSave) {
  test::TempGameFolder folder("slow-drive");
  const fs::path path = folder.File("STAT_SYN.dat");
  test::WriteFile(path, Table(0));
  constexpr int kCopies = 16;
  const LockPatience patience{milliseconds(1000), milliseconds(60000)};
  std::atomic<int> ready{0};
  std::vector<std::string> failures(kCopies);
  std::vector<std::thread> copies;
  for (int k = 0; k < kCopies; ++k) {
    copies.emplace_back([&, k] {
      ++ready;
      while (ready < kCopies) std::this_thread::yield();
      const HostStatus saved = SaveHostFileStart(path, kTableBytes, patience, [k](const Bytes* found) {
        std::this_thread::sleep_for(milliseconds(150));  // a slow write under the lock
        Bytes table = found != nullptr ? *found : Table(0);
        table[static_cast<size_t>(k)] = 1;
        return table;
      });
      if (!saved) failures[static_cast<size_t>(k)] = saved.error().message;
    });
  }
  for (std::thread& copy : copies) copy.join();
  EXPECT_EQ(failures, std::vector<std::string>(kCopies));
  EXPECT_EQ(test::ReadFile(path), Table(1));
}

// Other programs passing the lock from one to the next without writing:
// the lock changing hands is progress too.
TEST(LockPatience, LockChangingHandsKeepsTheSaveWaiting) {
  test::TempGameFolder folder("relay");
  const fs::path path = folder.File("STAT_SYN.dat");
  test::WriteFile(path, Table(0));
  constexpr int kHolders = 12;
  const int held = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<pid_t> holders;
  for (int k = 0; k < kHolders; ++k) {
    const pid_t pid = ::fork();
    if (pid == 0) {  // waits its turn, holds the lock 150 ms, lets the next one have it
      ::close(held);   // the test's lock is the test's alone
      const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      ::flock(fd, LOCK_EX);
      ::usleep(150000);
      ::_exit(0);
    }
    holders.push_back(pid);
  }
  ::usleep(100000);  // the holders queue up behind the test's lock
  ::close(held);
  const HostStatus saved =
      SaveHostFileStart(path, kTableBytes, LockPatience{milliseconds(1000), milliseconds(60000)},
                        [](const Bytes*) { return Table(7); });
  for (const pid_t pid : holders) ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(test::ReadFile(path), Table(7));
}

// A copy that holds the lock without end gives up the save: at the limit
// when nothing changes, and at the overall cap even while the file keeps
// changing under it. The file stays as the holder left it.
TEST(LockPatience, HolderWithoutEndStopsTheSave) {
  for (const bool holder_writes : {false, true}) {
    SCOPED_TRACE(holder_writes ? "the holder keeps writing" : "the holder does nothing");
    test::TempGameFolder folder("held");
    const fs::path path = folder.File("STAT_SYN.dat");
    test::WriteFile(path, Table(9));
    const int held = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
      for (uint8_t n = 0; holder_writes && !done; ++n) {
        (void)::pwrite(held, &n, 1, static_cast<off_t>(kTableBytes));
        std::this_thread::sleep_for(milliseconds(20));
      }
    });
    const HostStatus saved = SaveHostFileStart(path, kTableBytes, LockPatience{milliseconds(200), milliseconds(600)},
                                               [](const Bytes*) { return Table(1); });
    done = true;
    writer.join();
    ::close(held);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("locked by another copy"), std::string::npos) << saved.error().message;
    const Bytes bytes = test::ReadFile(path);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + kTableBytes), Table(9));
  }
}

}  // namespace
}  // namespace syn
