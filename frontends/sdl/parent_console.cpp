#include "frontends/sdl/parent_console.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#endif

namespace syn {

void UseParentConsole() {
#if defined(_WIN32)
  static bool joined = false;
  if (joined) return;
  joined = true;
  // Output sent to a file or a pipe is kept as it is.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  SetConsoleOutputCP(CP_UTF8);  // the program's text is UTF-8
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
#endif
}

}  // namespace syn
