// Filled rectangles and flood fills, in the fill pattern and fill colour.
#include <algorithm>
#include <vector>

#include "pc/graphics_impl.h"

namespace syn {

void Graphics::Bar(int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  Impl::Mask mask;
  for (int y = std::max(y1, 0); y <= std::min(y2, Impl::kHeight - 1); ++y) mask.Span(x1, x2, y);
  Impl::PaintPattern(*this, mask, Impl::FillPatternBytes(*this), fill_colour_);
}

void Graphics::FloodFill(int x, int y, int border) {
  if (x < 0 || y < 0 || x >= Impl::kWidth || y >= Impl::kHeight) return;
  border &= 15;
  const std::vector<uint8_t> colours = Impl::ReadRows(*this, 0, Impl::kHeight - 1);
  auto at = [&](int px, int py) { return colours[static_cast<size_t>(py) * Impl::kWidth + px]; };
  if (at(x, y) == border) return;

  // Span fill of the 4-connected area whose pixels are not of the border
  // colour; the mask doubles as the record of pixels already taken.
  Impl::Mask mask;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (mask.Test(sx, sy) || at(sx, sy) == border) continue;
    int left = sx, right = sx;
    while (left > 0 && at(left - 1, sy) != border && !mask.Test(left - 1, sy)) --left;
    while (right < Impl::kWidth - 1 && at(right + 1, sy) != border && !mask.Test(right + 1, sy)) ++right;
    mask.Span(left, right, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= Impl::kHeight) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool open = at(px, ny) != border && !mask.Test(px, ny);
        if (open && !in_run) seeds.emplace_back(px, ny);
        in_run = open;
      }
    }
  }
  Impl::PaintPattern(*this, mask, Impl::FillPatternBytes(*this), fill_colour_);
}

}  // namespace syn
