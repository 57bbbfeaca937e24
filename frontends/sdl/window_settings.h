// What the window remembers between runs: full screen or not, and the
// window's size and place, kept as "key=value" lines in a small text file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "host/result.h"

namespace syn {

struct WindowSettings {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 960;
  static constexpr int kMinSize = 320;
  static constexpr int kMaxSize = 16384;

  bool full_screen = false;
  int width = kDefaultWidth;  // of the window when not full screen
  int height = kDefaultHeight;
  std::optional<int> x, y;  // unset: centred

  bool operator==(const WindowSettings&) const = default;
};

// The settings file in the player's settings folder ($XDG_CONFIG_HOME/synonyms).
inline constexpr const char* kWindowSettingsFileName = "window.conf";

// Reads the lines; a line that is not understood, or a value out of range,
// leaves its setting at the default.
WindowSettings ParseWindowSettings(const std::string& text);
std::string FormatWindowSettings(const WindowSettings& settings);

// The most a settings file holds: its few lines are far shorter.
inline constexpr size_t kMostWindowSettingsBytes = 4096;

// The settings in `file`, read as a data file is (host/files.h);
// the defaults when it is missing. An error naming the file when it is
// anything but a regular file of at most kMostWindowSettingsBytes, or cannot
// be read: the caller says so and starts with the defaults.
HostResult<WindowSettings> LoadWindowSettings(const std::filesystem::path& file);
// Writes a new file in place of the old one (made beside it under a name of
// its own, then renamed), making the folder first.
HostStatus SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace syn
