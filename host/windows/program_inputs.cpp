#include "host/program_inputs.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

#include "host/windows/windows_host.h"

namespace syn {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // The narrow argv holds the system's code page, which cannot spell every
  // name: the wide command line can.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

std::string EnvironmentValue(const char* name) {
  const wchar_t* value = _wgetenv(WideFromUtf8(name).c_str());
  return value != nullptr ? Utf8FromWide(value) : "";
}

}  // namespace syn
