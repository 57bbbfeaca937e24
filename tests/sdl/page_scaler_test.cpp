#include "frontends/sdl/page_scaler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/ega.h"

namespace syn::test {
namespace {

constexpr int kW = EgaAdapter::kWidth;
constexpr int kH = EgaAdapter::kHeight;

std::vector<uint32_t> RandomPage(unsigned seed) {
  // Colours of the 16-colour palette in a random pattern: every neighbour
  // differs often, so any blend or shift shows.
  std::mt19937 gen(seed);
  std::vector<uint32_t> page(static_cast<size_t>(kW) * kH);
  for (auto& p : page) p = EgaAdapter::ColourValueToRgb(static_cast<uint8_t>(gen() % 64));
  return page;
}

std::vector<uint32_t> ScaleWhole(PageScaler& s, const std::vector<uint32_t>& page, const ViewLayout& v) {
  std::vector<uint32_t> out(static_cast<size_t>(v.width) * v.height, 0xDEADBE);
  s.SetLayout(v);
  s.Scale(page.data(), PixelRect{0, 0, v.width, v.height}, out.data(), v.width);
  return out;
}

const std::pair<int, int> kWindows[] = {{1280, 960}, {640, 480},   {1024, 768}, {1920, 1080},
                                        {1281, 961}, {2560, 1440}, {400, 300}};

TEST(PageScaler, PixelCentresShowThePageUnblended) {
  // The window test samples the window at each page pixel's centre and
  // expects the page back exactly. Where the whole-number stage is at least
  // one step larger than the linear stage shrinks (the default window and
  // these), those window pixels are pure copies of the page's.
  const auto page = RandomPage(1);
  for (const auto& [w, h] :
       {std::pair{1280, 960}, std::pair{1920, 1080}, std::pair{1281, 961}, std::pair{2560, 1920}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    const ViewLayout v = ComputeViewLayout(w, h);
    PageScaler s;
    const auto out = ScaleWhole(s, page, v);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int ox = static_cast<int>((x + 0.5) * v.width / kW);
        const int oy = static_cast<int>((y + 0.5) * v.height / kH);
        if (out[static_cast<size_t>(oy) * v.width + ox] != page[static_cast<size_t>(y) * kW + x]) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PageScaler, EdgesBlendOverAtMostOneWindowPixel) {
  // Rows alternately black and white, scaled to a fractional 2.74 rows per
  // page row: each boundary may give one grey row, never two in a row (a
  // plain linear scale would smear every boundary over about three).
  std::vector<uint32_t> page(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) page[static_cast<size_t>(y) * kW + x] = y % 2 ? 0xFFFFFF : 0;
  const ViewLayout v = ComputeViewLayout(1280, 960);
  PageScaler s;
  const auto out = ScaleWhole(s, page, v);
  bool previous_grey = false;
  for (int y = 0; y < v.height; ++y) {
    const uint32_t p = out[static_cast<size_t>(y) * v.width];
    const bool grey = p != 0 && p != 0xFFFFFF;
    EXPECT_FALSE(grey && previous_grey) << "window row " << y;
    previous_grey = grey;
  }
}

TEST(PageScaler, ChangedRectangleRedrawsAllItReaches) {
  // Scaling only OutputRect of a changed rectangle over the old picture
  // gives the same window as scaling the new page whole.
  const auto before = RandomPage(2);
  for (const PixelRect changed : {PixelRect{200, 200, 210, 210}, PixelRect{0, 0, 1, 1},
                                  PixelRect{639, 349, 640, 350}, PixelRect{100, 7, 380, 8}}) {
    for (const auto& [w, h] : kWindows) {
      SCOPED_TRACE(::testing::Message()
                   << w << " x " << h << ", page rectangle " << changed.x0 << "," << changed.y0);
      auto after = before;
      for (int y = changed.y0; y < changed.y1; ++y)
        for (int x = changed.x0; x < changed.x1; ++x) after[static_cast<size_t>(y) * kW + x] ^= 0xFFFFFF;
      const ViewLayout v = ComputeViewLayout(w, h);
      PageScaler s;
      auto partial = ScaleWhole(s, before, v);
      const PixelRect out = s.OutputRect(changed);
      EXPECT_FALSE(out.IsEmpty());
      s.Scale(after.data(), out, partial.data(), v.width);
      PageScaler whole_scaler;
      EXPECT_TRUE(partial == ScaleWhole(whole_scaler, after, v));
    }
  }
}

}  // namespace
}  // namespace syn::test
