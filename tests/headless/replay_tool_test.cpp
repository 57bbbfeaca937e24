// The synonyms-replay program's outer interface: exit codes and output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/headless/shell_command.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

// A run of the replay tool, its standard error sent to its output.
using ReplayRun = CommandRun;

class ReplayTool : public ::testing::Test {
 protected:
  ReplayTool() : folder_("replay"), dir_(folder_.path()) {}

  fs::path Script(const std::string& text) {
    const fs::path file = dir_ / "script.txt";
    WriteFile(file, text);
    return file;
  }

  // Runs in the test's own folder, so relative names in `args` resolve there. The shell splits
  // `args`, so callers must quote paths themselves.
  ReplayRun Replay(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && '" SYN_BINARY_DIR "/synonyms-replay' " + args +
                                " 2>&1";
    return RunShellCommand(command);
  }

  static fs::path GameDir() { return BuiltGameFolder(); }

  // Declared before dir_, which is initialised from it.
  TempGameFolder folder_;
  fs::path dir_;
};

TEST_F(ReplayTool, ScriptErrorNamesTheLineAndExitsTwo) {
  Script("key a\n# fine\nwait soon\n");
  const ReplayRun run = Replay("script.txt");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.out.find("line 3"), std::string::npos) << run.out;
}

TEST_F(ReplayTool, BadArgumentsExitTwo) {
  // The script exists, so except for missing.txt the refusals come from the arguments.
  Script("");
  EXPECT_EQ(Replay("").code, 2);
  // Shaped like a time, but minutes end at 59.
  EXPECT_EQ(Replay("--start 12:60:00 script.txt").code, 2);
  EXPECT_EQ(Replay("--start noon script.txt").code, 2);
  EXPECT_EQ(Replay("--bogus script.txt").code, 2);
  EXPECT_EQ(Replay("--dir").code, 2);
  EXPECT_EQ(Replay("missing.txt").code, 2);
}

TEST_F(ReplayTool, EndOfProgramPrintsTheTextScreenAndItsExitCode) {
  // An empty current directory: the word list is missing, an error stop.
  fs::create_directory(dir_ / "empty");
  Script("");
  const ReplayRun run = Replay("--dir empty script.txt");
  // 3 means the script ran out, as the last test shows; any other code means the program ended
  // first. The printed code must match the real one, whatever it is.
  EXPECT_NE(run.code, 3);
  EXPECT_NE(run.out.find("exit " + std::to_string(run.code) + "\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script ended"), std::string::npos) << run.out;
}

TEST_F(ReplayTool, WaitingWithNothingLeftEndsTheScript) {
  if (!fs::exists(GameDir() / "Zast.Pic")) GTEST_SKIP() << "no built game folder";
  Script("wait 100\nshot title\n");
  // `shots` is relative, so pictures land in the test's folder and not in the game's.
  const ReplayRun run = Replay("--dir '" + GameDir().string() + "' --shots shots script.txt");
  EXPECT_EQ(run.code, 3);
  // Compares the whole output, so a stray warning on standard error fails too.
  EXPECT_EQ(run.out, "script ended\n");
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "title.png"));
}

}  // namespace
}  // namespace syn::test
