// The rule that picks the game's folders on the desktops: --game-dir, the
// current folder, or the installed game with the player's own folder in
// front of it ($XDG_DATA_HOME/synonyms). A current folder the game may not
// save into has the player's own folder in front of it too.
#include "host/game_folders.h"

#include <unistd.h>

#include <system_error>

#include "host/files.h"
#include "host/xdg_folder.h"

namespace syn {
namespace {

// Below $XDG_DATA_HOME, or its default below the home folder.
const std::filesystem::path kDataHomeBelowHome = ".local/share";

std::string YourFiles(const std::string& own) {
  return "Your files: " + own + " (the results, and any word list or picture of your own)\n";
}

}  // namespace

// The kernel answers for access rights and read-only mounts alike, without
// a file made to try.
bool GameMaySaveIn(const std::filesystem::path& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
  const std::filesystem::path results = FindDataFile(folder, kResultsFileName);
  return FolderHolds(folder, kResultsFileName) && ::access(results.c_str(), W_OK) == 0;
}

GameFolderInputs GatherGameFolderInputs(std::optional<std::filesystem::path> game_dir,
                                        std::string xdg_data_home, std::string home) {
  GameFolderInputs in = GatherHostIndependentInputs(std::move(game_dir));
  in.xdg_data_home = std::move(xdg_data_home);
  in.home = std::move(home);
  return in;
}

HostResult<GameFolderChoice> ChooseGameFolders(const GameFolderInputs& in) {
  if (std::optional<GameFolderChoice> given = ChooseGivenOrCurrentFolder(in)) return *std::move(given);
  GameFolderChoice choice;
  const auto data_home = XdgBaseFolder("XDG_DATA_HOME", in.xdg_data_home, in.home, kDataHomeBelowHome);
  if (!data_home) return HostError{0, "no folder for the player's files: " + data_home.error().message};
  const std::filesystem::path own = data_home.value() / kPlayerFolderName;
  if (in.current_dir_holds_word_list) {  // but the game may not save there
    choice.source = GameFolderSource::kCurrentDirReadOnly;
    choice.folders = GameFolders(own, in.current_dir);
    return choice;
  }
  choice.source = GameFolderSource::kInstalledGame;
  choice.folders = GameFolders(own, in.installed_data);
  return choice;
}

std::string DescribeGameFolders(const HostResult<GameFolderChoice>& chosen) {
  if (!chosen) return "Game files: none (" + chosen.error().message + ")\n";
  const GameFolderChoice& choice = chosen.value();
  const std::string own = choice.folders.Own().string();
  switch (choice.source) {
    case GameFolderSource::kGameDirOption: return "Game files: " + own + " (given with --game-dir)\n";
    case GameFolderSource::kCurrentDir:
      return "Game files: " + own + " (the current folder, which holds the word list)\n";
    case GameFolderSource::kCurrentDirReadOnly:
      return "Game files: " + choice.folders.Shipped()->string() +
             " (the current folder, which holds the word list but may not be written)\n" + YourFiles(own);
    case GameFolderSource::kInstalledGame: break;
  }
  return "Game files: the installed game in " + choice.folders.Shipped()->string() + "\n" + YourFiles(own);
}

}  // namespace syn
