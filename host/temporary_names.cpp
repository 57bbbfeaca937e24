// The one naming of the host's temporary files, the same on every host: a
// file's name, ".new-" and 16 random hexadecimal digits. A name of that form
// is what a save left behind when it was killed before its rename.
#include <cstdio>

#include "host/descriptor.h"

namespace syn {
namespace {

constexpr const char* kTemporaryMark = ".new-";
constexpr size_t kRandomDigits = 2 * kTemporaryRandomBytes;  // hexadecimal, small letters

}  // namespace

std::string TemporaryNameWith(const std::string& name,
                              std::span<const uint8_t, kTemporaryRandomBytes> random) {
  std::string named = name + kTemporaryMark;
  char hex[3];
  for (const uint8_t b : random) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    named += hex;
  }
  return named;
}

bool IsTemporaryNameOf(const std::string& entry, const std::string& name) {
  const std::string start = name + kTemporaryMark;
  if (entry.size() != start.size() + kRandomDigits || entry.compare(0, start.size(), start) != 0)
    return false;
  for (size_t i = start.size(); i < entry.size(); ++i)
    if (!((entry[i] >= '0' && entry[i] <= '9') || (entry[i] >= 'a' && entry[i] <= 'f'))) return false;
  return true;
}

}  // namespace syn
