#include "data/ways_out.h"

#include "data/results.h"
#include "pc/machine.h"
#include "state/glyph_vector.h"

namespace syn {
namespace {

// QuitGame's steps, with a report on the text screen and an exit code.
[[noreturn]] void EndOrderly(Game& g, int code, const std::string& report) {
  g.pc.console.SetQuitHook(nullptr);  // already on the way out
  RestoreGlyphVector(g);
  g.pc.console.SetTextMode(3);
  g.pc.console.WriteText(report);
  SaveResults(g);  // writes only when row 1 is in use
  g.pc.console.EndProgram(code);
}

}  // namespace

void QuitGame(Game& g) { EndOrderly(g, 0, ""); }

void PictureFailureStop(Game& g, const std::string& line) { EndOrderly(g, 1, line + "\r\n"); }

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
