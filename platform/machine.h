// The emulated PC as one object: memory, EGA adapter, graphics library and
// console services, wired to one front end. The game holds a reference to it
// and reaches every platform service through it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/ega.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/memory.h"

namespace syn {

class Machine {
 public:
  explicit Machine(FrontEnd& front_end, std::filesystem::path current_dir = ".");
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  EgaAdapter ega;
  Memory memory;
  Graphics graph;
  Console console;

  // The DOS current directory: files the game names are looked up here, as
  // on the game's old disks, whose names ignore case (FindDataFile).
  std::filesystem::path FilePath(const std::string& name) const;
  const std::filesystem::path& CurrentDir() const { return current_dir_; }

 private:
  std::filesystem::path current_dir_;
};

}  // namespace syn
