// Opening and reading the data files in the current directory. Only a
// regular file counts as one: a folder or a pipe of that name reads as
// missing, and cannot hold the program up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace syn {

// The file opened for reading, or -1 when it cannot be opened or is no
// regular file.
int OpenDataFile(const std::filesystem::path& path);

// Reads from `fd` to the end of the file, appending to `bytes`; false on a
// read error.
bool ReadToEnd(int fd, std::vector<uint8_t>& bytes);

}  // namespace syn
