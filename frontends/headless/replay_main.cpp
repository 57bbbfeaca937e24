// synonyms-replay: runs the game headless from a script.
//
//   synonyms-replay [--dir DIR] [--words NAME|FILE] [--start HH:MM:SS] [--shots DIR] [--trace] SCRIPT
//   synonyms-replay --list-words [--dir DIR] | --help | --version
//
// Without --dir the game's files are found as the window program finds them
// (host/game_folders.h): the current folder when it holds the word list,
// otherwise the installed game with the player's own folder in front of it.
//
// Prints the text screen's lines and "exit N" when the program ends (exit
// code N), or "script ended" (exit code 3) when the game waits for a key the
// script does not give. Usage, script and screenshot errors, and a word list
// that cannot be played (--words, as the window program takes it), exit with 2.
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/replay_script.h"
#include "frontends/options/word_list_option.h"
#include "game/program.h"
#include "pc/codepage.h"
#include "host/game_folders.h"
#include "pc/machine.h"
#include "host/program_inputs.h"
#include "program_version.h"

namespace {

constexpr int kReplayFailed = 2;
constexpr int kScriptEndedCode = 3;

constexpr const char* kUsage =
    "usage: synonyms-replay [--dir DIR] [--words NAME|FILE] [--start HH:MM:SS] [--shots DIR] [--trace] "
    "SCRIPT\n"
    "       synonyms-replay [--dir DIR] --list-words\n";

struct Arguments {
  std::optional<std::filesystem::path> dir;  // unset: the game's own rule
  bool help = false;
  bool version = false;
  bool list_words = false;
  std::optional<std::string> words;  // unset: the classic list
  std::filesystem::path shots = ".";
  int64_t start_us = int64_t{12} * 3600 * 1'000'000;
  bool trace = false;
  std::filesystem::path script;
};

// "HH:MM:SS" as microseconds since midnight.
std::optional<int64_t> ParseStart(const std::string& s) {
  auto two = [&s](size_t at) -> int {
    const bool digits = std::isdigit(static_cast<unsigned char>(s[at])) &&
                        std::isdigit(static_cast<unsigned char>(s[at + 1]));
    return digits ? (s[at] - '0') * 10 + (s[at + 1] - '0') : -1;
  };
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
  const int h = two(0), m = two(3), sec = two(6);
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return std::nullopt;
  return ((int64_t{h} * 60 + m) * 60 + sec) * 1'000'000;
}

// A bad command line; main prints it with the usage line.
struct UsageError {
  std::string problem;
};

[[noreturn]] void Usage(const std::string& problem) { throw UsageError{problem}; }

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments a;
  bool have_script = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) Usage(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help") {
      a.help = true;
    } else if (arg == "--version") {
      a.version = true;
    } else if (arg == "--dir") {
      a.dir = syn::PathFromUtf8(value());
    } else if (arg == "--list-words") {
      a.list_words = true;
    } else if (arg == "--words") {
      a.words = value();
    } else if (arg == "--shots") {
      a.shots = syn::PathFromUtf8(value());
    } else if (arg == "--start") {
      const std::string text = value();
      const auto start = ParseStart(text);
      if (!start) Usage("--start needs HH:MM:SS, not '" + text + "'");
      a.start_us = *start;
    } else if (arg == "--trace") {
      a.trace = true;
    } else if (arg.starts_with("--")) {
      Usage("unknown option " + arg);
    } else if (have_script) {
      Usage("only one script, please");
    } else {
      a.script = syn::PathFromUtf8(arg);
      have_script = true;
    }
  }
  if (!have_script && !a.help && !a.version && !a.list_words) Usage("no script given");
  return a;
}

std::string EnvOrEmpty(const char* name) { return syn::EnvironmentValue(name); }

syn::HostResult<syn::GameFolderChoice> GameFoldersFor(const Arguments& args) {
  return syn::ChooseGameFolders(
      syn::GatherGameFolderInputs(args.dir, EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")));
}

}  // namespace

namespace {

int Main(int argc, char** argv) {
  Arguments args;
  try {
    args = ParseArguments(syn::ProgramArguments(argc, argv));
  } catch (const UsageError& e) {
    std::cerr << "synonyms-replay: " << e.problem << "\n" << kUsage;
    return kReplayFailed;
  }
  if (args.version) {
    std::cout << "synonyms-replay " << syn::kProgramVersion << "\n";
    return 0;
  }
  const syn::HostResult<syn::GameFolderChoice> chosen = GameFoldersFor(args);
  if (args.help) {
    std::cout << "Plays the game headless from a script of keys and waits.\n\n"
              << kUsage << "\n"
              << syn::DescribeGameFolders(chosen);
    return 0;
  }
  if (!chosen) {
    std::cerr << "synonyms-replay: " << chosen.error().message << "\n";
    return kReplayFailed;
  }
  const syn::GameFolderChoice& folders = chosen.value();
  if (args.list_words) {
    std::string problem;
    const std::string lists = syn::ShippedListsText(folders.folders, problem);
    if (!problem.empty()) {
      std::cerr << "synonyms-replay: " << problem << "\n";
      return kReplayFailed;
    }
    std::cout << lists;
    return 0;
  }
  syn::ChosenWordList words;
  if (args.words) {
    words = syn::ChooseWordList(*args.words, folders.folders);
    std::cerr << words.report;
    if (words.refused) return kReplayFailed;
  }
  if (const syn::HostStatus prepared = syn::PrepareOwnFolder(folders); !prepared)
    std::cerr << "synonyms-replay: " << prepared.error().message << " (results cannot be saved)\n";
  syn::ReplayScript script;
  try {
    script = syn::LoadReplayScript(args.script);
  } catch (const syn::ScriptError& e) {
    std::cerr << args.script.string() << ": " << e.what() << "\n";
    return kReplayFailed;
  } catch (const std::exception& e) {
    std::cerr << "synonyms-replay: " << e.what() << "\n";
    return kReplayFailed;
  }

  try {
    std::error_code ignored;
    std::filesystem::create_directories(args.shots, ignored);
    syn::HeadlessOptions options;
    options.start_us = args.start_us;
    options.shots_dir = args.shots;
    options.trace = args.trace ? &std::cout : nullptr;
    syn::HeadlessFrontEnd front_end(std::move(script), options);
    syn::Machine pc(front_end, folders.folders);
    syn::UseWordList(words, pc);
    front_end.Attach(pc.ega);
    int code = 0;
    try {
      code = syn::RunProgram(pc);
    } catch (const syn::ProgramEnd& end) {
      code = end.code;
    } catch (const syn::ScriptEnded&) {
      std::cout << "script ended" << std::endl;
      return kScriptEndedCode;
    }
    std::cout << syn::Cp866ToUtf8(pc.console.TextScreen()) << "exit " << code << std::endl;
    return code;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "synonyms-replay: " << e.what() << "\n";
    return kReplayFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever the steps above let through still ends the program with a message.
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", "synonyms-replay", e.what());
  } catch (...) {
    std::fputs("synonyms-replay: unexpected failure\n", stderr);
  }
  return kReplayFailed;
}
