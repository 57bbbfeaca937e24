// A shell command run from a test (the replay tool, mostly): what it wrote to
// its standard output and its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace syn::test {

struct CommandRun {
  int code = -1;  // -1 when it did not start or did not exit normally
  std::string out;
};

inline CommandRun RunShellCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace syn::test
