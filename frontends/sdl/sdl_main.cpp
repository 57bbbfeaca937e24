// The game in a window.
//
//   synonyms [--help] [--version] [--list-words] [--game-dir DIR] [--words NAME|FILE]
//            [--fullscreen | --window] [--mute]
//
// --words plays a shipped list (--list-words names them) or a list file
// instead of the classic list; each list keeps its own results file.
//
// Where the game's files are: the folder given with --game-dir; otherwise
// the current folder when it holds the word list; otherwise the installed
// game, with the player's own folder ($XDG_DATA_HOME/synonyms) in front of
// it (host/game_folders.h). The window's settings are kept in
// $XDG_CONFIG_HOME/synonyms. On Windows a portable folder comes before the
// installed game, the player's folder is %APPDATA%\Synonyms and the window's
// settings are in %LOCALAPPDATA%\Synonyms (host/windows/game_folders.cpp).
//
// Environment:
//   HOME, XDG_DATA_HOME, XDG_CONFIG_HOME   the player's folders
//   SYN_LATENCY_LOG=path   log each key's arrival and the presentation of the
//                          next frame (latency_log.h), for measurements
//   SYN_MESSAGE_BOX_LOG=path  write the message box's text to a file instead
//                          of showing the box (message_report.h), for tests
//   SDL_AUDIODRIVER, SDL_VIDEODRIVER and the other SDL variables as usual
//
// Exit code: the game's own (0 for every orderly end); 2 for a bad command
// line or a word list that cannot be played; 1 when no window can be opened
// or the program fails unexpectedly.
//
// Messages go to standard error; where no one sees it (started from a
// desktop, with no console or terminal), they and the text screen of a
// failed end are shown in one message box before the program ends
// (message_report.h).
#include <SDL.h>  // on Windows main becomes SDL_main, which SDL's entry point calls

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/command_line.h"
#include "frontends/sdl/message_report.h"
#include "frontends/sdl/parent_console.h"
#include "frontends/sdl/quit_signals.h"
#include "frontends/sdl/sdl_frontend.h"
#include "frontends/sdl/window_settings.h"
#include "frontends/options/word_list_option.h"
#include "game/program.h"
#include "pc/codepage.h"
#include "host/game_folders.h"
#include "pc/machine.h"
#include "host/program_inputs.h"
#include "host/xdg_folder.h"
#if defined(_WIN32)
#include "host/windows/windows_host.h"
#endif
#include "program_version.h"

