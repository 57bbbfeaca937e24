#include "screens/name_entry.h"

#include <string>

#include "game/program.h"
#include "platform/machine.h"
#include "screens/level.h"

namespace syn {
namespace {

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kF10 = 0x44;
constexpr int kBoxColour = 15;
constexpr int kTextColour = 1;
constexpr int kNameColour = 13;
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
  Console& con = g.pc.console;
  gr.SetFillStyle(Graphics::kSolidFill, kBoxColour);
  gr.Bar(180, 45, 455, 260);
  g.s.TotalScore = 0;
  gr.SetColor(kTextColour);
  gr.OutTextXY(220, 110, g.s.Texts.EnterName);
  gr.OutTextXY(200, 150, g.s.Texts.NameHint);
  gr.SetColor(kNameColour);
  con.FlushKeyboard();

  std::string name;
  int x = kFieldStart;
  while (x < kFieldEnd) {
    const uint8_t key = con.ReadKey();
    if (key == 0) {
      if (con.ReadKey() == kF10) QuitGame(g);
    } else if (key == kEnter) {
      break;
    } else if (key == kBackspace) {
      // Erases the last cell; before the field's start only box colour is hit.
      x -= kCharWidth;
      gr.SetFillStyle(Graphics::kSolidFill, kBoxColour);
      gr.Bar(x, kNameY, x + kCharWidth, kNameY + 10);
      if (!name.empty()) name.pop_back();
      if (x <= kFieldStart) {
        name.clear();
        x = kFieldStart;
      }
    } else if (AcceptedInName(key)) {
      name += static_cast<char>(key);
      gr.MoveTo(x, kNameY);
      gr.OutText(std::string(1, static_cast<char>(key)));
      x += kCharWidth;
    }
  }
  g.s.PlayerName = name;
  ChooseLevel(g);
}

}  // namespace syn
