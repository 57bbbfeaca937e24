/*
 * Copies the command line and environment values into strings; an unset variable reads as empty.
 */
#include "host/program_inputs.h"

#include <cstdlib>

namespace syn {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // Skips the program's name; with argc 0 the range is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace syn
