// The game in a window. It takes no arguments and runs in the current
// directory, which holds the game's data files.
//
// Environment:
//   SYN_LATENCY_LOG=path   log each key's arrival and the presentation of the
//                          next frame (latency_log.h), for measurements
//   SDL_AUDIODRIVER, SDL_VIDEODRIVER and the other SDL variables as usual
//
// Exit code: the game's own (0 for every orderly end); 1 when no window can
// be opened or the program fails unexpectedly.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "frontends/sdl/quit_signals.h"
#include "frontends/sdl/sdl_frontend.h"
#include "game/program.h"
#include "platform/codepage.h"
#include "platform/machine.h"

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

int main() {
  syn::InstallQuitSignalHandlers();

  syn::SdlFrontEnd::Options options;
  options.latency_log_path = EnvOrEmpty("SYN_LATENCY_LOG");

  std::string why_not;
  std::unique_ptr<syn::SdlFrontEnd> front_end;
  {
    const syn::QuitSignalsBlocked blocked;  // threads started now leave signals to us
    front_end = syn::SdlFrontEnd::Open(options, why_not);
  }
  if (!front_end) {
    std::fprintf(stderr, "synonyms: cannot open the game window: %s\n", why_not.c_str());
    return 1;
  }

  int exit_code = 1;
  std::string text_screen;
  try {
    syn::Machine pc(*front_end);
    exit_code = syn::RunProgram(pc);
    text_screen = pc.console.TextScreen();
  } catch (const std::exception& e) {
    front_end.reset();
    std::fprintf(stderr, "synonyms: %s\n", e.what());
    return 1;
  }
  front_end.reset();  // the window goes before the text screen is printed

  std::string shown = syn::Cp866ToUtf8(text_screen);
  if (!shown.empty() && shown.back() != '\n') shown += '\n';
  std::fputs(shown.c_str(), stdout);
  return exit_code;
}
