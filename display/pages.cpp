// Latch copies between the pages: in write mode 1 each read of display memory
// loads the four latches and each write stores them, so one byte read and
// written moves 8 pixels with all four colour bits.
#include "display/pages.h"

#include "platform/machine.h"

namespace syn {
namespace {

constexpr uint16_t kDisplaySegment = 0xA000;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint16_t kGraphicsDataPort = 0x3CF;
constexpr uint8_t kModeRegister = 0x05;
constexpr uint8_t kWriteMode1 = 0x01;
constexpr int kRowBytes = 80;
constexpr int kPageRows = 350;
constexpr int kSpriteStripBytes = 13;
constexpr int kSpriteStripRows = 41;

uint16_t At(int offset) { return static_cast<uint16_t>(offset & 0xFFFF); }

// Moves count bytes within the display window as a move through a buffer
// would: forward when the source is not below the destination, otherwise
// from the last byte back. Offsets wrap at 64 KiB.
void LatchMove(Machine& pc, uint16_t source, uint16_t dest, int count) {
  Memory& mem = pc.memory;
  if (source >= dest) {
    for (int i = 0; i < count; ++i) {
      mem.ReadByte(kDisplaySegment, At(source + i));
      mem.WriteByte(kDisplaySegment, At(dest + i), 0);
    }
  } else {
    for (int i = count - 1; i >= 0; --i) {
      mem.ReadByte(kDisplaySegment, At(source + i));
      mem.WriteByte(kDisplaySegment, At(dest + i), 0);
    }
  }
}

// The one method of the four copies: write mode 1, then `rows` rows of
// `width` bytes, each row one move, source and destination stepping 80 bytes
// (one pixel row) from row to row, and the adapter handed back to the
// library. No row is copied when rows is 0 or less; the reset still runs.
void LatchCopy(Machine& pc, int source, int dest, int rows, int width) {
  pc.ega.OutPort(kGraphicsIndexPort, kModeRegister);
  pc.ega.OutPort(kGraphicsDataPort, kWriteMode1);
  for (int r = 0; r < rows; ++r)
    LatchMove(pc, At(source + kRowBytes * r), At(dest + kRowBytes * r), width);
  ResetGraphicsState(pc);
}

}  // namespace

void CopyWorkPage(Machine& pc) {
  LatchCopy(pc, kWorkPageOffset, kVisiblePageOffset, kPageRows, kRowBytes);
}

void ShiftScreenColumns(Machine& pc, int16_t sourceColumn, int16_t destColumn, int16_t firstRow,
                        int16_t lastRow, int16_t width) {
  LatchCopy(pc, kVisiblePageOffset + kRowBytes * firstRow + sourceColumn,
            kVisiblePageOffset + kRowBytes * firstRow + destColumn, lastRow - firstRow + 1, width);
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
