#include "frontends/sdl/command_line.h"

#include "platform/program_inputs.h"

namespace syn {
namespace {

constexpr const char* kGameDirOption = "--game-dir";

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  const std::string game_dir_with_value = std::string(kGameDirOption) + "=";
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
    } else if (arg == kGameDirOption || arg.starts_with(game_dir_with_value)) {
      std::string dir;
      if (arg == kGameDirOption) {
        if (i + 1 < args.size()) dir = args[++i];
      } else {
        dir = arg.substr(game_dir_with_value.size());
      }
      if (dir.empty()) {
        parsed.problem = std::string(kGameDirOption) + " needs a folder";
        return parsed;
      }
      o.game_dir = PathFromUtf8(dir);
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
  return "usage: synonyms [--help] [--version] [--game-dir DIR] [--fullscreen | --window] "
         "[--mute]\n";
}

std::string OptionsHelpText() {
  return "  --game-dir DIR  play with the game files in DIR (word list, pictures, results)\n"
         "  --fullscreen    start full screen\n"
         "  --window        start in a window\n"
         "  --mute          start with the sound off (F9 switches it)\n"
         "  --version       print the version and end\n"
         "  --help          print this help and end\n";
}

}  // namespace syn
