// What the window remembers between runs: full screen or not, and the
// window's size and place, kept as "key=value" lines in a small text file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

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

// The defaults when the file is missing or cannot be read.
WindowSettings LoadWindowSettings(const std::filesystem::path& file);
// Writes a new file in place of the old one (made beside it, then renamed),
// making the folder first. Returns an error text, empty when saved.
std::string SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace syn
