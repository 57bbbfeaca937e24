// Loading and saving STAT_SYN.dat: what is read, what is written and where,
// and which files are never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/data/results_on_disk.h"

namespace syn::test {
namespace {

const std::string kTail = "bytes after the table";

TEST_F(ResultsFileOnDisk, MissingFileLeavesTheTableEmpty) {
  EXPECT_EQ(Load(), -1);
  EXPECT_EQ(Scores(t.s), Padded({}));
  // Neither a folder nor a pipe of that name is a results file.
  fs::create_directory(Path());
  EXPECT_EQ(Load(), -1);
  fs::remove(Path());
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  EXPECT_EQ(Load(), -1);
  EXPECT_EQ(Scores(t.s), Padded({}));
}

TEST_F(ResultsFileOnDisk, ShortFileStopsWithItsMessage) {
  WriteFile(Path(), std::vector<uint8_t>(319, 1));
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(t.pc.console.TextScreen(), "Missing data format !\n");
  EXPECT_EQ(t.pc.memory.ReadVector(0x1F), t.s.SavedGlyphVector);
}

// The save writes the table over the file's first 320 bytes, in the file
// itself: the same inode, mode and owner, every byte after the table kept.
TEST_F(ResultsFileOnDisk, SavingUpdatesTheFileInPlace) {
  WriteFile(Path(), FileOf({{"Boris", 50}}, kTail));
  fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);
  const struct stat before = StatOf(Path());
  ASSERT_EQ(Load(), -1);
  Rank("Olga", 60);
  ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();

  EXPECT_EQ(ReadFile(Path()), FileOf({{"Olga", 60}, {"Boris", 50}}, kTail));
  const struct stat after = StatOf(Path());
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
}

// A file too short to hold a table when the save finds it (cut after the
// load) gets the table in memory over its start.
TEST_F(ResultsFileOnDisk, ShortFileAtTheSaveGetsTheTable) {
  const std::vector<uint8_t> old = FileOf({{"Boris", 50}, {"Vera", 40}});
  for (size_t old_size : {size_t{0}, size_t{19}, size_t{100}}) {
    SCOPED_TRACE("old file of " + std::to_string(old_size) + " bytes");
    ClearResults(t.s);
    Rank("Olga", 42);
    WriteFile(Path(), std::vector<uint8_t>(old.begin(), old.begin() + static_cast<ptrdiff_t>(old_size)));
    ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();
    EXPECT_EQ(ReadFile(Path()), FileOf({{"Olga", 42}}));
  }
}

// What the game, and the game before it, wrote is saved into, whatever its
// names' bytes and scores: names of 17 bytes and of none, bytes any at all
// (zeros, FFh, control codes, the leftovers of a longer name after a short
// one), scores at both ends of their range.
TEST_F(ResultsFileOnDisk, TablesOfAnyNamesAndScoresAreSavedInto) {
  std::vector<uint8_t> old;
  const auto record = [&old](uint8_t length, uint8_t fill, int16_t score) {
    old.push_back(length);
    for (uint8_t i = 0; i < kNameMax; ++i) old.push_back(static_cast<uint8_t>(fill + i));
    old.push_back(static_cast<uint8_t>(static_cast<uint16_t>(score) & 0xFF));
    old.push_back(static_cast<uint8_t>(static_cast<uint16_t>(score) >> 8));
  };
  record(17, 0xEF, 32767);  // bytes EFh to FFh
  record(3, 0x00, 500);     // 00h, 01h, 02h, then leftovers
  record(0, 'A', 100);
  record(17, 0x01, 0);
  for (int k = 4; k < kResultRows; ++k) record(k % 2 == 0 ? 17 : 0, '.', k % 2 == 0 ? -1 : -32768);
  const std::string tail(30, '\n');
  for (const char c : tail) old.push_back(static_cast<uint8_t>(c));
  WriteFile(Path(), old);
  ASSERT_EQ(Load(), -1);
  Rank("Olga", 60);
  ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();
  const std::vector<uint8_t> saved = ReadFile(Path());
  ASSERT_EQ(saved.size(), old.size());
  GameState back;
  ASSERT_TRUE(DecodeResults(saved, back));
  EXPECT_EQ(Scores(back), (std::vector<int16_t>{32767, 500, 100, 60, 0, -32768, -1, -32768, -1, -32768, -1,
                                                -32768, -1, -32768, -1, -32768}));
  EXPECT_EQ(back.ResultsTable[1].Name, std::string(old.begin() + 1, old.begin() + 18));
  EXPECT_EQ(back.ResultsTable[2].Name, std::string("\0\1\2", 3));
  EXPECT_EQ(back.ResultsTable[4].Name, "Olga");
  EXPECT_EQ(std::string(saved.begin() + kResultsFileBytes, saved.end()), tail);
}

// A file whose start is no results table is never written over, whatever
// led the save to it (a link where links are trusted, another file put in
// the table's place after the load): a text, in which every twentieth byte
// used to change, longer or shorter than a table, and a table but for one
// length byte. The save ends with the error report, the file as it was.
TEST_F(ResultsFileOnDisk, FileThatIsNoTableIsLeftAsItWas) {
  std::string text;
  while (text.size() < 400) text += "Liebes Tagebuch, heute haben wir Synonyme geuebt.\n";
  std::vector<uint8_t> long_name = FileOf({{"Boris", 50}}, kTail);
  long_name[(kResultRows - 1) * kResultRecordBytes] = kNameMax + 1;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"a text", std::vector<uint8_t>(text.begin(), text.end())},
                        {"a short text", std::vector<uint8_t>(text.begin(), text.begin() + 100)},
                        {"a length byte of 18", long_name}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path(), c.bytes);
    ClearResults(t.s);
    Rank("Olga", 60);
    EXPECT_EQ(Save(), 1);
    EXPECT_TRUE(ReportedIoError()) << t.pc.console.TextScreen();
    EXPECT_NE(t.pc.console.TextScreen().find("is not a results table"), std::string::npos)
        << t.pc.console.TextScreen();
    EXPECT_EQ(ReadFile(Path()), c.bytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
  }
}

