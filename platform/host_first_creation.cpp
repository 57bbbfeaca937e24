// The first creation of the results file: written whole under another name,
// then given its name only while that name is free.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/host_results_parts.h"

namespace syn {
namespace {

constexpr int kMostNameTries = 8;  // each name unguessable: a clash means a name planted on purpose

// Gives `temp` the name `name` only while no file has that name.
int PlaceWithoutReplacing(int folder, const std::string& temp, const std::string& name) {
#if defined(__EMSCRIPTEN__)
  // The browser's files are in the page's memory, used by this program alone,
  // and have no hard links: looking before the rename leaves no one the time
  // to make the name.
  struct stat taken {};
  if (::fstatat(folder, name.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::renameat(folder, temp.c_str(), folder, name.c_str());
#else
  if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) == 0) {
    ::unlinkat(folder, temp.c_str(), 0);
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return -1;
  // A file system without hard links.
  return ::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE);
#endif
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  uint8_t random[8] = {};
#if defined(__EMSCRIPTEN__)
  const bool got_random = ::getentropy(random, sizeof random) == 0;  // the browser has no getrandom
#else
  const bool got_random = ::getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random);
#endif
  if (!got_random) {
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::memcpy(random, &now, sizeof random);  // still unique among this run's tries
  }
  std::string name_out = name + ".new-";
  char hex[3];
  for (uint8_t b : random) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    name_out += hex;
  }
  return name_out;
}

Created CreateWhole(const WalkEnd& place, const std::vector<uint8_t>& table, const LockPatience& /*patience*/,
                    HostError& error) {
  std::string temp;
  Descriptor file;
  for (int attempt = 0; attempt < kMostNameTries && !file; ++attempt) {
    temp = TemporaryName(place.name);
    file = Descriptor(::openat(place.folder.get(), temp.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file && errno != EEXIST) break;
  }
  if (!file) {
    error = Failure("cannot create a file beside", place.name);
    return Created::kFailed;
  }
  std::optional<HostError> what;
  if (!WriteStart(file.get(), table)) what = Failure("cannot write", temp);
  if (!what && ::fsync(file.get()) != 0) what = Failure("cannot flush", temp);
  if (file.Close() != 0 && !what) what = Failure("cannot close", temp);
  if (!what && PlaceWithoutReplacing(place.folder.get(), temp, place.name) == 0) {
    // Makes the new name durable where the folder can be read; the file is
    // in place already, so a failure here is not reported.
    const Descriptor readable(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable) ::fsync(readable.get());
    return Created::kDone;
  }
  const bool taken = !what && errno == EEXIST;
  if (!what && !taken) what = Failure("cannot create", place.name);
  ::unlinkat(place.folder.get(), temp.c_str(), 0);
  if (taken) return Created::kTaken;
  error = *what;
  return Created::kFailed;
}

}  // namespace syn
