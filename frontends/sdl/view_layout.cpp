#include "frontends/sdl/view_layout.h"

#include <algorithm>

#include "platform/ega.h"

namespace syn {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

int WholeFactor(int target, int source, int max_size) {
  int factor = std::max(1, CeilDiv(target, source));
  if (max_size > 0) factor = std::max(1, std::min(factor, max_size / source));
  return factor;
}

}  // namespace

ViewLayout ComputeViewLayout(int window_width, int window_height, int max_texture_width,
                             int max_texture_height) {
  ViewLayout v;
  const int w = std::max(1, window_width);
  const int h = std::max(1, window_height);
  if (w * kAspectHeight <= h * kAspectWidth) {
    v.width = w;
    v.height = std::max(1, (w * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
  } else {
    v.height = h;
    v.width = std::max(1, (h * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
  }
  v.x = (w - v.width) / 2;
  v.y = (h - v.height) / 2;
  v.prescale_x = WholeFactor(v.width, EgaAdapter::kWidth, max_texture_width);
  v.prescale_y = WholeFactor(v.height, EgaAdapter::kHeight, max_texture_height);
  return v;
}

}  // namespace syn
