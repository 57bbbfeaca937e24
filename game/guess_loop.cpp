// The round's second stage: a polling loop that reads at most one key a pass,
// matches typed letters against the answer and lets the clock run.
#include <optional>
#include <string>

#include "display/glyphs.h"
#include "data/ways_out.h"
#include "display/text_style.h"
#include "game/round.h"
#include "pc/machine.h"
#include "pc/pc_facts.h"
#include "screens/instructions.h"
#include "screens/results_screen.h"

namespace syn {
namespace {

using pc::kScanF1, pc::kScanF2, pc::kScanF9, pc::kScanF10;

// The letter an ordinary key types, if any: Latin letters as they are, the
// Ctrl keys for the German letters at their code page 437 places.
std::optional<uint8_t> TypedLetter(uint8_t key) {
  if (const uint8_t umlaut = pc::UmlautOfCtrlCode(key)) return umlaut;
  if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) return key;
  return std::nullopt;
}

// The typed letters stand in the board's top-left corner, ten to a line.
void EchoLetter(Game& g, uint8_t ch) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;
  s.EchoX = static_cast<int16_t>(s.EchoX + 10);
  if (s.EchoX > 120) {
    s.EchoY = static_cast<int16_t>(s.EchoY + 10);
    s.EchoX = 30;
  }
  gr.SetColor(8);
  SelectGlyphTable(g, UmlautGlyphs);
  SetDefaultTextStyle(gr);
  gr.OutTextXY(s.EchoX, s.EchoY, std::string(1, static_cast<char>(LowerUmlaut(ch))));
  SelectGlyphTable(g, CyrillicGlyphs);
}

void FoundSound(Game& g) {
  if (!g.s.SoundOn) return;
  Console& con = g.pc.console;
  con.ToneOn(600);
  con.Pause(5);
  con.ToneOn(4000);
  con.Pause(3);
  con.ToneOff();
}

// Looks for the letter among the positions still to be found, from the
// second on; fills the circle of the leftmost. True when it was the last.
bool MatchLetter(Game& g, uint8_t ch) {
  GameState& s = g.s;
  std::string& slot = s.WorkingSynonyms[s.WordIndex];
  const int16_t length = s.AnswerLength;
  for (int16_t i = 2; i <= length; ++i) {
    if (static_cast<uint8_t>(slot[i - 1]) != ch) continue;
    slot[i - 1] = '%';
    AdvanceFoundBar(g);
    DrawLetterCircle(g, ch, i, length);
    FoundSound(g);
    ++s.FoundCount;
    return s.FoundCount >= s.LetterCount - 1;
  }
  return false;
}

// Shows the board again after a screen called up on the work page.
void BackToBoard(Graphics& gr) {
  gr.SetVisualPage(0);
  gr.SetActivePage(0);
}

}  // namespace

void RunGuessLoop(Game& g) {
  GameState& s = g.s;
  Console& con = g.pc.console;
  Graphics& gr = g.pc.graph;

  s.PassCount = 0;
  s.StepStart = DayHundredths(g);
  con.FlushKeyboard();

  for (;;) {
    s.LetterAccepted = false;
    CountIdlePass(g);

    if (con.KeyPressed()) {
      const uint8_t key = con.ReadKey();
      if (key == 0) {
        const uint8_t scan = con.ReadKey();
        if (scan == kScanF1) {
          ShowInstructions(g);
          BackToBoard(gr);
          continue;
        }
        if (scan == kScanF2) {
          s.TableMode = 0;
          ShowResultsTable(g);
          BackToBoard(gr);
          continue;
        }
        if (scan == kScanF9) {
          s.SoundOn = !s.SoundOn;
          continue;
        }
        if (scan == kScanF10) QuitGame(g);
      } else if (const auto ch = TypedLetter(key)) {
        s.LetterAccepted = true;
        EchoLetter(g, *ch);
        if (MatchLetter(g, *ch)) return;  // every letter found: no clock step
        if (s.AnswerLength >= 2) s.PassCount = s.AnswerLength;
      }
    }

    if (CheckRoundClock(g)) {
      ShowTimeOut(g);
      return;
    }
  }
}

}  // namespace syn