namespace {

constexpr int kBadCommandLine = 2;

std::string EnvOrEmpty(const char* name) { return syn::EnvironmentValue(name); }

syn::HostResult<syn::GameFolderChoice> GameFoldersFor(const syn::CommandLine& options) {
  return syn::ChooseGameFolders(
      syn::GatherGameFolderInputs(options.game_dir, EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")));
}

// $XDG_CONFIG_HOME/synonyms/window.conf (on Windows in %LOCALAPPDATA%\Synonyms);
// empty when there is no such folder.
std::filesystem::path WindowSettingsFile() {
#if defined(_WIN32)
  const std::filesystem::path folder = syn::WindowSettingsFolder();
  return folder.empty() ? folder : folder / syn::kWindowSettingsFileName;
#else
  const auto config =
      syn::XdgBaseFolder("XDG_CONFIG_HOME", EnvOrEmpty("XDG_CONFIG_HOME"), EnvOrEmpty("HOME"), ".config");
  if (!config) return {};
  return config.value() / syn::kPlayerFolderName / syn::kWindowSettingsFileName;
#endif
}

void PrintHelp(const syn::HostResult<syn::GameFolderChoice>& folders, const std::filesystem::path& settings) {
  std::string text = "Synonyms " + std::string(syn::kProgramVersion) +
                     ": a word game for learning German synonyms.\n\n" + syn::UsageText() + "\n" +
                     syn::OptionsHelpText() + "\n" + syn::DescribeGameFolders(folders);
  text += "Window settings: " +
          (settings.empty() ? std::string("not kept (no HOME)") : syn::Utf8FromPath(settings)) + "\n";
  std::fputs(text.c_str(), stdout);
}

}  // namespace

namespace {

int Main(int argc, char** argv, syn::MessageReport& report) {
  const syn::ParsedCommandLine parsed = syn::ParseCommandLine(syn::ProgramArguments(argc, argv));
  syn::UseParentConsole();  // what follows may print
  if (!parsed.problem.empty()) {
    report.Tell("synonyms: " + parsed.problem + "\n" + syn::UsageText());
    return kBadCommandLine;
  }
  const syn::CommandLine& command = parsed.options;
  if (command.version) {
    std::printf("synonyms %s\n", syn::kProgramVersion);
    return 0;
  }
  const syn::HostResult<syn::GameFolderChoice> chosen = GameFoldersFor(command);
  const std::filesystem::path settings_file = WindowSettingsFile();
  if (command.help) {
    PrintHelp(chosen, settings_file);
    return 0;
  }
  if (!chosen) {
    report.Tell("synonyms: " + chosen.error().message + "\n");
    return 1;
  }
  const syn::GameFolderChoice& folders = chosen.value();
  if (command.list_words) {
    std::string problem;
    const std::string lists = syn::ShippedListsText(folders.folders, problem);
    if (!problem.empty()) {
      report.Tell("synonyms: " + problem + "\n");
      return kBadCommandLine;
    }
    std::fputs(lists.c_str(), stdout);
    return 0;
  }
  syn::ChosenWordList words;
  if (command.words) {
    words = syn::ChooseWordList(*command.words, folders.folders);
    report.Tell(words.report);
    if (words.refused) return kBadCommandLine;
  }
  syn::InstallQuitSignalHandlers();

  syn::SdlFrontEnd::Options options;
  options.latency_log_path = EnvOrEmpty("SYN_LATENCY_LOG");
  if (!settings_file.empty()) {
    const syn::HostResult<syn::WindowSettings> kept = syn::LoadWindowSettings(settings_file);
    if (kept) {
      options.window = kept.value();
    } else {
      report.Tell("synonyms: window settings not read, the window starts as by default: " +
                  kept.error().message + "\n");
    }
  }
  if (command.full_screen) options.window.full_screen = *command.full_screen;

  std::string why_not;
  std::unique_ptr<syn::SdlFrontEnd> front_end;
  {
    const syn::QuitSignalsBlocked blocked;  // threads started now leave signals to us
    front_end = syn::SdlFrontEnd::Open(options, report, why_not);
  }
  if (!front_end) {
    report.Tell("synonyms: cannot open the game window: " + why_not + "\n");
    return 1;
  }

  if (const syn::HostStatus prepared = syn::PrepareOwnFolder(folders); !prepared)
    report.Tell("synonyms: " + prepared.error().message + " (results cannot be saved)\n");

  int exit_code = 1;
  std::string text_screen;
  try {
    syn::Machine pc(*front_end, folders.folders);
    syn::UseWordList(words, pc);
    syn::ProgramOptions program;
    program.sound_on = !command.mute;
    exit_code = syn::RunProgram(pc, program);
    text_screen = pc.console.TextScreen();
  } catch (const std::exception& e) {
    front_end.reset();
    report.Tell(std::string("synonyms: ") + e.what() + "\n");
    return 1;
  }
  if (!settings_file.empty()) {
    const syn::HostStatus saved = syn::SaveWindowSettings(settings_file, front_end->CurrentWindowSettings());
    if (!saved) report.Tell("synonyms: window settings not kept: " + saved.error().message + "\n");
  }
  front_end.reset();  // the window goes before the text screen is printed

  std::string shown = syn::Cp866ToUtf8(text_screen);
  if (!shown.empty() && shown.back() != '\n') shown += '\n';
  std::fputs(shown.c_str(), stdout);
  // A failed end's text screen says why (a missing word list, a save that
  // failed); where standard error is not seen, neither is this.
  if (exit_code != 0) report.Keep(shown);
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  syn::MessageReport report;
  int exit_code = 1;
  // Whatever the steps above let through still ends the program with a message.
  try {
    exit_code = Main(argc, argv, report);
  } catch (const std::exception& e) {
    report.Tell(std::string("synonyms: ") + e.what() + "\n");
  } catch (...) {
    report.Tell("synonyms: unexpected failure\n");
  }
  report.ShowUnseen(exit_code);
  return exit_code;
}
