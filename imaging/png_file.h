// Reading and writing PNG files (through libpng) for the tools, the tests and
// the replay's screenshots. Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace syn {

// Any failure to read or write a PNG file: the message names the file.
struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PngImage {
  int width = 0;
  int height = 0;
  // True when the file is palette-indexed: `indexes` then holds one palette
  // index per pixel and `palette` the file's colours (0xRRGGBB).
  bool is_indexed = false;
  std::vector<uint8_t> indexes;
  std::vector<uint32_t> palette;
  // Every image, indexed or not: 0xRRGGBB per pixel and its opacity (255 is
  // opaque), row by row. Grey, 16-bit and low-depth files are expanded.
  std::vector<uint32_t> rgb;
  std::vector<uint8_t> alpha;
  bool has_alpha = false;  // the file carried an alpha channel or transparency

  // 0xRRGGBB of pixel (x, y).
  uint32_t Rgb(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Writes a w x h true-colour file; pixels holds w * h values, row by row.
void WritePngRgb(const std::filesystem::path& file, int width, int height, std::span<const uint32_t> pixels);

// Writes a w x h palette-indexed file; indexes holds w * h values, each below
// palette.size(), which is 1 to 256. `opacity` gives the first colours'
// opacities (0 transparent, 255 opaque); the colours after them are opaque.
void WritePngIndexed(const std::filesystem::path& file, int width, int height,
                     std::span<const uint8_t> indexes, std::span<const uint32_t> palette,
                     std::span<const uint8_t> opacity = {});

struct PngSize {
  int width = 0;
  int height = 0;
};

// Reads a PNG file. With `required`, a file of any other size is refused
// from its header, before a pixel is decoded or memory for them is taken.
PngImage ReadPng(const std::filesystem::path& file, std::optional<PngSize> required = std::nullopt);

}  // namespace syn
