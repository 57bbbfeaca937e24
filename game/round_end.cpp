// The round's last stage: lamp, score, time budget, the meaning box with the
// given word and the whole answer, the closing sound and the pause.
#include <string>

#include "display/board_geometry.h"
#include "display/glyphs.h"
#include "display/text_style.h"
#include "game/round.h"
#include "pc/cp866_text.h"
#include "pc/machine.h"

namespace syn {
namespace {

constexpr auto kMeaningLabel = Cp866("ЗНАЧЕНИЕ:");

// A word on the bottom line, 19 pixels a character, centred in a field of
// 290 pixels that starts at `left`.
void DrawCentredWord(Game& g, const std::string& text, int left) {
  DrawSpacedWord(g, text, left + RoundHalfAway((290.0 - 19.0 * static_cast<double>(text.size())) / 2.0), 320,
                 19);
}

}  // namespace

void FinishRound(Game& g) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;
  Console& con = g.pc.console;

  // The perfect-round lamp: lit when the answer was completed letter by
  // letter. It compares with the answer's length, blanks included.
  if (s.FoundBarEnd != 0 && s.FoundCount == s.AnswerLength - 1)
    DrawLamp(g, board::kPerfectLampX, board::kPerfectLampFillX);

  s.RoundScore = static_cast<int16_t>(s.RoundScore + 10 * s.FoundCount);
  if (s.RoundScore < 0) s.RoundScore = 0;

  gr.SetColor(15);
  SetDefaultTextStyle(gr);
  gr.OutTextXY(240, 127, s.Texts.YourResult + std::to_string(s.RoundScore) + " !");

  // A perfect round shortens the next one's time; any other lengthens it.
  if (s.RoundScore == RoundMaximum(s)) {
    s.TimeBudget = Wrap32(int64_t{s.TimeBudget} - s.BudgetCut / 10);
    if (s.TimeBudget < 0) s.TimeBudget = 0;
  } else {
    s.TimeBudget = Wrap32(int64_t{s.TimeBudget} + s.BudgetBoost / 10);
  }

  s.TotalScore = static_cast<int16_t>(s.TotalScore + s.RoundScore);

  // The meaning box: a bar with round ends, outlined in 1, filled with 10.
  gr.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  gr.SetColor(1);
  gr.Ellipse(490, 300, 270, 90, 16, 13);
  gr.Ellipse(150, 300, 90, 270, 16, 13);
  gr.Line(148, 287, 489, 287);
  gr.Line(148, 313, 489, 313);
  gr.SetFillPattern(SolidPattern, 10);
  gr.FloodFill(300, 300, 1);

  const WordEntry& entry = s.WordList[s.WordIndex];
  gr.SetColor(1);
  gr.OutTextXY(180, 297, kMeaningLabel);
  gr.SetColor(15);
  gr.OutTextXY(258, 297, entry.Meaning);
  gr.SetColor(1);
  gr.OutTextXY(256, 321, s.Texts.SynonymsLabel);
  SelectGlyphTable(g, CyrillicGlyphs);

  gr.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  gr.SetUserCharSize(3, 3, 2, 3);
  gr.SetColor(15);
  DrawCentredWord(g, entry.Word, 30);
  DrawCentredWord(g, s.CurrentAnswer, 320);
  SetDefaultTextStyle(gr);

  con.Randomize();
  if (s.SoundOn) {
    for (int i = 0; i < 20; ++i) {
      con.ToneOn(con.Random(5000));
      con.Pause(25);
      con.ToneOff();
      con.Pause(20);
    }
  }
  con.Pause(3000);

  // Keys typed during the sound and the pause do not reach the next round.
  while (con.KeyPressed())
    if (con.ReadKey() == 0) con.ReadKey();
}

}  // namespace syn
