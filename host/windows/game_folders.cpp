// Where the game's files are on Windows:
//   1. --game-dir DIR: that folder alone;
//   2. the current folder, when it holds the word list: that folder alone
//      when the game may save there, else %APPDATA%\Synonyms in front of it
//      (Explorer starts a program in its own folder, which may be a
//      write-protected stick or Program Files);
//   3. a portable game (the word list beside the program, in a folder the
//      game may save into, e.g. unzipped or on a USB stick): that folder
//      alone, so the results stay beside the program;
//   4. the installed game: the player's own folder %APPDATA%\Synonyms in
//      front of the data installed with the program (its folder `data`, or
//      the program's own folder when it holds the word list but may not be
//      written). The game never tries to save into a folder it may not
//      write.
#include <windows.h>

#include <random>
#include <system_error>

#include "host/game_folders.h"
#include "host/files.h"
#include "host/program_inputs.h"
#include "host/windows/windows_host.h"

namespace syn {
namespace {

// The player's own folder inside %APPDATA% (and %LOCALAPPDATA% for the
// window's settings).
constexpr const char* kWindowsPlayerFolderName = "Synonyms";

// Whether the program may create files in `folder`: tried with a file made
// and removed at once, since access rights, a read-only medium and a
// virtualised Program Files all answer only to a try.
bool FolderWritable(const std::filesystem::path& folder) {
  std::random_device random;
  const std::filesystem::path probe =
      folder / PathFromUtf8(".synonyms-write-test-" + std::to_string(random()) + std::to_string(random()));
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string YourFiles(const std::string& own) {
  return "Your files: " + own + " (the results, and any word list or picture of your own)\n";
}

}  // namespace

bool GameMaySaveIn(const std::filesystem::path& folder) {
  if (FolderWritable(folder)) return true;
  if (!FolderHolds(folder, kResultsFileName)) return false;
  // A results file shared in a folder the player may not write is updated in place.
  const HANDLE results =
      CreateFileW(FindDataFile(folder, kResultsFileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (results == INVALID_HANDLE_VALUE) return false;
  CloseHandle(results);
  return true;
}

GameFolderInputs GatherGameFolderInputs(std::optional<std::filesystem::path> game_dir, std::string,
                                        std::string) {
  GameFolderInputs in = GatherHostIndependentInputs(std::move(game_dir));
  // The base of the player's own folder (the desktops' XDG_DATA_HOME).
  in.xdg_data_home = EnvironmentValue("APPDATA");
  return in;
}

HostResult<GameFolderChoice> ChooseGameFolders(const GameFolderInputs& in) {
  if (std::optional<GameFolderChoice> given = ChooseGivenOrCurrentFolder(in)) return *std::move(given);
  GameFolderChoice choice;
  const std::filesystem::path program_folder = in.installed_data.parent_path();
  const bool portable = !in.current_dir_holds_word_list && !program_folder.empty() &&
                        FolderHolds(program_folder, kWordListFileName);
  if (portable && in.may_save_in(program_folder)) {
    choice.source = GameFolderSource::kCurrentDir;
    choice.folders = GameFolders(program_folder);
    return choice;
  }
  const std::filesystem::path app_data = PathFromUtf8(in.xdg_data_home);
  if (!app_data.is_absolute())
    return HostError{0, "no folder for the player's files: APPDATA is not an absolute path"};
  const std::filesystem::path own = app_data / kWindowsPlayerFolderName;
  if (in.current_dir_holds_word_list) {  // but the game may not save there
    choice.source = GameFolderSource::kCurrentDirReadOnly;
    choice.folders = GameFolders(own, in.current_dir);
    return choice;
  }
  choice.source = GameFolderSource::kInstalledGame;
  choice.folders = GameFolders(own, portable ? program_folder : in.installed_data);
  return choice;
}

std::string DescribeGameFolders(const HostResult<GameFolderChoice>& chosen) {
  const std::string rule =
      "The game's files are those of --game-dir DIR; else of the current folder, when it holds the\n"
      "word list; else of the program's folder, when it holds the word list (a portable game keeps\n"
      "its results there); else of the installed game. Where the game may not save (the installed\n"
      "game, a write-protected stick, Program Files), your results and own files are kept in\n"
      "%APPDATA%\\Synonyms, in front of the game's files.\n";
  if (!chosen) return rule + "Game files: none (" + chosen.error().message + ")\n";
  const GameFolderChoice& choice = chosen.value();
  const std::string own = Utf8FromPath(choice.folders.Own());
  switch (choice.source) {
    case GameFolderSource::kGameDirOption: return rule + "Game files: " + own + " (given with --game-dir)\n";
    case GameFolderSource::kCurrentDir:
      return rule + "Game files: " + own + " (a folder that holds the word list)\n";
    case GameFolderSource::kCurrentDirReadOnly:
      return rule + "Game files: " + Utf8FromPath(*choice.folders.Shipped()) +
             " (the current folder, which holds the word list but may not be written)\n" + YourFiles(own);
    case GameFolderSource::kInstalledGame: break;
  }
  return rule + "Game files: the installed game in " + Utf8FromPath(*choice.folders.Shipped()) + "\n" +
         YourFiles(own);
}

std::filesystem::path WindowSettingsFolder() {
  const std::filesystem::path local = PathFromUtf8(EnvironmentValue("LOCALAPPDATA"));
  return local.is_absolute() ? local / kWindowsPlayerFolderName : std::filesystem::path();
}

}  // namespace syn
