// Where the game's files are: which folder each file the game names is read
// from and written to, and the rule that picks the folders when the program
// starts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/result.h"

namespace syn {

// The word list: a folder holding it (in any letter case) is a game folder.
inline constexpr const char* kWordListFileName = "SYN_N_R.LET";
// The results file: the one file the game writes, so never taken from the
// installed data.
inline constexpr const char* kResultsFileName = "STAT_SYN.dat";

class GameFolders {
 public:
  // One folder that holds every file, as the game has always used one.
  explicit GameFolders(std::filesystem::path folder);
  // The player's own folder in front of the installed data: a file is read
  // from `own` when it is there (in any letter case), else from `shipped`
  // when it is there; every other file, and the results file always, belongs
  // in `own`.
  GameFolders(std::filesystem::path own, std::filesystem::path shipped);

  // The folder that holds, or is to hold, the file `name`.
  const std::filesystem::path& FolderFor(const std::string& name) const;
  // The folder files are written to.
  const std::filesystem::path& Own() const { return own_; }
  const std::optional<std::filesystem::path>& Shipped() const { return shipped_; }

 private:
  std::filesystem::path own_;
  std::optional<std::filesystem::path> shipped_;
};

// Whether `folder` holds a file called `name`: whether the file FindDataFile
// finds there (an old game folder may spell its names in either case) is a
// regular file. The one rule for choosing a folder and a file in it.
bool FolderHolds(const std::filesystem::path& folder, const std::string& name);

// Whether the game's save can go into `folder`: the results file there may
// be written, or a new file may be made there. The host's own answer (a
// read-only medium, access rights, a folder of Program Files).
bool GameMaySaveIn(const std::filesystem::path& folder);

// What the rule is given: the command line's choice and the environment's
// values, read by the caller.
struct GameFolderInputs {
  std::optional<std::filesystem::path> game_dir;  // --game-dir DIR
  std::filesystem::path current_dir;
  bool current_dir_holds_word_list = false;
  std::string xdg_data_home;             // $XDG_DATA_HOME, empty when unset
  std::string home;                      // $HOME, empty when unset
  std::filesystem::path installed_data;  // the data installed with the program
  // Asked only of a folder the rule would save into: whether it may.
  std::function<bool(const std::filesystem::path&)> may_save_in = GameMaySaveIn;
};

// kCurrentDirReadOnly: the current folder holds the word list but may not
// be written, so its files are read behind the player's own folder, which
// keeps the results.
enum class GameFolderSource { kGameDirOption, kCurrentDir, kCurrentDirReadOnly, kInstalledGame };

struct GameFolderChoice {
  GameFolderSource source = GameFolderSource::kCurrentDir;
  GameFolders folders{std::filesystem::path(".")};
};

// The inputs with what the host finds itself: the current folder, whether
// it holds the word list, and the data installed with the program.
GameFolderInputs GatherGameFolderInputs(std::optional<std::filesystem::path> game_dir,
                                        std::string xdg_data_home, std::string home);

// What every host finds the same way: the --game-dir choice, the current
// folder and whether it holds the word list, the data installed with the
// program. GatherGameFolderInputs adds the host's own.
GameFolderInputs GatherHostIndependentInputs(std::optional<std::filesystem::path> game_dir);

// The rule's first two steps, the same on every host (--game-dir, then the
// current folder when it holds the word list and the game may save there);
// nullopt when neither applies.
std::optional<GameFolderChoice> ChooseGivenOrCurrentFolder(const GameFolderInputs& in);

// The rule, first match wins:
//   1. --game-dir DIR: that folder alone;
//   2. the current folder, when it holds the word list: that folder alone
//      when the game may save there, else the player's own folder in front
//      of it (a read-only stick or share keeps its results in the player's
//      folder, as the installed game does);
//   3. the installed game: the player's own folder ($XDG_DATA_HOME/synonyms,
//      by default ~/.local/share/synonyms) in front of the installed data.
// An error when a rule that needs the player's own folder finds none.
HostResult<GameFolderChoice> ChooseGameFolders(const GameFolderInputs& in);

// Lines for --help saying which folders are in use, or why there are none,
// each ending in '\n'.
std::string DescribeGameFolders(const HostResult<GameFolderChoice>& choice);

// Makes the player's own folder when it stands in front of other data (the
// installed game, a read-only current folder), so that the first save has a
// place to go.
HostStatus PrepareOwnFolder(const GameFolderChoice& choice);

}  // namespace syn