TEST_F(ResultsFileOnDisk, HardLinksSeeTheNewTable) {
  WriteFile(Path(), FileOf({{"Boris", 50}}));
  fs::create_hard_link(Path(), t.File("copy.dat"));
  ASSERT_EQ(Load(), -1);
  Rank("Olga", 60);
  ASSERT_EQ(Save(), -1);
  EXPECT_EQ(ReadFile(t.File("copy.dat")), FileOf({{"Olga", 60}, {"Boris", 50}}));
  EXPECT_EQ(fs::hard_link_count(Path()), 2u);
}

TEST_F(ResultsFileOnDisk, FirstSaveCreatesTheWholeFile) {
  ASSERT_EQ(Load(), -1);
  Rank("Olga", 130);
  ASSERT_EQ(Save(), -1);
  EXPECT_EQ(ReadFile(Path()), FileOf({{"Olga", 130}}));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});

  ScriptedGame next;
  fs::copy_file(Path(), next.File("STAT_SYN.dat"));
  ClearResults(next.s);
  ASSERT_EQ(Run([&] { LoadResults(next.game); }), -1);
  EXPECT_EQ(next.s.ResultsTable[1].Name, "Olga");
  EXPECT_EQ(Scores(next.s), Padded({130}));
}

// Names a save of another kind once used for its temporary file, planted
// beforehand, neither stop the first save nor are removed by it.
TEST_F(ResultsFileOnDisk, PlantedTemporaryNamesDoNotStopTheFirstSave) {
  std::vector<std::string> planted;
  for (int n = 0; n < 100; ++n)
    planted.push_back("STAT_SYN.dat.new-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  for (const std::string& name : planted) WriteFile(t.File(name), std::vector<uint8_t>{1, 2, 3});
  Rank("Olga", 42);
  ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();
  EXPECT_EQ(ReadFile(Path()), FileOf({{"Olga", 42}}));
  EXPECT_EQ(FolderNames().size(), planted.size() + 1);
}

TEST_F(ResultsFileOnDisk, EmptyFirstRowWritesNothing) {
  t.s.ResultsTable[2] = {"P90", 90};  // used rows under an empty first one
  ASSERT_EQ(Save(), -1);
  EXPECT_FALSE(fs::exists(Path()));

  const std::vector<uint8_t> old(320, 0x33);
  WriteFile(Path(), old);
  ASSERT_EQ(Save(), -1);
  EXPECT_EQ(ReadFile(Path()), old);
}

// A results file the player may read but not write still holds the
// player's results: it is read, and saving ends with the error report.
// One the player may write but not read is never overwritten either: its
// rows were never seen. Either way the file stays as it was.
TEST_F(ResultsFileOnDisk, FileThePlayerMayNotReadAndWriteIsLeftAsItWas) {
  struct Case {
    const char* name;
    fs::perms mode;
    std::vector<int16_t> loaded;
  };
  const fs::perms all_read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms all_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const Case& c :
       {Case{"read-only", all_read, Padded({70, 50})}, Case{"write-only", all_write, Padded({})}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> old = FileOf({{"P70", 70}, {"P50", 50}}, kTail);
    fs::remove(Path());
    WriteFile(Path(), old);
    fs::permissions(Path(), c.mode);
    ClearResults(t.s);
    {
      AsOtherUser guard(t.folder.path());
      ASSERT_EQ(Load(), -1);
      EXPECT_EQ(Scores(t.s), c.loaded);
      Rank("Olga", 60);
      EXPECT_EQ(Save(), 1);
    }
    EXPECT_TRUE(ReportedIoError()) << t.pc.console.TextScreen();
    EXPECT_NE(t.pc.console.TextScreen().find("Permission denied"), std::string::npos)
        << t.pc.console.TextScreen();
    fs::permissions(Path(), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadFile(Path()), old);
    EXPECT_EQ(fs::status(Path()).permissions(), c.mode | fs::perms::owner_read);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
  }
}

// What stands where the file belongs and is no regular file ends the save
// with the error report, as it was: a folder, and a pipe, which must not
// hold the program up either.
TEST_F(ResultsFileOnDisk, NoRegularFileEndsWithTheErrorReport) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    fs::remove(Path());
    if (pipe)
      ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    else
      fs::create_directory(Path());
    ClearResults(t.s);
    Rank("Olga", 7);
    EXPECT_EQ(Save(), 1);
    EXPECT_TRUE(ReportedIoError()) << t.pc.console.TextScreen();
    EXPECT_EQ(pipe, fs::is_fifo(Path()));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"STAT_SYN.dat"});
  }
}

