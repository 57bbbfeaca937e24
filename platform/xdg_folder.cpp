/*
 * Tries two candidates in turn; an empty string makes a path that is not absolute, so unset and
 * empty values need no test of their own.
 */
#include "platform/xdg_folder.h"

namespace syn {

std::optional<std::filesystem::path> XdgBaseFolder(const std::string& variable_value,
                                                   const std::string& home,
                                                   const std::filesystem::path& below_home) {
  const std::filesystem::path named(variable_value);
  if (named.is_absolute()) return named;
  const std::filesystem::path home_folder(home);
  if (home_folder.is_absolute()) return home_folder / below_home;
  return std::nullopt;
}

}  // namespace syn
