// The column store's AVX-512 VBMI routine: blocks of 16 x 16 bytes turned
// around with two-source byte permutes, stored a band of 16 rows at a time
// where the blocks span the row. Its functions are compiled for those
// instructions alone; the dispatcher runs them only where the processor has
// them.
#include "pc/column_store_impl.h"

#if defined(SYN_COLUMN_STORE_VBMI)
#include <immintrin.h>

#include <array>
#include <utility>

namespace syn::column_store::blocks {
namespace {

#define SYN_VBMI_TARGET gnu::target("avx512f,avx512bw,avx512vbmi")

// A 16 x 16 block turned around with two rounds of four two-source byte
// permutes (vpermt2b) instead of 64 unpacks. Four registers take four
// columns each (16 bytes a column, a column to each 128-bit lane); the first
// round gathers 8 x 8 quarters (rows 0-7 or 8-15 of columns 0-7 or 8-15,
// eight bytes a row) from two of them, the second joins two quarters into
// four whole rows of 16 bytes, one to a lane.
//
// Byte 8r + c of a quarter of rows `half` * 8 on: column c, row 8 half + r,
// from lane c % 4 of the first register (c < 4) or the second.
constexpr std::array<uint8_t, 64> QuarterIndex(size_t half) {
  std::array<uint8_t, 64> index{};
  for (size_t r = 0; r < 8; ++r)
    for (size_t c = 0; c < 8; ++c)
      index[8 * r + c] = static_cast<uint8_t>((c < 4 ? 0 : 64) + 16 * (c % 4) + 8 * half + r);
  return index;
}
// Byte 16j + c of four rows `fourth` * 4 on (of a quarter's eight): column
// c, from the left quarter (c < 8) or the right one.
constexpr std::array<uint8_t, 64> RowsIndex(size_t fourth) {
  std::array<uint8_t, 64> index{};
  for (size_t j = 0; j < 4; ++j)
    for (size_t c = 0; c < 16; ++c)
      index[16 * j + c] = static_cast<uint8_t>((c < 8 ? 0 : 64) + 8 * (4 * fourth + j) + c % 8);
  return index;
}
alignas(64) constexpr std::array<std::array<uint8_t, 64>, 4> kVbmiIndex = {QuarterIndex(0), QuarterIndex(1),
                                                                           RowsIndex(0), RowsIndex(1)};

[[SYN_VBMI_TARGET]] inline __m512i LoadFourColumns(const uint8_t* in, size_t rows) {
  __m512i x = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
  x = _mm512_inserti32x4(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + rows)), 1);
  x = _mm512_inserti32x4(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * rows)), 2);
  return _mm512_inserti32x4(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * rows)), 3);
}

// Lane i of x to out + i * kRowBytes. (The extraction's zero-masking form
// with every element kept: the plain form, and the cast for lane 0, leave
// GCC 12 warning of an undefined operand.)
[[SYN_VBMI_TARGET]] inline void StoreFourRows(uint8_t* out, __m512i x) {
  constexpr __mmask8 kWholeLane = 0xF;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_maskz_extracti32x4_epi32(kWholeLane, x, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kRowBytes),
                   _mm512_maskz_extracti32x4_epi32(kWholeLane, x, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * kRowBytes),
                   _mm512_maskz_extracti32x4_epi32(kWholeLane, x, 2));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * kRowBytes),
                   _mm512_maskz_extracti32x4_epi32(kWholeLane, x, 3));
}

// Turns the 16 x 16 block of columns `rows` bytes apart from `in` on into
// four registers of four rows (rows 4p to 4p + 3 in rows[p], one to a lane).
[[SYN_VBMI_TARGET]] inline void TurnBlockVbmi(__m512i (&rows_out)[4], const uint8_t* in, size_t rows) {
  const __m512i quarter_top = _mm512_load_si512(kVbmiIndex[0].data());
  const __m512i quarter_bottom = _mm512_load_si512(kVbmiIndex[1].data());
  const __m512i rows_first = _mm512_load_si512(kVbmiIndex[2].data());
  const __m512i rows_second = _mm512_load_si512(kVbmiIndex[3].data());
  const __m512i left = LoadFourColumns(in, rows), left_mid = LoadFourColumns(in + 4 * rows, rows);
  const __m512i right_mid = LoadFourColumns(in + 8 * rows, rows),
                right = LoadFourColumns(in + 12 * rows, rows);
  const __m512i top_left = _mm512_permutex2var_epi8(left, quarter_top, left_mid);
  const __m512i bottom_left = _mm512_permutex2var_epi8(left, quarter_bottom, left_mid);
  const __m512i top_right = _mm512_permutex2var_epi8(right_mid, quarter_top, right);
  const __m512i bottom_right = _mm512_permutex2var_epi8(right_mid, quarter_bottom, right);
  rows_out[0] = _mm512_permutex2var_epi8(top_left, rows_first, top_right);
  rows_out[1] = _mm512_permutex2var_epi8(top_left, rows_second, top_right);
  rows_out[2] = _mm512_permutex2var_epi8(bottom_left, rows_first, bottom_right);
  rows_out[3] = _mm512_permutex2var_epi8(bottom_left, rows_second, bottom_right);
}

