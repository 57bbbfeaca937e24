#include "host/program_location.h"

#include <windows.h>

#include "host/windows/windows_host.h"

namespace syn {

// The installed data: the folder `data` beside the program.
HostResult<std::filesystem::path> InstalledDataFolder() {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty())
    return HostError{static_cast<int>(GetLastError()), "the program's own folder is unknown"};
  return folder / "data";
}

}  // namespace syn
