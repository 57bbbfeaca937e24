/*
 * Models the PC's memory as flat RAM with one window that belongs to the EGA adapter. ReadByte and
 * WriteByte turn segment and offset into a linear address and choose between the two; words and
 * vectors are built on them and so follow the same routing. Block operations go to the adapter
 * whole where they can and byte by byte otherwise. PlaceProgramData alone writes straight to RAM.
 */
#include "pc/memory.h"

#include <algorithm>

namespace syn {
namespace {

constexpr uint32_t kWindowStart = pc::kDisplayWindowStart;
constexpr uint32_t kWindowEnd = pc::kDisplayWindowStart + pc::kDisplayWindowBytes;

// Every offset of the display segment reaches the adapter at that offset.
bool IsDisplaySegment(uint16_t segment) { return Memory::Linear(segment, 0) == kWindowStart; }

}  // namespace

Memory::Memory(EgaAdapter& ega) : ega_(ega), ram_(kSize, 0), next_program_data_(kFirstProgramDataOffset) {}

// Not const, because a read inside the window reaches the adapter, whose latches the drawing code
// loads this way.
uint8_t Memory::ReadByte(uint16_t segment, uint16_t offset) {
  const uint32_t a = Linear(segment, offset);
  if (a >= kWindowStart && a < kWindowEnd) return ega_.ReadWindow(static_cast<uint16_t>(a - kWindowStart));
  return ram_[a];
}

void Memory::WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t a = Linear(segment, offset);
  if (a >= kWindowStart && a < kWindowEnd) {
    ega_.WriteWindow(static_cast<uint16_t>(a - kWindowStart), value);
    return;
  }
  ram_[a] = value;
}

uint16_t Memory::ReadWord(uint16_t segment, uint16_t offset) {
  const uint8_t lo = ReadByte(segment, offset);
  // The offset wraps within its segment: a word at FFFFh takes its high byte from offset 0.
  const uint8_t hi = ReadByte(segment, static_cast<uint16_t>(offset + 1));
  return static_cast<uint16_t>(lo | hi << 8);
}

void Memory::WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  WriteByte(segment, offset, static_cast<uint8_t>(value & 0xFF));
  WriteByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

// The bytes run down each column before moving one to the right. With rows = 2, five bytes fill
// columns 0 and 1 and the top of column 2.
void Memory::WriteColumns(uint16_t segment, uint16_t offset, int rows, std::span<const uint8_t> bytes) {
  if (bytes.empty() || rows <= 0) return;
  const size_t rows_used = std::min(bytes.size(), static_cast<size_t>(rows));
  // An upper bound on the offsets touched: the lowest row used combined with the last column, even
  // if that corner gets no byte.
  const size_t last_offset = offset + (rows_used - 1) * pc::kRowBytes +
                             (bytes.size() - 1) / static_cast<size_t>(rows);
  const uint32_t first = Linear(segment, offset);
  // The adapter takes the block only when no offset wraps and all of it lies in the window.
  // Otherwise each byte wraps and is routed on its own.
  if (last_offset <= 0xFFFF && first >= kWindowStart && first + (last_offset - offset) < kWindowEnd) {
    ega_.WriteColumns(static_cast<uint16_t>(first - kWindowStart), rows, bytes);
    return;
  }
  for (size_t i = 0; i < bytes.size(); ++i)
    WriteByte(segment,
              static_cast<uint16_t>(offset + (i % static_cast<size_t>(rows)) * pc::kRowBytes +
                                    i / static_cast<size_t>(rows)),
              bytes[i]);
}

void Memory::MoveBytes(uint16_t segment, uint16_t source, uint16_t dest, uint32_t count) {
  if (IsDisplaySegment(segment)) {
    ega_.MoveWindow(source, dest, count);
    return;
  }
  // The direction keeps overlapping moves intact. Moving 4 bytes from 0 to 2 has to start at the
  // end, or bytes 2 and 3 would be overwritten before they are read.
  const bool upward = source >= dest;
  for (uint32_t n = 0; n < count; ++n) {
    const uint32_t i = upward ? n : count - 1 - n;
    WriteByte(segment, static_cast<uint16_t>(dest + i), ReadByte(segment, static_cast<uint16_t>(source + i)));
  }
}

// Vectors lie at 4 * n in segment 0, offset word first: 1Fh has its offset at 7Ch and its segment
// at 7Eh.
FarPtr Memory::ReadVector(int n) {
  const auto at = static_cast<uint16_t>(4 * (n & 0xFF));
  return {ReadWord(0, static_cast<uint16_t>(at + 2)), ReadWord(0, at)};
}

void Memory::WriteVector(int n, FarPtr p) {
  const auto at = static_cast<uint16_t>(4 * (n & 0xFF));
  WriteWord(0, at, p.offset);
  WriteWord(0, static_cast<uint16_t>(at + 2), p.segment);
}

FarPtr Memory::PlaceProgramData(std::span<const uint8_t> bytes) {
  const uint32_t offset = next_program_data_;
  const uint32_t base = Linear(kProgramDataSegment, 0);
  // Copying stops at the end of the segment. It bypasses the window test, so the program data
  // segment must lie outside the display window for ReadByte to find the bytes.
  for (size_t i = 0; i < bytes.size() && offset + i < 0x10000; ++i) ram_[base + offset + i] = bytes[i];
  // The next block starts on a multiple of 16: five bytes placed at 100h move it to 110h.
  next_program_data_ = (offset + static_cast<uint32_t>(bytes.size()) + 15) & ~uint32_t{15};
  return {kProgramDataSegment, static_cast<uint16_t>(offset)};
}

}  // namespace syn
