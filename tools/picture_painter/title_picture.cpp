// The title: the game's name in letter tiles, an example of synonyms in the
// stroked font, and the invitation to press a key.
#include "tools/picture_painter/canvas.h"

namespace syn::paint {

namespace {

void ScreenFrame(Canvas& c) {
  c.Dither(0, 0, 639, 349, kBlue, kBlack);
  c.Fill(10, 8, 629, 341, kBlue);
  c.Frame(10, 8, 629, 341, kPaleCyan);
  c.Frame(14, 12, 625, 337, kCyan);
}

}  // namespace

std::vector<uint8_t> PaintTitle() {
  Canvas c;
  ScreenFrame(c);
  c.CentredText(320, 40, "СЛОВЕСНАЯ ИГРА", kPaleCyan, 2);

  const char* const letters[] = {"С", "И", "Н", "О", "Н", "И", "М", "Ы"};
  const int size = 62, gap = 8, left = 320 - (8 * size + 7 * gap) / 2;
  for (int i = 0; i < 8; ++i) c.Tile(left + i * (size + gap), 84, size, letters[i], 5);

  c.CentredText(320, 174, "НЕМЕЦКИЕ СЛОВА И ИХ СИНОНИМЫ", kYellow, 2);
  const std::string example = "prima = toll = klasse";
  c.Stroked(320 - c.StrokedWidth(example, 1, 1) / 2, 204, example, kWhite, 1, 1);

  c.Fill(136, 276, 503, 312, kBlack);
  c.Frame(136, 276, 503, 312, kYellow);
  c.CentredText(320, 287, "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ", kWhite, 2);
  return c.Indexes();
}

}  // namespace syn::paint
