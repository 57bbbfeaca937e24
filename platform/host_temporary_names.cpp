// The names of the results file's temporary files: made unguessable, and
// removed when a killed save left one behind.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/host_results_parts.h"

namespace syn {
namespace {

constexpr const char* kTemporaryMark = ".new-";
constexpr size_t kRandomDigits = 16;  // hexadecimal, small letters
// A temporary file this much older than its last change belongs to no save
// still going on.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

bool IsTemporaryNameOf(const std::string& entry, const std::string& name) {
  const std::string start = name + kTemporaryMark;
  if (entry.size() != start.size() + kRandomDigits || entry.compare(0, start.size(), start) != 0)
    return false;
  for (size_t i = start.size(); i < entry.size(); ++i)
    if (!((entry[i] >= '0' && entry[i] <= '9') || (entry[i] >= 'a' && entry[i] <= 'f'))) return false;
  return true;
}

bool IsLeftover(int folder, const std::string& entry) {
  struct stat st {};
  if (::fstatat(folder, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const auto changed = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
         std::chrono::system_clock::now() - changed > kLeftoverAge;
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  uint8_t random[kRandomDigits / 2] = {};
#if defined(__EMSCRIPTEN__)
  const bool got_random = ::getentropy(random, sizeof random) == 0;  // the browser has no getrandom
#else
  const bool got_random = ::getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random);
#endif
  if (!got_random) {
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::memcpy(random, &now, sizeof random);  // still unique among this run's tries
  }
  std::string name_out = name + kTemporaryMark;
  char hex[3];
  for (uint8_t b : random) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    name_out += hex;
  }
  return name_out;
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

}  // namespace syn
