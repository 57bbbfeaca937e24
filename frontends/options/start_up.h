// The start-up the desktop programs share: the command line read from the
// option table, --version, --help and --list-words answered, the game's
// folders chosen, another word list chosen and checked, the machine built on
// the program's front end and the game played on it. Each program gives only
// what differs: its front end, its own options and how its end is shown.
#pragma once

#include <string>

#include "frontends/options/option_table.h"
#include "pc/frontend.h"
#include "pc/machine.h"

namespace syn {

// The exit code of a bad command line or a word list that cannot be played.
inline constexpr int kBadCommandLine = 2;

// Where the start-up's texts go: every one of them passes through here.
class ProgramOutput {
 public:
  virtual ~ProgramOutput() = default;
  virtual void Print(const std::string& text) = 0;   // what was asked for: standard output
  virtual void Report(const std::string& text) = 0;  // problems and warnings: standard error
};

// What a program gives the start-up.
class DesktopProgram {
 public:
  virtual ~DesktopProgram() = default;
  // The exit code of a failure that is neither the command line's nor the word list's.
  virtual int FailureCode() const = 0;
  // Takes the program's own options and its operand; a problem (not empty)
  // is a bad command line.
  virtual std::string TakeOptions(const ParsedArguments& parsed) = 0;
  // Lines --help adds after the game's folders.
  virtual std::string MoreHelp() { return {}; }
  // Opens the front end the game is played on; nullptr, the reason reported,
  // when it cannot be opened.
  virtual FrontEnd* Open(ProgramOutput& out) = 0;
  // Plays the game on the machine built on the front end; the exit code.
  virtual int Play(Machine& pc) = 0;
  // After the machine is gone: closes the front end and shows what the
  // game left on its text screen; the program's exit code.
  virtual int End(int code, const std::string& text_screen, ProgramOutput& out) = 0;
  // A failure while playing: closes the front end before the failure is reported.
  virtual void Abandon() {}
};

// Runs `program` with its command line (argc and argv as main has them) on
// `desktop`; every text goes to `out`. Returns the program's exit code.
int RunDesktopProgram(Program program, int argc, char** argv, DesktopProgram& desktop, ProgramOutput& out);

}  // namespace syn
