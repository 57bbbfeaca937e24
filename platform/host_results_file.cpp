#include "platform/host_results_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/host_descriptor.h"
#include "platform/host_files.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;          // as many as the kernel follows
constexpr int kMostCreationRaces = 4;   // the file appearing and vanishing under us
constexpr auto kLockRetry = std::chrono::milliseconds(20);

std::string Failure(const std::string& action, const std::string& name) {
  return action + " " + name + ": " + std::strerror(errno);
}

// Where a walk along links ended: the last name, in its opened folder, and
// the file of that name when it could be opened.
struct Opened {
  Descriptor folder;
  std::string name;
  Descriptor file;
  int error = 0;         // the failed open's errno when there is no file
  std::string refusal;   // set when the walk itself failed or a link was refused
};

// The rule the kernel's guard against planted links applies: in a sticky
// folder that anybody may write, a link is followed only when it belongs to
// the player or to the folder's owner.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Opens `path` with `flags`, non-blocking, following links one at a time so
// that each one is checked by MayFollow in its own folder.
Opened OpenThroughLinks(const fs::path& path, int flags) {
  fs::path current = path;
  for (int hop = 0;; ++hop) {
    Opened r;
    const fs::path folder = current.parent_path().empty() ? fs::path(".") : current.parent_path();
    r.name = current.filename().string();
    // O_PATH: a folder the player may enter but not list still works.
    r.folder = Descriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!r.folder) {
      r.error = errno;
      r.refusal = Failure("cannot open the folder of", r.name);
      return r;
    }
    r.file = Descriptor(::openat(r.folder.get(), r.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (r.file || errno != ELOOP) {
      r.error = r.file ? 0 : errno;
      return r;
    }
    // ELOOP under O_NOFOLLOW: the name is a symbolic link.
    struct stat link {}, dir {};
    if (::fstatat(r.folder.get(), r.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(r.folder.get(), &dir) != 0) {
      r.error = errno;
      r.refusal = Failure("cannot examine", r.name);
      return r;
    }
    if (!S_ISLNK(link.st_mode)) {
      r.error = ELOOP;
      return r;
    }
    if (!MayFollow(link, dir)) {
      r.error = EACCES;
      r.refusal = r.name + " is another user's link in a shared folder";
      return r;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(r.folder.get(), r.name.c_str(), target, sizeof target);
    if (hop >= kMostLinks || length < 0 || static_cast<size_t>(length) >= sizeof target) {
      if (hop >= kMostLinks || length >= 0) errno = ELOOP;
      r.error = errno;
      r.refusal = Failure("cannot follow", r.name);
      return r;
    }
    const fs::path next(std::string(target, static_cast<size_t>(length)));
    current = next.is_absolute() ? next : folder / next;
  }
}

// An exclusive lock on the open file, waiting at most `wait` for another
// copy of the game to finish its save. A file system without locks is saved
// to unlocked, as it was before locks were taken.
std::string Lock(int fd, const std::string& name, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The deadline is looked at before the try, so that a copy of the game
    // held up past it (stopped, swapped out) still tries once more.
    const bool last_try = std::chrono::steady_clock::now() > deadline;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP) return {};
    if (errno != EWOULDBLOCK) return Failure("cannot lock", name);
    if (last_try) return name + " stays locked by another copy of the game";
    std::this_thread::sleep_for(kLockRetry);
  }
}

std::string UpdateInPlace(Descriptor file, const std::string& name, size_t table_bytes,
                          std::chrono::milliseconds lock_wait, const ComposeTable& compose) {
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return Failure("cannot examine", name);
  if (!S_ISREG(st.st_mode)) return name + " is not a regular file";
  if (std::string what = Lock(file.get(), name, lock_wait); !what.empty()) return what;

  std::vector<uint8_t> found(table_bytes);
  size_t got = 0;
  if (!ReadAt(file.get(), 0, found.data(), found.size(), got)) return Failure("cannot read", name);
  const std::vector<uint8_t> table = compose(got == table_bytes ? &found : nullptr);

  if (!WriteStart(file.get(), table)) return Failure("cannot write", name);
  if (::fsync(file.get()) != 0) return Failure("cannot flush", name);
  if (file.Close() != 0) return Failure("cannot close", name);  // the lock goes with it
  return {};
}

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

enum class Created { kDone, kTaken, kFailed };

Created CreateWhole(const Opened& place, const ComposeTable& compose, std::string& what) {
  const std::vector<uint8_t> table = compose(nullptr);
  std::string temp;
  Descriptor file;
  for (int attempt = 0; attempt < 8 && !file; ++attempt) {
    temp = TemporaryName(place.name);
    file = Descriptor(::openat(place.folder.get(), temp.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file && errno != EEXIST) break;
  }
  if (!file) {
    what = Failure("cannot create a file beside", place.name);
    return Created::kFailed;
  }
  if (!WriteStart(file.get(), table)) what = Failure("cannot write", temp);
  if (what.empty() && ::fsync(file.get()) != 0) what = Failure("cannot flush", temp);
  if (file.Close() != 0 && what.empty()) what = Failure("cannot close", temp);
  if (what.empty() && PlaceWithoutReplacing(place.folder.get(), temp, place.name) == 0) {
    // Makes the new name durable where the folder can be read; the file is
    // in place already, so a failure here is not reported.
    const Descriptor readable(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable) ::fsync(readable.get());
    return Created::kDone;
  }
  const bool taken = what.empty() && errno == EEXIST;
  if (what.empty() && !taken) what = Failure("cannot create", place.name);
  ::unlinkat(place.folder.get(), temp.c_str(), 0);
  return taken ? Created::kTaken : Created::kFailed;
}

}  // namespace

std::optional<size_t> ReadHostFileStart(const fs::path& path, std::span<uint8_t> bytes) {
  Opened opened = OpenThroughLinks(path, O_RDONLY);
  if (!opened.file) return std::nullopt;
  struct stat st {};
  if (::fstat(opened.file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  size_t got = 0;
  ReadAt(opened.file.get(), 0, bytes.data(), bytes.size(), got);  // what came before a failure counts
  return got;
}

std::string SaveHostFileStart(const fs::path& path, size_t table_bytes, std::chrono::milliseconds lock_wait,
                              const ComposeTable& compose) {
  const ComposeTable checked = [&](const std::vector<uint8_t>* found) {
    std::vector<uint8_t> table = compose(found);
    table.resize(table_bytes);
    return table;
  };
  for (int attempt = 0; attempt < kMostCreationRaces; ++attempt) {
    Opened opened = OpenThroughLinks(path, O_RDWR);
    if (!opened.refusal.empty()) return opened.refusal;
    if (opened.file) return UpdateInPlace(std::move(opened.file), opened.name, table_bytes, lock_wait, checked);
    if (opened.error != ENOENT) {
      errno = opened.error;
      return Failure("cannot open", opened.name);
    }
    std::string what;
    const Created created = CreateWhole(opened, checked, what);
    if (created != Created::kTaken) return what;
    // Another copy of the game created the file meanwhile: update that one.
  }
  return path.filename().string() + " keeps vanishing while it is saved";
}

}  // namespace syn
