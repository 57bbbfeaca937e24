// Turns the 640 x 350 page into the window's pixels: nearest-neighbour to a
// whole multiple of the page (ViewLayout's prescale factors), then linear
// filtering to the picture's rectangle, computed in one pass. Each output
// pixel mixes at most two neighbouring page pixels in each direction, so
// the tables of sources and weights are made once per size.
//
// Part of the picture can be scaled alone: the output pixels that a changed
// rectangle of the page reaches (OutputRect), so a typed letter costs a few
// hundred pixels, not the whole window.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/pixels/pixel_rect.h"
#include "frontends/sdl/view_layout.h"

namespace syn {

class PageScaler {
 public:
  // Sizes the tables for layout's picture rectangle.
  void SetLayout(const ViewLayout& layout);

  // The output pixels (relative to the picture's rectangle) that depend on
  // the page pixels of page_rect.
  PixelRect OutputRect(const PixelRect& page_rect) const;

  // Scales page (kWidth x kHeight, 0xRRGGBB) into out_rect of the picture;
  // out points at the picture's top-left pixel, pitch_pixels apart from row
  // to row.
  void Scale(const uint32_t* page, const PixelRect& out_rect, uint32_t* out, int pitch_pixels) const;

  int Width() const { return static_cast<int>(columns_.size()); }
  int Height() const { return static_cast<int>(rows_.size()); }

 private:
  // For one output column (or row): the two page pixels it mixes and the
  // weight of the second, 0 to 256 (0: the first alone).
  struct Tap {
    int first;
    int second;
    uint32_t weight;
    bool operator==(const Tap&) const = default;
  };
  static std::vector<Tap> MakeTaps(int out_size, int page_size, int prescale);
  static void Span(const std::vector<Tap>& taps, int page_from, int page_to, int& out_from, int& out_to);

  ViewLayout layout_{};
  std::vector<Tap> columns_, rows_;
  mutable std::vector<uint32_t> blended_row_;
};

}  // namespace syn
