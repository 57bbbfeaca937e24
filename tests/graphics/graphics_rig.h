// The graphics library on a bare adapter in its graphics mode, with helpers
// that look at display memory directly (past the latches).
#pragma once

#include <cstdint>
#include <functional>

#include "display/linked_images.h"
#include "pc/ega.h"
#include "pc/graphics.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"

namespace syn::test {

struct GraphicsRig {
  EgaAdapter ega;
  Memory memory{ega};
  Graphics g{memory, ega};

  GraphicsRig() {
    g.RegisterBGIdriver(EgaVgaDriverImage());
    g.RegisterBGIfont(TriplexFontImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    g.InitGraph(driver, mode, "");
  }

  static uint16_t Base(int page) { return page == 1 ? EgaAdapter::kPage1Offset : uint16_t{0}; }
  int Pixel(int page, int x, int y) const { return ega.PixelIndex(Base(page), x, y); }

  // Number of pixels of a page's rectangle for which pred(colour) holds.
  int Count(int page, int x1, int y1, int x2, int y2, const std::function<bool(int)>& pred) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (pred(Pixel(page, x, y))) ++n;
    return n;
  }
  int CountColour(int page, int colour) const {
    return Count(page, 0, 0, EgaAdapter::kWidth - 1, EgaAdapter::kHeight - 1,
                 [colour](int c) { return c == colour; });
  }

  void Gc(uint8_t index, uint8_t value) {
    ega.OutPort(pc::kGraphicsIndexPort, index);
    ega.OutPort(pc::kGraphicsDataPort, value);
  }
};

}  // namespace syn::test
