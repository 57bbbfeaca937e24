// Inner working of the column store, shared by its source files: how far a
// routine's blocks reached, the loops of the 16 x 16 routines, and the
// routines themselves, each in a file of its own (column_store_portable.cpp,
// column_store_sse2.cpp, column_store_vbmi.cpp); column_store.cpp picks one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pc/column_store.h"
#include "pc/pc_facts.h"

// The VBMI routine is built where GCC and clang can compile a routine for
// instructions beyond the build's baseline, picked at run time; not for
// Windows, where GCC does not align the stack for 64-byte register spills.
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__) && !defined(_WIN32)
#define SYN_COLUMN_STORE_VBMI 1
#endif

namespace syn::column_store::blocks {

using pc::kRowBytes;

// How far the blocks reached: the first `rows` rows of the first `columns`
// columns (the rest is stored byte by byte).
struct Covered {
  size_t rows = 0;
  size_t columns = 0;
};

// Blocks of 8 x 8 in general registers, on a processor that keeps the
// lowest byte of a word first (elsewhere every byte is stored one by one).
Covered StorePortableBlocks(uint8_t* out, const uint8_t* in, size_t rows, size_t rows_used,
                            size_t whole_columns);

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

extern const SixteenRoutine kSse2Routine;
#endif
#if defined(SYN_COLUMN_STORE_VBMI)
extern const SixteenRoutine kVbmiRoutine;
#endif

}  // namespace syn::column_store::blocks
