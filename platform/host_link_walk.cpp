// The walk along the results file's path, link by link, with the owner rule
// for links in shared folders.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_results_parts.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as many as the kernel follows

// The rule the kernel's guard against planted links applies: in a sticky
// folder that anybody may write, a link is followed only when it belongs to
// the player or to the folder's owner.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

WalkEnd OpenThroughLinks(const fs::path& path, int flags) {
  fs::path current = path;
  for (int hop = 0;; ++hop) {
    WalkEnd r;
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
      r.refusal = HostError{EACCES, r.name + " is another user's link in a shared folder"};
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

}  // namespace syn
