// The instructions screen over the help picture, and its wait for the space bar.
#include "screens/instructions.h"

#include "display/glyphs.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/text_style.h"
#include "pc/machine.h"
#include "screens/screen_keys.h"

namespace syn {
namespace {

constexpr int kTextX = 200;
constexpr int kKeyNameX = 215;  // one pixel left of where the lines put them
constexpr int kGermanLetterX = 330;

struct Line {
  int y;
  int colour;
  const std::string ScreenTexts::*text;
};

constexpr Line kLines[] = {
    {50, 1, &ScreenTexts::InstructionsTitle},
    {64, 10, &ScreenTexts::RulesLine1},
    {76, 10, &ScreenTexts::RulesLine2},
    {88, 10, &ScreenTexts::RulesLine3},
    {100, 10, &ScreenTexts::RulesLine4},
    {112, 10, &ScreenTexts::RulesLine5},
    {127, 0, &ScreenTexts::KeysTitle},
    {141, 9, &ScreenTexts::KeyF1},
    {153, 9, &ScreenTexts::KeyF2},
    {165, 9, &ScreenTexts::KeyF9},
    {177, 9, &ScreenTexts::KeyF10},
    {189, 9, &ScreenTexts::KeyCtrlA},
    {201, 9, &ScreenTexts::KeyCtrlO},
    {213, 9, &ScreenTexts::KeyCtrlU},
    {225, 9, &ScreenTexts::KeyCtrlS},
};

struct KeyName {
  int y;
  const char* name;
};

constexpr KeyName kKeyNames[] = {{141, "F1"},     {153, "F2"},     {165, "F9"},     {177, "F10"},
                                 {189, "Ctrl+a"}, {201, "Ctrl+o"}, {213, "Ctrl+u"}, {225, "Ctrl+s"}};

// The letter each Ctrl line's key types, at its code page 437 position.
struct GermanLetter {
  int y;
  char letter;
};

constexpr GermanLetter kGermanLetters[] = {{189, '\x84'},
                                           {201, '\x94'},
                                           {213, '\x81'},
                                           {225, '\xE1'}};  // ä ö ü ß

}  // namespace

void ShowInstructions(Game& g) {
  Graphics& graph = g.pc.graph;
  ShowPicture(g.pc, g.s.HelpPicture);
  if (!g.s.InstructionsShown) {
    // First showing: nothing on the visible page must survive.
    g.s.InstructionsShown = true;
    CopyWorkPage(g.pc);
  } else {
    // During a round: the board on the visible page stays untouched.
    graph.SetActivePage(1);
    graph.SetVisualPage(1);
  }
  SetDefaultTextStyle(graph);
  for (const Line& line : kLines) {
    graph.SetColor(line.colour);
    graph.OutTextXY(kTextX, line.y, g.s.Texts.*line.text);
  }
  graph.SetColor(0);
  for (const KeyName& key : kKeyNames) graph.OutTextXY(kKeyNameX, key.y, key.name);
  SelectGlyphTable(g, UmlautGlyphs);
  for (const GermanLetter& german : kGermanLetters)
    graph.OutTextXY(kGermanLetterX, german.y, std::string(1, german.letter));
  SelectGlyphTable(g, CyrillicGlyphs);
  graph.SetColor(1);
  graph.OutTextXY(kTextX, 238, g.s.Texts.PressKeyLine);
  graph.OutTextXY(kTextX, 250, g.s.Texts.SpaceBarLine);
  g.pc.console.FlushKeyboard();  // keys typed while the screen was drawn do not count
  WaitForSpace(g);
}

void WaitForSpace(Game& g) {
  // Only the space bar as an ordinary key ends the wait; an extended key
  // never does, whatever its scan code.
  while (!ReadScreenKey(g).Is(kSpaceKey)) {
  }
}

}  // namespace syn
