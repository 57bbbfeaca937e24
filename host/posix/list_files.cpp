/*
 * Reads a word list whole into memory and replaces one on disk, throwing ListFileError on failure.
 * Reading checks the type and size on the open descriptor, then counts the bytes that really
 * arrive. Writing fills and flushes a temporary file beside the target, then renames it over the
 * target, so the old list stays complete until the new one is on disk. The folder is flushed last,
 * which makes the rename itself durable.
 */
#include "host/list_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/descriptor.h"
#include "host/files.h"

namespace syn::wordlist {
namespace {

constexpr int kTempNameTries = 16;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ListFileError(path + ": " + what);
}
[[noreturn]] void FailErrno(const std::string& path, const std::string& what) {
  // Reads errno, so it has to be called before any other call can change it.
  Fail(path, what + ": " + std::strerror(errno));
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Refuses a `path` that exists as anything but a regular file; a link is
// refused whatever it points to, as the rename would replace the link itself.
void RequireRegularOrMissing(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    // A missing file is fine, as the rename will create the name; any other failure leaves the
    // type unknown, so the write stops.
    if (errno == ENOENT) return;
    FailErrno(path, "cannot be examined");
  }
  if (!S_ISREG(st.st_mode))
    Fail(path, "is " + KindOf(st.st_mode) +
                   ", not a regular file; it is left alone (name a regular file or a new one)");
}

void WriteAll(int fd, const std::string& path, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  // One write may take only part of the bytes: if 4096 of 10000 go out, the next pass starts at
  // 4096 with 5904 left.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(path, "cannot be written");
    done += static_cast<size_t>(n);
  }
}

// A new file beside `path`, created exclusively under one of the host's
// temporary names, after what killed builds left under them is removed.
int CreateTemporary(const std::string& path, std::string& temp) {
  RemoveStaleTemporaries(path);
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    temp = TemporaryName(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // Only a taken name is worth another try; a full disk or a forbidden folder would fail the
    // same way each time.
    if (errno != EEXIST) FailErrno(path, "cannot create a file beside it");
  }
  Fail(path, "cannot create a file beside it: every name tried was taken");
}

void FlushFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "list.txt" has no parent path, and its folder is the current one.
  if (folder.empty()) folder = ".";
  const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.get() < 0) FailErrno(folder.string(), "cannot be opened to flush it");
  // Some file systems cannot flush a folder; the file itself is on disk.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) FailErrno(folder.string(), "cannot be flushed to disk");
}

}  // namespace

std::vector<uint8_t> ReadListFile(const std::string& path) {
  // Non-blocking, so that a FIFO given as the list is refused below instead of waiting for a
  // writer.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.get() < 0) FailErrno(path, "cannot be opened");
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) FailErrno(path, "cannot be examined");
  if (!S_ISREG(st.st_mode)) Fail(path, "is " + KindOf(st.st_mode) + ", not a regular file");
  if (static_cast<uint64_t>(st.st_size) > kMaxListBytes)
    Fail(path, "is " + std::to_string(st.st_size) + " bytes; a word list has at most " +
                   std::to_string(kMaxListBytes));
  // One byte more than the limit: a file that grew after fstat fills that extra byte and is
  // refused, not silently cut short.
  std::vector<uint8_t> bytes(kMaxListBytes + 1);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(path, "cannot be read");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > kMaxListBytes)
    Fail(path, "grew past " + std::to_string(kMaxListBytes) + " bytes while it was read");
  bytes.resize(done);
  return bytes;
}

void WriteListFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  RequireRegularOrMissing(path);
  std::string temp;
  // A throw in here comes before there is a file to remove, so the call can stay outside the try.
  Descriptor file{CreateTemporary(path, temp)};
  try {
    WriteAll(file.get(), temp, bytes);
    if (::fsync(file.get()) != 0) FailErrno(temp, "cannot be flushed to disk");
    // Release gives up ownership first, so the descriptor is closed just once and a late write
    // error reported by close still stops the rename.
    if (::close(file.Release()) != 0) FailErrno(temp, "cannot be written");
    RequireRegularOrMissing(path);  // once more, just before it is replaced
    if (::rename(temp.c_str(), path.c_str()) != 0) FailErrno(path, "cannot be replaced");
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Outside the try because the temporary name is gone by now; a throw here means the new list is
  // in place but may not survive a power cut.
  FlushFolderOf(path);
}

}  // namespace syn::wordlist
