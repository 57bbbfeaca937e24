// The graphics driver and stroked font images linked into the program and
// registered from memory at start-up (no driver or font file is read).
#pragma once

#include <cstdint>
#include <span>

namespace syn {

std::span<const uint8_t> EgaVgaDriverImage();
std::span<const uint8_t> TriplexFontImage();  // generated at build time

}  // namespace syn
