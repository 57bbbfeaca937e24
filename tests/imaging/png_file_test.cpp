/*
 * Writes small PNG files, reads them back and compares pixels, palette, indexes and alpha, for
 * both true-colour and indexed images. It then checks that inconsistent arguments and unreadable
 * files raise PngError.
 */
#include "imaging/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

TEST(PngFile, RgbRoundTrip) {
  std::vector<uint32_t> pixels;
  // The three bytes of the factor differ, so swapped channels would show, and all 15 pixels are
  // distinct.
  for (uint32_t i = 0; i < 15; ++i) pixels.push_back(i * 0x112233u & 0xFFFFFFu);
  const TempGameFolder folder("png");
  const auto file = folder.File("rgb.png");
  WritePngRgb(file, 5, 3, pixels);
  const PngImage image = ReadPng(file);
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  EXPECT_FALSE(image.is_indexed);
  EXPECT_FALSE(image.has_alpha);
  EXPECT_EQ(image.rgb, pixels);
  // Column first, then row: 2 * 5 + 4 = 14, the last pixel.
  EXPECT_EQ(image.Rgb(4, 2), pixels[14]);
  // Alpha is filled in as opaque even when the file has none.
  EXPECT_EQ(image.alpha, std::vector<uint8_t>(15, 0xFF));
  std::filesystem::remove(file);
}

TEST(PngFile, IndexedRoundTripKeepsIndexesAndPalette) {
  const std::vector<uint8_t> indexes{0, 1, 2, 3, 3, 2, 1, 0};
  const std::vector<uint32_t> palette{0xFFFFFF, 0xAA0000, 0x00AA00, 0x000000};
  const TempGameFolder folder("png");
  const auto file = folder.File("indexed.png");
  WritePngIndexed(file, 4, 2, indexes, palette);
  const PngImage image = ReadPng(file);
  EXPECT_TRUE(image.is_indexed);
  EXPECT_EQ(image.indexes, indexes);
  EXPECT_EQ(image.palette, palette);
  EXPECT_EQ(image.Rgb(1, 0), 0xAA0000u);
  // Pixel 4 holds index 3, which is black in the palette.
  EXPECT_EQ(image.Rgb(0, 1), 0x000000u);
  EXPECT_FALSE(image.has_alpha);

  // Colour 0 transparent, 1 half, the rest opaque.
  WritePngIndexed(file, 4, 2, indexes, palette, std::vector<uint8_t>{0, 128});
  const PngImage clear = ReadPng(file);
  EXPECT_TRUE(clear.has_alpha);
  // Alpha is given per palette entry but read per pixel, through the index. The list may be
  // shorter than the palette: colours 2 and 3 have no entry and come back as 255.
  EXPECT_EQ(clear.alpha, (std::vector<uint8_t>{0, 128, 255, 255, 255, 255, 128, 0}));
  std::filesystem::remove(file);
}

TEST(PngFile, RejectsBadInput) {
  const TempGameFolder folder("png");
  const auto file = folder.File("bad.png");
  // Refused in turn: three pixels for a 2 x 2 image, index 2 in a two-colour palette, an empty
  // palette, and more alpha entries than colours.
  EXPECT_THROW(WritePngRgb(file, 2, 2, std::vector<uint32_t>(3)), PngError);
  EXPECT_THROW(WritePngIndexed(file, 1, 1, std::vector<uint8_t>{2}, std::vector<uint32_t>{0, 1}), PngError);
  EXPECT_THROW(WritePngIndexed(file, 1, 1, std::vector<uint8_t>{0}, {}), PngError);
  EXPECT_THROW(WritePngIndexed(file, 1, 1, std::vector<uint8_t>{0}, std::vector<uint32_t>{0},
                               std::vector<uint8_t>{0, 0}),
               PngError);
  WriteFile(file, "not a picture");
  EXPECT_THROW(ReadPng(file), PngError);
  std::filesystem::remove(file);
  // A missing file raises the same type as a malformed one.
  EXPECT_THROW(ReadPng(file), PngError);
}

}  // namespace
}  // namespace syn::test
