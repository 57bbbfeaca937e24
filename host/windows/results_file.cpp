// The results file on Windows. Its locks are mandatory: a region another
// copy of the game holds locked cannot even be read, so reading waits for
// the lock as saving does.
#include <windows.h>

#include <optional>
#include <thread>

#include "host/descriptor.h"
#include "host/files.h"
#include "host/results_file.h"
#include "host/program_inputs.h"
#include "host/windows/windows_host.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostCreationRaces = 4;  // the file appearing and vanishing under us
constexpr auto kLockRetry = std::chrono::milliseconds(20);
// How long a read waits for other copies' saves: as long as a save waits.
const LockPatience kReadPatience;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HostError Failure(const std::string& action, const std::string& name, DWORD code = GetLastError()) {
  return HostError{static_cast<int>(code), action + " " + name + ": " + SystemErrorText(code)};
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = INVALID_HANDLE_VALUE; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      h_ = other.h_;
      other.h_ = INVALID_HANDLE_VALUE;
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool ok = h_ == INVALID_HANDLE_VALUE || CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

Handle OpenExisting(const fs::path& path, DWORD access) {
  return Handle(
      CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A file on a disk, not a folder, a pipe or a device.
bool IsRegularFile(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// What the waiting save can see of the other copies' progress: the file's
// size and the time of its last write.
struct Sighting {
  uint64_t size = 0;
  uint64_t written = 0;
  bool operator==(const Sighting&) const = default;
};

Sighting Look(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return {};
  return {(uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
          (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime};
}

// A lock on the whole file (exclusive for a save, shared for a read),
// waiting for other copies of the game as long as they make progress (the
// file changes) as `patience` says; false when it stays locked, with the
// system's error in `code`.
bool Lock(HANDLE file, bool exclusive, const LockPatience& patience, DWORD& code) {
  const auto start = std::chrono::steady_clock::now();
  auto last_change = start;
  Sighting seen = Look(file);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (;;) {
    // The deadlines are looked at before the try, so that a copy of the game
    // held up past them still tries once more.
    const auto now = std::chrono::steady_clock::now();
    const bool last_try = now - last_change > patience.unchanged || now - start > patience.overall;
    OVERLAPPED at = At(0);
    if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &at)) return true;
    code = GetLastError();
    if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) return false;
    if (last_try) return false;
    std::this_thread::sleep_for(kLockRetry);
    if (const Sighting now_seen = Look(file); !(now_seen == seen)) {
      seen = now_seen;
      last_change = std::chrono::steady_clock::now();
    }
  }
}

void Unlock(HANDLE file) {
  OVERLAPPED at = At(0);
  UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
}

HostStatus UpdateInPlace(Handle file, const std::string& name, size_t table_bytes,
                         const LockPatience& patience, const ComposeTable& compose) {
  if (!IsRegularFile(file.get())) return HostError{0, name + " is not a regular file"};
  DWORD code = 0;
  if (!Lock(file.get(), true, patience, code)) {
    if (code == ERROR_LOCK_VIOLATION)
      return HostError{static_cast<int>(code), name + " stays locked by another copy of the game"};
    return Failure("cannot lock", name, code);
  }
  std::vector<uint8_t> found(table_bytes);
  size_t got = 0;
  if (!ReadHandle(file.get(), 0, found.data(), found.size(), got)) return Failure("cannot read", name);
  found.resize(got);
  const std::optional<std::vector<uint8_t>> table = compose(&found);
  if (!table) return NoResultsTable(name);
  if (!WriteHandleStart(file.get(), *table)) return Failure("cannot write", name);
  if (!FlushFileBuffers(file.get())) return Failure("cannot flush", name);
  Unlock(file.get());
  if (!file.Close()) return Failure("cannot close", name);
  return HostDone{};
}

enum class Created { kDone, kTaken, kFailed };

Created CreateWhole(const fs::path& path, const ComposeTable& compose, std::optional<HostError>& what) {
  const std::string name = Utf8FromPath(path.filename());
  const std::optional<std::vector<uint8_t>> composed = compose(nullptr);
  if (!composed) {
    what = NoResultsTable(name);
    return Created::kFailed;
  }
  const std::vector<uint8_t>& table = *composed;
  fs::path temp;
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = path.parent_path() / PathFromUtf8(TemporaryName(name));
    // Shared with no one while it is written; CREATE_NEW fails on any
    // existing name.
    file = Handle(
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file) {
    what = Failure("cannot create a file beside", name);
    return Created::kFailed;
  }
  const std::string temp_name = Utf8FromPath(temp.filename());
  if (!WriteHandleStart(file.get(), table)) what = Failure("cannot write", temp_name);
  if (!what && !FlushFileBuffers(file.get())) what = Failure("cannot flush", temp_name);
  if (!file.Close() && !what) what = Failure("cannot close", temp_name);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (!what && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return Created::kDone;
  const DWORD code = GetLastError();
  const bool taken = !what && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS);
  if (!what && !taken) what = Failure("cannot create", name, code);
  DeleteFileW(temp.c_str());
  return taken ? Created::kTaken : Created::kFailed;
}

}  // namespace

HostResult<size_t> ReadHostFileStart(const fs::path& path, std::span<uint8_t> bytes) {
  const std::string name = Utf8FromPath(path.filename());
  Handle file = OpenExisting(path, GENERIC_READ);
  if (!file) return Failure("cannot open", name);
  if (!IsRegularFile(file.get())) return HostError{0, name + " is not a regular file"};
  DWORD code = 0;
  // A file that stays locked is read as far as the system lets it.
  const bool locked = Lock(file.get(), false, kReadPatience, code);
  size_t got = 0;
  ReadHandle(file.get(), 0, bytes.data(), bytes.size(), got);  // what came before a failure counts
  if (locked) Unlock(file.get());
  return got;
}

HostStatus SaveHostFileStart(const fs::path& path, size_t table_bytes, const LockPatience& patience,
                             const ComposeTable& compose) {
  const ComposeTable checked = SizedTo(table_bytes, compose);
  const std::string name = Utf8FromPath(path.filename());
  RemoveStaleTemporaries(path);  // what killed saves left
  for (int attempt = 0; attempt < kMostCreationRaces; ++attempt) {
    Handle file = OpenExisting(path, GENERIC_READ | GENERIC_WRITE);
    if (file) return UpdateInPlace(std::move(file), name, table_bytes, patience, checked);
    const DWORD code = GetLastError();
    // Windows refuses to open a folder as a file.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return HostError{0, name + " is not a regular file"};
    if (code != ERROR_FILE_NOT_FOUND) return Failure("cannot open", name, code);
    std::optional<HostError> what;
    const Created created = CreateWhole(path, checked, what);
    if (created == Created::kDone) return HostDone{};
    if (created == Created::kFailed) return *what;
    // Another copy of the game created the file meanwhile: update that one.
  }
  return HostError{0, name + " keeps vanishing while it is saved"};
}

}  // namespace syn
