// The host's descriptors on Windows: the C runtime's, opened in binary mode;
// reads and writes go to the system's handle behind each, positioned ones
// through an OVERLAPPED offset.
#include <io.h>
#include <windows.h>

#include <optional>
#include <random>

#include "host/descriptor.h"
#include "host/windows/windows_host.h"

namespace syn {
namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

}  // namespace

int Descriptor::Close() { return fd_ >= 0 ? ::_close(Release()) : 0; }

bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got) {
  return ReadHandle(HandleOf(fd), std::nullopt, data, size, got);
}

bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got) {
  // A positioned read of a handle opened without overlapping moves its
  // position: it is put back.
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER here{}, zero{};
  if (!SetFilePointerEx(handle, zero, &here, FILE_CURRENT)) return false;
  const bool ok = ReadHandle(handle, offset, data, size, got);
  const DWORD code = GetLastError();
  SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
  SetLastError(code);
  return ok;
}

bool WriteStart(int fd, std::span<const uint8_t> bytes) { return WriteHandleStart(HandleOf(fd), bytes); }

std::string TemporaryName(const std::string& name) {
  std::random_device random;  // the system's generator (rand_s)
  uint8_t bytes[kTemporaryRandomBytes] = {};
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return TemporaryNameWith(name, bytes);
}

}  // namespace syn
