// The results file in folders that several players share, with the real
// program under the replay tool: players who may write the file but not
// its folder, a folder shared by a group, and two copies of the game
// playing at once in one folder.
//
// Running a copy as another user needs the super-user; those tests
// (OtherUsersTest) skip otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/faults/replay_run.h"
#include "tests/faults/results_fixture.h"
#include "tests/faults/word_list_fixture.h"

namespace syn::test {
namespace {

constexpr uid_t kPlayer = 65534;
constexpr gid_t kClassGroup = 4242;
constexpr uid_t kPlanter = 4243;  // another user of the machine
constexpr uid_t kTeacher = 4244;  // the owner of a class's folder

// A whole game of ten rounds by `name`, "play again?" answered no.
std::string WholeGame(const std::string& name) {
  std::string script = "wait 500\nkey Space\nwait 1000\nkey Space\nwait 1000\ntype " + name +
                       "\nkey Enter\nwait 1000\nkey 3\nkey Enter\nwait 1500\n";
  for (int round = 0; round < 10; ++round) script += "key b\nwait 6000\n";
  return script + "wait 4000\nkey Enter\nwait 1000\nkey Down\nkey Enter\nwait 5000\n";
}

bool HasRow(const std::vector<uint8_t>& file, const std::string& name) {
  for (const Row& row : ResultRows(file))
    if (row.name == name && row.score >= 0) return true;
  return false;
}

class SharedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!folder.ready()) GTEST_SKIP() << "the build has not made the game's data files";
    WriteFile(folder.file("SYN_N_R.LET"), TenRoundsOfAb());
    WriteFile(results, ResultsFile({{"Boris", 50}}, kAfterTable));
  }
  // The game folder and its files handed to `owner`:`group`.
  void Hand(uid_t owner, gid_t group) {
    for (const auto& entry : fs::directory_iterator(folder.game()))
      ASSERT_EQ(::chown(entry.path().c_str(), owner, group), 0);
    ASSERT_EQ(::chown(folder.game().c_str(), owner, group), 0);
  }
  ReplayResult PlayAs(uid_t uid, gid_t gid, const std::string& groups) {
    return folder.Replay(WholeGame("Anna"), "setpriv --reuid=" + std::to_string(uid) +
                                                " --regid=" + std::to_string(gid) + " " + groups + " --");
  }
  struct stat Stat() const {
    struct stat st {};
    ::stat(results.c_str(), &st);
    return st;
  }

  GameFolder folder;
  fs::path results = folder.file("STAT_SYN.dat");
};

// The tests that run the game as other users, skipped unless the tests run
// as the super-user. The skip is made in SetUp, which the test's body
// follows only when it did not skip (GTEST_SKIP leaves the function it is
// in, and a helper's skip would let the body run on).
class OtherUsersTest : public SharedFolderTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "running the game as another user needs the super-user";
    if (std::system("setpriv --help >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
    SharedFolderTest::SetUp();
  }
};

// A player who may write the results file but not its folder saves in
// place: a folder of mode 555, and one of mode 111 that may not even be
// listed.
TEST_F(OtherUsersTest, FolderThePlayerMayNotWriteStillTakesTheSave) {
  Hand(kPlayer, kPlayer);
  for (const fs::perms mode : {fs::perms(0555), fs::perms(0111)}) {
    SCOPED_TRACE("folder mode " + std::to_string(static_cast<int>(mode)));
    WriteFile(results, ResultsFile({{"Boris", 50}}, kAfterTable));
    const struct stat before = Stat();
    fs::permissions(folder.game(), mode);
    const ReplayResult run = PlayAs(kPlayer, kPlayer, "--clear-groups");
    fs::permissions(folder.game(), fs::perms::owner_all);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<uint8_t> bytes = ReadFile(results);
    EXPECT_TRUE(HasRow(bytes, "Anna"));
    EXPECT_TRUE(HasRow(bytes, "Boris"));
    EXPECT_EQ(std::string(bytes.begin() + 320, bytes.end()), kAfterTable);
    EXPECT_EQ(Stat().st_ino, before.st_ino);
  }
}

