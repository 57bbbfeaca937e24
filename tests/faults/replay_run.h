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
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace syn::faults {

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const fs::path& file, const std::string& text) {
  WriteFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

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

// <temp>/syn-faults-PID-N/game: the game's data files; the script, the
// output and the shots live beside it, so the game folder holds only what
// the game itself puts there.
class GameFolder {
 public:
  GameFolder() {
    static int serial = 0;
    root_ = fs::temp_directory_path() / ("syn-faults-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::create_directories(game());
    const fs::path shipped = ShippedGameFolder();
    for (const char* name : {"SYN_N_R.LET", "Help.Pic", "Work3.Pic", "Zag.Pic", "Zast.Pic"}) {
      if (!fs::exists(shipped / name)) {
        ready_ = false;
        return;
      }
      fs::copy_file(shipped / name, game() / name);
    }
  }
  ~GameFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // False when the build has not made the game's data files.
  bool ready() const { return ready_; }
  fs::path game() const { return root_ / "game"; }
  fs::path file(const std::string& name) const { return game() / name; }

  FolderState State() const {
    FolderState state;
    for (const auto& entry : fs::directory_iterator(game())) {
      struct stat st {};
      ::stat(entry.path().c_str(), &st);
      state[entry.path().filename().string()] = {ReadFile(entry.path()), st.st_ino};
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
    const fs::path script_file = root_ / (tag + ".replay");
    WriteFile(script_file, script);
    return "exec " + runner + " '" SYN_BINARY_DIR "/synonyms-replay' --dir '" + game().string() + "' --shots '" +
           (root_ / "shots").string() + "' '" + script_file.string() + "' >'" + OutputFile(tag).string() + "' 2>&1";
  }

  std::string Output(const std::string& tag = "script") const {
    const std::vector<uint8_t> text = ReadFile(OutputFile(tag));
    return {text.begin(), text.end()};
  }
  fs::path root() const { return root_; }

  fs::path OutputFile(const std::string& tag) const { return root_ / (tag + ".txt"); }

  static fs::path ShippedGameFolder() {
    if (const char* env = std::getenv("SYN_GAME_DIR"); env && *env) return env;
    return fs::path(SYN_BINARY_DIR) / "game";
  }

 private:
  fs::path root_;
  bool ready_ = true;
};

#define SYN_NEED_GAME_FOLDER(folder) \
  if (!(folder).ready()) GTEST_SKIP() << "the build has not made the game's data files"

}  // namespace syn::faults
