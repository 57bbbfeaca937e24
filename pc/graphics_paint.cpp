// Moving colours between the library's masks and the adapter.
#include <algorithm>

#include "pc/graphics_impl.h"

namespace syn {

// Sets the pixels from x1 to x2, both included, in row y, one bit a pixel with 80h as the leftmost
// of each byte. The ends may come in either order and may lie off the page.
void Graphics::Impl::Mask::Span(int x1, int x2, int y) {
  if (y < 0 || y >= kHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kWidth - 1);
  // A span wholly off one side ends up reversed by the clipping: -9 to -3 becomes 0 to -3 and is
  // dropped. The swap has to come first, or a span given backwards would be dropped too.
  if (x1 > x2) return;
  uint8_t* row = &bits_[static_cast<size_t>(y) * kRowBytes];
  for (int x = x1; x <= x2;) {
    // Whole bytes are filled at once. A span from 5 to 17 sets pixels 5 to 7 singly, byte 1 to
    // FFh, then pixels 16 and 17 singly (C0h in byte 2).
    if ((x & 7) == 0 && x + 7 <= x2) {
      row[x >> 3] = 0xFF;
      x += 8;
    } else {
      row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      ++x;
    }
  }
  // Reached only when a pixel was set, so a span that is clipped away does not report its row.
  Touch(y);
}

// Set/reset carries the colour; the bit mask register is written only when
// it changes.
template <typename Select>
void Graphics::Impl::PaintBits(Graphics& g, int first_row, int last_row, int colour, Select select) {
  EgaAdapter& ega = g.ega_;
  Memory& memory = g.memory_;
  const uint16_t base = PageBase(g);
  Graphics::Impl::GraphicsController(g, pc::kGcSetReset, static_cast<uint8_t>(colour & 15));
  Graphics::Impl::GraphicsController(g, pc::kGcEnableSetReset, pc::kAllPlanes);
  // The index port stays on the bit mask for the whole loop, which then writes only the data port.
  // Selecting another register inside the loop would send the masks there.
  ega.OutPort(pc::kGraphicsIndexPort, pc::kGcBitMask);
  // No byte equals -1, so the first mask is written whatever the register held.
  int bit_mask = -1;
  for (int y = first_row; y <= last_row; ++y) {
    for (int column = 0; column < Graphics::Impl::kRowBytes; ++column) {
      const uint8_t bits = select(y, column);
      if (bits == 0) continue;
      if (bits != bit_mask) {
        ega.OutPort(pc::kGraphicsDataPort, bits);
        bit_mask = bits;
      }
      const auto offset = static_cast<uint16_t>(base + y * Graphics::Impl::kRowBytes + column);
      // Pixels whose mask bit is 0 are written back from the latches; without this read they would
      // take the contents of the byte read before. The FFh written next carries no colour, since
      // set/reset supplies all four planes.
      memory.ReadByte(pc::kDisplaySegment, offset);  // loads the latches
      memory.WriteByte(pc::kDisplaySegment, offset, 0xFF);
    }
  }
  // The mask goes back to FFh while the index port still selects it, so this has to come before
  // the next call to GraphicsController.
  if (bit_mask != 0xFF) ega.OutPort(pc::kGraphicsDataPort, 0xFF);
  Graphics::Impl::GraphicsController(g, pc::kGcEnableSetReset, 0x00);
}

void Graphics::Impl::Paint(Graphics& g, const Mask& mask, int colour) {
  if (mask.FirstRow() > mask.LastRow()) return;
  PaintBits(g, mask.FirstRow(), mask.LastRow(), colour,
            [&](int y, int column) { return mask.Byte(y, column); });
}

// The pattern is opaque: its set bits take `colour`, its clear bits colour 0. It is aligned to the
// page and not to the shape, so neighbouring fills join without a seam. A mask byte of F0h under a
// pattern byte of AAh paints A0h in `colour` and 50h in 0.
void Graphics::Impl::PaintPattern(Graphics& g, const Mask& mask, const std::array<uint8_t, 8>& pattern,
                                  int colour) {
  if (mask.FirstRow() > mask.LastRow()) return;
  // A pattern that is all set or all clear needs only one of the two passes.
  const bool any_set = std::any_of(pattern.begin(), pattern.end(), [](uint8_t b) { return b != 0; });
  const bool any_clear = std::any_of(pattern.begin(), pattern.end(), [](uint8_t b) { return b != 0xFF; });
  if (any_set)
    PaintBits(g, mask.FirstRow(), mask.LastRow(), colour,
              [&](int y, int column) { return static_cast<uint8_t>(mask.Byte(y, column) & pattern[y & 7]); });
  if (any_clear)
    PaintBits(g, mask.FirstRow(), mask.LastRow(), 0, [&](int y, int column) {
      return static_cast<uint8_t>(mask.Byte(y, column) & ~pattern[y & 7]);
    });
}

// Gives one byte a pixel, kWidth bytes a row. After clipping, the first entry belongs to the first
// row on the page: asking for rows -5 to 3 gives four rows starting at row 0. With no row on the
// page the result is empty.
std::vector<uint8_t> Graphics::Impl::ReadRows(Graphics& g, int first_row, int last_row) {
  first_row = std::max(first_row, 0);
  last_row = std::min(last_row, kHeight - 1);
  std::vector<uint8_t> colours;
  if (first_row > last_row) return colours;
  const int rows = last_row - first_row + 1;
  colours.assign(static_cast<size_t>(rows) * kWidth, 0);
  const uint16_t base = PageBase(g);
  // Read mode 0 returns one plane at a time, so each plane adds its own bit to the colours: a
  // pixel set in planes 0 and 2 becomes 5.
  for (int plane = 0; plane < pc::kPlanes; ++plane) {
    GraphicsController(g, pc::kGcReadMapSelect, static_cast<uint8_t>(plane));
    for (int r = 0; r < rows; ++r) {
      uint8_t* out = &colours[static_cast<size_t>(r) * kWidth];
      for (int column = 0; column < kRowBytes; ++column) {
        const auto offset = static_cast<uint16_t>(base + (first_row + r) * kRowBytes + column);
        const uint8_t bits = g.memory_.ReadByte(pc::kDisplaySegment, offset);
        if (bits == 0) continue;
        for (int b = 0; b < 8; ++b)
          if (bits & (0x80 >> b)) out[column * 8 + b] |= static_cast<uint8_t>(1 << plane);
      }
    }
  }
  // LibraryState does not set the read map, so it is put back to 0 here.
  GraphicsController(g, pc::kGcReadMapSelect, 0);
  return colours;
}

// `colours` holds the unclipped rectangle row by row, `width` entries a row, and only the low four
// bits count. Indexes are taken from the original x and y, so with x = -3 page column 0 shows
// entry 3 of its row.
void Graphics::Impl::WriteRect(Graphics& g, int x, int y, int width, int height,
                               std::span<const uint8_t> colours) {
  const int x1 = std::max(x, 0), x2 = std::min(x + width - 1, kWidth - 1);
  const int y1 = std::max(y, 0), y2 = std::min(y + height - 1, kHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  std::array<bool, 16> used{};
  for (int yy = y1; yy <= y2; ++yy)
    for (int xx = x1; xx <= x2; ++xx)
      used[colours[static_cast<size_t>(yy - y) * width + (xx - x)] & 15] = true;
  // One pass a colour: set/reset changes at most sixteen times.
  for (int colour = 0; colour < 16; ++colour) {
    if (!used[static_cast<size_t>(colour)]) continue;
    PaintBits(g, y1, y2, colour, [&](int yy, int column) {
      uint8_t bits = 0;
      // The part of this byte inside the rectangle. With x1 = 5 and x2 = 9, column 0 covers 5 to
      // 7, column 1 covers 8 and 9, and column 2 is empty (16 to 9), which yields 0 and is
      // skipped.
      const int first = std::max(column * 8, x1), last = std::min(column * 8 + 7, x2);
      for (int xx = first; xx <= last; ++xx)
        if ((colours[static_cast<size_t>(yy - y) * width + (xx - x)] & 15) == colour)
          bits |= static_cast<uint8_t>(0x80 >> (xx & 7));
      return bits;
    });
  }
}

std::array<uint8_t, 8> Graphics::Impl::FillPatternBytes(const Graphics& g) {
  // The library's own fill patterns 2-11: lines, slashes, hatches, dots.
  static constexpr std::array<std::array<uint8_t, 8>, 13> kPatterns{{
      {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
      {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // lines
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
      {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slashes
      {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // back slashes
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slashes
      {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
      {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // interleave
      {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
      {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
      {0, 0, 0, 0, 0, 0, 0, 0},                          // user (below)
  }};
  if (g.fill_pattern_ == kUserFill) return g.user_pattern_;
  return kPatterns[static_cast<size_t>(std::clamp(g.fill_pattern_, 0, kUserFill))];
}

}  // namespace syn
