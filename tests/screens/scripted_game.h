// A game on an emulated PC for in-process tests: the scripted front end and
// a fresh game folder. Graphics are up as start-up leaves them before the
// name prompt.
#pragma once

#include <filesystem>
#include <string>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "state/glyph_vector.h"
#include "state/screen_texts.h"
#include "state/state.h"
#include "tests/support/files.h"
#include "tests/support/scripted_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {

// The emulated PC in graphics mode with the Cyrillic glyphs selected and the
// screen texts filled, its current directory a fresh folder.
class ScriptedGame {
 public:
  ScriptedGame() : pc(keys, folder.path()), game(pc) {
    PlaceGlyphTables(game);
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    SaveGlyphVector(game);
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
    SelectGlyphTable(game, CyrillicGlyphs);
    InitScreenTexts(game.s.Texts);
  }
  std::filesystem::path File(const std::string& name) const { return folder.path() / name; }
  // Pixels of colour `colour` in the rectangle (x1, y1)-(x2, y2) of the active page.
  int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pc.graph.GetPixel(x, y) == colour;
    return n;
  }

  TempGameFolder folder{"screens"};
  ScriptedFrontEnd keys;
  Machine pc;
  Game game;
  GameState& s = game.s;
};

}  // namespace syn::test
