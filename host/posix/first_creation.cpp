// The first creation of the results file: written whole where nobody sees
// it, flushed, then given its name only while that name is free, so that a
// file another copy of the game made meanwhile is never replaced.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/posix/results_parts.h"

namespace syn {
namespace {

constexpr int kMostNameTries = 8;  // each name unguessable: a clash means a name planted on purpose

Created Failed(HostError& error, const std::string& action, const std::string& name) {
  error = Failure(action, name);
  return Created::kFailed;
}

// Makes a new name durable where the folder can be read; the file is in
// place already, so a failure here is not reported.
Created Placed(const WalkEnd& place) {
  const Descriptor readable(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) ::fsync(readable.get());
  return Created::kDone;
}

// The table written to `fd` and flushed.
bool Written(int fd, const std::vector<uint8_t>& table) { return WriteStart(fd, table) && ::fsync(fd) == 0; }

// Gives `temp` the name of `place` after a look that finds the name free.
Created RenameIfFree(const WalkEnd& place, const std::string& temp, HostError& error) {
  struct stat taken {};
  if (::fstatat(place.folder.get(), place.name.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0)
    return Created::kTaken;
  if (errno != ENOENT) return Failed(error, "cannot examine", place.name);
  if (::renameat(place.folder.get(), temp.c_str(), place.folder.get(), place.name.c_str()) != 0)
    return Failed(error, "cannot create", place.name);
  return Placed(place);
}

#if !defined(__EMSCRIPTEN__)
// What a file system without hard links or the no-replace rename answers.
bool Lacks(int error) { return error == EPERM || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// A file system with neither (a FAT disk): the look and the rename are made
// under a lock on the folder that every copy's first creation takes there,
// so no other copy can make the name between them.
Created RenameUnderFolderLock(const WalkEnd& place, const std::string& temp, const LockPatience& patience,
                              HostError& error) {
  const Descriptor folder(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return Failed(error, "cannot lock the folder of", place.name);
  if (HostStatus locked = LockPatiently(folder.get(), "the folder of " + place.name, patience); !locked) {
    error = locked.error();
    return Created::kFailed;
  }
  return RenameIfFree(place, temp, error);  // the lock goes with `folder`
}
#endif

// Gives `temp` the name of `place` only while no file has that name.
Created PlaceWithoutReplacing(const WalkEnd& place, const std::string& temp, const LockPatience& patience,
                              HostError& error) {
#if defined(__EMSCRIPTEN__)
  // The browser's files are in the page's memory, used by this program alone,
  // and have no hard links: looking before the rename leaves no one the time
  // to make the name.
  (void)patience;
  return RenameIfFree(place, temp, error);
#else
  const int folder = place.folder.get();
  if (::linkat(folder, temp.c_str(), folder, place.name.c_str(), 0) == 0) {
    ::unlinkat(folder, temp.c_str(), 0);
    return Placed(place);
  }
  if (errno == EEXIST) return Created::kTaken;
  if (!Lacks(errno)) return Failed(error, "cannot create", place.name);
  if (::renameat2(folder, temp.c_str(), folder, place.name.c_str(), RENAME_NOREPLACE) == 0)
    return Placed(place);
  if (errno == EEXIST) return Created::kTaken;
  if (!Lacks(errno)) return Failed(error, "cannot create", place.name);
  return RenameUnderFolderLock(place, temp, patience, error);
#endif
}

// Under a temporary name beside the file, removed again unless it became
// the file's name.
Created CreateNamed(const WalkEnd& place, const std::vector<uint8_t>& table, const LockPatience& patience,
                    HostError& error) {
  std::string temp;
  Descriptor file;
  for (int attempt = 0; attempt < kMostNameTries && !file; ++attempt) {
    temp = TemporaryName(place.name);
    file = Descriptor(::openat(place.folder.get(), temp.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file && errno != EEXIST) break;
  }
  if (!file) return Failed(error, "cannot create a file beside", place.name);
  Created created = Created::kFailed;
  if (!Written(file.get(), table))
    Failed(error, "cannot write", temp);
  else if (file.Close() != 0)
    Failed(error, "cannot close", temp);
  else
    created = PlaceWithoutReplacing(place, temp, patience, error);
  if (created != Created::kDone) ::unlinkat(place.folder.get(), temp.c_str(), 0);
  return created;
}

#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
// As an unnamed file of the folder, given its name by a link through
// /proc/self/fd: a kill at any moment leaves nothing behind. Nothing when
// the file system or the system does not offer that.
std::optional<Created> CreateUnnamed(const WalkEnd& place, const std::vector<uint8_t>& table,
                                     HostError& error) {
  Descriptor file(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file) return std::nullopt;
  if (!Written(file.get(), table)) return Failed(error, "cannot write a new", place.name);
  const std::string self = "/proc/self/fd/" + std::to_string(file.get());
  if (::linkat(AT_FDCWD, self.c_str(), place.folder.get(), place.name.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return Placed(place);
  if (errno == EEXIST) return Created::kTaken;
  return std::nullopt;
}
#endif

}  // namespace

Created CreateWhole(const WalkEnd& place, const std::vector<uint8_t>& table, const LockPatience& patience,
                    HostError& error) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  if (const std::optional<Created> created = CreateUnnamed(place, table, error)) return *created;
#endif
  return CreateNamed(place, table, patience, error);
}

}  // namespace syn
