// The lock a save takes, waiting for other copies of the game as long as
// they make progress: a slow shared drive may keep each copy's save at the
// lock for a while, and sixteen copies in a row for many seconds.
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <thread>

#include "host/posix/results_parts.h"

namespace syn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLockRetry = std::chrono::milliseconds(20);

// What the waiting save can see of the others' progress.
struct Sighting {
  timespec modified{}, changed{};
  off_t size = 0;
  long holder = 0;  // the process holding the lock, 0 when unknown
  bool operator==(const Sighting& o) const {
    return modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && size == o.size &&
           holder == o.holder;
  }
};

// The process the kernel lists as holding a whole-file lock on the file
// (/proc/locks; where the system has no such list, the file's changes alone
// show progress).
long LockHolder(const struct stat& st) {
  FILE* locks = ::fopen("/proc/locks", "re");
  if (locks == nullptr) return 0;
  long holder = 0;
  char line[256];
  while (holder == 0 && ::fgets(line, sizeof line, locks) != nullptr) {
    long pid = 0;
    unsigned major_number = 0, minor_number = 0;
    unsigned long inode = 0;
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; waiters' lines have "->" and are left out.
    if (std::sscanf(line, "%*d: FLOCK %*s %*s %ld %x:%x:%lu", &pid, &major_number, &minor_number, &inode) ==
            4 &&
        major_number == major(st.st_dev) && minor_number == minor(st.st_dev) && inode == st.st_ino)
      holder = pid;
  }
  ::fclose(locks);
  return holder;
}

Sighting Look(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return {st.st_mtim, st.st_ctim, st.st_size, LockHolder(st)};
}

}  // namespace

HostStatus LockPatiently(int fd, const std::string& name, const LockPatience& patience) {
  const auto start = Clock::now();
  auto progress = start;
  std::optional<Sighting> seen;  // looked at once the lock is found taken
  for (;;) {
    // The time is looked at before the try, so that a copy of the game held
    // up past its limit (stopped, swapped out) still tries once more.
    const auto now = Clock::now();
    const bool last_try = now - progress > patience.unchanged || now - start > patience.overall;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return HostDone{};
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP) return HostDone{};
    if (errno != EWOULDBLOCK) return Failure("cannot lock", name);
    if (last_try) return HostError{EWOULDBLOCK, name + " stays locked by another copy of the game"};
    if (!seen) seen = Look(fd);
    std::this_thread::sleep_for(kLockRetry);
    if (const Sighting now_seen = Look(fd); !(now_seen == *seen)) {
      seen = now_seen;
      progress = Clock::now();
    }
  }
}

}  // namespace syn
