/*
 * Serves the emulated PC's memory by segment and offset: linear addresses A0000h to AFFFFh go to
 * the EGA adapter, the rest to a plain byte array. Words and interrupt vectors are built from the
 * byte accessors and so follow the same routing byte by byte. Program data is copied straight into
 * the array, one block after another.
 */
#include "platform/memory.h"

namespace syn {
namespace {

constexpr uint32_t kWindowStart = 0xA0000;
constexpr uint32_t kWindowEnd = 0xB0000;

}  // namespace

Memory::Memory(EgaAdapter& ega)
    : ega_(ega), ram_(kSize, 0), next_program_data_(kFirstProgramDataOffset) {}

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
  // The sum wraps at 16 bits: a word at offset FFFFh takes its high byte from offset 0 of the same
  // segment.
  const uint8_t hi = ReadByte(segment, static_cast<uint16_t>(offset + 1));
  return static_cast<uint16_t>(lo | hi << 8);
}

void Memory::WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  WriteByte(segment, offset, static_cast<uint8_t>(value & 0xFF));
  WriteByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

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
  for (size_t i = 0; i < bytes.size() && offset + i < 0x10000; ++i) ram_[base + offset + i] = bytes[i];
  // Rounds up to a multiple of 16 for the following block: 20 bytes placed at offset 100h move the
  // next one to 120h.
  next_program_data_ = (offset + static_cast<uint32_t>(bytes.size()) + 15) & ~uint32_t{15};
  return {kProgramDataSegment, static_cast<uint16_t>(offset)};
}

}  // namespace syn
