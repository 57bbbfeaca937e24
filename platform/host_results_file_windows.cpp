// The results file on Windows. Its locks are mandatory: a region another
// copy of the game holds locked cannot even be read, so reading waits for
// the lock as saving does.
#include <windows.h>

#include <cstdio>
#include <random>
#include <thread>

#include "platform/host_results_file.h"
#include "platform/program_inputs.h"
#include "platform/windows_host.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

constexpr int kMostCreationRaces = 4;  // the file appearing and vanishing under us
constexpr auto kLockRetry = std::chrono::milliseconds(20);
// How long a read waits for another copy's save (which takes milliseconds):
// as long as a save waits for one.
constexpr auto kReadLockWait = std::chrono::seconds(3);
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string Failure(const std::string& action, const std::string& name, DWORD code = GetLastError()) {
  return action + " " + name + ": " + SystemErrorText(code);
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
  return Handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

// A lock on the whole file (exclusive for a save, shared for a read),
// waiting at most `wait` for another copy of the game; false when it stays
// locked, with the system's error in `code`.
bool Lock(HANDLE file, bool exclusive, std::chrono::milliseconds wait, DWORD& code) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (;;) {
    // The deadline is looked at before the try, so that a copy of the game
    // held up past it still tries once more.
    const bool last_try = std::chrono::steady_clock::now() > deadline;
    OVERLAPPED at = At(0);
    if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &at)) return true;
    code = GetLastError();
    if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) return false;
    if (last_try) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
}

void Unlock(HANDLE file) {
  OVERLAPPED at = At(0);
  UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
}

// Reads from offset 0 until `size` bytes are in or the file ends.
bool ReadStart(HANDLE file, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    OVERLAPPED at = At(got);
    DWORD n = 0;
    if (!ReadFile(file, data + got, static_cast<DWORD>(size - got), &n, &at))
      return GetLastError() == ERROR_HANDLE_EOF;
    if (n == 0) break;
    got += n;
  }
  return true;
}

// Writes all of `bytes` from offset 0: one positioned write, continued only
// if the system takes fewer bytes than given.
bool WriteStart(HANDLE file, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(done);
    DWORD n = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, &at) || n == 0)
      return false;
    done += n;
  }
  return true;
}

std::string UpdateInPlace(Handle file, const std::string& name, size_t table_bytes,
                          std::chrono::milliseconds lock_wait, const ComposeTable& compose) {
  if (!IsRegularFile(file.get())) return name + " is not a regular file";
  DWORD code = 0;
  if (!Lock(file.get(), true, lock_wait, code)) {
    if (code == ERROR_LOCK_VIOLATION) return name + " stays locked by another copy of the game";
    return Failure("cannot lock", name, code);
  }
  std::vector<uint8_t> found(table_bytes);
  size_t got = 0;
  if (!ReadStart(file.get(), found.data(), found.size(), got)) return Failure("cannot read", name);
  const std::vector<uint8_t> table = compose(got == table_bytes ? &found : nullptr);
  if (!WriteStart(file.get(), table)) return Failure("cannot write", name);
  if (!FlushFileBuffers(file.get())) return Failure("cannot flush", name);
  Unlock(file.get());
  if (!file.Close()) return Failure("cannot close", name);
  return {};
}

// A name beside `name` that nobody can have made beforehand.
std::string TemporaryName(const std::string& name) {
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", random(), random());
  return name + suffix;
}

enum class Created { kDone, kTaken, kFailed };

Created CreateWhole(const fs::path& path, const ComposeTable& compose, std::string& what) {
  const std::string name = Utf8FromPath(path.filename());
  const std::vector<uint8_t> table = compose(nullptr);
  fs::path temp;
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = path.parent_path() / PathFromUtf8(TemporaryName(name));
    // Shared with no one while it is written; CREATE_NEW fails on any
    // existing name.
    file = Handle(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file) {
    what = Failure("cannot create a file beside", name);
    return Created::kFailed;
  }
  const std::string temp_name = Utf8FromPath(temp.filename());
  if (!WriteStart(file.get(), table)) what = Failure("cannot write", temp_name);
  if (what.empty() && !FlushFileBuffers(file.get())) what = Failure("cannot flush", temp_name);
  if (!file.Close() && what.empty()) what = Failure("cannot close", temp_name);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (what.empty() && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return Created::kDone;
  const DWORD code = GetLastError();
  const bool taken = what.empty() && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS);
  if (what.empty() && !taken) what = Failure("cannot create", name, code);
  DeleteFileW(temp.c_str());
  return taken ? Created::kTaken : Created::kFailed;
}

}  // namespace

std::optional<size_t> ReadHostFileStart(const fs::path& path, std::span<uint8_t> bytes) {
  Handle file = OpenExisting(path, GENERIC_READ);
  if (!file || !IsRegularFile(file.get())) return std::nullopt;
  DWORD code = 0;
  // A file that stays locked is read as far as the system lets it.
  const bool locked = Lock(file.get(), false, kReadLockWait, code);
  size_t got = 0;
  ReadStart(file.get(), bytes.data(), bytes.size(), got);  // what came before a failure counts
  if (locked) Unlock(file.get());
  return got;
}

std::string SaveHostFileStart(const fs::path& path, size_t table_bytes, std::chrono::milliseconds lock_wait,
                              const ComposeTable& compose) {
  const ComposeTable checked = [&](const std::vector<uint8_t>* found) {
    std::vector<uint8_t> table = compose(found);
    table.resize(table_bytes);
    return table;
  };
  const std::string name = Utf8FromPath(path.filename());
  for (int attempt = 0; attempt < kMostCreationRaces; ++attempt) {
    Handle file = OpenExisting(path, GENERIC_READ | GENERIC_WRITE);
    if (file) return UpdateInPlace(std::move(file), name, table_bytes, lock_wait, checked);
    const DWORD code = GetLastError();
    // Windows refuses to open a folder as a file.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return name + " is not a regular file";
    if (code != ERROR_FILE_NOT_FOUND) return Failure("cannot open", name, code);
    std::string what;
    const Created created = CreateWhole(path, checked, what);
    if (created != Created::kTaken) return what;
    // Another copy of the game created the file meanwhile: update that one.
  }
  return name + " keeps vanishing while it is saved";
}

}  // namespace syn
