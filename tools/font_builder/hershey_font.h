// Reading a Hershey font in the ".jhf" text form: one glyph a record, a
// five-digit number, a three-digit count of coordinate pairs (the first pair
// being the glyph's left and right bounds), then the pairs as letters
// relative to 'R'; " R" lifts the pen. Records may wrap over lines.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace syn::fontbuilder {

struct HersheyPoint {
  int x = 0;  // right of the glyph's centre
  int y = 0;  // down from the font's middle line; the baseline is y = 9
};

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<HersheyPoint>> strokes;  // polylines
};

struct HersheyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Glyphs in file order.
std::vector<HersheyGlyph> ReadHersheyFont(const std::filesystem::path& file);
std::vector<HersheyGlyph> ParseHersheyFont(const std::string& text);

}  // namespace syn::fontbuilder
