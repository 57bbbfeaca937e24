// The program's entry and its ways out.
#pragma once

#include <string>

#include "game/state.h"

namespace syn {

// What the player may choose when starting the program.
struct ProgramOptions {
  bool sound_on = true;  // false: starts with the sound off, as F9 leaves it
};

// Runs the whole program on a machine: start-up, then the game loop, until
// the program ends. Returns the exit code.
int RunProgram(Machine& pc, const ProgramOptions& options = {});

// The orderly end: restores vector 1Fh, text mode 3, saves the results table
// when row 1 is in use, exit code 0.
[[noreturn]] void QuitGame(Game& g);

// A data-file error: restores vector 1Fh, text mode 2, writes the message,
// exit code 1.
[[noreturn]] void ErrorStop(Game& g, const std::string& message);

// An input/output error while saving: a one-line report on the text screen
// (already in text mode 3), exit code 1.
[[noreturn]] void IoErrorStop(Game& g, const std::string& what);

}  // namespace syn
