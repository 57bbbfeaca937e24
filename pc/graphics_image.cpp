// Image blocks: a rectangle of the active page saved and put back.
//
// Block layout: width and height in pixels (two little-endian words), then
// for every row the four planes in order, each (width + 7) / 8 bytes with
// the rectangle's leftmost pixel in bit 7 of the first byte.
#include <algorithm>

#include "pc/graphics_impl.h"

namespace syn {
namespace {

// Plane data starts at this offset, so every index into a block adds it before the row and plane
// offsets.
constexpr size_t kHeaderBytes = 4;

// Rounds up to whole bytes: 8 pixels take 1 byte, 9 take 2.
size_t PlaneRowBytes(int width) { return static_cast<size_t>(width + 7) / 8; }

enum PutOp { kPutCopy = 0, kPutXor = 1, kPutOr = 2, kPutAnd = 3, kPutNot = 4 };

}  // namespace

// Corners may come in either order and both are inclusive: (0, 0) to (9, 1) is 10 x 2 pixels, so 4
// + 4 * 2 * 2 = 20 bytes.
unsigned Graphics::ImageSize(int x1, int y1, int x2, int y2) const {
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  return static_cast<unsigned>(kHeaderBytes + 4 * PlaneRowBytes(width) * height);
}

void Graphics::GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> block) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  // Each dimension has to fit its header word. A refused call leaves the block untouched.
  if (width > 0xFFFF || height > 0xFFFF || block.size() < ImageSize(x1, y1, x2, y2)) return;
  const std::vector<uint8_t> rows = Impl::ReadRows(*this, y1, y2);
  // A rectangle that starts above the page has its first colours at row 0, so the index below
  // counts from there and not from y1.
  const int first_read = std::max(y1, 0);
  // The loop only ORs bits in, so old contents must go first; pixels off the page then stay 0.
  // Bytes past the image size are kept.
  std::fill(block.begin(), block.begin() + ImageSize(x1, y1, x2, y2), 0);
  block[0] = static_cast<uint8_t>(width & 0xFF);
  block[1] = static_cast<uint8_t>(width >> 8);
  block[2] = static_cast<uint8_t>(height & 0xFF);
  block[3] = static_cast<uint8_t>(height >> 8);
  const size_t row_bytes = PlaneRowBytes(width);
  for (int r = 0; r < height; ++r) {
    const int y = y1 + r;
    if (y < 0 || y >= Impl::kHeight) continue;  // off the page: colour 0
    for (int c = 0; c < width; ++c) {
      const int x = x1 + c;
      if (x < 0 || x >= Impl::kWidth) continue;
      const uint8_t colour = rows[static_cast<size_t>(y - first_read) * Impl::kWidth + x];
      // Splits the colour over the planes: colour 5 at c = 10 sets bit 20h of byte 1 in planes 0
      // and 2.
      for (size_t plane = 0; plane < 4; ++plane)
        if (colour & (1 << plane))
          block[kHeaderBytes + (r * 4 + plane) * row_bytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c & 7));
    }
  }
}

// Unpacks the planes into one colour per pixel, combines these with the page where the operation
// asks for it, and hands the whole rectangle to WriteRect.
void Graphics::PutImage(int x, int y, std::span<const uint8_t> block, int op) {
  if (block.size() < kHeaderBytes || op < kPutCopy || op > kPutNot) return;
  const int width = block[0] | (block[1] << 8), height = block[2] | (block[3] << 8);
  if (width == 0 || height == 0) return;
  const size_t row_bytes = PlaneRowBytes(width);
  // A longer block is accepted and its tail ignored.
  if (block.size() < kHeaderBytes + 4 * row_bytes * height) return;  // not a whole block
  std::vector<uint8_t> colours(static_cast<size_t>(width) * height, 0);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      uint8_t colour = 0;
      for (size_t plane = 0; plane < 4; ++plane)
        if (block[kHeaderBytes + (r * 4 + plane) * row_bytes + c / 8] & (0x80 >> (c & 7)))
          colour |= static_cast<uint8_t>(1 << plane);
      colours[static_cast<size_t>(r) * width + c] = colour;
    }
  // A copy needs nothing from the page, so it skips the read.
  if (op != kPutCopy) {
    const std::vector<uint8_t> under = Impl::ReadRows(*this, y, y + height - 1);
    const int first_read = std::max(y, 0);
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        const int px = x + c, py = y + r;
        // Pixels off the page have no entry in `under`; they keep the block's colour, and
        // WriteRect clips them.
        if (px < 0 || py < 0 || px >= Impl::kWidth || py >= Impl::kHeight) continue;
        const uint8_t old = under[static_cast<size_t>(py - first_read) * Impl::kWidth + px];
        uint8_t& v = colours[static_cast<size_t>(r) * width + c];
        switch (op) {
          case kPutXor: v = old ^ v; break;
          case kPutOr: v = old | v; break;
          case kPutAnd: v = old & v; break;
          // Inverts the block's colour and ignores the old pixel: 5 becomes 10. The mask drops the
          // high bits that ~ sets.
          default: v = static_cast<uint8_t>(~v & 15); break;
        }
      }
  }
  Impl::WriteRect(*this, x, y, width, height, colours);
}

}  // namespace syn
