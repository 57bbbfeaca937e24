// A drawing surface for the painter: the emulated PC in its graphics mode
// with the game palette and glyph tables, drawing on page 0 with the game's
// graphics library, plus the few composite shapes the pictures share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/state.h"
#include "pc/frontend.h"
#include "pc/machine.h"

namespace syn::paint {

// Colour indexes of the game palette by what they show.
enum Colour : int {
  kWhite = 0,
  kYellow = 1,
  kRed = 2,
  kGreen = 3,
  kPink = 4,
  kPaleCyan = 5,
  kDarkGrey = 6,
  kLightBlue = 7,
  kBlue = 8,
  kLightGrey = 9,
  kCyan = 10,
  kMagenta = 11,
  kLightGreen = 12,
  kLightRed = 13,
  kOlive = 14,
  kBlack = 15,
};

class Canvas {
 public:
  Canvas();
  ~Canvas();
  Graphics& graph() { return machine_->graph; }
  Machine& pc() { return *machine_; }

  void Fill(int x1, int y1, int x2, int y2, int colour);
  // A one-pixel rectangle outline.
  void Frame(int x1, int y1, int x2, int y2, int colour);
  // Two colours in a checkerboard, for shades between palette colours.
  void Dither(int x1, int y1, int x2, int y2, int a, int b);
  // A raised plate: face, light top-left edge, dark bottom-right edge.
  void Plate(int x1, int y1, int x2, int y2, int face, int light, int dark);
  // A solid ellipse with the monitor's aspect (ry = r * 0.775).
  void Disc(int cx, int cy, int r, int colour);
  void Pixel(int x, int y, int colour) { machine_->graph.PutPixel(x, y, colour); }
  int PixelAt(int x, int y) { return machine_->graph.GetPixel(x, y); }

  // Bitmap-font text (UTF-8 Russian or Latin), size 1 to 10.
  void Text(int x, int y, const std::string& utf8, int colour, int size = 1);
  void CentredText(int cx, int y, const std::string& utf8, int colour, int size = 1);
  // Stroked-font text (UTF-8 German), at a user size mult/div both ways.
  void Stroked(int x, int y, const std::string& utf8, int colour, int mult, int div);
  int StrokedWidth(const std::string& utf8, int mult, int div);
  // A letter tile with a drop shadow and the letter centred in it.
  void Tile(int x, int y, int size, const std::string& letter_utf8, int text_size);

  // Colour indexes of page 0, row by row.
  std::vector<uint8_t> Indexes() const;

 private:
  class NullFrontEnd final : public FrontEnd {
    void Present(const EgaAdapter&) override {}
    void PollInput(KeySink&) override {}
    void WaitForInput(int64_t) override {}
    void SetTone(int) override {}
    int64_t NowMicroseconds() override { return 0; }
    void SleepMicroseconds(int64_t) override {}
    bool QuitRequested() override { return false; }
  };
  NullFrontEnd front_end_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Game> game_;
};

std::vector<uint8_t> PaintTitle();
std::vector<uint8_t> PaintHelp();
std::vector<uint8_t> PaintBoard();
// The board as the round leaves it on a time-out, with the time-out image,
// placed where the game cuts the image out of its file.
std::vector<uint8_t> PaintTimeOut();
// The icon's pixels outside its rounded corners: one index past the palette.
inline constexpr uint8_t kIconClear = 16;
// The program's icon, size x size pixels (at most the page's height), row by
// row: palette indexes, and kIconClear in the rounded-off corners.
std::vector<uint8_t> PaintIcon(int size);

}  // namespace syn::paint
