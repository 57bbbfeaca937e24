// Runs synonyms-replay as a separate process in a private copy of the game
// folder, and takes snapshots of that folder, for the tests of the program's
// ways out and of its data-file errors.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {

namespace fs = std::filesystem;

// What a file of the game folder is: its bytes and its inode (a file
// replaced by renaming a new one over it gets another inode).
struct FileState {
  std::vector<uint8_t> bytes;
  ino_t inode = 0;
  bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

struct ReplayResult {
  int exit_code = -1;
  std::string output;  // standard output and standard error
};

// <temp>/syn-faults-.../game: the game's data files; the script, the
// output and the shots live beside it, so the game folder holds only what
// the game itself puts there.
class GameFolder {
 public:
  GameFolder() : root_("faults") {
    fs::create_directories(game());
    ready_ = CopyGameDataFiles(game());
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // False when the build has not made the game's data files.
  bool ready() const { return ready_; }
  fs::path game() const { return root_.path() / "game"; }
  fs::path file(const std::string& name) const { return game() / name; }

  FolderState State() const {
    FolderState state;
    for (const auto& entry : fs::directory_iterator(game())) {
      struct stat st {};
      ::stat(entry.path().c_str(), &st);
      // Only a regular file's bytes are read: opening a pipe would wait.
      state[entry.path().filename().string()] = {S_ISREG(st.st_mode) ? ReadFile(entry.path())
                                                                     : std::vector<uint8_t>{},
                                                 st.st_ino};
    }
    return state;
  }

  ReplayResult Replay(const std::string& script, const std::string& runner = "") const {
    const int status = std::system(ReplayCommand(script, runner).c_str());
    ReplayResult result;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = Output();
    return result;
  }

  // The shell command that replays `script` (written beside the game
  // folder as `tag`.replay, its output going to `tag`.txt) with `runner`
  // in front of the program, e.g. a command that changes the user. The
  // shell replaces itself by the program, which keeps the shell's PID.
  std::string ReplayCommand(const std::string& script, const std::string& runner = "",
                            const std::string& tag = "script") const {
    const fs::path script_file = root_.path() / (tag + ".replay");
    WriteFile(script_file, script);
    return "exec " + runner + " '" SYN_BINARY_DIR "/synonyms-replay' --dir '" + game().string() +
           "' --shots '" + (root_.path() / "shots").string() + "' '" + script_file.string() + "' >'" +
           OutputFile(tag).string() + "' 2>&1";
  }

  std::string Output(const std::string& tag = "script") const {
    const std::vector<uint8_t> text = ReadFile(OutputFile(tag));
    return {text.begin(), text.end()};
  }
  fs::path root() const { return root_.path(); }

  fs::path OutputFile(const std::string& tag) const { return root_.path() / (tag + ".txt"); }

  static fs::path ShippedGameFolder() { return BuiltGameFolder(); }

 private:
  TempGameFolder root_;
  bool ready_ = true;
};

#define SYN_NEED_GAME_FOLDER(folder) \
  if (!(folder).ready()) GTEST_SKIP() << "the build has not made the game's data files"

}  // namespace syn::test
