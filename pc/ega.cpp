#include "pc/ega.h"

#include <algorithm>
#include <cstring>

#include "pc/column_store.h"

namespace syn {
namespace {

using namespace pc;

// Colour values of the 16 palette registers after the mode is set.
constexpr std::array<uint8_t, 16> kPowerOnPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

uint8_t RotateRight(uint8_t v, int count) {
  count &= 7;
  return count == 0 ? v : static_cast<uint8_t>((v >> count) | (v << (8 - count)));
}

uint8_t AllOrNone(int bit) { return bit ? 0xFF : 0x00; }

}  // namespace

void EgaAdapter::OutPort(uint16_t port, uint8_t value) {
  switch (port) {
    case kSequencerIndexPort: seq_index_ = value & 7; break;
    case kSequencerDataPort:
      seq_[seq_index_] = value;
      ChoosePaths();
      break;
    case kGraphicsIndexPort: gc_index_ = value & 15; break;
    case kGraphicsDataPort:
      gc_[gc_index_] = value;
      ChoosePaths();
      break;
    case kCrtcIndexPort: crtc_index_ = value & 31; break;
    case kCrtcDataPort:
      // Of the CRT controller only the start address, the shown page, matters.
      if (crtc_index_ == kCrtcStartHigh) crtc_start_high_ = value;
      if (crtc_index_ == kCrtcStartLow) crtc_start_low_ = value;
      if (crtc_index_ == kCrtcStartHigh || crtc_index_ == kCrtcStartLow) {
        start_address_ = static_cast<uint16_t>((crtc_start_high_ << 8) | crtc_start_low_);
        ++change_count_;
      }
      break;
    default: break;  // ports the game never uses
  }
}

// A plain store needs write mode 0 with nothing between the CPU byte and the
// planes: every bit of the bit mask, no rotation, the replacing function and
// no set/reset on a plane the map mask enables.
void EgaAdapter::ChoosePaths() {
  read_mode_0_ = false;
  write_path_ = WritePath::kGeneral;
  if (paths_ == Paths::kGeneralOnly) return;
  read_mode_0_ = (gc_[kGcMode] & kReadMode1) == 0;
  const int write_mode = gc_[kGcMode] & kWriteModeBits;
  if (write_mode == kWriteMode1) {
    write_path_ = WritePath::kLatches;
  } else if (write_mode == kWriteMode0 && gc_[kGcBitMask] == 0xFF && gc_[kGcDataRotate] == 0 &&
             (gc_[kGcEnableSetReset] & MapMask()) == 0) {
    write_path_ = WritePath::kStore;
  }
}

uint8_t EgaAdapter::ReadWindow(uint16_t offset) {
  if (!read_mode_0_) return ReadGeneral(offset);
  for (int p = 0; p < kPlanes; ++p) latches_[p] = planes_[p][offset];
  return latches_[gc_[kGcReadMapSelect] & 3];
}

uint8_t EgaAdapter::ReadGeneral(uint16_t offset) {
  for (int p = 0; p < kPlanes; ++p) latches_[p] = planes_[p][offset];
  if ((gc_[kGcMode] & kReadMode1) == 0) {
    // Read mode 0: the byte of the plane chosen by the read map select.
    return latches_[gc_[kGcReadMapSelect] & 3];
  }
  // Read mode 1: a bit is set where the pixel matches the colour compare
  // register in every plane that "colour don't care" includes.
  uint8_t match = 0xFF;
  for (int p = 0; p < kPlanes; ++p) {
    if ((gc_[kGcColourDontCare] >> p & 1) == 0) continue;
    match &= static_cast<uint8_t>(~(latches_[p] ^ AllOrNone(gc_[kGcColourCompare] >> p & 1)));
  }
  return match;
}

void EgaAdapter::WriteWindow(uint16_t offset, uint8_t value) {
  const uint8_t map_mask = MapMask();
  switch (write_path_) {
    case WritePath::kStore:
      for (int p = 0; p < kPlanes; ++p)
        if (map_mask >> p & 1) planes_[p][offset] = value;
      break;
    case WritePath::kLatches:
      for (int p = 0; p < kPlanes; ++p)
        if (map_mask >> p & 1) planes_[p][offset] = latches_[p];
      break;
    case WritePath::kGeneral: WriteGeneral(offset, value); return;
  }
  ++change_count_;
}

void EgaAdapter::WriteGeneral(uint16_t offset, uint8_t value) {
  const int write_mode = gc_[kGcMode] & kWriteModeBits;
  const int function = (gc_[kGcDataRotate] >> kFunctionShift) & kFunctionBits;
  const uint8_t bit_mask = gc_[kGcBitMask];
  const uint8_t map_mask = MapMask();
  const uint8_t rotated = RotateRight(value, gc_[kGcDataRotate] & kRotateCountBits);
  for (int p = 0; p < kPlanes; ++p) {
    if ((map_mask >> p & 1) == 0) continue;
    if (write_mode == kWriteMode1) {
      // Write mode 1: the latches go back unchanged; the CPU byte is ignored.
      planes_[p][offset] = latches_[p];
      continue;
    }
    uint8_t data;
    if (write_mode == kWriteMode2) {
      data = AllOrNone(value >> p & 1);  // the CPU byte is a colour
    } else if (gc_[kGcEnableSetReset] >> p & 1) {
      data = AllOrNone(gc_[kGcSetReset] >> p & 1);
    } else {
      data = rotated;
    }
    const uint8_t latch = latches_[p];
    switch (function) {
      case kAnd: data &= latch; break;
      case kOr: data |= latch; break;
      case kXor: data ^= latch; break;
      default: break;
    }
    planes_[p][offset] = static_cast<uint8_t>((data & bit_mask) | (latch & ~bit_mask));
  }
  ++change_count_;
}

namespace {

uint16_t ColumnOffset(uint16_t first, int rows, size_t i) {
  return static_cast<uint16_t>(first + (i % static_cast<size_t>(rows)) * pc::kRowBytes +
                               i / static_cast<size_t>(rows));
}

}  // namespace

// Plain stores to distinct places do not depend on their order, so the fast
// routine goes row by row, which keeps the stores together.
void EgaAdapter::WriteColumns(uint16_t first, int rows, std::span<const uint8_t> bytes) {
  if (bytes.empty() || rows <= 0) return;
  const auto rows_used = static_cast<int>(std::min(bytes.size(), static_cast<size_t>(rows)));
  const size_t last_column = (bytes.size() - 1) / static_cast<size_t>(rows);
  const size_t last = first + static_cast<size_t>(rows_used - 1) * kRowBytes + last_column;
  // Columns past the row's width would write over the next row's first
  // bytes, where the order counts.
  if (write_path_ != WritePath::kStore || last >= size_t{kPlaneBytes} || last_column >= size_t{kRowBytes}) {
    for (size_t i = 0; i < bytes.size(); ++i) WriteWindow(ColumnOffset(first, rows, i), bytes[i]);
    return;
  }
  const uint8_t map_mask = MapMask();
  for (int p = 0; p < kPlanes; ++p)
    if (map_mask >> p & 1)
      column_store::StoreColumnsAsRows(planes_[p].data() + first, bytes, static_cast<size_t>(rows));
  change_count_ += bytes.size();
}

// In write mode 1 what is read comes back from the latches, whatever the
// read mode, so a move that neither wraps nor overlaps in the wrong order
// is one block move a plane; the latches end with the last byte read.
bool EgaAdapter::MovesThroughLatches(uint16_t source, uint16_t dest, uint32_t count) const {
  return write_path_ == WritePath::kLatches && count > 0 && source + count <= uint32_t{kPlaneBytes} &&
         dest + count <= uint32_t{kPlaneBytes};
}

void EgaAdapter::MoveWindow(uint16_t source, uint16_t dest, uint32_t count) {
  const bool upward = source >= dest;
  if (MovesThroughLatches(source, dest, count)) {
    const uint16_t last_read = static_cast<uint16_t>(upward ? source + count - 1 : source);
    const uint8_t map_mask = MapMask();
    for (int p = 0; p < kPlanes; ++p) {
      latches_[p] = planes_[p][last_read];
      if (map_mask >> p & 1) std::memmove(planes_[p].data() + dest, planes_[p].data() + source, count);
    }
    change_count_ += count;
    return;
  }
  for (uint32_t n = 0; n < count; ++n) {
    const uint32_t i = upward ? n : count - 1 - n;
    const uint8_t value = ReadWindow(static_cast<uint16_t>(source + i));
    WriteWindow(static_cast<uint16_t>(dest + i), value);
  }
}

void EgaAdapter::SetPaletteRegister(int index, uint8_t colour_value) {
  palette_[index & 15] = colour_value & 0x3F;
  ++change_count_;
}

void EgaAdapter::SetBorder(uint8_t colour_value) {
  border_ = colour_value & 0x3F;
  ++change_count_;
}

void EgaAdapter::ResetPalette() {
  palette_ = kPowerOnPalette;
  border_ = 0;
  ++change_count_;
}

void EgaAdapter::SetPlaneBytes(int plane, uint16_t offset, std::span<const uint8_t> bytes) {
  const size_t n = std::min(bytes.size(), size_t{kPlaneBytes} - offset);
  std::copy_n(bytes.begin(), n, planes_[plane & 3].begin() + offset);
}

int EgaAdapter::PixelIndex(uint16_t page_offset, int x, int y) const {
  const auto offset = static_cast<uint16_t>(page_offset + y * kBytesPerRow + x / 8);
  const int bit = 7 - (x & 7);
  int index = 0;
  for (int p = 0; p < 4; ++p) index |= ((planes_[p][offset] >> bit) & 1) << p;
  return index;
}

uint32_t EgaAdapter::ColourValueToRgb(uint8_t v) {
  static constexpr uint32_t kLevel[4] = {0x00, 0x55, 0xAA, 0xFF};
  const auto channel = [v](int hi_bit, int lo_bit) {
    return kLevel[2 * (v >> hi_bit & 1) + (v >> lo_bit & 1)];
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

void EgaAdapter::RenderShownPage(uint32_t* out) const {
  std::array<uint32_t, 16> rgb{};
  for (int i = 0; i < 16; ++i) rgb[i] = ColourValueToRgb(palette_[i]);
  for (int y = 0; y < kHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      const auto offset = static_cast<uint16_t>(start_address_ + y * kBytesPerRow + column);
      const uint8_t b0 = planes_[0][offset], b1 = planes_[1][offset];
      const uint8_t b2 = planes_[2][offset], b3 = planes_[3][offset];
      for (int bit = 7; bit >= 0; --bit) {
        const int index = (b0 >> bit & 1) | (b1 >> bit & 1) << 1 | (b2 >> bit & 1) << 2 |
                          (b3 >> bit & 1) << 3;
        *out++ = rgb[index];
      }
    }
  }
}

}  // namespace syn
