// An open file of the host, closed when it goes out of scope: the one owner
// of a descriptor for the host services and the tools, with the bounded reads
// on a descriptor. The host services' own: the floors above read data files
// through DataFile (host/files.h) and never see a descriptor.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace syn {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.Release();
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // The descriptor handed over to the caller, who closes it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // 0, or -1 with errno set when the close reports a failure.
  int Close();

 private:
  int fd_ = -1;
};

// Reads up to `size` bytes from `fd`, fewer only at the end of the file;
// `got` tells how many, also after a failure. False on a read error (errno
// tells which); a read a signal interrupted is repeated.
bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got);

// ReadUpTo from byte `offset` of the file, leaving the file's position as it was.
bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got);

// Writes all of `bytes` from offset 0: one positioned write, continued only
// if the system takes fewer bytes than given. False on a write error.
bool WriteStart(int fd, std::span<const uint8_t> bytes);

// A name beside `name` that nobody can have made beforehand: `name` with
// ".new-" and 16 random hexadecimal digits. The one naming of every file the
// host services and the tools write before renaming it into place.
std::string TemporaryName(const std::string& name);

// The random bytes a temporary name is made of, and the name made of them.
inline constexpr size_t kTemporaryRandomBytes = 8;
std::string TemporaryNameWith(const std::string& name, std::span<const uint8_t, kTemporaryRandomBytes> random);

// Whether `entry` is a name TemporaryName(name) gives.
bool IsTemporaryNameOf(const std::string& entry, const std::string& name);

// A temporary file this much older than its last change belongs to no save
// still going on: a save writes it and renames it within moments.
inline constexpr std::chrono::minutes kLeftoverAge{1};

}  // namespace syn
