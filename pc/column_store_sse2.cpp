// The column store's SSE2 routine: blocks of 16 x 16 bytes turned around with
// SSE2 unpacks.
#include "pc/column_store_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <array>

namespace syn::column_store::blocks {
namespace {

// Turns 16 x 16 bytes around their diagonal in four rounds of interleaving
// (bytes, pairs, fours, eights): x[k] holds bytes (k, 0..15) before, and x[j]
// holds bytes (0..15, kTransposedRow[j]) after. The loops here are unrolled
// whole at any optimisation level: at -O2 (the release build) GCC would
// otherwise keep the registers' arrays on the stack, and the block took more
// than twice as long.
[[gnu::always_inline]] inline void Transpose16x16(__m128i (&x)[16]) {
  __m128i t[16];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    t[i] = _mm_unpacklo_epi8(x[2 * i], x[2 * i + 1]);
    t[i + 8] = _mm_unpackhi_epi8(x[2 * i], x[2 * i + 1]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    x[i] = _mm_unpacklo_epi16(t[2 * i], t[2 * i + 1]);
    x[i + 8] = _mm_unpackhi_epi16(t[2 * i], t[2 * i + 1]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    t[i] = _mm_unpacklo_epi32(x[2 * i], x[2 * i + 1]);
    t[i + 8] = _mm_unpackhi_epi32(x[2 * i], x[2 * i + 1]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    x[i] = _mm_unpacklo_epi64(t[2 * i], t[2 * i + 1]);
    x[i + 8] = _mm_unpackhi_epi64(t[2 * i], t[2 * i + 1]);
  }
}
constexpr std::array<size_t, 16> kTransposedRow = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

// One block: columns `rows` bytes apart from `in` on, rows kRowBytes apart
// from `out` on.
[[gnu::always_inline]] inline void StoreBlockSse2(uint8_t* out, const uint8_t* in, size_t rows) {
  __m128i x[16];
#pragma GCC unroll 16
  for (size_t k = 0; k < 16; ++k) x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k * rows));
  Transpose16x16(x);
#pragma GCC unroll 16
  for (size_t j = 0; j < 16; ++j)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kTransposedRow[j] * kRowBytes), x[j]);
}

template <size_t kRows>
void StoreBlocksSse2(uint8_t* out, const uint8_t* in, size_t block_columns, size_t rows) {
  StoreBlocksWith<kRows, StoreBlockSse2>(out, in, block_columns, rows);
}

}  // namespace

// The routine as the dispatcher picks it (declared in column_store_impl.h).
constexpr SixteenRoutine kSse2Routine = {StoreBlocksSse2<pc::kPageHeight>,
                                         StoreBlocksSse2<pc::kLowResPageHeight>, StoreBlocksSse2<0>};

}  // namespace syn::column_store::blocks
#endif
