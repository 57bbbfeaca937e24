#include "tests/support/temp_game_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace syn::test {

namespace fs = std::filesystem;

fs::path BuiltGameFolder() {
  if (const char* env = std::getenv("SYN_GAME_DIR"); env && *env) return env;
  return fs::path(SYN_BINARY_DIR) / "game";
}

bool CopyGameDataFiles(const fs::path& folder) {
  const fs::path built = BuiltGameFolder();
  bool all = true;
  for (const char* name : kGameDataFiles) {
    std::error_code ec;
    fs::copy_file(built / name, folder / name, fs::copy_options::overwrite_existing, ec);
    all = all && !ec;
  }
  return all;
}

TempGameFolder::TempGameFolder(std::string_view label, Contents contents) {
  // A name nobody else holds: the folder is made only when it did not exist.
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  const std::string stem = "syn-" + std::string(label) + "-" + std::to_string(::getpid()) + "-";
  do {
    path_ = base / (stem + std::to_string(random()));
  } while (!fs::create_directory(path_));
  if (contents == Contents::kGameData) complete_ = CopyGameDataFiles(path_);
}

TempGameFolder::~TempGameFolder() {
  // A test may have taken the owner's rights away to make writing fail.
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

}  // namespace syn::test
