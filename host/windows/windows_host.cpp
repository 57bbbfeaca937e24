/*
 * Wraps Win32 calls behind standard C++ types. The text conversions ask the system for the length
 * first and then fill a string of that size. The handle routines loop, because one call may move
 * fewer bytes than asked for, and leave opening and closing the handle to the caller.
 */
#include "host/windows/windows_host.h"

#include <windows.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace syn {

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string SystemErrorText(unsigned long code) {
  std::string text = std::system_category().message(static_cast<int>(code));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
  return text;
}

namespace {

// Splits a 64-bit offset into the two 32-bit halves Win32 wants: 0x100000005 becomes Offset 5 and
// OffsetHigh 1.
OVERLAPPED At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// At most this much in one call, whose count is 32 bits.
constexpr size_t kMostInOneCall = size_t{1} << 30;

}  // namespace

bool ReadHandle(void* handle, std::optional<uint64_t> offset, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  if (handle == INVALID_HANDLE_VALUE) return false;
  while (got < size) {
    const DWORD wanted = static_cast<DWORD>(std::min(size - got, kMostInOneCall));
    DWORD n = 0;
    OVERLAPPED at = At(offset.value_or(0) + got);
    // A positioned read that starts at the end of the file fails with ERROR_HANDLE_EOF, while a
    // read from the handle's own position succeeds with zero bytes. Both count as success here, so
    // callers must compare `got` with `size` to notice a short file.
    if (!ReadFile(handle, data + got, wanted, &n, offset ? &at : nullptr))
      return GetLastError() == ERROR_HANDLE_EOF;
    if (n == 0) return true;
    got += n;
  }
  return true;
}

bool WriteHandleStart(void* handle, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(done);
    DWORD n = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(bytes.size() - done, kMostInOneCall));
    // A write that takes nothing counts as failure, otherwise the loop would never end.
    if (!WriteFile(handle, bytes.data() + done, wanted, &n, &at) || n == 0) return false;
    done += n;
  }
  return true;
}

std::filesystem::path ProgramFolder() {
  // A long path may not fit the first buffer: grow it until the name fits.
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A name that was cut short returns the full buffer size, so only a smaller length proves that
    // it fits.
    if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
    // Doubling from 260 reaches 33280 on the seventh step, and that is the last size tried.
    if (name.size() >= 32768) return {};
    name.resize(name.size() * 2);
  }
}

}  // namespace syn
