// PNG images to and from pages of colour indexes through the game palette.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace syn {

// 0xRRGGBB of each index of the game palette.
std::array<uint32_t, 16> GamePaletteRgb();

// Reads a 640 x 350 PNG as colour indexes: a palette-indexed file's indexes
// as they stand (each must be below 16), any other file's pixels as the
// nearest colour of the game palette. A file of another size is refused from
// its header, before its pixels are decoded. Throws PngError or
// std::runtime_error.
std::vector<uint8_t> ReadIndexesFromPng(const std::filesystem::path& file);

// Writes a page of colour indexes as a palette-indexed PNG with the game palette.
void WriteIndexesAsPng(const std::filesystem::path& file, const std::vector<uint8_t>& indexes);

}  // namespace syn
