// The window program's command line: what each option asks for, and the
// usage and help texts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace syn {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool mute = false;                              // --mute: start with the sound off
  std::optional<bool> full_screen;                // --fullscreen / --window; unset: as last time
  std::optional<std::filesystem::path> game_dir;  // --game-dir DIR
  bool list_words = false;                        // --list-words: print the shipped lists
  std::optional<std::string> words;               // --words NAME|FILE; unset: the classic list
};

struct ParsedCommandLine {
  CommandLine options;
  std::string problem;  // not empty: a bad command line, and what is wrong
};

// The arguments after the program's name. "--game-dir DIR" and
// "--game-dir=DIR" are the same, and so are "--words NAME" and
// "--words=NAME"; of --fullscreen and --window the last counts.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// One line, for standard error after a bad command line.
std::string UsageText();
// The options, one a line, for --help.
std::string OptionsHelpText();

}  // namespace syn
