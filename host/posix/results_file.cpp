/*
 * Reads the start of the results file and saves a new table there, composed from what the file
 * holds at that moment. A save walks the path first: a file that opens is locked, read, composed
 * and rewritten in place, while a missing one is composed from nothing and handed to CreateWhole.
 * When another copy of the game takes the name first, the loop walks the path again and updates
 * that copy's file.
 */
#include "host/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/files.h"
#include "host/posix/results_parts.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostCreationRaces = 4;  // the file appearing and vanishing under us

// Owns `file`, so each early return closes it and lets go of the lock.
HostStatus UpdateInPlace(Descriptor file, const std::string& name, size_t table_bytes,
                         const LockPatience& patience, const ComposeTable& compose) {
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return Failure("cannot examine", name);
  if (!S_ISREG(st.st_mode)) return HostError{0, name + " is not a regular file"};
  // Locked before the read, so that a copy that waited here composes from the table the one before
  // it wrote, and neither loses the other's results.
  if (HostStatus locked = LockPatiently(file.get(), name, patience); !locked) return locked;

  std::vector<uint8_t> found(table_bytes);
  size_t got = 0;
  if (!ReadAt(file.get(), 0, found.data(), found.size(), got)) return Failure("cannot read", name);
  // A shorter file is passed on at its real length, without the zeros the buffer was filled with.
  found.resize(got);
  const std::optional<std::vector<uint8_t>> table = compose(&found);
  if (!table) return NoResultsTable(name);

  if (!WriteStart(file.get(), *table)) return Failure("cannot write", name);
  if (::fsync(file.get()) != 0) return Failure("cannot flush", name);
  if (file.Close() != 0) return Failure("cannot close", name);  // the lock goes with it
  return HostDone{};
}

}  // namespace

// Returns how many bytes were read, which may be fewer than asked for; an empty file gives 0, a
// missing one an error.
HostResult<size_t> ReadHostFileStart(const fs::path& path, std::span<uint8_t> bytes) {
  WalkEnd opened = OpenThroughLinks(path, O_RDONLY);
  if (opened.refusal) return *opened.refusal;
  if (!opened.file) {
    // Failure takes its words from errno, which later calls may have changed since the walk stored
    // it.
    errno = opened.error;
    return Failure("cannot open", opened.name);
  }
  struct stat st {};
  if (::fstat(opened.file.get(), &st) != 0) return Failure("cannot examine", opened.name);
  if (!S_ISREG(st.st_mode)) return HostError{0, opened.name + " is not a regular file"};
  size_t got = 0;
  (void)ReadAt(opened.file.get(), 0, bytes.data(), bytes.size(), got);  // what came before a failure counts
  return got;
}

HostStatus SaveHostFileStart(const fs::path& path, size_t table_bytes, const LockPatience& patience,
                             const ComposeTable& compose) {
  const ComposeTable checked = SizedTo(table_bytes, compose);
  for (int attempt = 0; attempt < kMostCreationRaces; ++attempt) {
    WalkEnd opened = OpenThroughLinks(path, O_RDWR);
    if (opened.refusal) return *opened.refusal;
    if (attempt == 0) RemoveLeftovers(opened.folder.get(), opened.name);
    if (opened.file)
      return UpdateInPlace(std::move(opened.file), opened.name, table_bytes, patience, checked);
    if (opened.error != ENOENT) {
      errno = opened.error;
      return Failure("cannot open", opened.name);
    }
    // Null tells `compose` that there is no file yet, unlike an empty one, which gives it an empty
    // table.
    const std::optional<std::vector<uint8_t>> table = checked(nullptr);
    if (!table) return NoResultsTable(opened.name);
    HostError error;
    const Created created = CreateWhole(opened, *table, patience, error);
    if (created == Created::kDone) return HostDone{};
    if (created == Created::kFailed) return error;
    // Another copy of the game created the file meanwhile: update that one.
  }
  // Each try found no file, then lost the name to one that was gone again by the next walk.
  return HostError{0, path.filename().string() + " keeps vanishing while it is saved"};
}

}  // namespace syn
