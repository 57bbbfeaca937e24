#include "frontends/sdl/command_line.h"

#include "host/program_inputs.h"

namespace syn {
namespace {

constexpr const char* kGameDirOption = "--game-dir";
constexpr const char* kWordsOption = "--words";

// "--option VALUE" or "--option=VALUE" at args[i]: the value, moving i past
// it; nullopt when args[i] is another option; "" when the value is missing.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, size_t& i,
                                       const std::string& option) {
  const std::string& arg = args[i];
  if (arg.starts_with(option + "=")) return arg.substr(option.size() + 1);
  if (arg != option) return std::nullopt;
  return i + 1 < args.size() ? args[++i] : std::string();
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--fullscreen") {
      o.full_screen = true;
    } else if (arg == "--window") {
      o.full_screen = false;
    } else if (arg == "--list-words") {
      o.list_words = true;
    } else if (const std::optional<std::string> dir = OptionValue(args, i, kGameDirOption)) {
      if (dir->empty()) {
        parsed.problem = std::string(kGameDirOption) + " needs a folder";
        return parsed;
      }
      o.game_dir = PathFromUtf8(*dir);
    } else if (const std::optional<std::string> words = OptionValue(args, i, kWordsOption)) {
      if (words->empty()) {
        parsed.problem = std::string(kWordsOption) + " needs a list's name or a file";
        return parsed;
      }
      o.words = *words;
    } else if (arg.starts_with("-")) {
      parsed.problem = "unknown option " + arg;
      return parsed;
    } else {
      parsed.problem = "unexpected argument " + arg;
      return parsed;
    }
  }
  return parsed;
}

std::string UsageText() {
  return "usage: synonyms [--help] [--version] [--list-words] [--game-dir DIR] [--words NAME|FILE] "
         "[--fullscreen | --window] [--mute]\n";
}

std::string OptionsHelpText() {
  return "  --game-dir DIR  play with the game files in DIR (word list, pictures, results)\n"
         "  --list-words    print the shipped word lists and end\n"
         "  --words NAME    play the shipped word list NAME instead of the classic one\n"
         "  --words FILE    play the word list in FILE (a .LET file, or a UTF-8 source\n"
         "                  ending in .txt), checked as synonyms-wordlist checks it\n"
         "  --fullscreen    start full screen\n"
         "  --window        start in a window\n"
         "  --mute          start with the sound off (F9 switches it)\n"
         "  --version       print the version and end\n"
         "  --help          print this help and end\n";
}

}  // namespace syn
