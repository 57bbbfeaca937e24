// The host's descriptors on Windows: the C runtime's, opened in binary mode;
// reads and writes go to the system's handle behind each, positioned ones
// through an OVERLAPPED offset.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/host_descriptor.h"

namespace syn {
namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// Reads from `offset` (the current position when nullopt) until `size`
// bytes are in or the file ends.
bool ReadFromHandle(HANDLE handle, std::optional<uint64_t> offset, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  if (handle == INVALID_HANDLE_VALUE) return false;
  while (got < size) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size - got, size_t{1} << 30));
    DWORD n = 0;
    OVERLAPPED at = At(offset.value_or(0) + got);
    if (!ReadFile(handle, data + got, wanted, &n, offset ? &at : nullptr)) return GetLastError() == ERROR_HANDLE_EOF;
    if (n == 0) return true;
    got += n;
  }
  return true;
}

}  // namespace

int Descriptor::Close() { return fd_ >= 0 ? ::_close(Release()) : 0; }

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
  const DWORD code = GetLastError();
  SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
  SetLastError(code);
  return ok;
}

bool WriteStart(int fd, std::span<const uint8_t> bytes) {
  const HANDLE handle = HandleOf(fd);
  size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(done);
    DWORD n = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, size_t{1} << 30));
    if (!WriteFile(handle, bytes.data() + done, wanted, &n, &at) || n == 0) return false;
    done += n;
  }
  return true;
}

std::string TemporaryName(const std::string& name) {
  std::random_device random;  // the system's generator (rand_s)
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", random(), random());
  return name + suffix;
}

}  // namespace syn
