/*
 * Turns the window's settings into key=value lines and back, and keeps them in a small file.
 * Loading reads a bounded number of bytes and hands them to the parser, which passes over unknown
 * keys and unusable values, so damaged text still yields usable settings. Saving formats the
 * settings and replaces the file. Errors returned to the caller concern the file, its folder or
 * its size, not its wording.
 */
#include "frontends/sdl/window_settings.h"

#include <charconv>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/files.h"

namespace syn {
namespace {

constexpr int kMaxPlace = 100000;  // far beyond any desktop, in either direction

// The whole text must be the number: "800px", " 800", "+800" and an empty value give nothing, and
// so does a number out of range or too large for an int.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

WindowSettings ParseWindowSettings(const std::string& text) {
  WindowSettings s;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (key == "fullscreen") {
      if (const auto flag = NumberIn(value, 0, 1)) s.full_screen = *flag == 1;
    } else if (key == "width") {
      s.width = NumberIn(value, WindowSettings::kMinSize, WindowSettings::kMaxSize).value_or(s.width);
    } else if (key == "height") {
      s.height = NumberIn(value, WindowSettings::kMinSize, WindowSettings::kMaxSize).value_or(s.height);
    } else if (key == "x") {
      // A bad width or height leaves the earlier value standing, but a bad x clears one set by an
      // earlier line; unless a later line sets x again, the check after the loop then drops y too.
      s.x = NumberIn(value, -kMaxPlace, kMaxPlace);
    } else if (key == "y") {
      s.y = NumberIn(value, -kMaxPlace, kMaxPlace);
    }
  }
  if (!s.x || !s.y) s.x = s.y = std::nullopt;  // a place needs both
  return s;
}

std::string FormatWindowSettings(const WindowSettings& s) {
  std::string text = "fullscreen=" + std::to_string(s.full_screen ? 1 : 0) + "\n" +
                     "width=" + std::to_string(s.width) + "\n" + "height=" + std::to_string(s.height) + "\n";
  if (s.x && s.y) text += "x=" + std::to_string(*s.x) + "\ny=" + std::to_string(*s.y) + "\n";
  return text;
}

HostResult<WindowSettings> LoadWindowSettings(const std::filesystem::path& file) {
  const auto of_file = [&file](int code, const std::string& why) {
    return HostError{code, file.string() + ": " + why};
  };
  HostResult<DataFile> opened = DataFile::Open(file);
  if (!opened) {
    // No file yet, as on a first run, counts as success and gives the default settings.
    if (IsMissingFile(opened.error())) return WindowSettings{};
    return of_file(opened.error().code, opened.error().message);
  }
  const std::string too_large = "larger than " + std::to_string(kMostWindowSettingsBytes) + " bytes";
  if (opened.value().size() > kMostWindowSettingsBytes) return of_file(0, too_large);
  // One byte more than the most, to see a file that grew after its open.
  std::vector<uint8_t> bytes(kMostWindowSettingsBytes + 1);
  const HostResult<size_t> got = opened.value().Read(bytes);
  if (!got) return of_file(got.error().code, got.error().message);
  if (got.value() > kMostWindowSettingsBytes) return of_file(0, too_large);
  return ParseWindowSettings(
      std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got.value())));
}

HostStatus SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
  std::error_code error;
  // A folder that already exists sets no error, so the save stops here only when the folder cannot
  // be had.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return HostError{error.value(), file.parent_path().string() + ": " + error.message()};
  return ReplaceFile(file, FormatWindowSettings(settings));
}

}  // namespace syn
