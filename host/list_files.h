// The word-list tool's file access, all of it: reading a list whole and
// writing the built list. Every failure is a ListFileError naming the file
// and the reason.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace syn::wordlist {

struct ListFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A list is a small text; anything larger is refused before it is read.
inline constexpr size_t kMaxListBytes = size_t{1} << 20;

// The whole of a regular file of at most kMaxListBytes. The file is opened
// once, without blocking (a FIFO never hangs the tool), and judged by what
// was opened.
std::vector<uint8_t> ReadListFile(const std::string& path);

// Writes `bytes` as `path`, which must be a regular file or missing: never
// a link, a folder or a device. The bytes go to a new file of an unguessable
// name beside it (the host's temporary naming, whose leftovers from killed
// builds go first), are flushed to disk, and replace `path` in one rename,
// after which the folder is flushed too; a failure leaves `path` as it was.
void WriteListFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace syn::wordlist
