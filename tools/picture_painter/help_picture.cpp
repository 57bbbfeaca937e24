// The help picture behind the instructions, the results table, the name and
// level prompts and the end-of-game screens: a black middle panel that every
// text colour of those screens reads on, between two columns of letter tiles.
#include "tools/picture_painter/canvas.h"

namespace syn::paint {

std::vector<uint8_t> PaintHelp() {
  Canvas c;
  c.Dither(0, 0, 639, 349, kBlue, kBlack);
  c.Fill(10, 8, 629, 341, kBlue);
  c.Frame(10, 8, 629, 341, kPaleCyan);
  c.Frame(14, 12, 625, 337, kCyan);

  // The panel: x 164-500, y 30-280 in black, inside a double frame.
  c.Fill(158, 24, 506, 286, kCyan);
  c.Fill(161, 27, 503, 283, kBlack);
  c.Frame(164, 30, 500, 280, kOlive);

  // Russian on the left, German on the right.
  const char* const left[] = {"С", "Л", "О", "В", "О"};
  const char* const right[] = {"W", "O", "R", "T"};
  const int size = 42, step = 52;
  for (int i = 0; i < 5; ++i) c.Tile(64, 46 + i * step, size, left[i], 3);
  for (int i = 0; i < 4; ++i) c.Tile(534, 72 + i * step, size, right[i], 3);
  c.CentredText(85, 312, "ПО-РУССКИ", kPaleCyan);
  c.CentredText(555, 312, "DEUTSCH", kPaleCyan);
  c.CentredText(331, 312, "= СИНОНИМЫ =", kYellow);
  return c.Indexes();
}

}  // namespace syn::paint
