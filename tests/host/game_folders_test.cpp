/*
 * Checks how the game settles which folder its files are read from and which one takes the
 * player's results. The path runs from a base folder found by the XDG convention, through the
 * choice between a given, a current and an installed folder, to the lookups a Machine makes for
 * single files. The first tests pass made-up paths and answers as plain values, so they need no
 * such folders on disk. The later ones plant real files in a pair of temporary folders, since
 * there the outcome depends on what the disk holds.
 */
#include "host/game_folders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "pc/machine.h"
#include "host/xdg_folder.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

TEST(XdgBaseFolder, AbsoluteValueElseBelowHome) {
  struct Case {
    const char* value;
    const char* home;
    // Empty when neither the value nor the home is absolute, so that an error is expected.
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/a", fs::path("/xdg/data")},
      {"", "/home/a", fs::path("/home/a/.local/share")},
      // A relative value is ignored, as the convention says.
      {"relative/data", "/home/a", fs::path("/home/a/.local/share")},
      {"/xdg/data", "", fs::path("/xdg/data")},
      {"", "", std::nullopt},
      {"", "not/absolute", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value '") + c.value + "', home '" + c.home + "'");
    // The name and the value are passed separately: the name is there for the error text, and the
    // value comes from the case, so the test leaves the process environment alone.
    const HostResult<fs::path> found = XdgBaseFolder("XDG_DATA_HOME", c.value, c.home, ".local/share");
    EXPECT_EQ(found.ok(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(found.value(), c.expected);
    } else {
      EXPECT_EQ(found.error().message, "neither XDG_DATA_HOME nor HOME is an absolute path");
    }
  }
}

// The rules in order: a given folder wins whatever it holds; then a current folder with the word
// list, alone if it may be written, else behind the player's folder; then the installed data. Each
// case sets inputs that later rules could use too, so a changed order shows.
TEST(ChooseGameFolders, FirstMatchingRuleWins) {
  struct Case {
    const char* what;
    std::optional<fs::path> game_dir;
    bool cwd_holds_word_list;
    bool cwd_may_save;
    const char* xdg_data_home;
    const char* home;
    GameFolderSource source;
    // The folder that takes the results. Where it comes from XdgBaseFolder, "synonyms" is added
    // below the base: "/xdg" gives "/xdg/synonyms".
    fs::path own;
    // The second folder, read for files the own one lacks; empty when a single folder serves for
    // both.
    std::optional<fs::path> shipped;
  };
  const fs::path installed = "/opt/share/synonyms";
  const Case cases[] = {
      {"--game-dir over a game folder", fs::path("/games/old"), true, true, "", "/home/a",
       GameFolderSource::kGameDirOption, "/games/old", std::nullopt},
      {"--game-dir without a game folder", fs::path("rel/dir"), false, true, "", "",
       GameFolderSource::kGameDirOption, "rel/dir", std::nullopt},
      {"--game-dir over a read-only game folder", fs::path("/media/stick"), true, false, "", "/home/a",
       GameFolderSource::kGameDirOption, "/media/stick", std::nullopt},
      {"current folder holds the word list", std::nullopt, true, true, "/xdg", "/home/a",
       GameFolderSource::kCurrentDir, "/cwd", std::nullopt},
      // A read-only stick or share: its files behind the player's own folder,
      // which keeps the results.
      {"read-only current folder, XDG_DATA_HOME set", std::nullopt, true, false, "/xdg", "/home/a",
       GameFolderSource::kCurrentDirReadOnly, "/xdg/synonyms", fs::path("/cwd")},
      {"read-only current folder, only HOME", std::nullopt, true, false, "", "/home/a",
       GameFolderSource::kCurrentDirReadOnly, "/home/a/.local/share/synonyms", fs::path("/cwd")},
      {"installed, XDG_DATA_HOME set", std::nullopt, false, true, "/xdg", "/home/a",
       GameFolderSource::kInstalledGame, "/xdg/synonyms", installed},
      {"installed, only HOME", std::nullopt, false, true, "", "/home/a", GameFolderSource::kInstalledGame,
       "/home/a/.local/share/synonyms", installed},
      {"installed, relative XDG_DATA_HOME", std::nullopt, false, true, "x", "/home/a",
       GameFolderSource::kInstalledGame, "/home/a/.local/share/synonyms", installed},
      {"installed, from a read-only folder without the word list", std::nullopt, false, false, "", "/home/a",
       GameFolderSource::kInstalledGame, "/home/a/.local/share/synonyms", installed},
  };
  for (const Case& c : cases) {
    GameFolderInputs in;
    in.game_dir = c.game_dir;
    in.current_dir = "/cwd";
    in.current_dir_holds_word_list = c.cwd_holds_word_list;
    in.xdg_data_home = c.xdg_data_home;
    in.home = c.home;
    in.installed_data = installed;
    // Stands in for the real write test on a folder. The expectation inside also fails a
    // --game-dir case if that folder is asked about, since its path is not "/cwd".
    in.may_save_in = [&c](const fs::path& folder) {
      EXPECT_EQ(folder, "/cwd") << c.what;  // only the folder that would take the save is asked
      return c.cwd_may_save;
    };
    const HostResult<GameFolderChoice> chosen = ChooseGameFolders(in);
    // An assertion, not an expectation, because value() below needs a successful result; a failure
    // ends the whole test, later cases included.
    ASSERT_TRUE(chosen.ok()) << c.what;
    const GameFolderChoice& choice = chosen.value();
    EXPECT_EQ(choice.source, c.source) << c.what;
    EXPECT_EQ(choice.folders.Own(), c.own) << c.what;
    EXPECT_EQ(choice.folders.Shipped(), c.shipped) << c.what;
  }
}

// --help names both folders of a read-only current folder: where the game's
// files are read, and where the results go.
TEST(ChooseGameFolders, ReadOnlyCurrentFolderIsDescribedWithThePlayersFolder) {
  GameFolderInputs in;
  in.current_dir = "/media/stick";
  in.current_dir_holds_word_list = true;
  // xdg_data_home is left unset, so the player's folder in the text comes from the home: /home/a
  // plus .local/share plus synonyms.
  in.home = "/home/a";
  in.may_save_in = [](const fs::path&) { return false; };
  // The whole result is passed rather than its value, so the same function can describe a failed
  // choice as well.
  EXPECT_EQ(DescribeGameFolders(ChooseGameFolders(in)),
            "Game files: /media/stick (the current folder, which holds the word list but may not be "
            "written)\n"
            "Your files: /home/a/.local/share/synonyms (the results, and any word list or picture of your "
            "own)\n");
}

TEST(ChooseGameFolders, InstalledGameWithoutAnyHomeIsAProblemNotTheCurrentFolder) {
  // Nor is a read-only current folder, whose results would have nowhere to go.
  for (const bool cwd_holds_word_list : {false, true}) {
    // Neither xdg_data_home nor home is filled in. Without the word list the installed rule
    // applies, with it the read-only rule; both need a player's folder, so both must fail with the
    // same text.
    GameFolderInputs in;
    in.current_dir = "/cwd";
    in.current_dir_holds_word_list = cwd_holds_word_list;
    in.installed_data = "/opt/share/synonyms";
    in.may_save_in = [](const fs::path&) { return false; };
    const HostResult<GameFolderChoice> chosen = ChooseGameFolders(in);
    ASSERT_FALSE(chosen.ok());
    EXPECT_EQ(DescribeGameFolders(chosen),
              "Game files: none (no folder for the player's files: neither XDG_DATA_HOME nor HOME is an "
              "absolute path)\n");
  }
}

// Two folders made for the test: the player's own and the installed data.
class FolderPair : public ::testing::Test {
 protected:
  // The random number keeps runs going on at the same time apart. root_ must be set first, because
  // own() and shipped() are built from it.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("syn_folders_" + std::to_string(std::random_device{}()));
    fs::create_directories(own());
    fs::create_directories(shipped());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path own() const { return root_ / "own"; }
  fs::path shipped() const { return root_ / "shipped"; }
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next check. The parent folder must exist already: a stream that fails to open reports nothing
  // here.
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

  fs::path root_;
};

// The whole name has to match, so one letter less is no match, and a missing folder counts as
// holding nothing instead of raising an error.
TEST_F(FolderPair, FolderHoldsComparesLettersIgnoringCase) {
  Touch(own() / "syn_n_r.let");
  fs::create_directories(own() / "Zast.Pic");  // a folder is not a file
  EXPECT_TRUE(FolderHolds(own(), "SYN_N_R.LET"));
  EXPECT_TRUE(FolderHolds(own(), "syn_n_r.let"));
  EXPECT_FALSE(FolderHolds(own(), "SYN_N_R.LE"));
  EXPECT_FALSE(FolderHolds(own(), "Zast.Pic"));
  EXPECT_FALSE(FolderHolds(root_ / "missing", "SYN_N_R.LET"));
}

// A folder holds a file exactly when the lookup finds one there: two names
// that differ only in case, neither the exact one, leave the choice to the
// installed data instead of pointing at a name that does not exist.
TEST_F(FolderPair, CaseTwinsInTheOwnFolderLeaveTheInstalledFile) {
  Touch(shipped() / "SYN_N_R.LET");
  Touch(own() / "syn_n_r.let");
  // The twins need a file system that tells case apart; elsewhere this would touch the first file
  // again and leave a single match.
  Touch(own() / "Syn_N_R.LET");
  const GameFolders folders(own(), shipped());
  EXPECT_FALSE(FolderHolds(own(), "SYN_N_R.LET"));
  HeadlessFrontEnd front_end(ReplayScript{}, HeadlessOptions{});
  const Machine pc(front_end, folders);
  EXPECT_EQ(pc.FilePath("SYN_N_R.LET"), shipped() / "SYN_N_R.LET");
}

TEST_F(FolderPair, PlayersOwnFilesReplaceTheInstalledOnesAndResultsStayOwn) {
  for (const char* name : {"SYN_N_R.LET", "Work3.Pic", "Zast.Pic", "STAT_SYN.dat"}) Touch(shipped() / name);
  // Differs in case from the name looked up, "Work3.Pic", so the own folder must win by the lookup
  // that ignores case.
  Touch(own() / "work3.pic");  // the player's own board picture
  const GameFolders folders(own(), shipped());
  struct Case {
    const char* name;
    fs::path folder;
  };
  const Case cases[] = {
      {"SYN_N_R.LET", shipped()}, {"Zast.Pic", shipped()},
      {"Work3.Pic", own()},       {"Help.Pic", own()},  // nowhere: belongs to the player's folder
      {"STAT_SYN.dat", own()},                          // even when the installed data has one
  };
  // FolderFor answers with the folder alone; the checks on the machine below cover the full path.
  for (const Case& c : cases) EXPECT_EQ(folders.FolderFor(c.name), c.folder) << c.name;

  HeadlessFrontEnd front_end(ReplayScript{}, HeadlessOptions{});
  const Machine pc(front_end, folders);
  EXPECT_EQ(pc.FilePath("Zast.Pic"), shipped() / "Zast.Pic");
  EXPECT_EQ(pc.FilePath("STAT_SYN.dat"), own() / "STAT_SYN.dat");
  // With two folders in use, the machine's current folder is the player's, not the installed one.
  EXPECT_EQ(pc.CurrentDir(), own());
}

// A results file renamed for another word list, with the name its table had
// before: that file is read while nothing has the new name; the game always
// writes the new name.
TEST_F(FolderPair, AFormerNameIsReadUntilTheNewNameHasAFile) {
  const std::string kNew = "STAT_27badc983df1780b60c2b3fa9d3a19a0.dat", kOld = "STAT_c3e7575d.dat";
  struct Case {
    const char* what;
    std::vector<fs::path> planted;
    // What FilePathToRead and FilePath must give. They differ only while the former name alone has
    // a file in the own folder: read from kOld, written to kNew.
    fs::path read, written;
  };
  // The same name as kNew in capitals. An existing file keeps its own spelling, so this path is
  // expected for writing too, rather than a second file beside it.
  const fs::path capitals = own() / "STAT_27BADC983DF1780B60C2B3FA9D3A19A0.DAT";
  const Case cases[] = {
      {"neither", {}, own() / kNew, own() / kNew},
      {"the former alone", {own() / kOld}, own() / kOld, own() / kNew},
      {"the former in capitals", {own() / "STAT_C3E7575D.DAT"}, own() / "STAT_C3E7575D.DAT", own() / kNew},
      {"both", {own() / kOld, own() / kNew}, own() / kNew, own() / kNew},
      {"the new name in capitals", {own() / kOld, capitals}, capitals, capitals},
      {"the former in the installed data only", {shipped() / kOld}, own() / kNew, own() / kNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& file : c.planted) Touch(file);
    HeadlessFrontEnd front_end(ReplayScript{}, HeadlessOptions{});
    Machine pc(front_end, GameFolders(own(), shipped()));
    // Sets up a mapping and moves nothing on disk: the lookups below still ask for "STAT_SYN.dat",
    // and a former table is still found under its old name.
    pc.RenameFile("STAT_SYN.dat", kNew, kOld);
    EXPECT_EQ(pc.FilePathToRead("STAT_SYN.dat"), c.read);
    EXPECT_EQ(pc.FilePath("STAT_SYN.dat"), c.written);
    // The cases share one pair of folders, so a file left behind would decide the next case.
    for (const fs::path& file : c.planted) fs::remove(file);
  }
  // Anything of the new name is the table, a link to nowhere included.
  Touch(own() / kOld);
  // A check that follows links would find nothing here and fall back to kOld, which is present;
  // the lookup has to see the link itself.
  fs::create_symlink("nowhere", own() / kNew);
  HeadlessFrontEnd front_end(ReplayScript{}, HeadlessOptions{});
  Machine pc(front_end, GameFolders(own()));
  pc.RenameFile("STAT_SYN.dat", kNew, kOld);
  EXPECT_EQ(pc.FilePathToRead("STAT_SYN.dat"), own() / kNew);
}

TEST_F(FolderPair, OwnFolderIsMadeOnlyForTheInstalledGame) {
  GameFolderChoice installed;
  installed.source = GameFolderSource::kInstalledGame;
  // Two missing levels, so the parents have to be made as well.
  installed.folders = GameFolders(root_ / "made/below", shipped());
  EXPECT_TRUE(PrepareOwnFolder(installed).ok());
  EXPECT_TRUE(fs::is_directory(root_ / "made/below"));

  GameFolderChoice given;
  given.source = GameFolderSource::kGameDirOption;
  given.folders = GameFolders(root_ / "not/made");
  EXPECT_TRUE(PrepareOwnFolder(given).ok());
  // Looks at the upper level, which shows that no part of the path was made, although the call
  // reported success.
  EXPECT_FALSE(fs::exists(root_ / "not"));

  Touch(root_ / "a_file");
  // The source is still kInstalledGame, so the folder is attempted; a plain file in the place of
  // its parent makes that fail with ENOTDIR.
  installed.folders = GameFolders(root_ / "a_file/below", shipped());
  const HostStatus blocked = PrepareOwnFolder(installed);
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.error().code, ENOTDIR);
  // Position 0 means that the message starts with the folder's path, so the player can tell which
  // folder could not be made.
  EXPECT_EQ(blocked.error().message.find((root_ / "a_file/below").string() + ": "), 0u);
}

}  // namespace
}  // namespace syn
