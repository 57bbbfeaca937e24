// A machine on the headless front end, set up as start-up leaves it for the
// rounds: graphics mode with the game palette, the glyph tables, the shipped
// pictures loaded (and the time-out sprite saved), the screen texts. Every rig
// works in its own copy of the game folder, so nothing a test writes reaches
// the build's game folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "state/state.h"
#include "pc/machine.h"
#include "tests/support/scripted_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {

// Thrown by the rig's quit hook when the script's "close" comes: it stops
// whatever the game is doing at that moment, so a test can look at it.
struct Stopped {};

struct RigOptions {
  int64_t start_us = kNoonUs;
  bool trace_tones = false;
};

class RoundRig {
 public:
  explicit RoundRig(std::string_view script = "", RigOptions options = {});

  // Puts one entry (UTF-8 texts) at `index` and makes the list `count` long,
  // every other slot a copy of it; the working synonyms start unmarked.
  void SetEntry(int index, std::string_view word, std::string_view synonym,
                std::string_view meaning = "значение");
  void SetOnlyEntry(std::string_view word, std::string_view synonym, std::string_view meaning = "значение");
  void SetTime(int32_t budget, int32_t cut = 100, int32_t boost = 180);

  // Runs the guess loop; false when the script's "close" stopped it.
  bool RunGuessLoopUntilStopped();

  // Colour index of a pixel of the shown-by-default page and of the work page.
  int Visible(int x, int y) const;
  int Work(int x, int y) const;
  // True when the visible page equals the work page (the bare board after
  // DrawRoundBoard) everywhere in the rectangle, corners included.
  bool LikeBareBoard(int x1, int y1, int x2, int y2) const;
  // Pixels of colour `colour` on the visible page in the rectangle.
  int CountColour(int colour, int x1, int y1, int x2, int y2) const;
  // The visible page as colour indexes, row by row.
  std::vector<uint8_t> VisiblePixels() const;

  // Microseconds of virtual time since the rig was made.
  int64_t Elapsed() const { return fe.Clock() - start_us_; }
  std::string Tones() const { return tones_.str(); }

  TempGameFolder dir{"round", TempGameFolder::Contents::kGameData};

 private:
  std::ostringstream tones_;
  int64_t start_us_;

 public:
  HeadlessFrontEnd fe;
  Machine pc;
  Game g;
};

// Script lines that type each character of `utf8` as a key, `gap_ms` apart.
std::string KeysApart(std::string_view utf8, int gap_ms);

// True when the rectangle of a default-font text at (x, y) shows exactly the
// bare board with the text's glyph pixels in `colour`; the text's bytes of
// 80h and above are drawn from the Cyrillic table, or the umlaut table.
bool ShowsText(const RoundRig& rig, std::string_view bytes, int x, int y, int colour, bool umlauts = false);

// True when the columns x1 to x2 of the round end's bottom line (y 316 to
// 349) show the bare board with, in colour 15, the stroked letters of `bytes`
// at user size 3/3 wide, 2/3 high, one by one from x on, 19 pixels apart.
bool ShowsBottomWord(const RoundRig& rig, std::string_view bytes, int x, int x1, int x2);

}  // namespace syn::test
