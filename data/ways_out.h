// The ways the program ends. Every screen and loader that meets the end of
// the program calls one of these on the spot, as the game's flow has it; each
// ends in Console::EndProgram, which unwinds to RunProgram.
#pragma once

#include <string>

#include "state/state.h"

namespace syn {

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
