// The program's entry: start-up in its fixed order, then the game loop.
#pragma once

#include "state/state.h"

namespace syn {

// Runs the whole program on a machine: start-up, then the game loop, until
// the program ends. Returns the exit code.
int RunProgram(Machine& pc);

}  // namespace syn
