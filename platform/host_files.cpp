#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

namespace syn {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Repeats `read_step(at, wanted, done)` until `size` bytes are in, the file
// ends (a step gives 0) or a step fails other than by a signal's interruption.
template <typename ReadStep>
bool ReadUntilFull(uint8_t* data, size_t size, size_t& got, ReadStep read_step) {
  got = 0;
  while (got < size) {
    const ssize_t n = read_step(data + got, size - got, got);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

DataFile DataFile::Open(const std::filesystem::path& path) {
  DataFile file;
  // Non-blocking, so that opening a pipe does not wait for a writer; what
  // was opened is then checked on the descriptor itself, never by name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.error_ = errno;
    file.failure_ = errno == ENOENT || errno == ENOTDIR ? OpenFailure::kMissing : OpenFailure::kRefused;
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    file.failure_ = OpenFailure::kNotRegular;
    return file;
  }
  file.fd_ = Descriptor(fd);
  file.size_ = static_cast<uint64_t>(st.st_size);
  return file;
}

bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got) {
  return ReadUntilFull(data, size, got, [fd](uint8_t* at, size_t wanted, size_t) { return ::read(fd, at, wanted); });
}

bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got) {
  return ReadUntilFull(data, size, got, [fd, offset](uint8_t* at, size_t wanted, size_t done) {
    return ::pread(fd, at, wanted, static_cast<off_t>(offset + done));
  });
}

void ListFolder(const std::filesystem::path& folder, const std::function<void(const std::string&)>& each) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") each(name);
  }
}

std::filesystem::path FindDataFile(const std::filesystem::path& folder, const std::string& name) {
  // The folder's listing alone decides, so that looking a name up touches
  // no file: anything of the exact name (a link to nowhere included) is the
  // file; a folder that cannot be listed leaves the exact name.
  bool exact = false, several = false;
  std::optional<std::string> found;
  ListFolder(folder, [&](const std::string& entry) {
    if (entry == name) exact = true;
    if (exact || !SameIgnoringAsciiCase(entry, name)) return;
    several = several || found.has_value();
    found = entry;
  });
  return found && !exact && !several ? folder / *found : folder / name;
}

}  // namespace syn
