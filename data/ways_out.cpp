#include "data/ways_out.h"

#include "data/results.h"
#include "platform/machine.h"
#include "state/glyph_vector.h"

namespace syn {

void QuitGame(Game& g) {
  g.pc.console.SetQuitHook(nullptr);  // already on the way out
  RestoreGlyphVector(g);
  g.pc.console.SetTextMode(3);
  SaveResults(g);  // writes only when row 1 is in use
  g.pc.console.EndProgram(0);
}

void ErrorStop(Game& g, const std::string& message) {
  g.pc.console.SetQuitHook(nullptr);
  RestoreGlyphVector(g);
  g.pc.console.SetTextMode(2);
  g.pc.console.WriteText(message);
  g.pc.console.EndProgram(1);
}

void IoErrorStop(Game& g, const std::string& what) {
  g.pc.console.SetQuitHook(nullptr);
  g.pc.console.WriteText("Input/output error: " + what + "\r\n");
  g.pc.console.EndProgram(1);
}

}  // namespace syn
