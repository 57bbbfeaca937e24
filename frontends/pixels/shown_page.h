// The shown page as window pixels, kept up to date by converting only what
// changed: the front end's copy of the shown page's plane bytes says which
// byte columns of which rows differ, and only those pixels are converted
// (a step of the round clock changes one byte column of a hundred rows, not
// the 224,000 pixels of the page). A new palette, border or shown page
// converts the whole page.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/pixels/pixel_rect.h"

namespace syn {

class EgaAdapter;

class ShownPage {
 public:
  ShownPage();

  // Brings the pixels up to what the adapter shows; the page rectangles
  // that changed, one a run of changed rows (none: nothing did). whole is
  // set when every pixel was converted anew (the first frame, a new
  // palette, border or shown page).
  std::vector<PixelRect> Update(const EgaAdapter& ega, bool& whole);

  // 640 x 350 pixels, 0xRRGGBB, row by row.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  uint32_t BorderRgb() const { return border_rgb_; }

 private:
  void ConvertAll(const EgaAdapter& ega);

  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> planes_;  // the shown page's bytes, 4 planes in a row
  std::array<uint8_t, 16> palette_{};
  uint8_t border_ = 0;
  uint16_t start_ = 0;
  bool have_page_ = false;
  uint32_t border_rgb_ = 0;
};

}  // namespace syn
