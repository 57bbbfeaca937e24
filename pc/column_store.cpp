#include "pc/column_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "pc/pc_facts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The VBMI routine is built where GCC and clang can compile a routine for
// instructions beyond the build's baseline, picked at run time; not for
// Windows, where GCC does not align the stack for 64-byte register spills.
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__) && !defined(_WIN32)
#define SYN_COLUMN_STORE_VBMI 1
#include <immintrin.h>
#endif

namespace syn::column_store {
namespace {

using pc::kRowBytes;

// How far the blocks reached: the first `rows` rows of the first `columns`
// columns (the rest is stored byte by byte).
struct Covered {
  size_t rows = 0;
  size_t columns = 0;
};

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

// Blocks of 8 x 8 in general registers, on a processor that keeps the
// lowest byte of a word first (elsewhere every byte is stored one by one).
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

#if defined(__SSE2__)
// The blocks of 16 x 16 of `block_columns` columns of kRows rows each
// (run_rows when kRows is 0), each stored by kStoreBlock(out, in, rows). With
// a column length known when compiling (the 350 and 200 rows of a page) every
// load and store lies a fixed distance from one of two pointers; with one
// known only at run time the compiler keeps the 16 column addresses on the
// stack and loads them again for every block.
template <size_t kRows, auto kStoreBlock>
[[gnu::always_inline]] inline void StoreBlocksWith(uint8_t* out, const uint8_t* in, size_t block_columns,
                                                   size_t run_rows) {
  const size_t rows = kRows ? kRows : run_rows;
  for (size_t top = 0; top < rows; top += 16) {
    // The last block reaches up into the one before when the rows are no
    // multiple of 16: it stores the same bytes there again.
    const size_t r = std::min(top, rows - 16);
    for (size_t c = 0; c < block_columns; c += 16)
      kStoreBlock(out + r * kRowBytes + c, in + c * rows + r, rows);
  }
}

// The loops of one 16 x 16 routine for the page's two heights and any other.
using BlocksLoop = void (*)(uint8_t* out, const uint8_t* in, size_t block_columns, size_t rows);
struct SixteenRoutine {
  BlocksLoop page;
  BlocksLoop low_res_page;
  BlocksLoop any_height;
};

Covered StoreSixteenBlocks(const SixteenRoutine& routine, uint8_t* out, const uint8_t* in, size_t rows,
                           size_t whole_columns) {
  if (whole_columns < 16 || rows < 16) return {};
  const Covered covered{rows, whole_columns / 16 * 16};
  const BlocksLoop loop = rows == size_t{pc::kPageHeight}         ? routine.page
                          : rows == size_t{pc::kLowResPageHeight} ? routine.low_res_page
                                                                  : routine.any_height;
  loop(out, in, covered.columns, rows);
  return covered;
}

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
constexpr SixteenRoutine kSse2Routine = {StoreBlocksSse2<pc::kPageHeight>,
                                         StoreBlocksSse2<pc::kLowResPageHeight>, StoreBlocksSse2<0>};
#endif

#if defined(SYN_COLUMN_STORE_VBMI)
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
constexpr SixteenRoutine kVbmiRoutine = {StoreBlocksVbmi<pc::kPageHeight>,
                                         StoreBlocksVbmi<pc::kLowResPageHeight>, StoreBlocksVbmi<0>};
#undef SYN_VBMI_TARGET
#endif

struct Routines {
  std::array<Routine, 3> list{};
  size_t count = 0;
};

Routines FindRoutines() {
  Routines found;
  found.list[found.count++] = Routine::kPortable;
#if defined(__SSE2__)
  found.list[found.count++] = Routine::kSse2;
#endif
#if defined(SYN_COLUMN_STORE_VBMI)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    found.list[found.count++] = Routine::kVbmi;
#endif
  return found;
}

const Routines& RoutinesHere() {
  static const Routines routines = FindRoutines();
  return routines;
}

Routine& RoutineInUse() {
  static Routine routine = RoutinesHere().list[RoutinesHere().count - 1];
  return routine;
}

}  // namespace

std::span<const Routine> Available() { return {RoutinesHere().list.data(), RoutinesHere().count}; }

const char* RoutineName(Routine routine) {
  switch (routine) {
    case Routine::kPortable: return "portable 8 x 8";
    case Routine::kSse2: return "SSE2 16 x 16";
    case Routine::kVbmi: return "AVX-512 VBMI 16 x 16";
  }
  return "unknown";
}

Routine Use(Routine routine) { return std::exchange(RoutineInUse(), routine); }

void StoreColumnsAsRows(uint8_t* out, std::span<const uint8_t> bytes, size_t rows) {
  const size_t rows_used = std::min(bytes.size(), rows);
  const size_t whole_columns = bytes.size() / rows;
  const size_t longer_rows = bytes.size() % rows;  // these rows reach one column further
  const uint8_t* in = bytes.data();
  Covered covered;
  switch (RoutineInUse()) {
    case Routine::kPortable: covered = StorePortableBlocks(out, in, rows, rows_used, whole_columns); break;
#if defined(__SSE2__)
    case Routine::kSse2: covered = StoreSixteenBlocks(kSse2Routine, out, in, rows, whole_columns); break;
#endif
#if defined(SYN_COLUMN_STORE_VBMI)
    case Routine::kVbmi: covered = StoreSixteenBlocks(kVbmiRoutine, out, in, rows, whole_columns); break;
#endif
    default: break;
  }
  // The bytes the blocks left, byte by byte: the columns right of them, and
  // the rows below them.
  if (covered.rows == rows_used && covered.columns == whole_columns && longer_rows == 0) return;
  for (size_t r = 0; r < rows_used; ++r) {
    const size_t columns = whole_columns + (r < longer_rows ? 1 : 0);
    for (size_t c = r < covered.rows ? covered.columns : 0; c < columns; ++c)
      out[r * kRowBytes + c] = in[c * rows + r];
  }
}

}  // namespace syn::column_store
