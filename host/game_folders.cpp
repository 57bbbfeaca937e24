// The folders of the game's files, the same on every host: which folder a
// file is read from or written to, and the player's own folder made for the
// first save. The rule that picks the folders is the host's
// (posix/game_folders.cpp, windows/game_folders.cpp).
#include <system_error>

#include "host/game_folders.h"
#include "host/files.h"
#include "host/program_inputs.h"
#include "host/program_location.h"

namespace syn {

GameFolders::GameFolders(std::filesystem::path folder) : own_(std::move(folder)) {}

GameFolders::GameFolders(std::filesystem::path own, std::filesystem::path shipped)
    : own_(std::move(own)), shipped_(std::move(shipped)) {}

const std::filesystem::path& GameFolders::FolderFor(const std::string& name) const {
  if (shipped_ && !SameIgnoringAsciiCase(name, kResultsFileName) && !FolderHolds(own_, name) &&
      FolderHolds(*shipped_, name))
    return *shipped_;
  return own_;
}

bool FolderHolds(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(FindDataFile(folder, name), error);
}

GameFolderInputs GatherHostIndependentInputs(std::optional<std::filesystem::path> game_dir) {
  GameFolderInputs in;
  in.game_dir = std::move(game_dir);
  std::error_code error;
  in.current_dir = std::filesystem::current_path(error);
  if (error) in.current_dir = ".";
  in.current_dir_holds_word_list = FolderHolds(in.current_dir, kWordListFileName);
  // Without the program's place there is no installed data to look in.
  if (const auto installed = InstalledDataFolder()) in.installed_data = installed.value();
  return in;
}

std::optional<GameFolderChoice> ChooseGivenOrCurrentFolder(const GameFolderInputs& in) {
  GameFolderChoice choice;
  if (in.game_dir) {
    choice.source = GameFolderSource::kGameDirOption;
    choice.folders = GameFolders(*in.game_dir);
    return choice;
  }
  if (in.current_dir_holds_word_list && in.may_save_in(in.current_dir)) {
    choice.source = GameFolderSource::kCurrentDir;
    choice.folders = GameFolders(in.current_dir);
    return choice;
  }
  return std::nullopt;
}

HostStatus PrepareOwnFolder(const GameFolderChoice& choice) {
  if (!choice.folders.Shipped()) return HostDone{};  // one folder, which is there or is given
  std::error_code error;
  std::filesystem::create_directories(choice.folders.Own(), error);
  if (error) return HostError{error.value(), Utf8FromPath(choice.folders.Own()) + ": " + error.message()};
  return HostDone{};
}

}  // namespace syn
