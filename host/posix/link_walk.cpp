// The walk along the results file's path, a name at a time, so that every
// symbolic link met on the way, of a folder or of the file, is checked by
// the owner rule in its own folder before it is followed.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include "host/posix/results_parts.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as many as the kernel follows

// The owner rule against planted links: in a folder that others than the
// player may write (its group or everybody, sticky or not: a class's folder
// as well as a shared temporary one), a link is followed only when it
// belongs to the player or to the folder's owner. The kernel's own guard
// covers sticky folders alone, and a system may have switched it off.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The names of a path, in order, without the empty ones and ".".
void PutNamesInFront(const std::string& path, std::deque<std::string>& names) {
  std::deque<std::string> these;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, end - at);
    if (!name.empty() && name != ".") these.push_back(name);
    at = end + 1;
  }
  names.insert(names.begin(), these.begin(), these.end());
}

// A folder to start from: the root for an absolute path, else the current one.
Descriptor StartOf(const std::string& path) {
  return Descriptor(::open(!path.empty() && path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The target of the link `name` in `folder`, when the owner rule lets it be
// followed; otherwise the refusal.
HostResult<std::string> FollowedLink(int folder, const std::string& name) {
  // The link itself is opened, examined and read: where others may write,
  // one of theirs could take its name between a look by name and a read.
  const Descriptor opened(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat link {
  }, dir{};
  if (!opened || ::fstat(opened.get(), &link) != 0 || ::fstat(folder, &dir) != 0)
    return Failure("cannot examine", name);
  if (!S_ISLNK(link.st_mode)) return HostError{ENOTDIR, name + " is not a folder"};
  if (!MayFollow(link, dir)) return HostError{EACCES, name + " is another user's link in a shared folder"};
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(opened.get(), "", target, sizeof target);
  if (length < 0) return Failure("cannot follow", name);
  if (static_cast<size_t>(length) >= sizeof target) return HostError{ENAMETOOLONG, "cannot follow " + name};
  return std::string(target, static_cast<size_t>(length));
}

}  // namespace

WalkEnd OpenThroughLinks(const fs::path& path, int flags) {
  WalkEnd r;
  std::deque<std::string> names;
  PutNamesInFront(path.string(), names);
  // O_PATH: a folder the player may enter but not list still works.
  r.folder = StartOf(path.string());
  for (int links = 0; r.folder;) {
    r.name = names.empty() ? "." : names.front();  // "." when a link leads to a folder alone
    if (!names.empty()) names.pop_front();
    const bool last = names.empty();
    if (last) {
      r.file =
          Descriptor(::openat(r.folder.get(), r.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      r.error = r.file ? 0 : errno;
      if (r.file || r.error != ELOOP) return r;  // ELOOP under O_NOFOLLOW: a link
    } else {
      Descriptor next(::openat(r.folder.get(), r.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (next) {
        r.folder = std::move(next);
        continue;
      }
      // A link, opened so, is "not a folder"; anything else ends the walk.
      if (errno != ENOTDIR && errno != ELOOP) break;
    }
    HostResult<std::string> target = FollowedLink(r.folder.get(), r.name);
    if (!target) {
      r.error = target.error().code;
      // The file's own name, a link the kernel would not follow either: no
      // refusal, the save reports it as it opens it.
      if (last && target.error().code == ENOTDIR)
        r.error = ELOOP;
      else
        r.refusal = target.error();
      return r;
    }
    if (++links > kMostLinks) {
      r.error = ELOOP;
      r.refusal = HostError{ELOOP, "cannot follow " + r.name + ": too many links"};
      return r;
    }
    PutNamesInFront(target.value(), names);
    if (!target.value().empty() && target.value()[0] == '/') r.folder = StartOf(target.value());
  }
  r.error = errno;
  r.refusal = Failure("cannot open the folder of", path.filename().string());
  return r;
}

}  // namespace syn
