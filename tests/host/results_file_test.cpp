// The results file's save at the host: its first creation, a creation race,
// the leftovers of a killed save, and the wait for another's lock. ctest
// runs the FirstCreation tests again with tests/faults/save_faults_shim.cpp
// preloaded, SYN_FAULTS taking away unnamed files, hard links and the
// no-replace rename, as a FAT disk does.
#include "host/results_file.h"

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
// The lock's limit made shorter than the game's.
constexpr LockPatience kShortPatience{milliseconds(1000), milliseconds(60000)};

Bytes Table(uint8_t fill) { return Bytes(kTableBytes, fill); }

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ino_t InodeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Under the preloaded library, the calls it takes away fail as it says.
void ExpectTheFaultsAskedFor(const fs::path& folder) {
  const char* faults = std::getenv("SYN_FAULTS");
  if (faults == nullptr) return;
  const std::string asked = faults;
  test::WriteFile(folder / "probe", "x");
  if (asked.find("no-hard-links") != std::string::npos) {
    EXPECT_NE(::linkat(AT_FDCWD, (folder / "probe").c_str(), AT_FDCWD, (folder / "probe2").c_str(), 0), 0);
    EXPECT_EQ(errno, EPERM);
  }
  if (asked.find("no-tmpfile") != std::string::npos) {
    EXPECT_LT(::openat(AT_FDCWD, folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600), 0);
    EXPECT_EQ(errno, EOPNOTSUPP);
  }
  fs::remove(folder / "probe");
}

struct CreationCase {
  const char* name;
  bool other_copy_creates;  // another copy makes the file between the look and the link
};

// A first save makes the whole file and leaves nothing else; when another
// copy makes the file meanwhile, that file is updated in place, never
// replaced, and the save sees the other copy's table.
TEST(FirstCreation, MakesTheFileOnceAndNeverReplacesAnotherCopysFile) {
  const CreationCase cases[] = {{"nobody else", false}, {"another copy creates the file meanwhile", true}};
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempGameFolder folder("first-save");
    ExpectTheFaultsAskedFor(folder.path());
    const fs::path path = folder.File("STAT_SYN.dat");
    const Bytes others = Table(0x11);
    const std::string others_tail = "the other copy's bytes after the table";
    ino_t others_inode = 0;
    std::vector<bool> found_others;
    const HostStatus saved = SaveHostFileStart(path, kTableBytes, kShortPatience, [&](const Bytes* found) {
      found_others.push_back(found != nullptr && *found == others);
      if (found == nullptr && c.other_copy_creates && others_inode == 0) {
        Bytes file = others;
        file.insert(file.end(), others_tail.begin(), others_tail.end());
        test::WriteFile(path, file);
        others_inode = InodeOf(path);
      }
      return found != nullptr ? Table(0x22) : Table(0x33);
    });
    ASSERT_TRUE(saved) << saved.error().message;
    const Bytes bytes = test::ReadFile(path);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"STAT_SYN.dat"});
    if (c.other_copy_creates) {
      EXPECT_EQ(found_others, (std::vector<bool>{false, true}));
      EXPECT_EQ(std::string(bytes.begin() + kTableBytes, bytes.end()), others_tail);
      EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + kTableBytes), Table(0x22));
      EXPECT_EQ(InodeOf(path), others_inode);
    } else {
      EXPECT_EQ(found_others, std::vector<bool>{false});
      EXPECT_EQ(bytes, Table(0x33));
    }
  }
}

// On a file system with neither hard links nor the no-replace rename (the
// preloaded library's "no-hard-links,no-noreplace-rename"), the first
// creation names the file under a lock on its folder. Another copy holding
// that lock for longer than the save waits: the error report, and no file.
TEST(FirstCreation, FolderLockHeldTooLongEndsWithTheErrorReport) {
  const char* faults = std::getenv("SYN_FAULTS");
  const std::string asked = faults != nullptr ? faults : "";
  if (asked.find("no-hard-links") == std::string::npos ||
      asked.find("no-noreplace-rename") == std::string::npos)
    GTEST_SKIP() << "the folder lock is taken only where neither hard links nor the no-replace rename work";
  test::TempGameFolder folder("folder-lock");
  const fs::path path = folder.File("STAT_SYN.dat");
  const int holder = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const HostStatus saved = SaveHostFileStart(path, kTableBytes, {milliseconds(200), milliseconds(1000)},
                                             [](const Bytes*) { return Table(0x66); });
  ::close(holder);
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().message.find("locked"), std::string::npos) << saved.error().message;
  EXPECT_FALSE(fs::exists(path));
}

