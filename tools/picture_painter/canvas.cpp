/*
 * Paints by calling the graphics library of an emulated PC, then reads the result back as colour
 * indexes. The constructor puts the machine in graphics mode with the game's palette and glyphs.
 * After that, shapes come down to filled bars or single pixels, and later ones cover earlier ones,
 * so drawing order matters. The text methods leave the default font at size 1 behind them.
 */
#include "tools/picture_painter/canvas.h"

#include <cmath>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/palette.h"
#include "pc/codepage.h"

namespace syn::paint {

// Relies on the member order in the class: front_end_ exists before machine_ and outlives it, and
// game_ is built on a finished machine. The driver and font are registered before InitGraph, which
// needs the driver at hand.
Canvas::Canvas() : machine_(std::make_unique<Machine>(front_end_)), game_(std::make_unique<Game>(*machine_)) {
  PlaceGlyphTables(*game_);
  Graphics& g = machine_->graph;
  g.RegisterBGIdriver(EgaVgaDriverImage());
  g.RegisterBGIfont(TriplexFontImage());
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
  g.InitGraph(driver, mode, "");
  SetGamePalette(*machine_);
  SelectGlyphTable(*game_, CyrillicGlyphs);
  g.SetActivePage(0);
}

Canvas::~Canvas() = default;

void Canvas::Fill(int x1, int y1, int x2, int y2, int colour) {
  graph().SetFillStyle(Graphics::kSolidFill, colour);
  graph().Bar(x1, y1, x2, y2);
}

void Canvas::Frame(int x1, int y1, int x2, int y2, int colour) {
  Fill(x1, y1, x2, y1, colour);
  Fill(x1, y2, x2, y2, colour);
  Fill(x1, y1, x1, y2, colour);
  Fill(x2, y1, x2, y2, colour);
}

// The colour depends on the parity of x + y on the screen, not within the rectangle, so dithers
// that touch continue one pattern.
void Canvas::Dither(int x1, int y1, int x2, int y2, int a, int b) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Pixel(x, y, ((x + y) & 1) ? b : a);
}

// The dark edges come last and so own the top-right and bottom-left corners.
void Canvas::Plate(int x1, int y1, int x2, int y2, int face, int light, int dark) {
  Fill(x1, y1, x2, y2, face);
  Fill(x1, y1, x2, y1 + 1, light);
  Fill(x1, y1, x1 + 1, y2, light);
  Fill(x1, y2 - 1, x2, y2, dark);
  Fill(x2 - 1, y1, x2, y2, dark);
}

// For r = 32 at cy = 204, ry is 24.8: rows 178 to 229 are scanned and 180 to 228 painted.
void Canvas::Disc(int cx, int cy, int r, int colour) {
  const double ry = r * 0.775;
  for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
    for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
      const double dx = (x - cx) / double(r), dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Pixel(x, y, colour);
    }
}

void Canvas::Text(int x, int y, const std::string& utf8, int colour, int size) {
  graph().SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, size);
  graph().SetColor(colour);
  graph().OutTextXY(x, y, Utf8ToCp866(utf8));
  graph().SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
}

// Counts decoded characters, not bytes, since a Cyrillic letter takes two bytes in UTF-8.
void Canvas::CentredText(int cx, int y, const std::string& utf8, int colour, int size) {
  const int width = int(DecodeUtf8(utf8).size()) * 8 * size;
  Text(cx - width / 2, y, utf8, colour, size);
}

void Canvas::Stroked(int x, int y, const std::string& utf8, int colour, int mult, int div) {
  graph().SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  graph().SetUserCharSize(mult, div, mult, div);
  graph().SetColor(colour);
  graph().OutTextXY(x, y, Utf8ToGerman(utf8));
  graph().SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
}

// Must set the same font and scale as Stroked, or text centred by this width would sit off centre.
int Canvas::StrokedWidth(const std::string& utf8, int mult, int div) {
  graph().SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  graph().SetUserCharSize(mult, div, mult, div);
  const int width = graph().TextWidth(Utf8ToGerman(utf8));
  graph().SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
  return width;
}

// For size 62 and text size 5 the glyph is 40 pixels, so it starts 11 in and 13 down.
void Canvas::Tile(int x, int y, int size, const std::string& letter_utf8, int text_size) {
  Fill(x + 4, y + 4, x + size + 3, y + size + 3, kBlack);  // shadow
  Plate(x, y, x + size - 1, y + size - 1, kOlive, kYellow, kDarkGrey);
  const int glyph = 8 * text_size;
  Text(x + (size - glyph) / 2, y + (size - glyph) / 2 + text_size / 2, letter_utf8, kBlack, text_size);
}

std::vector<uint8_t> Canvas::Indexes() const {
  std::vector<uint8_t> out(size_t{EgaAdapter::kWidth} * EgaAdapter::kHeight);
  for (int y = 0; y < EgaAdapter::kHeight; ++y)
    for (int x = 0; x < EgaAdapter::kWidth; ++x)
      out[size_t(y) * EgaAdapter::kWidth + x] = uint8_t(machine_->ega.PixelIndex(0, x, y));
  return out;
}

}  // namespace syn::paint
