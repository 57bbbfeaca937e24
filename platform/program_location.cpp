#include "platform/program_location.h"

#include <system_error>

// The installed data folder relative to the programs' folder, set by the
// build from its install layout.
#ifndef SYN_DATA_FROM_PROGRAM
#define SYN_DATA_FROM_PROGRAM "../share/games/synonyms"
#endif

namespace syn {

std::filesystem::path InstalledDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return (program.parent_path() / SYN_DATA_FROM_PROGRAM).lexically_normal();
}

}  // namespace syn
