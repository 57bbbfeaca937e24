#include "frontends/sdl/message_report.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontends/sdl/parent_console.h"
#include "host/program_inputs.h"
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace syn {
namespace {

// Apart from the game window's own title, which the box follows at once.
constexpr int kBoxAttempts = 3;  // SDL_ShowSimpleMessageBox asked at most this often
constexpr const char* kErrorTitle = "Синонимы: ошибка";
constexpr const char* kWarningTitle = "Синонимы: предупреждение";

// `text` without blank lines and without each line's trailing blanks and CR.
std::string WithoutBlankLines(const std::string& text) {
  std::istringstream lines(text);
  std::string line, kept;
  while (std::getline(lines, line)) {
    const size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos) continue;
    kept += line.substr(0, end + 1) + "\n";
  }
  return kept;
}

}  // namespace

void MessageReport::Tell(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  Keep(text);
}

void MessageReport::Keep(const std::string& text) { kept_ += WithoutBlankLines(text); }

std::string MessageReport::BoxText() const {
  std::string text = kept_;
  if (!text.empty()) text.pop_back();  // the last line end
  return text;
}

void MessageReport::ShowUnseen(int exit_code) {
  if (shown_ || kept_.empty() || !StandardErrorUnseen()) return;
  shown_ = true;
  const bool error = exit_code != 0;
  const std::string log = EnvironmentValue("SYN_MESSAGE_BOX_LOG");
  if (!log.empty()) {
    std::string line = BoxText();
    for (size_t at = 0; (at = line.find('\n', at)) != std::string::npos; at += 2) line.replace(at, 1, "\\n");
    std::ofstream(PathFromUtf8(log), std::ios::app) << (error ? "error: " : "warning: ") << line << '\n';
    return;
  }
  // SDL tries the desktop's own dialog program first and then draws the box
  // itself in a process of its own; on a busy machine that can fail once
  // and work when asked again.
  for (int attempt = 1;; ++attempt) {
    if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING,
                                 error ? kErrorTitle : kWarningTitle, BoxText().c_str(), nullptr) == 0)
      return;
    if (attempt == kBoxAttempts) break;
  }
  std::fprintf(stderr, "synonyms: the message box could not be shown: %s\n", SDL_GetError());
}

bool StandardErrorUnseen() {
#if defined(_WIN32)
  return !UseParentConsole();
#else
  if (isatty(STDERR_FILENO) != 0) return false;
  return !EnvironmentValue("DISPLAY").empty() || !EnvironmentValue("WAYLAND_DISPLAY").empty();
#endif
}

}  // namespace syn
