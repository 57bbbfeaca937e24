// The rule that picks the game's folders on the desktops: --game-dir, the
// current folder, or the installed game with the player's own folder in
// front of it ($XDG_DATA_HOME/synonyms).
#include "platform/game_folders.h"

#include <system_error>

#include "platform/host_files.h"
#include "platform/program_location.h"
#include "platform/xdg_folder.h"

namespace syn {
namespace {

// Below $XDG_DATA_HOME, or its default below the home folder.
const std::filesystem::path kDataHomeBelowHome = ".local/share";

}  // namespace

GameFolderInputs GatherGameFolderInputs(std::optional<std::filesystem::path> game_dir,
                                        std::string xdg_data_home, std::string home) {
  GameFolderInputs in;
  in.game_dir = std::move(game_dir);
  std::error_code error;
  in.current_dir = std::filesystem::current_path(error);
  if (error) in.current_dir = ".";
  in.current_dir_holds_word_list = FolderHolds(in.current_dir, kWordListFileName);
  in.xdg_data_home = std::move(xdg_data_home);
  in.home = std::move(home);
  // Without the program's place there is no installed data to look in.
  if (const auto installed = InstalledDataFolder()) in.installed_data = installed.value();
  return in;
}

HostResult<GameFolderChoice> ChooseGameFolders(const GameFolderInputs& in) {
  GameFolderChoice choice;
  if (in.game_dir) {
    choice.source = GameFolderSource::kGameDirOption;
    choice.folders = GameFolders(*in.game_dir);
    return choice;
  }
  if (in.current_dir_holds_word_list) {
    choice.source = GameFolderSource::kCurrentDir;
    choice.folders = GameFolders(in.current_dir);
    return choice;
  }
  choice.source = GameFolderSource::kInstalledGame;
  const auto data_home = XdgBaseFolder("XDG_DATA_HOME", in.xdg_data_home, in.home, kDataHomeBelowHome);
  if (!data_home) return HostError{0, "no folder for the player's files: " + data_home.error().message};
  choice.folders = GameFolders(data_home.value() / kPlayerFolderName, in.installed_data);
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
    case GameFolderSource::kInstalledGame: break;
  }
  return "Game files: the installed game in " + choice.folders.Shipped()->string() + "\n" +
         "Your files: " + own + " (the results, and any word list or picture of your own)\n";
}

}  // namespace syn