[[SYN_VBMI_TARGET]] inline void StoreBlockVbmi(uint8_t* out, const uint8_t* in, size_t rows) {
  __m512i four_rows[4];
  TurnBlockVbmi(four_rows, in, rows);
#pragma GCC unroll 4
  for (size_t p = 0; p < 4; ++p) StoreFourRows(out + 4 * p * kRowBytes, four_rows[p]);
}

// A band of 16 whole rows (80 columns, five blocks) lies in 1,280 bytes one
// after the other: 20 stores of 64 bytes instead of 80 of 16. The 16 bytes
// at band offset 16t are row t / 5 of block t % 5, lane t / 5 % 4 of that
// block's register t / 20; each store joins four such lanes (two lane
// shuffles, the second merged into the first).
template <size_t kStore>
[[SYN_VBMI_TARGET]] inline void StoreBandLine(uint8_t* out, const __m512i (&blocks)[5][4]) {
  constexpr size_t kT = 4 * kStore;
  constexpr auto kSource = [](size_t t) { return std::pair{t % 5, t / 20}; };
  constexpr auto kLane = [](size_t t) { return static_cast<int>(t / 5 % 4); };
  // Lanes 0 and 2 from the first and third chunks' registers, lanes 1 and 3
  // from the second and fourth's.
  const auto [b0, q0] = kSource(kT);
  const auto [b1, q1] = kSource(kT + 1);
  const auto [b2, q2] = kSource(kT + 2);
  const auto [b3, q3] = kSource(kT + 3);
  constexpr int kEven = kLane(kT) | kLane(kT + 2) << 4;
  constexpr int kOdd = kLane(kT + 1) << 2 | kLane(kT + 3) << 6;
  constexpr __mmask8 kAllLanes = 0xFF, kOddLanes = 0xCC;  // 64-bit elements
  const __m512i even = _mm512_maskz_shuffle_i64x2(kAllLanes, blocks[b0][q0], blocks[b2][q2], kEven);
  _mm512_storeu_si512(out + 64 * kStore,
                      _mm512_mask_shuffle_i64x2(even, kOddLanes, blocks[b1][q1], blocks[b3][q3], kOdd));
}

template <size_t... kStores>
[[SYN_VBMI_TARGET]] inline void StoreBandLines(uint8_t* out, const __m512i (&blocks)[5][4],
                                               std::index_sequence<kStores...>) {
  (StoreBandLine<kStores>(out, blocks), ...);
}

[[SYN_VBMI_TARGET]] inline void StoreBandVbmi(uint8_t* out, const uint8_t* in, size_t rows) {
  __m512i blocks[5][4];
#pragma GCC unroll 5
  for (size_t b = 0; b < 5; ++b) TurnBlockVbmi(blocks[b], in + 16 * b * rows, rows);
  StoreBandLines(out, blocks, std::make_index_sequence<20>());
}

// Whole bands when the blocks span the row, blocks otherwise; flattened, so
// that the helpers, compiled for the same instructions, are inlined into the
// loop.
template <size_t kRows>
[[SYN_VBMI_TARGET, gnu::flatten]] void StoreBlocksVbmi(uint8_t* out, const uint8_t* in, size_t block_columns,
                                                       size_t run_rows) {
  if (block_columns != kRowBytes) {
    StoreBlocksWith<kRows, StoreBlockVbmi>(out, in, block_columns, run_rows);
    return;
  }
  const size_t rows = kRows ? kRows : run_rows;
  for (size_t top = 0; top < rows; top += 16) {
    const size_t r = std::min(top, rows - 16);  // the last band, as the last block, may overlap
    StoreBandVbmi(out + r * kRowBytes, in + r, rows);
  }
}

}  // namespace

// The routine as the dispatcher picks it (declared in column_store_impl.h).
constexpr SixteenRoutine kVbmiRoutine = {StoreBlocksVbmi<pc::kPageHeight>,
                                         StoreBlocksVbmi<pc::kLowResPageHeight>, StoreBlocksVbmi<0>};
#undef SYN_VBMI_TARGET

}  // namespace syn::column_store::blocks
#endif
