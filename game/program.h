// The program's entry: start-up in its fixed order, then the game loop.
#pragma once

#include <cstdint>
#include <functional>

#include "state/state.h"

namespace syn {

// What the player may choose when starting the program.
struct ProgramOptions {
  bool sound_on = true;  // false: starts with the sound off, as F9 leaves it
  PlayMode mode = PlayMode::kClassic;
  // The time for the learning record: milliseconds since 1970-01-01 UTC.
  // Unset: no record is kept.
  std::function<int64_t()> wall_clock_ms;
};

// Runs the whole program on a machine: start-up, then the game loop, until
// the program ends. Returns the exit code. `watch`, when given, is called
// with the game's state once it exists and with nullptr as the program
// ends: a front end that tells the round in words reads it between the
// game's steps (as it presents a page).
int RunProgram(Machine& pc, const ProgramOptions& options = {},
               const std::function<void(const GameState*)>& watch = {});

}  // namespace syn
