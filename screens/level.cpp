#include "screens/level.h"

#include <algorithm>
#include <string>

#include "data/level_times.h"
#include "pc/arithmetic.h"
#include "pc/machine.h"
#include "screens/question_box.h"
#include "screens/screen_keys.h"

namespace syn {

void ApplyLevel(GameState& s, int level) {
  const auto l = static_cast<size_t>(std::clamp(level, 1, 3));
  const auto& t = s.LevelTimes;
  // Integer division truncates toward zero, as the real quotient is truncated.
  s.TimeBudget = t[l];
  s.BudgetCut = Wrap32((int64_t{t[l]} - t[l + 1]) / 10);
  s.BudgetBoost = Wrap32((int64_t{t[l - 1]} - t[l]) / 10);
}

void ChooseLevel(Game& g) {
  Graphics& gr = g.pc.graph;
  g.pc.console.FlushKeyboard();
  DrawQuestionBox(gr);
  gr.SetColor(kQuestionTextColour);
  gr.OutTextXY(220, 100, g.s.Texts.EnterLevel);
  gr.OutTextXY(220, 115, g.s.Texts.LevelRange);
  gr.OutTextXY(220, 230, g.s.Texts.PressEnter);
  gr.SetColor(kQuestionAnswerColour);

  int level = kFirstOfferedLevel;  // nothing is echoed until a digit is pressed
  for (;;) {
    const ScreenKey key = ReadScreenKey(g);
    if (key.extended) continue;  // F10 has ended the program; the others mean nothing
    if (key.code == kEnterKey) break;
    if (key.code >= '1' && key.code <= '3') {
      level = key.code - '0';
      gr.SetFillStyle(Graphics::kSolidFill, kQuestionBoxColour);
      gr.Bar(410, 115, 420, 125);
      gr.MoveTo(410, 115);
      gr.OutText(std::string(1, static_cast<char>(key.code)));
    }
  }
  ApplyLevel(g.s, level);
}

}  // namespace syn
