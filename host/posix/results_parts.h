// The parts of the results file's save, each in a file of its own: the walk
// along the path, the patient lock, the first creation and the temporary
// names. Only the results file's own sources include this header.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/result.h"
#include "host/results_file.h"

namespace syn {

// What went wrong, from errno: "cannot open STAT_SYN.dat: No such file...".
inline HostError Failure(const std::string& action, const std::string& name) {
  const int code = errno;
  return {code, action + " " + name + ": " + std::strerror(code)};
}

// Where a walk along the path ended: the last name, in its opened folder,
// and the file of that name when it could be opened.
struct WalkEnd {
  Descriptor folder;  // opened with O_PATH
  std::string name;
  Descriptor file;
  int error = 0;                     // the failed open's errno when there is no file
  std::optional<HostError> refusal;  // set when the walk itself failed or a link was refused
};

// Opens `path` with `flags`, non-blocking, following links one at a time so
// that each one is checked by the owner rule in its own folder.
WalkEnd OpenThroughLinks(const std::filesystem::path& path, int flags);

// An exclusive lock on the open file `fd` (the results file, or the folder
// it is created in), waiting for another copy of the game as `patience`
// says. A file system without locks is saved to unlocked.
HostStatus LockPatiently(int fd, const std::string& name, const LockPatience& patience);

// Removes from `folder` what killed saves left behind: regular files of the
// player's, named by TemporaryName(name), unchanged for over a minute (the
// rule of RemoveStaleTemporaries, on an opened folder).
void RemoveLeftovers(int folder, const std::string& name);

enum class Created { kDone, kTaken, kFailed };

// Creates the file `place.name` in `place.folder` holding `table`, without
// ever replacing a file of that name: kTaken when another copy of the game
// created it meanwhile, kFailed with `error` set when it could not.
Created CreateWhole(const WalkEnd& place, const std::vector<uint8_t>& table, const LockPatience& patience,
                    HostError& error);

}  // namespace syn
