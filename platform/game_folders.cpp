/*
 * Decides which folder each game file is read from or written to. GatherGameFolderInputs collects
 * the facts from the system, and ChooseGameFolders turns them into a choice using only those
 * inputs. The resulting GameFolders holds the player's own folder and, for an installed game, the
 * shipped one behind it; FolderFor picks between them for each name. DescribeGameFolders and
 * PrepareOwnFolder work on a finished choice.
 */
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

// Leaves shipped_ unset, so FolderFor answers with this folder for every name.
GameFolders::GameFolders(std::filesystem::path folder) : own_(std::move(folder)) {}

GameFolders::GameFolders(std::filesystem::path own, std::filesystem::path shipped)
    : own_(std::move(own)), shipped_(std::move(shipped)) {}

// The player's copy wins over the shipped one, and a name found in neither folder gives the own
// folder. The results file belongs to the own folder even if the shipped one holds a file of that
// name. The reference returned points into this object.
const std::filesystem::path& GameFolders::FolderFor(const std::string& name) const {
  if (shipped_ && !SameIgnoringAsciiCase(name, kResultsFileName) && !FolderHolds(own_, name) &&
      FolderHolds(*shipped_, name))
    return *shipped_;
  return own_;
}

bool FolderHolds(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // With the error_code overload a failed check counts as "not held" instead of throwing; a
  // directory of that name doesn't count either.
  return std::filesystem::is_regular_file(FindDataFile(folder, name), error);
}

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

// The first match wins: a given game_dir is taken without checking its contents, even when the
// current folder holds a word list. Only the installed case can fail, when no data home can be
// worked out.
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
  // Shipped() can be dereferenced here because only the installed choice gets this far, and it is
  // built with both folders.
  return "Game files: the installed game in " + choice.folders.Shipped()->string() + "\n" +
         "Your files: " + own + " (the results, and any word list or picture of your own)\n";
}

// Creates only the installed game's own folder, with any missing parents; the other two choices
// are left untouched. A folder that already exists is no error, so repeated calls do no harm.
HostStatus PrepareOwnFolder(const GameFolderChoice& choice) {
  if (choice.source != GameFolderSource::kInstalledGame) return HostDone{};
  std::error_code error;
  std::filesystem::create_directories(choice.folders.Own(), error);
  if (error) return HostError{error.value(), choice.folders.Own().string() + ": " + error.message()};
  return HostDone{};
}

}  // namespace syn
