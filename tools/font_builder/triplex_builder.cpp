#include "triplex_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "pc/arithmetic.h"

namespace syn::fontbuilder {
namespace {

// Hershey's roman fonts: baseline at y 9, capitals 21 units high, descenders
// 7 units deep.
constexpr int kHersheyBaseline = 9;
constexpr double kHersheyCapHeight = 21;

struct Polyline {
  std::vector<HersheyPoint> points;
};

// Height above the baseline in font units: capitals scaled to kCapHeight,
// what rises above them (parentheses, brackets) pressed into half the scale
// so that it stays well inside the cell; descenders kept at Hershey's 7.
int FontY(double hershey_y) {
  const double h = kHersheyBaseline - hershey_y;
  if (h < 0) return RoundHalfAway(h * kDescent / 7.0);
  double units = h * kCapHeight / kHersheyCapHeight;
  if (units > kCapHeight) units = kCapHeight + (units - kCapHeight) / 2;
  return RoundHalfAway(units);
}

// Hershey strokes (x from the glyph centre, y down) to font points (x from
// the pen, y up from the baseline).
StrokedGlyph Convert(int left, int right, const std::vector<std::vector<HersheyPoint>>& strokes) {
  StrokedGlyph glyph;
  const int hershey_width = right - left;
  const double x_scale = hershey_width > kMaxWidth ? double(kMaxWidth) / hershey_width : 1.0;
  glyph.width = static_cast<uint8_t>(RoundHalfAway(hershey_width * x_scale));
  for (const auto& stroke : strokes) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const int x = RoundHalfAway((stroke[i].x - left) * x_scale);
      const int y = FontY(stroke[i].y);
      glyph.points.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y), i != 0});
    }
    if (stroke.size() == 1) {  // a dot: draw to where the pen stands
      StrokePoint dot = glyph.points.back();
      dot.pen_down = true;
      glyph.points.push_back(dot);
    }
  }
  return glyph;
}

StrokedGlyph Convert(const HersheyGlyph& g) { return Convert(g.left, g.right, g.strokes); }

// Leftmost and rightmost x of a glyph's strokes; first > second when it has
// none.
std::pair<int, int> InkRange(const StrokedGlyph& g) {
  int lo = 127, hi = -128;
  for (const StrokePoint& p : g.points) {
    lo = std::min<int>(lo, p.x);
    hi = std::max<int>(hi, p.x);
  }
  return {lo, hi};
}

// Moves a wide glyph's strokes up to two units to the left, as far as its
// left side bearing allows, and narrows it as much: a letter drawn on its own
// at a cell's corner then stands nearer the middle of the cell's first 16
// units, where the answer row centres its circles.
void PullTowardsTheMiddle(StrokedGlyph& g) {
  const auto [lo, hi] = InkRange(g);
  if (lo > hi) return;
  const int room = std::clamp(lo, 0, 2);
  const int shift = std::clamp(RoundHalfAway((lo + hi) / 2.0 - 8.0), 0, room);
  for (StrokePoint& p : g.points) p.x = static_cast<int8_t>(p.x - shift);
  g.width = static_cast<uint8_t>(g.width - shift);
}

// Horizontal middle of a glyph's strokes.
double InkCentre(const StrokedGlyph& g) {
  const auto [lo, hi] = InkRange(g);
  return lo <= hi ? (lo + hi) / 2.0 : g.width / 2.0;
}

// A dot three units square in the style of the font's i-dot: three short
// horizontal strokes.
void AddDot(StrokedGlyph& g, int centre_x, int bottom_y) {
  for (int row = 0; row < 3; ++row) {
    const auto y = static_cast<int8_t>(bottom_y + row);
    g.points.push_back({static_cast<int8_t>(centre_x - 1), y, false});
    g.points.push_back({static_cast<int8_t>(centre_x + 1), y, true});
  }
}

// The base letter with two dots over it: over the x-height for the small
// letters (at the height of the i-dot), in the cell's room above the
// capitals for the capitals.
StrokedGlyph WithDiaeresis(const StrokedGlyph& base, bool capital) {
  StrokedGlyph g = base;
  const int centre = RoundHalfAway(InkCentre(base));
  const int bottom = capital ? kCapHeight + 3 : 20;
  AddDot(g, centre - 4, bottom);
  AddDot(g, centre + 4, bottom);
  return g;
}

// Points along an elliptic arc, Hershey coordinates (y down); angles in
// degrees counter-clockwise from 3 o'clock as seen on the page.
std::vector<HersheyPoint> Arc(double cx, double cy, double rx, double ry, double from_deg, double to_deg,
                              int steps) {
  std::vector<HersheyPoint> pts;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from_deg + (to_deg - from_deg) * i / steps) * std::numbers::pi / 180.0;
    pts.push_back({RoundHalfAway(cx + rx * std::cos(a)), RoundHalfAway(cy - ry * std::sin(a))});
  }
  pts.erase(std::unique(pts.begin(), pts.end(),
                        [](const HersheyPoint& a, const HersheyPoint& b) { return a.x == b.x && a.y == b.y; }),
            pts.end());
  return pts;
}

// The sharp s, drawn in the font's manner: a stem of three strokes with a
// foot serif, an upper bowl from the stem's shoulder and a larger lower bowl
// closing on the baseline; the bowls are three arcs that share their top and
// bottom and lie apart at the sides, which makes the curves thick at the
// sides and thin at top and bottom, as in the font's own round letters.
StrokedGlyph SharpS() {
  std::vector<std::vector<HersheyPoint>> strokes;
  for (int x = -7; x <= -5; ++x) strokes.push_back({{x, kHersheyBaseline}, {x, -7}});
  strokes.push_back({{-10, kHersheyBaseline}, {-4, kHersheyBaseline}});
  for (int k = 0; k < 3; ++k) {
    // Upper bowl: from the stem over the top to the waist.
    strokes.push_back(Arc(-0.5, -7.5, 6.0 - k, 4.5, 180, -90, 24));
    // Lower bowl: from the waist round the right to the baseline.
    strokes.push_back(Arc(0.5, 2.5, 7.5 - k, 6.5, 90, -112, 28));
  }
  return Convert(-11, 11, strokes);
}

}  // namespace

StrokedFont BuildTriplexFont(const std::vector<HersheyGlyph>& ascii) {
  if (ascii.size() < 95) throw std::runtime_error("the font has fewer than 95 glyphs");
  StrokedFont font;
  font.first_code = 0x20;
  font.top = kCellTop;
  font.cap_height = kCapHeight;
  font.descent = kDescent;
  font.glyphs.resize(224);
  for (int code = 0x20; code <= 0x7E; ++code) {
    font.glyphs[code - 0x20] = Convert(ascii[code - 0x20]);
    PullTowardsTheMiddle(font.glyphs[code - 0x20]);
  }
  auto glyph = [&](int code) -> StrokedGlyph& { return font.glyphs[code - 0x20]; };
  glyph(0x84) = WithDiaeresis(glyph('a'), false);
  glyph(0x94) = WithDiaeresis(glyph('o'), false);
  glyph(0x81) = WithDiaeresis(glyph('u'), false);
  glyph(0x8E) = WithDiaeresis(glyph('A'), true);
  glyph(0x99) = WithDiaeresis(glyph('O'), true);
  glyph(0x9A) = WithDiaeresis(glyph('U'), true);
  glyph(0xE1) = SharpS();
  PullTowardsTheMiddle(glyph(0xE1));
  return font;
}

}  // namespace syn::fontbuilder
