// The column store's portable routine: blocks of 8 x 8 bytes turned around
// in general registers.
#include <array>
#include <bit>
#include <cstring>

#include "pc/column_store_impl.h"

namespace syn::column_store::blocks {
namespace {

// Turns 8 x 8 bytes around their diagonal: byte j of word i becomes byte i
// of word j (swapping 4 x 4, then 2 x 2, then single bytes across it).
void Transpose8x8(std::array<uint64_t, 8>& a) {
  for (int i = 0; i < 4; ++i) {
    const uint64_t t = ((a[i] >> 32) ^ a[i + 4]) & 0x00000000FFFFFFFFull;
    a[i + 4] ^= t;
    a[i] ^= t << 32;
  }
  for (int i : {0, 1, 4, 5}) {
    const uint64_t t = ((a[i] >> 16) ^ a[i + 2]) & 0x0000FFFF0000FFFFull;
    a[i + 2] ^= t;
    a[i] ^= t << 16;
  }
  for (int i : {0, 2, 4, 6}) {
    const uint64_t t = ((a[i] >> 8) ^ a[i + 1]) & 0x00FF00FF00FF00FFull;
    a[i + 1] ^= t;
    a[i] ^= t << 8;
  }
}

}  // namespace

Covered StorePortableBlocks(uint8_t* out, const uint8_t* in, size_t rows, size_t rows_used,
                            size_t whole_columns) {
  if constexpr (std::endian::native != std::endian::little) return {};
  Covered covered;
  covered.rows = whole_columns >= 8 ? rows_used / 8 * 8 : 0;
  covered.columns = covered.rows ? whole_columns / 8 * 8 : 0;
  std::array<uint64_t, 8> a;
  for (size_t r = 0; r < covered.rows; r += 8)
    for (size_t c = 0; c < covered.columns; c += 8) {
#pragma GCC unroll 8
      for (size_t k = 0; k < 8; ++k) std::memcpy(&a[k], in + (c + k) * rows + r, 8);
      Transpose8x8(a);
#pragma GCC unroll 8
      for (size_t j = 0; j < 8; ++j) std::memcpy(out + (r + j) * kRowBytes + c, &a[j], 8);
    }
  return covered;
}

}  // namespace syn::column_store::blocks
