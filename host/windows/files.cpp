// The data files on Windows: opened in binary mode (text mode would turn
// CR LF into LF and end the file at byte 1Ah), by their wide names.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileW, not the host service of that name

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "host/descriptor.h"
#include "host/files.h"
#include "host/program_inputs.h"
#include "host/windows/windows_host.h"

namespace syn {
namespace {

// Names tried for ReplaceFile's new file before giving up.
constexpr int kTemporaryNameTries = 8;

// The system's words for error `code`.
HostError SystemError(DWORD code) { return HostError{static_cast<int>(code), SystemErrorText(code)}; }

// An error of the file or folder `path`, in the system's words.
HostError PathError(DWORD code, const std::filesystem::path& path) {
  return HostError{static_cast<int>(code), Utf8FromPath(path) + ": " + SystemErrorText(code)};
}

}  // namespace

HostResult<DataFile> DataFile::Open(const std::filesystem::path& path) {
  const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT) return HostError{code, "missing"};
    std::error_code error;
    // Windows refuses to open a folder as a file.
    if (std::filesystem::is_directory(path, error)) return HostError{0, "not a regular file"};
    return HostError{code, std::strerror(code)};
  }
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    return HostError{0, "not a regular file"};
  }
  return DataFile(fd, static_cast<uint64_t>(st.st_size));
}

DataFile::DataFile(DataFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

DataFile::~DataFile() {
  if (fd_ >= 0) ::_close(fd_);
}

HostResult<size_t> DataFile::Read(std::span<uint8_t> into) {
  size_t got = 0;
  if (!ReadUpTo(fd_, into.data(), into.size(), got)) return SystemError(GetLastError());
  return got;
}

HostResult<size_t> DataFile::ReadAt(uint64_t offset, std::span<uint8_t> into) const {
  size_t got = 0;
  if (!syn::ReadAt(fd_, offset, into.data(), into.size(), got)) return SystemError(GetLastError());
  return got;
}

// A hole of a sparse file reads as zeros like any other bytes there.
void DataFile::SkipHole() {}

bool IsMissingFile(const HostError& error) { return error.code == ENOENT; }

HostStatus ListFolder(const std::filesystem::path& folder,
                      const std::function<void(const std::string&)>& each) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return HostError{error.value(), Utf8FromPath(folder) + ": " + error.message()};
  for (const auto& entry : entries) each(Utf8FromPath(entry.path().filename()));
  return HostDone{};
}

// Windows has no sticky folders: who may remove a file there is the
// folder's to say, so the rule looks at the name, the kind and the age.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string name = Utf8FromPath(file.filename());
  const std::filesystem::path parent = file.parent_path().empty() ? "." : file.parent_path();
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  for (std::filesystem::directory_iterator entries(parent, error), end; !error && entries != end;
       entries.increment(error)) {
    const std::filesystem::path entry = entries->path();
    if (!IsTemporaryNameOf(Utf8FromPath(entry.filename()), name)) continue;
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
      continue;
    std::error_code time_error;
    const auto changed = std::filesystem::last_write_time(entry, time_error);
    // A file another copy is writing is open without sharing its removal.
    if (!time_error && now - changed > kLeftoverAge) DeleteFileW(entry.c_str());
  }
}

HostStatus ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
  RemoveStaleTemporaries(file);
  std::filesystem::path temp;
  Descriptor out;
  for (int attempt = 0; attempt < kTemporaryNameTries && !out; ++attempt) {
    temp = PathFromUtf8(TemporaryName(Utf8FromPath(file)));
    out = Descriptor(::_wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                              _S_IREAD | _S_IWRITE));
    if (!out && errno != EEXIST) break;
  }
  if (!out) return HostError{errno, Utf8FromPath(temp) + ": " + std::strerror(errno)};
  const auto* bytes = reinterpret_cast<const uint8_t*>(contents.data());
  const bool written = WriteStart(out.get(), std::span(bytes, contents.size())) && out.Close() == 0;
  DWORD code = GetLastError();
  if (written && MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return HostDone{};
  if (written) code = GetLastError();
  out.Close();
  DeleteFileW(temp.c_str());
  return PathError(code, written ? file : temp);
}

}  // namespace syn
