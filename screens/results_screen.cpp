// The results screen over the help picture: the whole table with the row just
// entered marked, or the current game's total alone.
#include "screens/results_screen.h"

#include <string>

#include "display/pictures.h"
#include "display/text_style.h"
#include "pc/cp866_text.h"
#include "pc/machine.h"
#include "screens/screen_keys.h"

namespace syn {
namespace {

constexpr int kNewRowColour = 0;
constexpr int kRowColour = 10;
constexpr auto kScoreLabel = Cp866("ТЕКУЩИЙ СЧЕТ - ");

// "k. " and the name padded with dots to 17 characters.
std::string RowLeftPart(int k, const std::string& name) {
  return std::to_string(k) + ". " + Cut(name + std::string(kNameMax, '.'), kNameMax);
}

std::string RowRightPart(int16_t score) { return " - " + std::to_string(score); }

void DrawTable(Game& g) {
  Graphics& graph = g.pc.graph;
  graph.OutTextXY(240, 60, g.s.Texts.TableTitle);
  for (int k = 1; k <= kResultRows; ++k) {
    const ResultEntry& row = g.s.ResultsTable[k];
    if (row.Score < 0) break;  // the first empty row ends the listing
    graph.SetColor(k == g.s.NewEntryRow ? kNewRowColour : kRowColour);
    const int y = 70 + 10 * k;
    graph.OutTextXY(210, y, RowLeftPart(k, row.Name));
    graph.OutTextXY(380, y, RowRightPart(row.Score));
  }
}

}  // namespace

void ShowResultsTable(Game& g) {
  Graphics& graph = g.pc.graph;
  ShowPicture(g.pc, g.s.HelpPicture);
  graph.SetActivePage(1);
  graph.SetVisualPage(1);
  graph.SetColor(1);
  SetDefaultTextStyle(graph);
  if (g.s.TableMode == 0) {
    graph.OutTextXY(240, 150, std::string(kScoreLabel) + std::to_string(g.s.TotalScore));
  } else {
    DrawTable(g);
  }
  graph.SetColor(13);
  graph.OutTextXY(230, 245, g.s.Texts.PressEnter);
  // The keyboard buffer is not emptied first: an Enter typed ahead counts.
  while (!ReadScreenKey(g).Is(kEnterKey)) {
  }
}

}  // namespace syn
