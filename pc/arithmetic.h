// The game's arithmetic: 32-bit values that wrap as the PC's registers do,
// and real values rounded to whole numbers with halves away from zero.
#pragma once

#include <cmath>
#include <cstdint>

namespace syn {

// The low 32 bits of `v`, as a signed 32-bit value.
constexpr int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// `x` rounded to the nearest whole number, halves away from zero.
template <typename Int = int>
Int RoundHalfAway(double x) {
  return static_cast<Int>(std::lround(x));
}

}  // namespace syn