// The game started in its own folder, without --dir (as a file manager
// starts it), by a player who may not write there: a read-only stick or a
// teacher's folder. The game's files are read there and the results kept in
// the player's own folder, the folder's own table untouched; a results file
// there that the player may write is still the one saved, as a class shares
// it.
TEST_F(OtherUsersTest, ReadOnlyCurrentFolderKeepsTheResultsInThePlayersFolder) {
  const fs::path home = folder.root() / "home", script = folder.root() / "whole.replay";
  const fs::path own_results = home / ".local/share/synonyms/STAT_SYN.dat";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kPlayer, kPlayer), 0);
  WriteFile(script, WholeGame("Anna"));
  struct Case {
    const char* what;
    bool results_the_players;
    fs::path saved, untouched;
  };
  const Case cases[] = {{"nothing there the player may write", false, own_results, results},
                        {"the results file the player's", true, results, own_results}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / ".local");
    WriteFile(results, ResultsFile({{"Boris", 50}}, kAfterTable));
    Hand(0, 0);
    if (c.results_the_players) {
      ASSERT_EQ(::chown(results.c_str(), kPlayer, kPlayer), 0);
    }
    const std::vector<uint8_t> before = ReadFile(results);
    const fs::path output = folder.root() / "read_only.txt";
    const std::string command = "cd '" + folder.game().string() +
                                "' && exec setpriv --reuid=65534 --regid=65534 --clear-groups -- env -u "
                                "XDG_DATA_HOME HOME='" +
                                home.string() + "' '" SYN_BINARY_DIR "/synonyms-replay' '" + script.string() +
                                "' >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> said = ReadFile(output);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::string(said.begin(), said.end());
    EXPECT_TRUE(HasRow(ReadFile(c.saved), "Anna"));
    if (c.results_the_players) {
      EXPECT_FALSE(fs::exists(c.untouched));
    } else {
      EXPECT_EQ(ReadFile(c.untouched), before);
    }
  }
}

// A sticky folder shared by a class, the file another user's and writable
// by the group: the save keeps the file's owner, group and mode, so the
// next player of the group can save too.
TEST_F(OtherUsersTest, GroupSharedFileKeepsItsOwnerGroupAndMode) {
  Hand(0, kClassGroup);
  fs::permissions(folder.game(), fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(results, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read);
  const struct stat before = Stat();
  const ReplayResult run = PlayAs(kPlayer, kPlayer, "--groups=" + std::to_string(kClassGroup));
  fs::permissions(folder.game(), fs::perms::owner_all);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const struct stat after = Stat();
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, kClassGroup);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_TRUE(HasRow(ReadFile(results), "Anna"));
}

// A sticky folder that anybody may write, as /tmp: the player's own link
// STAT_SYN.dat leads into it, to mine/STAT_SYN.dat, and `mine` there is a
// link to a folder the player may write. Another user's link there may have
// been planted to make the game write where that user chose: the save
// refuses it, writing nothing. The player's own folder link is followed.
TEST_F(OtherUsersTest, FolderLinksOnTheWayAreFollowedOnlyFromTrustedOwners) {
  struct Case {
    const char* name;
    uid_t folder_link_owner;
    bool followed;
  };
  const Case cases[] = {{"another user's folder link", kPlanter, false},
                        {"the player's own folder link", kPlayer, true}};
  const fs::path sticky = folder.root() / "sticky", elsewhere = folder.root() / "elsewhere";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(sticky);
    fs::remove_all(elsewhere);
    fs::remove(results);
    Hand(kPlayer, kPlayer);
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(elsewhere);
    ASSERT_EQ(::chown(elsewhere.c_str(), kPlayer, kPlayer), 0);
    fs::create_symlink(elsewhere, sticky / "mine");
    ASSERT_EQ(::lchown((sticky / "mine").c_str(), c.folder_link_owner, c.folder_link_owner), 0);
    fs::create_symlink(sticky / "mine" / "STAT_SYN.dat", results);
    ASSERT_EQ(::lchown(results.c_str(), kPlayer, kPlayer), 0);

    const ReplayResult run = PlayAs(kPlayer, kPlayer, "--clear-groups");
    if (c.followed) {
      ASSERT_EQ(run.exit_code, 0) << run.output;
      EXPECT_TRUE(HasRow(ReadFile(elsewhere / "STAT_SYN.dat"), "Anna"));
    } else {
      EXPECT_EQ(run.exit_code, 1) << run.output;
      EXPECT_NE(run.output.find("Input/output error"), std::string::npos) << run.output;
      EXPECT_FALSE(fs::exists(elsewhere / "STAT_SYN.dat"));
    }
    EXPECT_TRUE(fs::is_symlink(results));
  }
}

