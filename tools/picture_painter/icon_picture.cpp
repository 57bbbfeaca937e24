// The program's icon: a letter tile of the title's kind, "С", on a blue
// plate, drawn afresh at each size so that the small sizes stay sharp. The
// pixels are read as square, so only square shapes are used; the plate's
// corners are rounded off (left clear) as desktop icons are, or, in the
// maskable form, the plate is plain to the edges and the tile smaller.
#include <algorithm>

#include "tools/picture_painter/canvas.h"

namespace syn::paint {

std::vector<uint8_t> PaintIcon(int size, bool maskable) {
  Canvas c;
  const int last = size - 1;
  if (size >= 32 && !maskable) {
    c.Plate(0, 0, last, last, kBlue, kLightBlue, kBlack);
  } else {
    c.Fill(0, 0, last, last, kBlue);
  }
  // A square inside the circle of radius 0.4 * size is at most 0.566 * size
  // wide: margins of 0.22 * size leave the tile and its shadow within it.
  const int margin = maskable ? size * 22 / 100 : size / 8;
  const int shadow = std::max(1, size / 32);
  const int tile_first = margin, tile_last = last - margin - shadow;
  c.Fill(tile_first + shadow, tile_first + shadow, tile_last + shadow, tile_last + shadow, kBlack);
  c.Plate(tile_first, tile_first, tile_last, tile_last, kOlive, kYellow, kDarkGrey);

  const int tile = tile_last - tile_first + 1;
  const int text_size = std::clamp(tile * 5 / 8 / 8, 1, 10);  // glyphs are 8 x 8 at size 1
  const int glyph = 8 * text_size;
  const int at = tile_first + (tile - glyph) / 2;
  c.Text(at, at + text_size / 2, "С", kBlack, text_size);

  const std::vector<uint8_t> page = c.Indexes();
  std::vector<uint8_t> icon(size_t(size) * size);
  for (int y = 0; y < size; ++y)
    std::copy_n(page.begin() + std::ptrdiff_t(y) * EgaAdapter::kWidth, size,
                icon.begin() + std::ptrdiff_t(y) * size);

  if (maskable) return icon;
  // A pixel whose centre lies outside the corner's quarter circle is clear;
  // at 16 pixels that is the corner pixel alone.
  const double radius = size / 6.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = std::max(0.0, radius - (std::min(x, last - x) + 0.5));
      const double dy = std::max(0.0, radius - (std::min(y, last - y) + 0.5));
      if (dx * dx + dy * dy > radius * radius) icon[size_t(y) * size + x] = kIconClear;
    }
  }
  return icon;
}

}  // namespace syn::paint
