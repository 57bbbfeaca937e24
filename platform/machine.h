// The emulated PC as one object: memory, EGA adapter, graphics library and
// console services, wired to one front end. The game holds a reference to it
// and reaches every platform service through it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/ega.h"
#include "platform/frontend.h"
#include "platform/game_folders.h"
#include "platform/graphics.h"
#include "platform/memory.h"

namespace syn {

class Machine {
 public:
  explicit Machine(FrontEnd& front_end, std::filesystem::path current_dir = ".");
  Machine(FrontEnd& front_end, GameFolders folders);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  EgaAdapter ega;
  Memory memory;
  Graphics graph;
  Console console;

  // The DOS current directory: files the game names are looked up in the
  // game's folders (game_folders.h), each in the folder that holds it.
  std::filesystem::path FilePath(const std::string& name) const {
    return folders_.FolderFor(name) / name;
  }
  // The folder the game's files are written to.
  const std::filesystem::path& CurrentDir() const { return folders_.Own(); }

 private:
  GameFolders folders_;
};

}  // namespace syn