// A class's folder, the teacher's, of the group `class`, mode 3770 (set-group-id,
// sticky, the group's alone): a classmate may plant a link or a second name
// there that leads to a private file of the player's. The save refuses the
// classmate's link (the owner rule) and a file that is no results table
// (the second name of a text), writing nothing, and ends with the error
// report; the teacher's link to the class's table is followed.
TEST_F(OtherUsersTest, ClassmatesCannotMakeTheSaveWriteThePlayersOwnFiles) {
  const fs::path home = folder.root() / "home";
  const fs::path privy = home / "private.dat", diary = home / "diary.txt";
  const fs::path class_table = folder.file("class.dat");
  enum class Planted { kClassmatesLink, kClassmatesHardLink, kTeachersLink };
  struct Case {
    const char* name;
    Planted planted;
    const char* report;  // empty when the save is done
  };
  const Case cases[] = {
      {"a classmate's link to the player's own table", Planted::kClassmatesLink, "another user's link"},
      {"a classmate's second name of the player's own text", Planted::kClassmatesHardLink,
       "is not a results table"},
      {"the teacher's link to the class's table", Planted::kTeachersLink, ""},
  };
  const std::vector<uint8_t> secret = ResultsFile({{"Secret", 99}}, kAfterTable);
  const std::string text(400, 't');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(results);
    fs::remove_all(home);
    fs::create_directory(home);
    WriteFile(privy, secret);
    WriteFile(diary, text);
    WriteFile(class_table, ResultsFile({{"Boris", 50}}));
    Hand(kTeacher, kClassGroup);
    ASSERT_EQ(::chown(home.c_str(), kPlayer, kPlayer), 0);
    for (const fs::path& mine : {privy, diary}) {
      ASSERT_EQ(::chown(mine.c_str(), kPlayer, kPlayer), 0);
      fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::permissions(home, fs::perms::owner_all);
    fs::permissions(class_table, fs::perms(0660));
    switch (c.planted) {
      case Planted::kClassmatesLink:
        fs::create_symlink(privy, results);
        ASSERT_EQ(::lchown(results.c_str(), kPlanter, kClassGroup), 0);
        break;
      case Planted::kClassmatesHardLink:  // where the kernel lets anybody link anything
        fs::create_hard_link(diary, results);
        break;
      case Planted::kTeachersLink:
        fs::create_symlink("class.dat", results);
        ASSERT_EQ(::lchown(results.c_str(), kTeacher, kClassGroup), 0);
        break;
    }
    fs::permissions(folder.game(), fs::perms(03770));

    const ReplayResult run = PlayAs(kPlayer, kPlayer, "--groups=" + std::to_string(kClassGroup));
    fs::permissions(folder.game(), fs::perms::owner_all);
    if (std::string(c.report).empty()) {
      ASSERT_EQ(run.exit_code, 0) << run.output;
      EXPECT_TRUE(HasRow(ReadFile(class_table), "Anna"));
    } else {
      EXPECT_EQ(run.exit_code, 1) << run.output;
      EXPECT_NE(run.output.find("Input/output error"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
      EXPECT_EQ(ReadFile(class_table), ResultsFile({{"Boris", 50}}));
    }
    EXPECT_EQ(ReadFile(privy), secret);
    const std::vector<uint8_t> diary_now = ReadFile(diary);
    EXPECT_EQ(std::string(diary_now.begin(), diary_now.end()), text);
  }
}

// A copy of the game run in the background; its PID is the program's own.
class Copy {
 public:
  // `runner`: a command in front of the program, as for GameFolder::Replay.
  Copy(const GameFolder& folder, const std::string& name, const std::string& runner = "")
      : folder_(folder), tag_(name) {
    const std::string command = folder.ReplayCommand(WholeGame(name), runner, tag_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Copy() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // True once the copy holds the results file open for writing: it has
  // quit its game and is saving (here: waiting for the lock).
  bool Saving() const {
    const fs::path process = "/proc/" + std::to_string(pid_);
    std::error_code ec;
    // Not yet the program: between fork and exec the child still holds the
    // test's own descriptors.
    if (fs::read_symlink(process / "exe", ec).filename() != "synonyms-replay") return false;
    const fs::path fds = process / "fd";
    for (fs::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code link_ec;
      if (fs::read_symlink(it->path(), link_ec) != folder_.file("STAT_SYN.dat")) continue;
      std::ifstream info(process / "fdinfo" / it->path().filename());
      std::string key, flags;
      while (info >> key >> flags)
        if (key == "flags:" && (std::stoi(flags, nullptr, 8) & O_ACCMODE) == O_RDWR) return true;
    }
    return false;
  }
  // Waits (a generous while: a sanitized build is slow) until the copy is saving.
  bool WaitUntilSaving() const {
    for (int i = 0; i < 12000; ++i) {
      if (Saving()) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Returns once the copy has stopped: one still running (a signal is not
  // taken at once on a busy machine) could take the lock the test lets go
  // of next, and stop holding it.
  void Stop() const {
    ::kill(pid_, SIGSTOP);
    int status = 0;
    ::waitpid(pid_, &status, WUNTRACED);
  }
  void Continue() const { ::kill(pid_, SIGCONT); }
  int Finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Output() const { return folder_.Output(tag_); }

 private:
  const GameFolder& folder_;
  std::string tag_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Two copies in one folder, both having loaded the table before either
// saves, quitting in either order: both totals end up in the table. The
// test holds the file's lock until the copies it needs are at their save,
// and stops them there to choose the order.
TEST_F(SharedFolderTest, TwoCopiesInOneFolderKeepBothTotals) {
  for (const bool first_loaded_quits_first : {false, true}) {
    SCOPED_TRACE(first_loaded_quits_first ? "Anna quits first" : "Olga quits first");
    WriteFile(results, ResultsFile({{"Boris", 50}}, kAfterTable));
    const int lock = ::open(results.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    Copy anna(folder, "Anna");
    ASSERT_TRUE(anna.WaitUntilSaving()) << anna.Output();
    anna.Stop();  // loaded, played, and now at its save
    if (first_loaded_quits_first) {
      Copy olga(folder, "Olga");
      ASSERT_TRUE(olga.WaitUntilSaving()) << olga.Output();
      olga.Stop();
      ::close(lock);
      anna.Continue();
      ASSERT_EQ(anna.Finish(), 0) << anna.Output();
      olga.Continue();
      ASSERT_EQ(olga.Finish(), 0) << olga.Output();
    } else {
      ::close(lock);
      Copy olga(folder, "Olga");  // loads, plays and saves while Anna waits
      ASSERT_EQ(olga.Finish(), 0) << olga.Output();
      anna.Continue();
      ASSERT_EQ(anna.Finish(), 0) << anna.Output();
    }

    const std::vector<uint8_t> bytes = ReadFile(results);
    EXPECT_TRUE(HasRow(bytes, "Anna"));
    EXPECT_TRUE(HasRow(bytes, "Olga"));
    EXPECT_TRUE(HasRow(bytes, "Boris"));
    EXPECT_EQ(std::string(bytes.begin() + 320, bytes.end()), kAfterTable);
  }
}

// Sixteen copies of the game quitting together on a slow shared drive, each
// write of the results file taking 0.3 s (the preloaded library's
// slow-writes): the saves queue at the lock for longer in all than a save's
// limit, while the lock keeps changing hands, and every copy keeps its total.
TEST_F(SharedFolderTest, SixteenCopiesOnASlowDriveAllKeepTheirTotals) {
  WriteFile(results, ResultsFile({}));
  const std::string slow_drive = "env LD_PRELOAD='" SYN_FAULTS_LIBRARY
                                 "' SYN_FAULTS=slow-writes ASAN_OPTIONS=verify_asan_link_order=0";
  std::vector<std::string> names;
  for (char c = 'A'; c < 'A' + 16; ++c) names.push_back(std::string("Copy") + c);
  std::vector<std::unique_ptr<Copy>> copies;
  for (const std::string& name : names) copies.push_back(std::make_unique<Copy>(folder, name, slow_drive));
  for (const auto& copy : copies) EXPECT_EQ(copy->Finish(), 0) << copy->Output();
  const std::vector<uint8_t> bytes = ReadFile(results);
  for (const std::string& name : names) EXPECT_TRUE(HasRow(bytes, name)) << name;
}

}  // namespace
}  // namespace syn::test
