// The SHA-256 digest of a byte string (FIPS 180-4): the name of a table of
// results that no two lists share.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace syn {

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);

}  // namespace syn
