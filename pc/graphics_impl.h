// Inner working of the graphics library, shared by its source files: the
// coverage mask that operations draw their shapes into, and the routines that
// move colours between the mask and the adapter.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/graphics.h"
#include "pc/pc_facts.h"

namespace syn {

// The linked driver image: magic, the driver's name, its version and the
// image's length, then the one mode it offers.
namespace driver_image {
constexpr std::array<uint8_t, 8> kMagic{'S', 'Y', 'N', 'D', 'R', 'V', 0x1A, 0};
constexpr std::array<uint8_t, 8> kName{'E', 'G', 'A', 'V', 'G', 'A', 0, 0};
constexpr uint8_t kVersionMajor = 1;
constexpr uint8_t kVersionMinor = 0;
// Offsets: 0 magic, 8 name, 16 major, 17 minor, 18 length (word), 20 mode
// count, then per mode: width (word), height (word), colours, pages.
constexpr size_t kBytes = 27;
bool IsValid(std::span<const uint8_t> image);
}  // namespace driver_image

struct Graphics::Impl {
  static constexpr int kWidth = pc::kPageWidth;
  static constexpr int kHeight = pc::kPageHeight;
  static constexpr int kRowBytes = pc::kRowBytes;

  // One bit per pixel of a page, laid out as display memory is; drawing
  // clipped to the page.
  class Mask {
   public:
    Mask() : bits_(size_t{kRowBytes} * kHeight, 0) {}
    void Set(int x, int y) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
      bits_[static_cast<size_t>(y) * kRowBytes + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
      Touch(y);
    }
    void Span(int x1, int x2, int y);  // x1..x2 inclusive
    uint8_t Byte(int y, int column) const { return bits_[static_cast<size_t>(y) * kRowBytes + column]; }
    bool Test(int x, int y) const { return (Byte(y, x >> 3) & (0x80 >> (x & 7))) != 0; }
    int FirstRow() const { return first_row_; }
    int LastRow() const { return last_row_; }

   private:
    void Touch(int y) {
      if (y < first_row_) first_row_ = y;
      if (y > last_row_) last_row_ = y;
    }
    std::vector<uint8_t> bits_;
    int first_row_ = kHeight;
    int last_row_ = -1;
  };

  static uint16_t PageBase(const Graphics& g) {
    return g.active_page_ == 1 ? pc::kSecondPageOffset : uint16_t{0};
  }
  static void GraphicsController(Graphics& g, uint8_t index, uint8_t value) {
    g.ega_.OutPort(pc::kGraphicsIndexPort, index);
    g.ega_.OutPort(pc::kGraphicsDataPort, value);
  }

  // Writes `colour` into every pixel of the mask on the active page: set/reset
  // carries the colour to all four planes, the bit mask selects the pixels,
  // and a read before each write loads the latches so that the other pixels
  // of the byte keep their colours.
  static void Paint(Graphics& g, const Mask& mask, int colour);
  // As Paint, through an 8 x 8 pattern aligned to the screen: set bits in
  // `colour`, clear bits in the background colour 0.
  static void PaintPattern(Graphics& g, const Mask& mask, const std::array<uint8_t, 8>& pattern, int colour);
  // Colour indexes of rows first_row..last_row of the active page, 640 a row.
  static std::vector<uint8_t> ReadRows(Graphics& g, int first_row, int last_row);
  // Writes colour indexes into a rectangle of the active page (clipped);
  // `colours` holds width * height values, row by row.
  static void WriteRect(Graphics& g, int x, int y, int width, int height, std::span<const uint8_t> colours);

  // Writes one colour into the bits select(row, column) picks in every byte
  // of rows first_row..last_row (defined where it is used).
  template <typename Select>
  static void PaintBits(Graphics& g, int first_row, int last_row, int colour, Select select);
  // Programs the adapter from scratch into the library's drawing state.
  static void LibraryState(Graphics& g);
  static bool OnPage(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

  static std::array<uint8_t, 8> FillPatternBytes(const Graphics& g);

  // Shapes into a mask. Lines follow the line style; thick lines and curves
  // are three pixels wide.
  static void LineInto(const Graphics& g, Mask& mask, int x1, int y1, int x2, int y2, bool styled,
                       int thickness);
  static void EllipseInto(Mask& mask, int cx, int cy, int rx, int ry, int start_deg, int end_deg, bool whole,
                          int thickness);

  // Text into a mask, advancing x; pen x in pixels.
  static void BitmapTextInto(Graphics& g, Mask& mask, int x, int y, std::string_view text);
  static void StrokedTextInto(const Graphics& g, Mask& mask, int x, int y, std::string_view text);
  static double ScaleX(const Graphics& g);
  static double ScaleY(const Graphics& g);
};

}  // namespace syn
