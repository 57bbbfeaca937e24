// The game in a window: synonyms. Its options are written in
// frontends/options/option_table.cpp (`synonyms --help` lists them), and its
// start-up is the one both desktop programs share (frontends/options/start_up.h);
// this file gives the window, its settings and where the texts go.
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
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontends/options/start_up.h"
#include "frontends/sdl/command_line.h"
#include "frontends/sdl/message_report.h"
#include "frontends/sdl/parent_console.h"
#include "frontends/sdl/quit_signals.h"
#include "frontends/sdl/sdl_frontend.h"
#include "frontends/sdl/window_settings.h"
#include "game/program.h"
#include "pc/codepage.h"
#include "host/game_folders.h"
#include "host/program_inputs.h"
#include "host/xdg_folder.h"
#if defined(_WIN32)
#include "host/windows/windows_host.h"
#endif

namespace {

std::string EnvOrEmpty(const char* name) { return syn::EnvironmentValue(name); }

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

// What was asked for on standard output; every problem and warning to the
// report, which shows them in a box where standard error is not seen.
class WindowOutput final : public syn::ProgramOutput {
 public:
  explicit WindowOutput(syn::MessageReport& report) : report_(report) {}
  void Print(const std::string& text) override { std::fputs(text.c_str(), stdout); }
  void Report(const std::string& text) override { report_.Tell(text); }

 private:
  syn::MessageReport& report_;
};

// The game in a window, with the settings it keeps.
class WindowProgram final : public syn::DesktopProgram {
 public:
  explicit WindowProgram(syn::MessageReport& report) : report_(report) {}

  int FailureCode() const override { return 1; }

  std::string TakeOptions(const syn::ParsedArguments& parsed) override {
    options_ = syn::WindowOptionsOf(parsed);
    settings_file_ = WindowSettingsFile();
    return {};
  }

  std::string MoreHelp() override {
    return "Window settings: " +
           (settings_file_.empty() ? std::string("not kept (no HOME)") : syn::Utf8FromPath(settings_file_)) +
           "\n";
  }

  syn::FrontEnd* Open(syn::ProgramOutput& out) override {
    syn::InstallQuitSignalHandlers();
    syn::SdlFrontEnd::Options options;
    options.latency_log_path = EnvOrEmpty("SYN_LATENCY_LOG");
    if (!settings_file_.empty()) {
      const syn::HostResult<syn::WindowSettings> kept = syn::LoadWindowSettings(settings_file_);
      if (kept) {
        options.window = kept.value();
      } else {
        out.Report("synonyms: window settings not read, the window starts as by default: " +
                   kept.error().message + "\n");
      }
    }
    if (options_.full_screen) options.window.full_screen = *options_.full_screen;
    std::string why_not;
    {
      const syn::QuitSignalsBlocked blocked;  // threads started now leave signals to us
      front_end_ = syn::SdlFrontEnd::Open(options, report_, why_not);
    }
    if (!front_end_) out.Report("synonyms: cannot open the game window: " + why_not + "\n");
    return front_end_.get();
  }

  int Play(syn::Machine& pc) override {
    syn::ProgramOptions program;
    program.sound_on = !options_.mute;
    return syn::RunProgram(pc, program);
  }

  int End(int code, const std::string& text_screen, syn::ProgramOutput& out) override {
    if (!settings_file_.empty()) {
      const syn::HostStatus saved =
          syn::SaveWindowSettings(settings_file_, front_end_->CurrentWindowSettings());
      if (!saved) out.Report("synonyms: window settings not kept: " + saved.error().message + "\n");
    }
    front_end_.reset();  // the window goes before the text screen is printed
    std::string shown = syn::Cp866ToUtf8(text_screen);
    if (!shown.empty() && shown.back() != '\n') shown += '\n';
    out.Print(shown);
    // A failed end's text screen says why (a missing word list, a save that
    // failed); where standard error is not seen, neither is this.
    if (code != 0) report_.Keep(shown);
    return code;
  }

  void Abandon() override { front_end_.reset(); }

 private:
  syn::MessageReport& report_;
  syn::WindowOptions options_;
  std::filesystem::path settings_file_;
  std::unique_ptr<syn::SdlFrontEnd> front_end_;
};

}  // namespace

int main(int argc, char** argv) {
  syn::UseParentConsole();  // what follows may print
  syn::MessageReport report;
  WindowOutput out(report);
  WindowProgram window(report);
  const int exit_code = syn::RunDesktopProgram(syn::Program::kWindow, argc, argv, window, out);
  report.ShowUnseen(exit_code);
  return exit_code;
}
