// The lock a save takes, waiting for another copy of the game.
#include <sys/file.h>

#include <thread>

#include "platform/host_results_parts.h"

namespace syn {
namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(20);

}  // namespace

HostStatus LockPatiently(int fd, const std::string& name, const LockPatience& patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience.unchanged;
  for (;;) {
    // The deadline is looked at before the try, so that a copy of the game
    // held up past it (stopped, swapped out) still tries once more.
    const bool last_try = std::chrono::steady_clock::now() > deadline;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return HostDone{};
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP) return HostDone{};
    if (errno != EWOULDBLOCK) return Failure("cannot lock", name);
    if (last_try) return HostError{EWOULDBLOCK, name + " stays locked by another copy of the game"};
    std::this_thread::sleep_for(kLockRetry);
  }
}

}  // namespace syn
