#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "host/descriptor.h"

namespace syn {
namespace {

// Names tried for ReplaceFile's new file before giving up.
constexpr int kTemporaryNameTries = 8;

// The host's words for the error number `code`.
HostError HostWords(int code) { return HostError{code, std::strerror(code)}; }

// An error of the file or folder `path`, in the host's words.
HostError PathError(int code, const std::filesystem::path& path) {
  return HostError{code, path.string() + ": " + std::strerror(code)};
}

}  // namespace

HostResult<DataFile> DataFile::Open(const std::filesystem::path& path) {
  // Non-blocking, so that opening a pipe does not wait for a writer; what
  // was opened is then checked on the descriptor itself, never by name.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR) return HostError{code, "missing"};
    return HostWords(code);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return HostError{errno, "not a regular file"};
  if (!S_ISREG(st.st_mode)) return HostError{0, "not a regular file"};
  return DataFile(fd.Release(), static_cast<uint64_t>(st.st_size));
}

DataFile::DataFile(DataFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    Descriptor closed(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

DataFile::~DataFile() { Descriptor closed(fd_); }

HostResult<size_t> DataFile::Read(std::span<uint8_t> into) {
  size_t got = 0;
  if (!ReadUpTo(fd_, into.data(), into.size(), got)) return HostWords(errno);
  return got;
}

HostResult<size_t> DataFile::ReadAt(uint64_t offset, std::span<uint8_t> into) const {
  size_t got = 0;
  if (!syn::ReadAt(fd_, offset, into.data(), into.size(), got)) return HostWords(errno);
  return got;
}

void DataFile::SkipHole() {
#if defined(SEEK_DATA)  // hosts whose files may have holes (the browser's have none)
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0) return;
  const off_t data = ::lseek(fd_, here, SEEK_DATA);
  if (data >= here) return;  // at the next data (or where it was)
  // No data after here (ENXIO): the rest of the file is a hole, to its end.
  // Any other error: the offset is unchanged, and reading goes on as usual.
  if (errno == ENXIO) ::lseek(fd_, 0, SEEK_END);
#endif
}

bool IsMissingFile(const HostError& error) { return error.code == ENOENT || error.code == ENOTDIR; }

HostStatus ListFolder(const std::filesystem::path& folder,
                      const std::function<void(const std::string&)>& each) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return PathError(errno, folder);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") each(name);
  }
  return HostDone{};
}

HostStatus ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
  RemoveStaleTemporaries(file);
  std::string temp;
  Descriptor out;
  for (int attempt = 0; attempt < kTemporaryNameTries && !out; ++attempt) {
    temp = TemporaryName(file.string());
    out = Descriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out && errno != EEXIST) break;
  }
  if (!out) return PathError(errno, temp);
  const auto* bytes = reinterpret_cast<const uint8_t*>(contents.data());
  const bool written = WriteStart(out.get(), std::span(bytes, contents.size())) && out.Close() == 0;
  const int code = errno;
  if (written && ::rename(temp.c_str(), file.c_str()) == 0) return HostDone{};
  const HostError error = written ? PathError(errno, file) : PathError(code, temp);
  ::unlink(temp.c_str());
  return error;
}

}  // namespace syn
