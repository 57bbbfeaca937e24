// A library the tests preload into a program (LD_PRELOAD) to take away what
// some file systems lack. SYN_FAULTS lists, separated by commas:
//   no-hard-links        linkat fails with EPERM, as on a FAT disk
//   no-noreplace-rename  renameat2 with RENAME_NOREPLACE fails with EINVAL, as there
//   no-tmpfile           opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP
//   slow-writes          each positioned write to a file named STAT_SYN.dat... first
//                        waits 0.3 s, as on a slow shared drive
// Every other call goes on to the system as it was.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Faulty(const char* fault) {
  const char* faults = std::getenv("SYN_FAULTS");
  if (faults == nullptr) return false;
  const size_t n = std::strlen(fault);
  for (const char* p = faults; (p = std::strstr(p, fault)) != nullptr; p += n)
    if ((p == faults || p[-1] == ',') && (p[n] == '\0' || p[n] == ',')) return true;
  return false;
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool Unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

mode_t ModeOf(int flags, va_list modes) {
  return (flags & O_CREAT) != 0 || Unnamed(flags) ? static_cast<mode_t>(va_arg(modes, int)) : 0;
}

// Waits as a slow drive would before a write to the results file (or to a
// temporary file beside it).
void SlowDown(int fd) {
  if (!Faulty("slow-writes")) return;
  char self[32], target[PATH_MAX];
  ::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(self, target, sizeof target - 1);
  if (n < 0) return;
  target[n] = '\0';
  const char* slash = std::strrchr(target, '/');
  if (std::strncmp(slash != nullptr ? slash + 1 : target, "STAT_SYN.dat", 12) == 0) ::usleep(300000);
}

int OpenUnlessUnnamed(const char* name, int folder, const char* path, int flags, mode_t mode) {
  if (Unnamed(flags) && Faulty("no-tmpfile")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return Next<int (*)(int, const char*, int, ...)>(name)(folder, path, flags, mode);
}

}  // namespace

extern "C" {

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  if (Faulty("no-hard-links")) {
    errno = EPERM;
    return -1;
  }
  static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return next(from_folder, from, to_folder, to, flags);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  if ((flags & RENAME_NOREPLACE) != 0 && Faulty("no-noreplace-rename")) {
    errno = EINVAL;
    return -1;
  }
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return next(from_folder, from, to_folder, to, flags);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list modes;
  va_start(modes, flags);
  const mode_t mode = ModeOf(flags, modes);
  va_end(modes);
  return OpenUnlessUnnamed("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list modes;
  va_start(modes, flags);
  const mode_t mode = ModeOf(flags, modes);
  va_end(modes);
  return OpenUnlessUnnamed("openat64", folder, path, flags, mode);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
  SlowDown(fd);
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return next(fd, bytes, size, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off64_t offset) {
  SlowDown(fd);
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return next(fd, bytes, size, offset);
}

}  // extern "C"
