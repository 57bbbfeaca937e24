// Bytes held column after column stored into rows: the adapter's plain-store
// routine for a bulk write down byte columns (a decoded picture arrives a
// plane at a time, column by column, and the plane holds it row by row).
// Blocks of bytes are turned around their diagonal at once, the edges byte by
// byte; the routine for the blocks is picked once, for this processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace syn::column_store {

// The routines for the blocks, slowest first: 8 x 8 bytes in general
// registers (any processor), 16 x 16 with SSE2 unpacks, 16 x 16 with
// AVX-512 VBMI two-source byte permutes, which store a band of 16 rows
// across the whole width 64 bytes at a time.
enum class Routine { kPortable, kSse2, kVbmi };

// The routines this build can run on this processor; the last is the one
// picked. Every one of them stores the same bytes.
std::span<const Routine> Available();

// What the routine is called in test traces and benchmark labels.
const char* RoutineName(Routine routine);

// Makes `routine` (one of Available()) the one used from now on and returns
// the one used before; for the tests, which check every routine.
Routine Use(Routine routine);

// Stores `bytes`, `rows` to a column, into rows kRowBytes apart starting at
// out: bytes[i] goes to out[(i % rows) * kRowBytes + i / rows]. The caller
// makes sure the bytes fit (at most kRowBytes columns, nothing past the
// plane).
void StoreColumnsAsRows(uint8_t* out, std::span<const uint8_t> bytes, size_t rows);

}  // namespace syn::column_store
