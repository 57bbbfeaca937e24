/*
 * Turns a PNG into a page of colour indexes and back. An indexed PNG keeps its indexes as they
 * stand, without a look at its own palette, while other images are matched pixel by pixel to the
 * nearest game colour.
 */
#include "tools/picture_tool/picture_png.h"

#include <stdexcept>
#include <string>

#include "display/palette.h"
#include "imaging/png_file.h"
#include "pc/ega.h"
#include "tools/picture_codec/picture_layout.h"

namespace syn {
namespace {

// Compares the three low bytes and ignores the top one. The largest sum, 3 * 255 * 255 = 195075,
// fits an int, and no root is needed to rank distances.
int SquaredDistance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The strict comparison lets the lowest index win a tie, so equal palette colours give the first
// of them.
uint8_t NearestIndex(uint32_t rgb, const std::array<uint32_t, 16>& palette) {
  uint8_t best = 0;
  for (uint8_t i = 1; i < 16; ++i)
    if (SquaredDistance(rgb, palette[i]) < SquaredDistance(rgb, palette[best])) best = i;
  return best;
}

}  // namespace

std::array<uint32_t, 16> GamePaletteRgb() {
  std::array<uint32_t, 16> rgb{};
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = EgaAdapter::ColourValueToRgb(static_cast<uint8_t>(GamePalette[i + 1]));
  return rgb;
}

std::vector<uint8_t> ReadIndexesFromPng(const std::filesystem::path& file) {
  // The size is checked from the header: a huge image is refused undecoded.
  const PngImage image = ReadPng(file, PngSize{picture::kWidth, picture::kHeight});
  if (image.is_indexed) {
    for (const uint8_t index : image.indexes)
      if (index >= 16)
        throw std::runtime_error(file.string() + ": palette index " + std::to_string(index) +
                                 " used; a picture has the indexes 0 to 15 only");
    return image.indexes;
  }
  const auto palette = GamePaletteRgb();
  std::vector<uint8_t> indexes(image.rgb.size());
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = NearestIndex(image.rgb[i], palette);
  return indexes;
}

void WriteIndexesAsPng(const std::filesystem::path& file, const std::vector<uint8_t>& indexes) {
  const auto palette = GamePaletteRgb();
  WritePngIndexed(file, picture::kWidth, picture::kHeight, indexes, palette);
}

}  // namespace syn
