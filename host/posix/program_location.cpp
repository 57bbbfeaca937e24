#include "host/program_location.h"

#include <system_error>

// The installed data folder relative to the programs' folder, set by the
// build from its install layout.
#ifndef SYN_DATA_FROM_PROGRAM
#define SYN_DATA_FROM_PROGRAM "../share/games/synonyms"
#endif

namespace syn {

HostResult<std::filesystem::path> InstalledDataFolder() {
  constexpr const char* kProgramLink = "/proc/self/exe";
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink(kProgramLink, error);
  if (error) return HostError{error.value(), std::string(kProgramLink) + ": " + error.message()};
  if (program.empty()) return HostError{0, std::string(kProgramLink) + ": names no program"};
  return (program.parent_path() / SYN_DATA_FROM_PROGRAM).lexically_normal();
}

}  // namespace syn
