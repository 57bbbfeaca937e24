#include "platform/program_location.h"

#include "platform/windows_host.h"

namespace syn {

// The installed data: the folder `data` beside the program.
std::filesystem::path InstalledDataFolder() {
  const std::filesystem::path folder = ProgramFolder();
  return folder.empty() ? folder : folder / "data";
}

}  // namespace syn
