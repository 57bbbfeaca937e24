// The temporary names of the POSIX host (host/descriptor.h), and the removal
// of what killed saves left behind under them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "host/files.h"
#include "host/posix/results_parts.h"

namespace syn {
namespace {

bool IsLeftover(int folder, const std::string& entry) {
  struct stat st {};
  if (::fstatat(folder, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const auto changed = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
         std::chrono::system_clock::now() - changed > kLeftoverAge;
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  uint8_t random[kTemporaryRandomBytes] = {};
#if defined(__EMSCRIPTEN__)
  const bool got_random = ::getentropy(random, sizeof random) == 0;  // the browser has no getrandom
#else
  const bool got_random = ::getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random);
#endif
  if (!got_random) {
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::memcpy(random, &now, sizeof random);  // still unique among this run's tries
  }
  return TemporaryNameWith(name, random);
}

void RemoveLeftovers(int folder, const std::string& name) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;  // a folder the player may not list keeps what it holds
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string entry_name = entry->d_name;
    if (IsTemporaryNameOf(entry_name, name) && IsLeftover(folder, entry_name))
      ::unlinkat(folder, entry_name.c_str(), 0);
  }
  ::closedir(entries);
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  const Descriptor folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) RemoveLeftovers(folder.get(), file.filename().string());
}

}  // namespace syn
