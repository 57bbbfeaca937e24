// The host's files as the game's data files: opened once, non-blocking, and
// accepted only when the opened file is a regular file; read in bounded
// pieces; looked up by name the way the game's old disks did, ignoring case
// when the exact name is missing; small files of settings replaced whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "host/result.h"

namespace syn {

// True when the two names are equal but for the case of ASCII letters.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b);

// A data file opened for reading; closes itself.
class DataFile {
 public:
  // Opens `path` for reading without waiting (a pipe never holds the program
  // up) and keeps it only when the opened file is a regular file. The error's
  // message is the reason alone, for the caller to show beside the file's
  // name: "missing", "not a regular file", or the host's words for a refused
  // open.
  static HostResult<DataFile> Open(const std::filesystem::path& path);

  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  uint64_t size() const { return size_; }  // at the open

  // Reads from the file's position on until `into` is full or the file ends;
  // the count of bytes read. A read a signal interrupted is repeated.
  HostResult<size_t> Read(std::span<uint8_t> into);
  // The same from byte `offset`, leaving the file's position as it was.
  HostResult<size_t> ReadAt(uint64_t offset, std::span<uint8_t> into) const;
  // Moves the position over a hole of a sparse file (it reads as zeros) to
  // the data after it, or to the end when none follows; where the host has no
  // holes, or cannot tell, the position stays.
  void SkipHole();

 private:
  DataFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Whether a DataFile::Open failed because no file has that name.
bool IsMissingFile(const HostError& error);

// Calls `each` with the name of every entry of `folder` ("." and ".." left
// out). An error when the folder cannot be read.
HostStatus ListFolder(const std::filesystem::path& folder,
                      const std::function<void(const std::string&)>& each);

// Where the data file `name` of `folder` is: `folder/name` when the folder
// lists an entry of that exact name (or cannot be listed); otherwise the one
// entry whose name equals it ignoring ASCII case. With two or more such
// entries none is chosen, and the exact name stands. The one lookup of a name
// ignoring case: a folder holds a file when this finds one (FolderHolds).
std::filesystem::path FindDataFile(const std::filesystem::path& folder, const std::string& name);

// Puts `contents` in place of `file` (which need not exist): written to a new
// file of a name no other copy uses, beside it, then renamed over it. A
// reader sees the old file or the new one whole; copies replacing the file at
// the same moment each succeed, and the last rename stands. A link of that
// name is replaced, never followed. What killed saves of `file` left beside
// it goes first (RemoveStaleTemporaries).
HostStatus ReplaceFile(const std::filesystem::path& file, std::string_view contents);

// Removes from the folder of `file` what killed saves of it left behind:
// files of the temporary names of `file` (TemporaryName), regular files (on
// POSIX, the player's own) unchanged for over a minute. Another copy's save
// going on now keeps its file; anything else of such a name stays too.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace syn