// What a killed save may leave beside the results file is removed by the
// next save: the game's own temporary names, for regular files of the
// player's that are older than a minute. Anything else stays.
TEST(FirstCreation, NextSaveRemovesOldLeftoversOfTheGamesOwnNaming) {
  struct Planted {
    const char* name;
    enum Kind { kFile, kFolder, kLink } kind;
    bool old;
    bool removed;
  };
  const Planted planted[] = {
      {"STAT_SYN.dat.new-0123456789abcdef", Planted::kFile, true, true},
      {"STAT_SYN.dat.new-fedcba9876543210", Planted::kFile, false, false},  // a save going on now
      {"STAT_SYN.dat.new-0123456789abcde", Planted::kFile, true, false},    // 15 digits
      {"STAT_SYN.dat.new-0123456789ABCDEF", Planted::kFile, true, false},   // not the game's digits
      {"STAT_SYN.dat.new-0123456789abcdef0", Planted::kFile, true, false},
      {"OTHER.dat.new-0123456789abcdef", Planted::kFile, true, false},
      {"STAT_SYN.dat.new-00000000000000aa", Planted::kFolder, true, false},
      {"STAT_SYN.dat.new-00000000000000bb", Planted::kLink, true, false},
  };
  for (const bool file_exists : {false, true}) {
    SCOPED_TRACE(file_exists ? "saving in place" : "creating the file");
    test::TempGameFolder folder("leftovers");
    const fs::path path = folder.File("STAT_SYN.dat");
    if (file_exists) test::WriteFile(path, Table(0x44));
    std::vector<std::string> kept = {"STAT_SYN.dat"};
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const Planted& p : planted) {
      const fs::path at = folder.File(p.name);
      if (p.kind == Planted::kFile) test::WriteFile(at, "left");
      if (p.kind == Planted::kFolder) fs::create_directory(at);
      if (p.kind == Planted::kLink) fs::create_symlink("STAT_SYN.dat", at);
      if (p.old && p.kind != Planted::kLink) fs::last_write_time(at, long_ago);
      if (!p.removed) kept.push_back(p.name);
    }
    std::sort(kept.begin(), kept.end());
    const HostStatus saved =
        SaveHostFileStart(path, kTableBytes, kShortPatience, [](const Bytes*) { return Table(0x55); });
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(Names(folder.path()), kept);
    EXPECT_EQ(test::ReadFile(path), Table(0x55));
  }
}

// Other programs passing the lock from one to the next without writing, for
// longer in all than the save's limit: the lock changing hands is progress
// too, as the file changing is (sixteen slow copies of the game:
// tests/faults/shared_folder_test.cpp).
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
    if (pid == 0) {   // waits its turn, holds the lock 150 ms, lets the next one have it
      ::close(held);  // the test's lock is the test's alone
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
      SaveHostFileStart(path, kTableBytes, kShortPatience, [](const Bytes*) { return Table(7); });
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
        if (::pwrite(held, &n, 1, static_cast<off_t>(kTableBytes)) < 0) break;  // the file changes no more
        std::this_thread::sleep_for(milliseconds(20));
      }
    });
    const LockPatience patience{milliseconds(200), milliseconds(600)};
    const HostStatus saved =
        SaveHostFileStart(path, kTableBytes, patience, [](const Bytes*) { return Table(1); });
    done = true;
    writer.join();
    ::close(held);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("locked by another copy"), std::string::npos)
        << saved.error().message;
    const Bytes bytes = test::ReadFile(path);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + kTableBytes), Table(9));
  }
}

}  // namespace
}  // namespace syn
