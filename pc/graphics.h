// The graphics library the game draws with, under its classic operation
// names. It draws on the active page of the EGA adapter through the adapter's
// registers and memory window, and leaves the adapter in the state its own
// drawing expects: write mode 0, function "replace", bit mask FFh, map mask
// 0Fh. Only InitGraph, PutPixel and GetPixel program the adapter from
// scratch; the other operations rely on that state, as the game's own latch
// copies assume.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/ega.h"
#include "pc/memory.h"
#include "pc/stroked_font.h"

namespace syn {

class Graphics {
 public:
  static constexpr int kEga = 3;        // driver number
  static constexpr int kEgaHiMode = 1;  // 640 x 350, 16 colours, two pages
  static constexpr int kDefaultFont = 0;
  static constexpr int kTriplexFont = 1;
  static constexpr int kHorizontal = 0;
  static constexpr int kSolidFill = 1;
  static constexpr int kUserFill = 12;
  static constexpr int kSolidLine = 0;
  static constexpr int kNormalWidth = 1;
  static constexpr int kThickWidth = 3;
  static constexpr int kCopyPut = 0;
  // Vertical radius of a Circle is r * kAspectY / kAspectX, rounded: round on
  // the 4:3 monitor this mode was made for.
  static constexpr int kAspectX = 10000;
  static constexpr int kAspectY = 7750;

  Graphics(Memory& memory, EgaAdapter& ega);

  // Registration of the driver and font images linked into the program.
  // A negative result means the image was refused.
  int RegisterBGIdriver(std::span<const uint8_t> image);
  int RegisterBGIfont(std::span<const uint8_t> image);

  // Enters 640 x 350 x 16 (BIOS mode 10h): clears both pages, shows and
  // activates page 0, default palette and drawing state. Sets *result to 0,
  // or to a negative code when the driver was not registered.
  void InitGraph(int& driver, int& mode, const std::string& path, int* result = nullptr);
  bool InGraphicsMode() const { return in_graphics_; }
  // Leaves graphics mode (the BIOS mode byte is set by the console).
  void CloseGraph();

  // The page (0 or 1) drawing goes to, and the page the adapter shows.
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int ActivePage() const { return active_page_; }

  void SetColor(int colour);
  int GetColor() const { return colour_; }
  void SetAllPalette(std::span<const int8_t> values);  // count, then values

  void SetTextStyle(int font, int direction, int size);
  void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
  void OutTextXY(int x, int y, std::string_view text);
  void MoveTo(int x, int y);
  void OutText(std::string_view text);  // at the current position, which moves on
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  void SetFillStyle(int pattern, int colour);
  void SetFillPattern(std::span<const uint8_t> pattern8, int colour);
  void Bar(int x1, int y1, int x2, int y2);
  void FloodFill(int x, int y, int border);

  void SetLineStyle(int style, unsigned pattern, int thickness);
  void Line(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int radius);
  void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);

  // Image blocks: the bytes a block of the rectangle takes; the rectangle of
  // the active page into a block (width and height first, then the planes'
  // rows); a block put back at (x, y) with one of the put operations
  // (copy, XOR, OR, AND, NOT).
  unsigned ImageSize(int x1, int y1, int x2, int y2) const;
  void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> block);
  void PutImage(int x, int y, std::span<const uint8_t> block, int op);

  int GetPixel(int x, int y);
  void PutPixel(int x, int y, int colour);

  // The stroked font registered as font 1, or null.
  const StrokedFont* Triplex() const;

 private:
  struct Impl;
  Memory& memory_;
  EgaAdapter& ega_;
  bool driver_registered_ = false;
  bool in_graphics_ = false;
  int active_page_ = 0;
  int colour_ = 15;
  int fill_pattern_ = kSolidFill;
  int fill_colour_ = 15;
  std::array<uint8_t, 8> user_pattern_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int line_style_ = kSolidLine;
  unsigned line_pattern_ = 0xFFFF;
  int thickness_ = kNormalWidth;
  int font_ = kDefaultFont;
  int char_size_ = 1;
  int mult_x_ = 1, div_x_ = 1, mult_y_ = 1, div_y_ = 1;
  bool user_size_ = false;
  int cur_x_ = 0, cur_y_ = 0;
  StrokedFont triplex_;
  bool triplex_registered_ = false;
};

}  // namespace syn
