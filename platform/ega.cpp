/*
 * Imitates the EGA's video memory and registers in software: four bit planes, four latches and
 * three index/data register sets. OutPort sets the registers, which then decide what ReadWindow
 * and WriteWindow do with a byte. ReadWindow fills the latches that a later WriteWindow mixes in,
 * so drawing part of a byte needs a read of the same offset first. Each change that can alter the
 * picture raises change_count_, and RenderShownPage turns the page at the start address into RGB
 * through the palette.
 */
#include "platform/ega.h"

namespace syn {
namespace {

constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kCrtcData = 0x3D5;

constexpr int kGcSetReset = 0;
constexpr int kGcEnableSetReset = 1;
constexpr int kGcColourCompare = 2;
constexpr int kGcDataRotate = 3;
constexpr int kGcReadMapSelect = 4;
constexpr int kGcMode = 5;
constexpr int kGcColourDontCare = 7;
constexpr int kGcBitMask = 8;
constexpr int kCrtcStartHigh = 0x0C;
constexpr int kCrtcStartLow = 0x0D;

// Colour values of the 16 palette registers after the mode is set.
constexpr std::array<uint8_t, 16> kPowerOnPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Bits that fall off the right come back on the left: 0x01 rotated by 1 gives 0x80.
uint8_t RotateRight(uint8_t v, int count) {
  count &= 7;
  return count == 0 ? v : static_cast<uint8_t>((v >> count) | (v << (8 - count)));
}

}  // namespace

void EgaAdapter::OutPort(uint16_t port, uint8_t value) {
  switch (port) {
    // An index port only selects a register; the next access to its data port reads or writes that
    // one. The mask keeps the index in range, so 9 selects register 1 here.
    case kSequencerIndex: seq_index_ = value & 7; break;
    case kSequencerData: seq_[seq_index_] = value; break;
    case kGraphicsIndex: gc_index_ = value & 15; break;
    case kGraphicsData: gc_[gc_index_] = value; break;
    case kCrtcIndex: crtc_index_ = value & 31; break;
    case kCrtcData:
      crtc_[crtc_index_] = value;
      // The start address is split over two registers and follows each write at once: 0x1F in the
      // high one and 0x40 in the low one give 0x1F40. Between the two writes it is half old, half
      // new.
      if (crtc_index_ == kCrtcStartHigh || crtc_index_ == kCrtcStartLow) {
        start_address_ = static_cast<uint16_t>((crtc_[kCrtcStartHigh] << 8) | crtc_[kCrtcStartLow]);
        ++change_count_;
      }
      break;
    default: break;  // ports the game never uses
  }
}

uint8_t EgaAdapter::InPort(uint16_t port) const {
  switch (port) {
    case kSequencerIndex: return seq_index_;
    case kSequencerData: return seq_[seq_index_];
    case kGraphicsIndex: return gc_index_;
    case kGraphicsData: return gc_[gc_index_];
    case kCrtcIndex: return crtc_index_;
    case kCrtcData: return crtc_[crtc_index_];
    default: return 0xFF;
  }
}

uint8_t EgaAdapter::ReadWindow(uint16_t offset) {
  // All four latches load in either read mode, even when the caller drops the result, as PutPixel
  // does.
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  if ((gc_[kGcMode] & 0x08) == 0) {
    // Read mode 0: the byte of the plane chosen by the read map select.
    return latches_[gc_[kGcReadMapSelect] & 3];
  }
  // Read mode 1: a bit is set where the pixel matches the colour compare
  // register in every plane that "colour don't care" includes.
  uint8_t match = 0xFF;
  // Planes left out are skipped, so with none included every pixel matches and the result is 0xFF.
  for (int p = 0; p < 4; ++p) {
    if ((gc_[kGcColourDontCare] >> p & 1) == 0) continue;
    const uint8_t want = (gc_[kGcColourCompare] >> p & 1) ? 0xFF : 0x00;
    match &= static_cast<uint8_t>(~(latches_[p] ^ want));
  }
  return match;
}

void EgaAdapter::WriteWindow(uint16_t offset, uint8_t value) {
  const int write_mode = gc_[kGcMode] & 3;
  const int function = (gc_[kGcDataRotate] >> 3) & 3;  // replace, AND, OR, XOR
  const uint8_t bit_mask = gc_[kGcBitMask];
  const uint8_t map_mask = MapMask();
  const uint8_t rotated = RotateRight(value, gc_[kGcDataRotate] & 7);
  // For pixel x = 10 in colour 5, PutPixel sets bit mask 0x20 and set/reset 5: planes 0 and 2 get
  // that bit set, planes 1 and 3 get it cleared, and the other seven bits come back from the
  // latches.
  for (int p = 0; p < 4; ++p) {
    if ((map_mask >> p & 1) == 0) continue;
    if (write_mode == 1) {
      // Write mode 1: the latches go back unchanged; the CPU byte is ignored.
      planes_[p][offset] = latches_[p];
      continue;
    }
    uint8_t data;
    if (write_mode == 2) {
      data = (value >> p & 1) ? 0xFF : 0x00;  // the CPU byte is a colour
    } else if (gc_[kGcEnableSetReset] >> p & 1) {
      data = (gc_[kGcSetReset] >> p & 1) ? 0xFF : 0x00;
    } else {
      data = rotated;
    }
    const uint8_t latch = latches_[p];
    switch (function) {
      case 1: data &= latch; break;
      case 2: data |= latch; break;
      case 3: data ^= latch; break;
      default: break;
    }
    // Bits outside the mask come from the latch, not from the plane, so stale latches would
    // overwrite the neighbouring pixels.
    planes_[p][offset] = static_cast<uint8_t>((data & bit_mask) | (latch & ~bit_mask));
  }
  ++change_count_;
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

// Reads the planes directly and leaves the latches alone, so it can't disturb a drawing step in
// progress. Pixel x = 10 is bit 5 of the row's byte 1.
int EgaAdapter::PixelIndex(uint16_t page_offset, int x, int y) const {
  const auto offset = static_cast<uint16_t>(page_offset + y * kBytesPerRow + x / 8);
  const int bit = 7 - (x & 7);
  int index = 0;
  for (int p = 0; p < 4; ++p) index |= ((planes_[p][offset] >> bit) & 1) << p;
  return index;
}

// Each channel has a strong bit (2, 1, 0 for red, green, blue) and a weak one three places higher.
// 0x14 has bits 4 and 2 set, giving red 0xAA, green 0x55, blue 0: brown.
uint32_t EgaAdapter::ColourValueToRgb(uint8_t v) {
  static constexpr uint32_t kLevel[4] = {0x00, 0x55, 0xAA, 0xFF};
  const auto channel = [v](int hi_bit, int lo_bit) {
    return kLevel[2 * (v >> hi_bit & 1) + (v >> lo_bit & 1)];
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

// Writes kHeight rows of kBytesPerRow * 8 pixels without gaps; `out` must have room for them all.
void EgaAdapter::RenderShownPage(uint32_t* out) const {
  std::array<uint32_t, 16> rgb{};
  for (int i = 0; i < 16; ++i) rgb[i] = ColourValueToRgb(palette_[i]);
  for (int y = 0; y < kHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      // The cast wraps the offset at 64 KB, so a page starting near the end of a plane continues
      // at its beginning.
      const auto offset = static_cast<uint16_t>(start_address_ + y * kBytesPerRow + column);
      const uint8_t b0 = planes_[0][offset], b1 = planes_[1][offset];
      const uint8_t b2 = planes_[2][offset], b3 = planes_[3][offset];
      for (int bit = 7; bit >= 0; --bit) {
        const int index = (b0 >> bit & 1) | (b1 >> bit & 1) << 1 | (b2 >> bit & 1) << 2 | (b3 >> bit & 1) << 3;
        *out++ = rgb[index];
      }
    }
  }
}

}  // namespace syn
