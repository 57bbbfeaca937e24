// The program's command line and environment as UTF-8 text, and UTF-8 text
// as a path: on Windows both come from their wide forms, so that a folder
// named in Cyrillic reaches the game intact; elsewhere they are the bytes
// as given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace syn {

// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The value of the environment variable `name`, empty when it is unset.
std::string EnvironmentValue(const char* name);

// The path that UTF-8 `text` names.
inline std::filesystem::path PathFromUtf8(const std::string& text) {
#if defined(_WIN32)
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}

// A path as UTF-8 text, for messages and for other programs.
inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace syn
