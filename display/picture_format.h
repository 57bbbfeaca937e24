// The picture file, once for the game and its tools.
//
// A 2,048-byte header, which the game skips whatever it holds, then the
// body: a run-length stream of the page's bytes, plane by plane (bit p of a
// pixel's colour in plane p), byte column by byte column (8 pixels a byte,
// the leftmost in bit 7), each column top to bottom. A control byte c with
// the count n = c AND 7Fh (0 standing for 65,536) starts a literal run (bit 7
// clear: n bytes follow) or a repeat run (bit 7 set: one byte, n times).
// Decoding stops when the page is full; the body's rest is ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/pc_facts.h"

namespace syn::picture {

inline constexpr size_t kHeaderBytes = 2048;
inline constexpr uint32_t kLargestBody = 0xFFFF;  // byte counts are 16-bit

// The page a picture fills: the 640 x 350 mode's.
inline constexpr int kWidth = pc::kPageWidth;
inline constexpr int kHeight = pc::kPageHeight;
inline constexpr int kColumns = pc::kRowBytes;
inline constexpr int kPlanes = pc::kPlanes;
inline constexpr size_t kPlaneBytes = size_t{kColumns} * kHeight;  // 28,000
inline constexpr size_t kPageBytes = kPlaneBytes * kPlanes;        // 112,000

inline constexpr uint8_t kRepeatRun = 0x80;  // the control byte's bit for a repeat run
inline constexpr uint8_t kCountBits = 0x7F;

// The bytes a run with this control byte puts on the page.
constexpr uint32_t RunCount(uint8_t control) {
  return (control & kCountBits) == 0 ? 65536 : (control & kCountBits);
}

// Position in the stream of the byte holding plane p of pixels 8c..8c+7 of
// row r.
constexpr size_t StreamIndex(int plane, int column, int row) {
  return size_t(plane) * kPlaneBytes + size_t(column) * kHeight + size_t(row);
}

}  // namespace syn::picture
