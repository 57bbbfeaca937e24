// Helpers for the screen tests: a machine whose help picture is of one
// colour, and looking for text colours in a band of rows.
#pragma once

#include <set>

#include "state/screen_texts.h"
#include "tests/display/display_test_machine.h"
#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"

namespace syn::test {

// The colour index of the help pictures' black.
constexpr uint8_t kBlackIndex = 15;

// A help picture filled with one colour index.
inline PackedPicture PlainPicture(uint8_t colour) {
  const std::vector<uint8_t> indexes(picture::kPixels, colour);
  PackedPicture p;
  p.Body = picture::EncodeRuns(picture::StreamFromIndexes(indexes));
  p.ByteCount = static_cast<uint16_t>(p.Body.size());
  return p;
}

// The screens over the help picture (instructions, results): the screen
// texts filled and a help picture all of `background`.
struct HelpScreenMachine : DisplayMachine {
  HelpScreenMachine(const std::string& name, uint8_t background) : DisplayMachine(name) {
    InitScreenTexts(g.s.Texts);
    g.s.HelpPicture = PlainPicture(background);
  }
};

// Fills the active page with one colour, as a page to draw references on.
inline void FillPage(DisplayMachine& m, int colour) {
  m.pc.graph.SetFillStyle(Graphics::kSolidFill, colour);
  m.pc.graph.Bar(0, 0, 639, 349);
}

// The colour indexes found in x1..x2, y1..y2 of a page.
inline std::set<int> ColoursIn(const DisplayMachine& m, uint16_t page, int x1, int y1, int x2, int y2) {
  std::set<int> found;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) found.insert(m.Pixel(page, x, y));
  return found;
}

// Pixels of x1..x2, y1..y2 of one page against another machine's page.
inline bool SameBlock(const DisplayMachine& a, uint16_t page_a, const DisplayMachine& b, uint16_t page_b,
                      int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.Pixel(page_a, x, y) != b.Pixel(page_b, x, y)) return false;
  return true;
}

}  // namespace syn::test
