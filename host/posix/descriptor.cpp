/*
 * Reads and writes on POSIX descriptors that carry on through short transfers and signal
 * interruptions. Both reads share one loop and differ in the call they hand it: read moves the
 * file's position, pread leaves it.
 */
#include "host/descriptor.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace syn {
namespace {

// Repeats `read_step(at, wanted, done)` until `size` bytes are in, the file
// ends (a step gives 0) or a step fails other than by a signal's interruption.
template <typename ReadStep>
bool ReadUntilFull(uint8_t* data, size_t size, size_t& got, ReadStep read_step) {
  got = 0;
  while (got < size) {
    const ssize_t n = read_step(data + got, size - got, got);
    // The end of the file is a success; the caller sees it as `got` below `size`.
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Release empties the object before the close, so the destructor never repeats a failed close on a
// number that may be in use again.
int Descriptor::Close() { return fd_ >= 0 ? ::close(Release()) : 0; }

bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got) {
  return ReadUntilFull(data, size, got,
                       [fd](uint8_t* at, size_t wanted, size_t) { return ::read(fd, at, wanted); });
}

bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got) {
  return ReadUntilFull(data, size, got, [fd, offset](uint8_t* at, size_t wanted, size_t done) {
    return ::pread(fd, at, wanted, static_cast<off_t>(offset + done));
  });
}

// Nothing is truncated: older bytes of the file past the end of `bytes` stay.
bool WriteStart(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace syn
