// A rectangle of pixels, of the page or of the window's picture.
#pragma once

namespace syn {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
};

}  // namespace syn
