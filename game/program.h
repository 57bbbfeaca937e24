// The program's entry: start-up in its fixed order, then the game loop.
#pragma once

#include "state/state.h"

namespace syn {

// What the player may choose when starting the program.
struct ProgramOptions {
  bool sound_on = true;  // false: starts with the sound off, as F9 leaves it
};

// Runs the whole program on a machine: start-up, then the game loop, until
// the program ends. Returns the exit code.
int RunProgram(Machine& pc, const ProgramOptions& options = {});

}  // namespace syn
