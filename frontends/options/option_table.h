// The desktop programs' options, written once: each option's names, its
// value, the programs that take it and its help lines. The command line is
// read from this table, and the usage line and --help's option lines are made
// from it; the manual pages and the READMEs are checked against it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace syn {

// The programs that read a command line: the window (synonyms) and the
// headless replay (synonyms-replay).
enum class Program { kWindow, kReplay };

enum class OptionId {
  kHelp,
  kVersion,
  kListWords,
  kGameDir,
  kWords,
  kFullScreen,
  kWindow,
  kMute,
  kStart,
  kShots,
  kTrace,
};

// One line of --help: the value shown after the option's name (empty: the
// option's own value name) and what it does; a '\n' in the text starts a
// line of its own under the text's column.
struct OptionHelp {
  std::string_view value{};
  std::string_view text;
};

struct Option {
  OptionId id = OptionId::kHelp;
  std::string_view name{};           // the name the help and the manual pages give
  std::string_view alias{};          // another spelling taken as the same option; empty: none
  std::string_view value{};          // the value's name ("DIR"); empty: the option takes no value
  std::string_view needs{};          // a value missing: "--game-dir needs a folder"
  bool window = false;               // taken by synonyms
  bool replay = false;               // taken by synonyms-replay
  bool or_previous = false;          // in the usage line one choice with the option before it
  bool instead_of_playing = false;   // does its job and ends: no operand is needed
  std::array<OptionHelp, 2> help{};  // the second line only where the value has two kinds
};

struct ProgramFacts {
  Program program = Program::kWindow;
  std::string_view name{};             // the program's file name: "synonyms"
  std::string_view title{};            // how its --help begins: "Synonyms"
  std::string_view about{};            // what it is, after the version
  std::string_view operand{};          // the one argument that is no option ("SCRIPT"); empty: none
  std::string_view operand_missing{};  // the problem when it is missing
};

// Every option, in the order the usage line and the help give them.
std::span<const Option> Options();
const ProgramFacts& FactsOf(Program program);
bool Takes(Program program, const Option& option);

// One option as given: "--game-dir=X" and "--game-dir X" both give X.
struct GivenOption {
  OptionId id;
  std::string value;  // empty for an option without value
};

struct ParsedArguments {
  std::vector<GivenOption> given;  // in the order given
  std::optional<std::string> operand;
  std::string problem;  // not empty: a bad command line, and what is wrong

  bool Has(OptionId id) const;
  // The value the option was given last; unset when it was not given.
  std::optional<std::string> Last(OptionId id) const;
};

// The arguments after the program's name, read as `program` takes them.
// "--opt VALUE" and "--opt=VALUE" are the same; the word after an option
// that takes a value is its value, even when it starts with "-".
ParsedArguments ParseArguments(Program program, const std::vector<std::string>& args);

// One line, for standard error after a bad command line and for --help.
std::string UsageText(Program program);
// The program's options, one a line (an alias on a line of its own), for --help.
std::string OptionsHelpText(Program program);

}  // namespace syn
