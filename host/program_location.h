// Where the running program's installed data is: found from the program's
// own place, so an installed tree works wherever it is put.
#pragma once

#include <filesystem>

#include "host/result.h"

namespace syn {

// The data folder installed beside the program (share/games/synonyms next to
// its games/ or bin/ folder); an error when the program's place cannot be
// found.
HostResult<std::filesystem::path> InstalledDataFolder();

}  // namespace syn
