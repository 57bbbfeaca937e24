// The emulated PC as one object: memory, EGA adapter, graphics library and
// console services, wired to one front end. The game holds a reference to it
// and reaches every service of the PC through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/ega.h"
#include "pc/frontend.h"
#include "host/game_folders.h"
#include "pc/graphics.h"
#include "pc/memory.h"

namespace syn {

class Machine {
 public:
  // A PC as it is powered on (text mode 3, vector 1Fh in the ROM, an empty
  // keyboard buffer), playing on `front_end`, its files in one folder or in
  // the game's folders.
  explicit Machine(FrontEnd& front_end, std::filesystem::path current_dir = ".");
  Machine(FrontEnd& front_end, GameFolders folders);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  EgaAdapter ega;
  Memory memory;
  Graphics graph;
  Console console;

  // The DOS current directory: a file the game names is looked up in the
  // game's folders (game_folders.h), in the folder that holds it, where its
  // name may differ in case, as on the game's old disks (FindDataFile).
  std::filesystem::path FilePath(const std::string& name) const;
  // The folder the game's files are written to.
  const std::filesystem::path& CurrentDir() const { return folders_.Own(); }

  // A file the game reads, held in memory in place of the one on disk, as on
  // a RAM disk: another word list, already read and checked by the caller.
  void PlaceFile(const std::string& name, std::vector<uint8_t> bytes) { placed_[name] = std::move(bytes); }
  // The bytes placed under `name`; nullptr when the file is read from disk.
  const std::vector<uint8_t>* PlacedFile(const std::string& name) const;
  // The file the game calls `name` is `actual` in the same folder: another
  // word list keeps its results apart from the classic list's. While nothing
  // is called `actual`, the game reads `former` in its place (a table kept
  // under the name it had before), and writes `actual`.
  void RenameFile(const std::string& name, std::string actual, std::string former = {});
  // The file to read for `name`: FilePath, or the former name's file while
  // nothing has the new name and the former name holds a file.
  std::filesystem::path FilePathToRead(const std::string& name) const;

 private:
  GameFolders folders_;
  std::map<std::string, std::vector<uint8_t>> placed_;
  std::map<std::string, std::string> renamed_;
  std::map<std::string, std::string> former_;
};

}  // namespace syn
