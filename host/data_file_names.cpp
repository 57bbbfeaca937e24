// The names of data files, the same on every host: compared ignoring the
// case of ASCII letters, as the game's old disks spelled them either way,
// and looked up in a folder's listing (ListFolder, the host's).
#include <optional>

#include "host/files.h"
#include "host/program_inputs.h"

namespace syn {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::filesystem::path FindDataFile(const std::filesystem::path& folder, const std::string& name) {
  // The folder's listing alone decides, so that looking a name up touches
  // no file: anything of the exact name (a link to nowhere included) is the
  // file; a folder that cannot be listed leaves the exact name. (Windows
  // itself finds a name in any case; the listing matters where a folder
  // keeps case, one shared from Linux.)
  bool exact = false, several = false;
  std::optional<std::string> found;
  const HostStatus listed = ListFolder(folder, [&](const std::string& entry) {
    if (entry == name) exact = true;
    if (exact || !SameIgnoringAsciiCase(entry, name)) return;
    several = several || found.has_value();
    found = entry;
  });
  return listed && found && !exact && !several ? folder / PathFromUtf8(*found) : folder / PathFromUtf8(name);
}

}  // namespace syn
