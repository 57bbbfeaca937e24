/*
 * Puts the emulated PC into its power-on state and turns the names the game uses for files into
 * paths. The constructor wires the parts together, then writes the video mode, the glyph vector
 * and the keyboard pointers through the finished memory. RenameFile fills two tables: FilePath
 * applies the new name, and FilePathToRead may fall back to the former one. Placed bytes stand
 * apart from both, so a caller has to ask PlacedFile before it goes by path.
 */
#include "pc/machine.h"

#include "host/files.h"

namespace syn {
namespace {

constexpr uint8_t kPowerOnVideoMode = 3;  // 80 x 25 colour text
// Where vector 1Fh points before the program sets it: a place in the ROM, so
// that putting the vector back can be seen.
constexpr FarPtr kPowerOnGlyphVector{0xF000, 0xE000};

}  // namespace

Machine::Machine(FrontEnd& front_end, std::filesystem::path current_dir)
    : Machine(front_end, GameFolders(std::move(current_dir))) {}

Machine::Machine(FrontEnd& front_end, GameFolders folders)
    : memory(ega), graph(memory, ega), console(memory, ega, graph, front_end), folders_(std::move(folders)) {
  memory.WriteByte(Memory::kBiosDataSegment, Memory::kVideoMode, kPowerOnVideoMode);
  memory.WriteVector(kGlyphVector, kPowerOnGlyphVector);
  // Equal head and tail pointers mean an empty ring.
  memory.WriteWord(Memory::kBiosDataSegment, Memory::kKeyboardHead, Memory::kKeyboardRingStart);
  memory.WriteWord(Memory::kBiosDataSegment, Memory::kKeyboardTail, Memory::kKeyboardRingStart);
}

std::filesystem::path Machine::FilePath(const std::string& name) const {
  const auto renamed = renamed_.find(name);
  return FindDataFile(folders_.FolderFor(name), renamed != renamed_.end() ? renamed->second : name);
}

void Machine::RenameFile(const std::string& name, std::string actual, std::string former) {
  renamed_[name] = std::move(actual);
  // An empty `former` also removes one left by an earlier call for the same name.
  if (former.empty()) {
    former_.erase(name);
  } else {
    former_[name] = std::move(former);
  }
}

std::filesystem::path Machine::FilePathToRead(const std::string& name) const {
  std::filesystem::path path = FilePath(name);
  const auto former = former_.find(name);
  if (former == former_.end()) return path;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link still counts as present. Errors other
  // than "not found" keep the new name as well, and none of them throws.
  const auto status = std::filesystem::symlink_status(path, error);
  const std::filesystem::path& folder = folders_.FolderFor(name);
  if (status.type() == std::filesystem::file_type::not_found && FolderHolds(folder, former->second))
    path = FindDataFile(folder, former->second);
  return path;
}

const std::vector<uint8_t>* Machine::PlacedFile(const std::string& name) const {
  const auto placed = placed_.find(name);
  return placed != placed_.end() ? &placed->second : nullptr;
}

}  // namespace syn
