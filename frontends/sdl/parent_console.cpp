#include "frontends/sdl/parent_console.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#endif

namespace syn {

#if defined(_WIN32)
namespace {

// Whether the standard handle `which` leads to a file, a pipe or a console.
bool Leads(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace
#endif

bool UseParentConsole() {
#if defined(_WIN32)
  static const bool reaches = [] {
    // Output sent to a file or a pipe is kept as it is.
    if (Leads(STD_OUTPUT_HANDLE)) return Leads(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    SetConsoleOutputCP(CP_UTF8);  // the program's text is UTF-8
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
  }();
  return reaches;
#else
  return true;
#endif
}

}  // namespace syn
