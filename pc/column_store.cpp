// The column store's dispatcher: the routines this build and processor have,
// the one in use, and the store itself, which leaves the blocks to that
// routine and stores the edges byte by byte.
#include "pc/column_store.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/column_store_impl.h"

namespace syn::column_store {
namespace {

using blocks::Covered;
using blocks::kRowBytes;

#if defined(__SSE2__)
Covered StoreSixteenBlocks(const blocks::SixteenRoutine& routine, uint8_t* out, const uint8_t* in,
                           size_t rows, size_t whole_columns) {
  // With less than one full block in either direction nothing is covered, and the caller's byte
  // loop stores everything.
  if (whole_columns < 16 || rows < 16) return {};
  // All rows count as covered because the last band of blocks overlaps the one before it, while
  // columns are rounded down: 40 columns give 32.
  const Covered covered{rows, whole_columns / 16 * 16};
  const blocks::BlocksLoop loop = rows == size_t{pc::kPageHeight}         ? routine.page
                                  : rows == size_t{pc::kLowResPageHeight} ? routine.low_res_page
                                                                          : routine.any_height;
  loop(out, in, covered.columns, rows);
  return covered;
}
#endif

struct Routines {
  std::array<Routine, 3> list{};
  size_t count = 0;
};

// The order matters: RoutineInUse starts with the last entry, so the fastest routine must be added
// last.
Routines FindRoutines() {
  Routines found;
  found.list[found.count++] = Routine::kPortable;
#if defined(__SSE2__)
  found.list[found.count++] = Routine::kSse2;
#endif
#if defined(SYN_COLUMN_STORE_VBMI)
  // The build may contain instructions this processor lacks, so the routine is listed only when
  // all three extensions are present.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    found.list[found.count++] = Routine::kVbmi;
#endif
  return found;
}

// Detected once and kept for the whole run, so the span from Available stays valid.
const Routines& RoutinesHere() {
  static const Routines routines = FindRoutines();
  return routines;
}

// Returned by reference so that Use can replace the choice for every later store.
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
  // `rows` must not be zero, since it divides below. Fewer bytes than one column fill only that
  // many rows.
  const size_t rows_used = std::min(bytes.size(), rows);
  const size_t whole_columns = bytes.size() / rows;
  // 1000 bytes at 350 rows make 2 whole columns, and the first 300 rows get a third byte.
  const size_t longer_rows = bytes.size() % rows;  // these rows reach one column further
  const uint8_t* in = bytes.data();
  Covered covered;
  switch (RoutineInUse()) {
    case Routine::kPortable:
      covered = blocks::StorePortableBlocks(out, in, rows, rows_used, whole_columns);
      break;
#if defined(__SSE2__)
    case Routine::kSse2:
      covered = StoreSixteenBlocks(blocks::kSse2Routine, out, in, rows, whole_columns);
      break;
#endif
#if defined(SYN_COLUMN_STORE_VBMI)
    case Routine::kVbmi:
      covered = StoreSixteenBlocks(blocks::kVbmiRoutine, out, in, rows, whole_columns);
      break;
#endif
    // Leaves `covered` empty, so the byte loop does all the work.
    default: break;
  }
  // The bytes the blocks left, byte by byte: the columns right of them, and
  // the rows below them.
  if (covered.rows == rows_used && covered.columns == whole_columns && longer_rows == 0) return;
  for (size_t r = 0; r < rows_used; ++r) {
    const size_t columns = whole_columns + (r < longer_rows ? 1 : 0);
    // Rows the blocks reached continue to the right of them, and rows below start at column 0.
    // With 40 columns and 32 covered, columns 32 to 39 are stored here.
    for (size_t c = r < covered.rows ? covered.columns : 0; c < columns; ++c)
      out[r * kRowBytes + c] = in[c * rows + r];
  }
}

}  // namespace syn::column_store
