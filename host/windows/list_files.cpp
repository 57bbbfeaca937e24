// The word-list files on Windows: read in binary mode, replaced through a
// temporary file beside them, by their wide names.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/descriptor.h"
#include "host/files.h"
#include "host/program_inputs.h"
#include "host/windows/windows_host.h"
#include "host/list_files.h"

namespace syn::wordlist {
namespace {

// Only a name that is already taken uses up a try; any other failure to create the file ends the
// save at once.
constexpr int kTempNameTries = 16;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ListFileError(path + ": " + what);
}
// Reads the system's last error when called, so a caller that cleans up first must save the code
// and set it again.
[[noreturn]] void FailSystem(const std::string& path, const std::string& what) {
  Fail(path, what + ": " + SystemErrorText(GetLastError()));
}

// Refuses a `path` that exists as anything but a regular file.
void RequireRegularOrMissing(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(PathFromUtf8(path), error);
  // Tested before `error`, which may be set for a missing path too: a new file must pass.
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (error) Fail(path, "cannot be examined: " + error.message());
  // The status is the link's own, not its target's, so a symbolic link to a regular file is
  // refused as well.
  if (status.type() != std::filesystem::file_type::regular)
    Fail(path, "is not a regular file; it is left alone (name a regular file or a new one)");
}

}  // namespace

std::vector<uint8_t> ReadListFile(const std::string& path) {
  const int fd = ::_wopen(PathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) Fail(path, std::string("cannot be opened: ") + std::strerror(errno));
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    Fail(path, "is not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxListBytes) {
    ::_close(fd);
    Fail(path, "is " + std::to_string(st.st_size) + " bytes; a word list has at most " +
                   std::to_string(kMaxListBytes));
  }
  // One byte more than the limit: a file that grows after its size was checked fills the extra
  // byte and is refused below, instead of being silently cut at the limit.
  std::vector<uint8_t> bytes(kMaxListBytes + 1);
  size_t done = 0;
  while (done < bytes.size()) {
    // One call may give fewer bytes than asked for, so reading goes on until 0 marks the end of
    // the file.
    const int n = ::_read(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n < 0) {
      ::_close(fd);
      Fail(path, std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::_close(fd);
  if (done > kMaxListBytes)
    Fail(path, "grew past " + std::to_string(kMaxListBytes) + " bytes while it was read");
  bytes.resize(done);
  return bytes;
}

// The old file stays whole until the final move, since the new contents are first written and
// flushed under a temporary name. Every failure after that file is created removes it before
// throwing. Empty `bytes` skip the write loop and give an empty file.
void WriteListFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  RequireRegularOrMissing(path);
  RemoveStaleTemporaries(PathFromUtf8(path));  // what killed builds left
  std::filesystem::path temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < kTempNameTries && file == INVALID_HANDLE_VALUE; ++attempt) {
    // The random part is appended to the whole path, so the file lands in the same folder and the
    // move is a plain rename.
    temp = PathFromUtf8(TemporaryName(path));
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      FailSystem(path, "cannot create a file beside it");
  }
  if (file == INVALID_HANDLE_VALUE) Fail(path, "cannot create a file beside it: every name tried was taken");
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD n = 0;
    // A write that succeeds but takes no bytes counts as a failure; otherwise the loop would never
    // end.
    ok = WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr) && n > 0;
    done += n;
  }
  ok = ok && FlushFileBuffers(file);
  // Kept now, because closing and deleting may change the last error.
  const DWORD code = GetLastError();
  // Opened without sharing, the file can be neither deleted nor moved until this handle is closed.
  CloseHandle(file);
  if (!ok) {
    DeleteFileW(temp.c_str());
    SetLastError(code);
    FailSystem(path, "cannot be written");
  }
  try {
    RequireRegularOrMissing(path);  // once more, just before it is replaced
  } catch (...) {
    DeleteFileW(temp.c_str());
    throw;
  }
  if (!MoveFileExW(temp.c_str(), PathFromUtf8(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD move_code = GetLastError();
    DeleteFileW(temp.c_str());
    SetLastError(move_code);
    FailSystem(path, "cannot be replaced");
  }
}

}  // namespace syn::wordlist
