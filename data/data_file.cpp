/*
 * Opens regular files for reading and gathers a descriptor's remaining bytes; the caller must
 * close the descriptor, as reading leaves it open.
 */
#include "data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace syn {

int OpenDataFile(const std::filesystem::path& path) {
  // Non-blocking, so that opening a pipe does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // Checks the opened descriptor, not the path, so the file tested is the one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Appends to what the vector holds; after a failure the bytes already read stay there.
bool ReadToEnd(int fd, std::vector<uint8_t>& bytes) {
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

}  // namespace syn
