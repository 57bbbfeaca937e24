// The host's files as the game's data files: opened once, non-blocking, and
// accepted only when the opened descriptor is a regular file; read in bounded
// pieces; looked up by name the way the game's old disks did, ignoring case
// when the exact name is missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_descriptor.h"

namespace syn {

// True when the two names are equal but for the case of ASCII letters.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b);

// Why a data file could not be opened.
enum class OpenFailure {
  kNone,
  kMissing,        // no file of that name
  kNotRegular,     // a folder, a pipe, a device
  kRefused,        // any other error of the open (access refused, ...); see error()
};

// A data file opened for reading; closes itself.
class DataFile {
 public:

  // Opens `path` for reading without waiting (a pipe never holds the program
  // up) and keeps it only when the descriptor is a regular file.
  static DataFile Open(const std::filesystem::path& path);

  explicit operator bool() const { return static_cast<bool>(fd_); }
  int fd() const { return fd_.get(); }
  uint64_t size() const { return size_; }  // at the open
  OpenFailure failure() const { return failure_; }
  int error() const { return error_; }  // errno of a refused open
  // The descriptor handed over to the caller, who closes it.
  int Release() { return fd_.Release(); }

 private:
  Descriptor fd_;
  uint64_t size_ = 0;
  OpenFailure failure_ = OpenFailure::kNone;
  int error_ = 0;
};

// Reads up to `size` bytes from `fd`, fewer only at the end of the file;
// `got` tells how many. False on a read error.
bool ReadUpTo(int fd, uint8_t* data, size_t size, size_t& got);

// ReadUpTo from byte `offset` of the file, leaving the file's position as it was.
bool ReadAt(int fd, uint64_t offset, uint8_t* data, size_t size, size_t& got);

// Calls `each` with the name of every entry of `folder` ("." and ".."
// left out); nothing when the folder cannot be read.
void ListFolder(const std::filesystem::path& folder, const std::function<void(const std::string&)>& each);

// Where the data file `name` of `folder` is: `folder/name` when the folder
// lists an entry of that exact name (or cannot be listed); otherwise the one
// entry whose name equals it ignoring ASCII case. With two or more such
// entries none is chosen, and the exact name stands.
std::filesystem::path FindDataFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace syn
