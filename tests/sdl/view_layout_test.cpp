#include "frontends/sdl/view_layout.h"

#include <gtest/gtest.h>

namespace syn::test {
namespace {

struct LayoutCase {
  int window_w, window_h;
  int x, y, w, h;
  int prescale_x, prescale_y;
};

TEST(ViewLayout, FourByThreeCentredWithWholePrescale) {
  const LayoutCase cases[] = {
      {1280, 960, 0, 0, 1280, 960, 2, 3},      // the default window: exact 2x wide
      {1920, 1080, 240, 0, 1440, 1080, 3, 4},  // bars left and right
      {800, 1000, 0, 200, 800, 600, 2, 2},     // bars above and below
      {640, 480, 0, 0, 640, 480, 1, 2},
      {400, 300, 0, 0, 400, 300, 1, 1},  // smaller than the page: filtered only
      {1281, 961, 0, 0, 1281, 961, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window_w << " x " << c.window_h);
    const ViewLayout v = ComputeViewLayout(c.window_w, c.window_h);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.width, c.w);
    EXPECT_EQ(v.height, c.h);
    EXPECT_EQ(v.prescale_x, c.prescale_x);
    EXPECT_EQ(v.prescale_y, c.prescale_y);
    // The first stage is never smaller than the picture's rectangle, except
    // when the window is smaller than the page itself.
    if (c.w >= 640) {
      EXPECT_GE(640 * v.prescale_x, v.width);
    }
    if (c.h >= 350) {
      EXPECT_GE(350 * v.prescale_y, v.height);
    }
  }
}

}  // namespace
}  // namespace syn::test