TEST_F(ResultsFileOnDisk, SavingThroughALinkKeepsTheLinkAndItsFile) {
  const fs::path real = t.File("kept.dat");
  WriteFile(real, FileOf({{"Boris", 50}}, kTail));
  fs::create_symlink("kept.dat", Path());
  const struct stat before = StatOf(real);
  ASSERT_EQ(Load(), -1);
  Rank("Olga", 7);
  ASSERT_EQ(Save(), -1);
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_EQ(ReadFile(real), FileOf({{"Boris", 50}, {"Olga", 7}}, kTail));
  EXPECT_EQ(StatOf(real).st_ino, before.st_ino);
}

// A link whose file does not exist yet: saving creates that file and keeps
// the links, as writing through them does.
TEST_F(ResultsFileOnDisk, SavingThroughALinkToNoFileCreatesItsFile) {
  fs::create_directory(t.File("kept"));
  fs::create_symlink("kept/stat.dat", t.File("middle.dat"));
  fs::create_symlink("middle.dat", Path());  // a link to a link
  Rank("Olga", 7);
  ASSERT_EQ(Save(), -1) << t.pc.console.TextScreen();
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_TRUE(fs::is_symlink(t.File("middle.dat")));
  EXPECT_EQ(ReadFile(t.File("kept/stat.dat")), FileOf({{"Olga", 7}}));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"STAT_SYN.dat", "kept", "middle.dat"}));
  EXPECT_EQ(fs::directory_iterator(t.File("kept"))->path().filename(), "stat.dat");
}

// In a folder that others than the player may write, a link named
// STAT_SYN.dat is followed only when it belongs to the player or to the
// folder's owner: another user's link there may have been planted to make
// the game write a private file of the player's. Sticky or not, writable by
// everybody or by a group (a class's folder, set-group-id as well) alike.
TEST_F(ResultsFileOnDisk, LinksInASharedFolderAreFollowedOnlyFromTrustedOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "making files of other users needs the super-user";
  struct Case {
    const char* name;
    fs::perms folder_mode;
    uid_t folder_owner, link_owner;
    bool followed;
  };
  const fs::perms sticky_shared = fs::perms::all | fs::perms::sticky_bit;
  const fs::perms class_folder = fs::perms(03770);  // set-group-id, sticky, the group's
  const uid_t me = ::geteuid(), other = 65534, teacher = 4243;
  const Case cases[] = {
      {"another user's link", sticky_shared, me, other, false},
      {"the player's own link", sticky_shared, me, me, true},
      {"the folder owner's link", sticky_shared, other, other, true},
      {"another user's link, folder not sticky", fs::perms::all, me, other, false},
      {"a classmate's link in the class's folder", class_folder, teacher, other, false},
      {"a classmate's link, the group's folder not sticky", fs::perms(0770), teacher, other, false},
      {"the teacher's link in the class's folder", class_folder, teacher, teacher, true},
      {"another user's link, folder the player's alone", fs::perms(0755), me, other, true},
  };
  const std::vector<uint8_t> secret = FileOf({{"Secret", 99}}, std::string(80, 'x'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame player;  // its folder is the shared one
    const fs::path shared = player.folder.path();
    const fs::path link = shared / "STAT_SYN.dat";
    const fs::path privy = t.File("private");
    WriteFile(privy, secret);
    fs::create_symlink(privy, link);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, c.folder_owner), 0);
    fs::permissions(shared, c.folder_mode);

    ClearResults(player.s);
    ASSERT_EQ(Run([&] { LoadResults(player.game); }), -1);
    EXPECT_EQ(player.s.ResultsTable[1].Score, c.followed ? 99 : -1);
    player.s.PlayerName = "Olga";
    player.s.TotalScore = 60;
    RankTotal(player.s);
    player.pc.console.SetTextMode(3);
    const int code = Run([&] { SaveResults(player.game); });
    if (c.followed) {
      EXPECT_EQ(code, -1) << player.pc.console.TextScreen();
      EXPECT_EQ(ReadFile(privy), FileOf({{"Secret", 99}, {"Olga", 60}}, std::string(80, 'x')));
    } else {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(player.pc.console.TextScreen().rfind("Input/output error: ", 0), 0u)
          << player.pc.console.TextScreen();
      EXPECT_EQ(ReadFile(privy), secret);
      EXPECT_TRUE(fs::is_symlink(link));
    }
    ASSERT_EQ(::chown(shared.c_str(), me, me), 0);
  }
}

}  // namespace
}  // namespace syn::test
