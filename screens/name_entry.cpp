#include "screens/name_entry.h"

#include <string>

#include "pc/machine.h"
#include "screens/level.h"
#include "screens/question_box.h"
#include "screens/screen_keys.h"

namespace syn {
namespace {

constexpr int kNameY = 200;
constexpr int kFieldStart = 200;
constexpr int kCharWidth = 10;
constexpr int kFieldEnd = kFieldStart + kNameMax * kCharWidth;  // 370: the 17th character ends the entry

// Latin letters, code page 866 Cyrillic letters with the box-drawing and
// shade characters between them, the full stop and the blank.
bool AcceptedInName(uint8_t key) {
  return (key >= 0x41 && key <= 0x5A) || (key >= 0x61 && key <= 0x7A) || (key >= 0x80 && key <= 0xEF) ||
         key == 0x2E || key == 0x20;
}

}  // namespace

void EnterPlayerName(Game& g) {
  Graphics& gr = g.pc.graph;
  DrawQuestionBox(gr);
  g.s.TotalScore = 0;
  gr.SetColor(kQuestionTextColour);
  gr.OutTextXY(220, 110, g.s.Texts.EnterName);
  gr.OutTextXY(200, 150, g.s.Texts.NameHint);
  gr.SetColor(kQuestionAnswerColour);
  g.pc.console.FlushKeyboard();

  std::string name;
  int x = kFieldStart;
  while (x < kFieldEnd) {
    const ScreenKey key = ReadScreenKey(g);
    if (key.extended) continue;  // F10 has ended the program; the others mean nothing
    if (key.code == kEnterKey) {
      break;
    } else if (key.code == kBackspaceKey) {
      // Erases the last cell; before the field's start only box colour is hit.
      x -= kCharWidth;
      gr.SetFillStyle(Graphics::kSolidFill, kQuestionBoxColour);
      gr.Bar(x, kNameY, x + kCharWidth, kNameY + 10);
      if (!name.empty()) name.pop_back();
      if (x <= kFieldStart) {
        name.clear();
        x = kFieldStart;
      }
    } else if (AcceptedInName(key.code)) {
      name += static_cast<char>(key.code);
      gr.MoveTo(x, kNameY);
      gr.OutText(std::string(1, static_cast<char>(key.code)));
      x += kCharWidth;
    }
  }
  g.s.PlayerName = name;
  ChooseLevel(g);
}

}  // namespace syn
