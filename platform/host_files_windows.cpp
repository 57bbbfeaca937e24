// The data files on Windows: opened in binary mode (text mode would turn
// CR LF into LF and end the file at byte 1Ah), by their wide names.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/host_files.h"
#include "platform/program_inputs.h"

namespace syn {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The system's handle of a CRT descriptor.
HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Reads from `offset` (the current position when nullopt) until `size`
// bytes are in or the file ends.
bool ReadFromHandle(HANDLE handle, std::optional<uint64_t> offset, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  if (handle == INVALID_HANDLE_VALUE) return false;
  while (got < size) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
    DWORD n = 0;
    OVERLAPPED at{};
    if (offset) {
      const uint64_t from = *offset + got;
      at.Offset = static_cast<DWORD>(from);
      at.OffsetHigh = static_cast<DWORD>(from >> 32);
    }
    if (!ReadFile(handle, data + got, wanted, &n, offset ? &at : nullptr))
      return GetLastError() == ERROR_HANDLE_EOF;
    if (n == 0) return true;
    got += n;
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
  const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    file.error_ = errno;
    std::error_code error;
    if (errno == ENOENT) {
      file.failure_ = OpenFailure::kMissing;
    } else if (std::filesystem::is_directory(path, error)) {
      file.failure_ = OpenFailure::kNotRegular;  // Windows refuses to open a folder as a file
    } else {
      file.failure_ = OpenFailure::kRefused;
    }
    return file;
  }
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    file.failure_ = OpenFailure::kNotRegular;
    return file;
  }
  file.fd_ = Descriptor(fd);
  file.size_ = static_cast<uint64_t>(st.st_size);
  return file;
}

bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got) {
  return ReadFromHandle(HandleOf(fd), std::nullopt, data, size, got);
}

bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got) {
  // A positioned read of a handle opened without overlapping moves its
  // position: it is put back.
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER here{}, zero{};
  if (!SetFilePointerEx(handle, zero, &here, FILE_CURRENT)) return false;
  const bool ok = ReadFromHandle(handle, offset, data, size, got);
  SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
  return ok;
}

void ListFolder(const std::filesystem::path& folder, const std::function<void(const std::string&)>& each) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  for (const auto& entry : entries) each(Utf8FromPath(entry.path().filename()));
}

std::filesystem::path FindDataFile(const std::filesystem::path& folder, const std::string& name) {
  // The rule of the other hosts. Windows itself finds a name in any case; the
  // listing matters where a folder keeps case (one shared from Linux).
  bool exact = false, several = false;
  std::optional<std::string> found;
  ListFolder(folder, [&](const std::string& entry) {
    if (entry == name) exact = true;
    if (exact || !SameIgnoringAsciiCase(entry, name)) return;
    several = several || found.has_value();
    found = entry;
  });
  return found && !exact && !several ? folder / PathFromUtf8(*found) : folder / PathFromUtf8(name);
}

}  // namespace syn
