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

void SelectLatchWrites(Machine& pc) {
  pc.ega.OutPort(kGraphicsIndexPort, kModeRegister);
  pc.ega.OutPort(kGraphicsDataPort, kWriteMode1);
}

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

int SpriteStripColumn(int k) { return 14 * k; }

}  // namespace

void CopyWorkPage(Machine& pc) {
  SelectLatchWrites(pc);
  for (int r = 0; r < kPageRows; ++r)
    LatchMove(pc, At(kWorkPageOffset + kRowBytes * r), At(kVisiblePageOffset + kRowBytes * r),
              kRowBytes);
  ResetGraphicsState(pc);
}

void ShiftScreenColumns(Machine& pc, int16_t sourceColumn, int16_t destColumn, int16_t firstRow,
                        int16_t lastRow, int16_t width) {
  SelectLatchWrites(pc);
  for (int r = firstRow; r <= lastRow; ++r)
    LatchMove(pc, At(kVisiblePageOffset + kRowBytes * r + sourceColumn),
              At(kVisiblePageOffset + kRowBytes * r + destColumn), width);
  ResetGraphicsState(pc);
}

void SaveSpriteStrip(Machine& pc, int16_t k) {
  SelectLatchWrites(pc);
  const int first = 194 + 40 * k;
  for (int i = 0; i < kSpriteStripRows; ++i)
    LatchMove(pc, At(kWorkPageOffset + kRowBytes * (first + i) + 42),
              At(kSpriteStoreOffset + kRowBytes * i + SpriteStripColumn(k)), kSpriteStripBytes);
  ResetGraphicsState(pc);
}

void ShowSpriteStrip(Machine& pc, int16_t k) {
  SelectLatchWrites(pc);
  const int first = 172 + 40 * k;
  for (int i = 0; i < kSpriteStripRows; ++i)
    LatchMove(pc, At(kSpriteStoreOffset + kRowBytes * i + SpriteStripColumn(k)),
              At(kVisiblePageOffset + kRowBytes * (first + i) + 41), kSpriteStripBytes);
  ResetGraphicsState(pc);
}

// The library's pixel routine programs the adapter from scratch and leaves it
// in the state the library draws from; the pixel keeps its colour.
void ResetGraphicsState(Machine& pc) {
  const int colour = pc.graph.GetPixel(0, 0);
  pc.graph.PutPixel(0, 0, colour);
}

}  // namespace syn
