/*
 * Resamples the page through two tables, one for columns and one for rows, that SetLayout builds
 * and the other methods read. For a partial update, OutputRect turns a page rectangle into picture
 * pixels, and Scale then recomputes just those. Scale mixes vertically into a scratch row first
 * and horizontally from it second. It indexes the tables unchecked, so SetLayout must come first
 * and the rectangle must lie inside the picture. The scratch row is shared, so calls to Scale on
 * one object must not overlap, although it is const.
 */
#include "frontends/sdl/page_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pc/ega.h"

namespace syn {
namespace {

// a and b mixed as a * (256 - w) / 256 + b * w / 256, each channel.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t inv = 256 - w;
  // Red and blue share one multiplication: the weights add up to 256, so blue's sum stays below
  // bit 16 and red's fits above it. The mask drops red's fraction, which the shift leaves in
  // green's bits.
  const uint32_t red_blue = ((a & 0xFF00FF) * inv + (b & 0xFF00FF) * w) >> 8;
  const uint32_t green = ((a & 0x00FF00) * inv + (b & 0x00FF00) * w) >> 8;
  return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

std::vector<PageScaler::Tap> PageScaler::MakeTaps(int out_size, int page_size, int prescale) {
  // Output pixel i samples the prescaled image (page_size * prescale texels)
  // at its centre, between the two nearest texel centres.
  const int texels = page_size * prescale;
  std::vector<Tap> taps(static_cast<size_t>(std::max(out_size, 0)));
  for (int i = 0; i < out_size; ++i) {
    const double u = (i + 0.5) * texels / out_size - 0.5;
    const double t0 = std::floor(u);
    const int a = std::clamp(static_cast<int>(t0), 0, texels - 1);
    const int b = std::clamp(static_cast<int>(t0) + 1, 0, texels - 1);
    // Texels of the same page pixel need no mixing, which keeps enlarged pixels sharp. With
    // page_size 2, prescale 2 and out_size 3, i = 1 gives u = 1.5, texels 1 and 2, hence page
    // pixels 0 and 1 at weight 128.
    Tap tap{a / prescale, b / prescale, 0};
    if (tap.first != tap.second) tap.weight = static_cast<uint32_t>(std::lround((u - t0) * 256));
    if (tap.weight == 0) tap.second = tap.first;
    // Rounding can reach 256, which means the second pixel alone.
    if (tap.weight >= 256) tap = Tap{tap.second, tap.second, 0};
    taps[static_cast<size_t>(i)] = tap;
  }
  return taps;
}

void PageScaler::SetLayout(const ViewLayout& layout) {
  // The picture's position is not compared, as the tables don't depend on it.
  if (layout.width == Width() && layout.height == Height() && layout.prescale_x == layout_.prescale_x &&
      layout.prescale_y == layout_.prescale_y)
    return;
  layout_ = layout;
  columns_ = MakeTaps(layout.width, EgaAdapter::kWidth, layout.prescale_x);
  rows_ = MakeTaps(layout.height, EgaAdapter::kHeight, layout.prescale_y);
  blended_row_.assign(EgaAdapter::kWidth, 0);
}

void PageScaler::Span(const std::vector<Tap>& taps, int page_from, int page_to, int& out_from, int& out_to) {
  // Taps grow with the output position: the span is one run.
  const auto reaches = [&](const Tap& t) { return t.second >= page_from && t.first < page_to; };
  const auto first = std::find_if(taps.begin(), taps.end(), reaches);
  const auto last = std::find_if(taps.rbegin(), taps.rend(), reaches);
  if (first == taps.end()) {
    out_from = out_to = 0;
    return;
  }
  out_from = static_cast<int>(first - taps.begin());
  // A reverse iterator's distance to rend() is its element's index plus one, so out_to is
  // exclusive.
  out_to = static_cast<int>(taps.rend() - last);
}

PixelRect PageScaler::OutputRect(const PixelRect& page_rect) const {
  PixelRect out;
  if (page_rect.IsEmpty()) return out;
  Span(columns_, page_rect.x0, page_rect.x1, out.x0, out.x1);
  Span(rows_, page_rect.y0, page_rect.y1, out.y0, out.y1);
  // In a shrunken picture a page pixel can fall between taps and reach no output.
  if (out.IsEmpty()) return PixelRect{};
  return out;
}

void PageScaler::Scale(const uint32_t* page, const PixelRect& out_rect, uint32_t* out,
                       int pitch_pixels) const {
  if (out_rect.IsEmpty()) return;
  // The page columns the output columns read.
  const int page_x0 = columns_[static_cast<size_t>(out_rect.x0)].first;
  const int page_x1 = columns_[static_cast<size_t>(out_rect.x1 - 1)].second + 1;
  for (int y = out_rect.y0; y < out_rect.y1; ++y) {
    const Tap& row = rows_[static_cast<size_t>(y)];
    uint32_t* dest = out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    // The first row is computed afresh, because this call has not written the row above it.
    if (y > out_rect.y0 && row == rows_[static_cast<size_t>(y - 1)]) {
      // The same mix of page rows as the row above (most rows, when each
      // page row spans several window rows): a copy.
      const uint32_t* above = dest - pitch_pixels;
      std::copy(above + out_rect.x0, above + out_rect.x1, dest + out_rect.x0);
      continue;
    }
    const uint32_t* source = page + static_cast<size_t>(row.first) * EgaAdapter::kWidth;
    if (row.weight != 0) {
      const uint32_t* below = page + static_cast<size_t>(row.second) * EgaAdapter::kWidth;
      for (int x = page_x0; x < page_x1; ++x)
        blended_row_[static_cast<size_t>(x)] = Mix(source[x], below[x], row.weight);
      source = blended_row_.data();
    }
    for (int x = out_rect.x0; x < out_rect.x1; ++x) {
      const Tap& col = columns_[static_cast<size_t>(x)];
      dest[x] = col.weight == 0 ? source[col.first] : Mix(source[col.first], source[col.second], col.weight);
    }
  }
}

}  // namespace syn
