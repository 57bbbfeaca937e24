// A game folder of a test's own: a fresh folder under the system's temporary
// folder, empty or with a copy of the game's data files, removed with all it
// holds at the end, so nothing a test writes reaches the build's game folder.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace syn::test {

// The data files the build puts into the game folder.
inline constexpr std::array<const char*, 5> kGameDataFiles = {"SYN_N_R.LET", "Help.Pic", "Work3.Pic",
                                                              "Zag.Pic", "Zast.Pic"};

// The game folder the build fills; SYN_GAME_DIR names another.
std::filesystem::path BuiltGameFolder();

// Copies the game's data files from the built game folder into `folder`;
// false when the build has not made one of them.
bool CopyGameDataFiles(const std::filesystem::path& folder);

class TempGameFolder {
 public:
  enum class Contents { kEmpty, kGameData };

  // A folder whose name starts syn-<label>-, empty or holding a copy of the
  // built game folder's data files.
  explicit TempGameFolder(std::string_view label = "test", Contents contents = Contents::kEmpty);
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path File(std::string_view name) const { return path_ / name; }
  // False when the game data were asked for and the build has not made them all.
  bool complete() const { return complete_; }

 private:
  std::filesystem::path path_;
  bool complete_ = true;
};

}  // namespace syn::test
