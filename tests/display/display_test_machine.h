// A machine in graphics mode for the display and screen tests, on the
// scripted front end in a game folder of its own, and helpers to look at and
// fill display memory directly (past the latches).
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/pages.h"
#include "state/state.h"
#include "pc/machine.h"
#include "tests/support/scripted_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {

// The clock the display tests were written against: from midnight, ten
// microseconds a reading.
inline constexpr ScriptedFrontEnd::Settings kDisplayClock{.start_us = 0, .read_cost_us = 10};

inline PcKey Key(char c) { return {static_cast<uint8_t>(c), 0}; }
inline PcKey Extended(uint8_t scan) { return {0, scan}; }

// A machine right after the graphics mode has been entered, in its own
// empty current directory.
struct DisplayMachine {
  TempGameFolder folder;
  std::filesystem::path dir;
  ScriptedFrontEnd front_end{kDisplayClock};
  Machine pc;
  Game g;

  explicit DisplayMachine(const std::string& name = "display")
      : folder(name), dir(folder.path()), pc(front_end, dir), g(pc) {
    PlaceGlyphTables(g);
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    pc.graph.RegisterBGIfont(TriplexFontImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
    SelectGlyphTable(g, CyrillicGlyphs);
  }

  int Pixel(uint16_t page, int x, int y) const { return pc.ega.PixelIndex(page, x, y); }

  // All four planes of the window, byte by byte, for before/after comparisons.
  std::vector<uint8_t> Planes() const {
    std::vector<uint8_t> all;
    all.reserve(4 * EgaAdapter::kPlaneBytes);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < EgaAdapter::kPlaneBytes; ++i)
        all.push_back(pc.ega.PlaneByte(p, static_cast<uint16_t>(i)));
    return all;
  }

  // Random bytes in all four planes of [from, from + count).
  void Scramble(uint16_t from, int count, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < count; ++i)
        pc.ega.SetPlaneByte(p, static_cast<uint16_t>(from + i), static_cast<uint8_t>(rng()));
  }
};

constexpr int kPageBytes = 28000;  // 350 rows of 80 bytes

}  // namespace syn::test
