/*
 * Fits the largest 4:3 picture into a window, centres it, and picks the whole factors that enlarge
 * the page to at least the picture's size.
 */
#include "frontends/sdl/view_layout.h"

#include <algorithm>

#include "pc/ega.h"

namespace syn {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// The smallest whole factor that makes source at least as large as target.
int WholeFactor(int target, int source) { return std::max(1, CeilDiv(target, source)); }

}  // namespace

ViewLayout ComputeViewLayout(int window_width, int window_height) {
  ViewLayout v;
  const int w = std::max(1, window_width);
  const int h = std::max(1, window_height);
  // Cross-multiplying compares the two shapes without fractions. A 1000 x 600 window gives 3000 >
  // 2400, so the height decides: the width becomes 2401 / 3 = 800 and x = 100.
  if (w * kAspectHeight <= h * kAspectWidth) {
    v.width = w;
    v.height = std::max(1, (w * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
  } else {
    v.height = h;
    v.width = std::max(1, (h * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
  }
  v.x = (w - v.width) / 2;
  v.y = (h - v.height) / 2;
  v.prescale_x = WholeFactor(v.width, EgaAdapter::kWidth);
  v.prescale_y = WholeFactor(v.height, EgaAdapter::kHeight);
  return v;
}

}  // namespace syn
