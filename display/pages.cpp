// Latch copies between the pages: in write mode 1 each read of display memory
// loads the four latches and each write stores them, so one byte read and
// written moves 8 pixels with all four colour bits.
#include "display/pages.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/pc_facts.h"

namespace syn {
namespace {

constexpr int kRowBytes = pc::kRowBytes;
constexpr int kPageRows = pc::kPageHeight;
constexpr int kSpriteStripBytes = 13;
constexpr int kSpriteStripRows = 41;

uint16_t At(int offset) { return static_cast<uint16_t>(offset & 0xFFFF); }

// The one method of the four copies: write mode 1, then `rows` rows of
// `width` bytes, each row one move (forward when the source is not below
// the destination, otherwise from the last byte back, as through a buffer),
// source and destination stepping 80 bytes (one pixel row) from row to row,
// and the adapter handed back to the library. No row is copied when rows is
// 0 or less; the reset still runs. Whole rows moved forward without a wrap
// at 64 KiB follow each other in memory and move as one run of bytes.
void LatchCopy(Machine& pc, int source, int dest, int rows, int width) {
  pc.ega.OutPort(pc::kGraphicsIndexPort, pc::kGcMode);
  pc.ega.OutPort(pc::kGraphicsDataPort, pc::kWriteMode1);
  const int run = kRowBytes * rows;
  const bool one_run = width == kRowBytes && rows > 0 && At(source) >= At(dest) &&
                       At(source) + run <= pc::kPlaneBytes && At(dest) + run <= pc::kPlaneBytes;
  if (one_run) {
    pc.memory.MoveBytes(pc::kDisplaySegment, At(source), At(dest), static_cast<uint32_t>(run));
  } else {
    for (int r = 0; r < rows; ++r)
      pc.memory.MoveBytes(pc::kDisplaySegment, At(source + kRowBytes * r), At(dest + kRowBytes * r),
                          static_cast<uint32_t>(std::max(width, 0)));
  }
  ResetGraphicsState(pc);
}

}  // namespace

void CopyWorkPage(Machine& pc) { LatchCopy(pc, kWorkPageOffset, kVisiblePageOffset, kPageRows, kRowBytes); }

void ShiftScreenColumns(Machine& pc, int16_t source_column, int16_t dest_column, int16_t first_row,
                        int16_t last_row, int16_t width) {
  LatchCopy(pc, kVisiblePageOffset + kRowBytes * first_row + source_column,
            kVisiblePageOffset + kRowBytes * first_row + dest_column, last_row - first_row + 1, width);
}

// Strip k: 41 rows from row 194 + 40k of the work page at byte column 42
// (x 336) are kept in rows 0-40 of the store at byte column 14k, and shown
// from row 172 + 40k of the visible page at byte column 41 (x 328).
void SaveSpriteStrip(Machine& pc, int16_t k) {
  LatchCopy(pc, kWorkPageOffset + kRowBytes * (194 + 40 * k) + 42, kSpriteStoreOffset + 14 * k,
            kSpriteStripRows, kSpriteStripBytes);
}

void ShowSpriteStrip(Machine& pc, int16_t k) {
  LatchCopy(pc, kSpriteStoreOffset + 14 * k, kVisiblePageOffset + kRowBytes * (172 + 40 * k) + 41,
            kSpriteStripRows, kSpriteStripBytes);
}

// The library's pixel routine programs the adapter from scratch and leaves it
// in the state the library draws from; the pixel keeps its colour.
void ResetGraphicsState(Machine& pc) {
  const int colour = pc.graph.GetPixel(0, 0);
  pc.graph.PutPixel(0, 0, colour);
}

}  // namespace syn
