// The real-mode memory the game touches: a flat 1 MiB address space in which
// the window A000h:0000h-FFFFh belongs to the EGA adapter.
//
// Fixed places used by the game and the emulated PC:
//   0000h:007Ch  interrupt vector 1Fh (offset word, then segment word): the
//                glyph table of codes 80h-FFh for the bitmap font
//   0040h:001Ah  keyboard buffer head word, 0040h:001Ch tail word; the ring
//                itself is 0040h:001Eh-003Dh (16 words, 15 keys)
//   0040h:0049h  current video mode byte
//   kProgramDataSegment: the program's data segment, holding the constant
//   tables the program image carries (placed by PlaceProgramData from offset
//   0010h on, so no table starts at offset zero, which the glyph vector
//   reads as "no table")
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/ega.h"

namespace syn {

// The interrupt vector that points to the bitmap font's glyphs of codes
// 80h-FFh.
constexpr int kGlyphVector = 0x1F;

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;
  bool operator==(const FarPtr&) const = default;
};

class Memory {
 public:
  static constexpr uint32_t kSize = 1u << 20;
  static constexpr uint16_t kBiosDataSegment = 0x0040;
  static constexpr uint16_t kKeyboardHead = 0x001A;
  static constexpr uint16_t kKeyboardTail = 0x001C;
  static constexpr uint16_t kKeyboardRingStart = 0x001E;
  static constexpr uint16_t kKeyboardRingEnd = 0x003E;  // one past the last word
  static constexpr uint16_t kVideoMode = 0x0049;
  static constexpr uint16_t kProgramDataSegment = 0x1000;
  static constexpr uint16_t kDisplaySegment = pc::kDisplaySegment;
  static constexpr uint32_t kFirstProgramDataOffset = 0x0010;

  explicit Memory(EgaAdapter& ega);

  // Linear address of seg:off, wrapping at 1 MiB as on the 8086.
  static uint32_t Linear(uint16_t segment, uint16_t offset) {
    return ((uint32_t{segment} << 4) + offset) & (kSize - 1);
  }

  uint8_t ReadByte(uint16_t segment, uint16_t offset);
  void WriteByte(uint16_t segment, uint16_t offset, uint8_t value);
  uint16_t ReadWord(uint16_t segment, uint16_t offset);
  void WriteWord(uint16_t segment, uint16_t offset, uint16_t value);
  // Byte writes in bulk down byte columns of `rows` rows, with the effect of
  // WriteByte one by one: bytes[i] goes to segment:(offset + (i % rows) *
  // 80 + i / rows), in the order of i, the offset wrapping at 64 KiB.
  void WriteColumns(uint16_t segment, uint16_t offset, int rows, std::span<const uint8_t> bytes);
  // A string move within one segment, as the 8086's byte move repeated
  // count times: each byte read from source + i is written to dest + i,
  // upward when source is not below dest, otherwise from the last byte down
  // (so overlapping ranges move as through a buffer); offsets wrap at 64 KiB.
  void MoveBytes(uint16_t segment, uint16_t source, uint16_t dest, uint32_t count);

  // Interrupt vector n as a far pointer (vector table at 0000h:4n).
  FarPtr ReadVector(int n);
  void WriteVector(int n, FarPtr p);

  // Copies a constant table into the program's data segment and returns
  // where it lies (paragraph aligned; each call takes the next free place).
  FarPtr PlaceProgramData(std::span<const uint8_t> bytes);

 private:
  EgaAdapter& ega_;
  std::vector<uint8_t> ram_;
  uint32_t next_program_data_;
};

}  // namespace syn
