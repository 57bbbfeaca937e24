// The program's entry: start-up in its fixed order, then the game loop.
#include "game/program.h"

#include <memory>

#include "data/results.h"
#include "data/ways_out.h"
#include "data/word_list.h"
#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/pages.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "game/game_loop.h"
#include "game/round.h"
#include "pc/machine.h"
#include "screens/instructions.h"
#include "screens/name_entry.h"
#include "state/glyph_vector.h"

namespace syn {
namespace {

// A window or graphics mode that cannot be had: one line, exit code 1.
[[noreturn]] void GraphicsFailure(Machine& pc, const std::string& message) {
  pc.console.WriteText(message + "\r\n");
  pc.console.EndProgram(1);
}

void WaitForAnyKey(Machine& pc) {
  if (pc.console.ReadKey() == 0) pc.console.ReadKey();  // an extended key's scan code
}

void StartUp(Game& g, const ProgramOptions& options) {
  Machine& pc = g.pc;
  PlaceGlyphTables(g);  // constant tables of the program image

  if (pc.graph.RegisterBGIdriver(EgaVgaDriverImage()) < 0)
    GraphicsFailure(pc, "Graphics driver EGAVGA could not be registered.");
  pc.graph.RegisterBGIfont(TriplexFontImage());  // without it the stroked texts fall back
  g.s.InstructionsShown = false;
  SaveGlyphVector(g);
  pc.console.SetQuitHook([&g] { QuitGame(g); });

  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode, result = 0;
  pc.graph.InitGraph(driver, mode, "", &result);
  if (result < 0) {
    RestoreGlyphVector(g);
    GraphicsFailure(pc, "The 640 x 350 EGA graphics mode could not be entered.");
  }
  SelectGlyphTable(g, CyrillicGlyphs);
  g.s.SoundOn = options.sound_on;
  ClearResults(g.s);
  SelectGlyphTable(g, CyrillicGlyphs);
  LoadWordList(g);

  // The title, shown with the game palette before anything else is seen.
  uint8_t status = 0;
  std::string why;
  if (!LoadPictureFile(pc, kTitlePictureFile, g.s.StartTitlePicture, status, &why))
    PictureFailureStop(g, PictureFailureLine({{kTitlePictureFile, why}}));
  pc.graph.SetActivePage(1);
  DecodePicture(pc, g.s.StartTitlePicture, 1);
  SetGamePalette(pc);
  pc.graph.SetActivePage(0);
  CopyWorkPage(pc);
  pc.console.FlushKeyboard();
  LoadPictures(g);
  WaitForAnyKey(pc);  // no key has a meaning here

  InitScreenTexts(g.s.Texts);
  ShowInstructions(g);
  EnterPlayerName(g);
  LoadResults(g);

  g.s.RoundNumber = 0;
  RenewWorkingSynonyms(g.s);
  g.s.UsedCount = 0;
}

}  // namespace

int RunProgram(Machine& pc, const ProgramOptions& options) {
  auto game = std::make_unique<Game>(pc);
  try {
    StartUp(*game, options);
    GameLoop(*game);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
}

}  // namespace syn
