// Lines, circles and elliptic arcs.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pc/graphics_impl.h"

namespace syn {

void Graphics::Impl::LineInto(const Graphics& g, Mask& mask, int x1, int y1, int x2, int y2, bool styled,
                              int thickness) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool x_major = dx >= dy;
  const unsigned pattern = styled ? g.line_pattern_ : 0xFFFFu;
  int err = dx - dy;
  int x = x1, y = y1;
  for (int step = 0;; ++step) {
    if (pattern & (0x8000u >> (step & 15))) {
      mask.Set(x, y);
      if (thickness == kThickWidth) {
        // Widen across the line's main direction: a band 3 pixels wide.
        if (x_major) {
          mask.Set(x, y - 1);
          mask.Set(x, y + 1);
        } else {
          mask.Set(x - 1, y);
          mask.Set(x + 1, y);
        }
      }
    }
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

namespace {

// Half-width of the ellipse of radii (a, b) at height dy: the largest |dx|
// whose pixel centre lies inside, or -1 when the row misses it.
int HalfWidth(double a, double b, int dy) {
  if (a <= 0 || b <= 0 || std::abs(dy) > b) return -1;
  const double t = 1.0 - (dy / b) * (dy / b);
  return static_cast<int>(std::floor(a * std::sqrt(std::max(t, 0.0)) + 1e-9));
}

}  // namespace

void Graphics::Impl::EllipseInto(Mask& mask, int cx, int cy, int rx, int ry, int start_deg, int end_deg,
                                 bool whole, int thickness) {
  if (rx < 0 || ry < 0) return;
  // The outline is the ring between two ellipses half the line's width
  // inside and outside the given one: no gaps, whatever the curvature.
  const double half = thickness == kThickWidth ? 1.5 : 0.5;
  const double ao = rx + half, bo = ry + half, ai = rx - half, bi = ry - half;
  int start = ((start_deg % 360) + 360) % 360;
  int sweep = end_deg - start_deg;
  if (sweep >= 360 || sweep <= -360) whole = true;
  sweep = ((sweep % 360) + 360) % 360;
  auto in_arc = [&](int dx, int dy) {
    if (whole) return true;
    const double nx = rx > 0 ? double(dx) / rx : dx, ny = ry > 0 ? double(-dy) / ry : -dy;
    double angle = std::atan2(ny, nx) * 180.0 / std::numbers::pi;
    if (angle < 0) angle += 360.0;
    double from_start = angle - start;
    if (from_start < 0) from_start += 360.0;
    return from_start <= sweep + 1e-9;
  };
  const int rows = static_cast<int>(std::floor(bo));
  for (int dy = -rows; dy <= rows; ++dy) {
    const int outer = HalfWidth(ao, bo, dy);
    if (outer < 0) continue;
    const int inner = HalfWidth(ai, bi, dy);
    for (int dx = inner + 1; dx <= outer; ++dx) {
      if (in_arc(dx, dy)) mask.Set(cx + dx, cy + dy);
      if (dx != 0 && in_arc(-dx, dy)) mask.Set(cx - dx, cy + dy);
    }
  }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  Impl::Mask mask;
  Impl::LineInto(*this, mask, x1, y1, x2, y2, true, thickness_);
  Impl::Paint(*this, mask, colour_);
}

void Graphics::Circle(int x, int y, int radius) {
  if (radius < 0) return;
  const int y_radius = (radius * kAspectY + kAspectX / 2) / kAspectX;
  Impl::Mask mask;
  Impl::EllipseInto(mask, x, y, radius, y_radius, 0, 360, true, thickness_);
  Impl::Paint(*this, mask, colour_);
}

void Graphics::Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  Impl::Mask mask;
  Impl::EllipseInto(mask, x, y, x_radius, y_radius, start_angle, end_angle, false, thickness_);
  Impl::Paint(*this, mask, colour_);
}

}  // namespace syn
