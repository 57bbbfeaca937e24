/*
 * Chooses by the form of the paths alone and never looks at the disk, so the folder returned may
 * not exist yet and the caller has to allow for that.
 */
#include "host/xdg_folder.h"

namespace syn {

HostResult<std::filesystem::path> XdgBaseFolder(const char* variable, const std::string& value,
                                                const std::string& home,
                                                const std::filesystem::path& below_home) {
  const std::filesystem::path named(value);
  if (named.is_absolute()) return named;
  const std::filesystem::path home_folder(home);
  if (home_folder.is_absolute()) return home_folder / below_home;
  return HostError{0, std::string("neither ") + variable + " nor HOME is an absolute path"};
}

}  // namespace syn
