// Games of ten rounds, one after the other; the end of a game with the total,
// the results table and the play-again prompt.
#include <string>
#include <vector>

#include "data/results.h"
#include "data/ways_out.h"
#include "display/board_geometry.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/text_style.h"
#include "game/game_loop.h"
#include "game/round.h"
#include "pc/machine.h"
#include "pc/pc_facts.h"
#include "screens/name_entry.h"
#include "screens/results_screen.h"
#include "screens/screen_keys.h"

namespace syn {
namespace {

using pc::kScanUp, pc::kScanDown, pc::kScanF9, pc::kScanF10;

// The arrow's rectangle at the upper answer; the lower place is 20 pixels down.
constexpr int kArrowLeft = 259, kArrowTop = 143, kArrowRight = 286, kArrowBottom = 163;
constexpr int kArrowDrop = 20;

// The total replaces the last round's score line on the board.
void ShowTotal(Game& g) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;
  SetDefaultTextStyle(gr);
  gr.SetColor(15);
  if (!s.TotalStrip.empty())
    gr.PutImage(board::kStripLeft, board::kStripTop, s.TotalStrip, Graphics::kCopyPut);
  gr.OutTextXY(220, 127, s.Texts.TotalLabel + "  " + std::to_string(s.TotalScore));
  std::vector<uint8_t>().swap(s.TotalStrip);
}

void DrawArrow(Graphics& gr) {
  gr.SetColor(1);
  gr.Line(260, 151, 280, 151);
  gr.Line(280, 151, 280, 143);
  gr.Line(280, 143, 285, 153);
  gr.Line(285, 153, 280, 163);
  gr.Line(280, 163, 280, 155);
  gr.Line(280, 155, 260, 155);
  gr.Line(260, 155, 260, 151);
}

// The play-again prompt; gives 1 for "ДА", 2 for "НЕТ".
int16_t AskPlayAgain(Game& g) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;
  Console& con = g.pc.console;

  int16_t choice = 1;
  gr.SetColor(13);
  gr.OutTextXY(220, 110, s.Texts.PlayAgain);
  gr.SetColor(1);
  gr.OutTextXY(310, 150, s.Texts.Yes);
  gr.SetColor(13);
  gr.OutTextXY(310, 170, s.Texts.No);

  const unsigned size = gr.ImageSize(kArrowLeft, kArrowTop, kArrowRight, kArrowBottom);
  std::vector<uint8_t> arrow_background(size);
  gr.GetImage(kArrowLeft, kArrowTop, kArrowRight, kArrowBottom, arrow_background);
  DrawArrow(gr);
  std::vector<uint8_t> arrow_image(size);
  gr.GetImage(kArrowLeft, kArrowTop, kArrowRight, kArrowBottom, arrow_image);

  con.FlushKeyboard();
  for (;;) {
    const uint8_t key = con.ReadKey();
    if (key == kEnterKey) break;
    if (key != 0) continue;
    const uint8_t scan = con.ReadKey();
    if (scan == kScanF9) {
      s.SoundOn = !s.SoundOn;
    } else if (scan == kScanF10) {
      QuitGame(g);
    } else if (scan == kScanDown) {
      choice = 2;
      gr.PutImage(kArrowLeft, kArrowTop, arrow_background, Graphics::kCopyPut);
      gr.SetColor(13);
      gr.OutTextXY(310, 150, s.Texts.Yes);
      gr.PutImage(kArrowLeft, kArrowTop + kArrowDrop, arrow_image, Graphics::kCopyPut);
      gr.SetColor(1);
      gr.OutTextXY(310, 170, s.Texts.No);
    } else if (scan == kScanUp) {
      choice = 1;
      gr.PutImage(kArrowLeft, kArrowTop + kArrowDrop, arrow_background, Graphics::kCopyPut);
      gr.SetColor(1);
      gr.OutTextXY(310, 150, s.Texts.Yes);
      gr.PutImage(kArrowLeft, kArrowTop, arrow_image, Graphics::kCopyPut);
      gr.SetColor(13);
      gr.OutTextXY(310, 170, s.Texts.No);
    }
  }
  return choice;
}

}  // namespace

void GameLoop(Game& g) {
  for (;;) {
    if (g.s.RoundNumber != 10)
      PlayRound(g);
    else
      EndGame(g);
  }
}

void EndGame(Game& g) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;
  Console& con = g.pc.console;

  ShowTotal(g);
  RankTotal(s);
  con.Pause(3000);

  s.TableMode = 1;
  ShowResultsTable(g);
  CopyWorkPage(g.pc);
  gr.SetActivePage(0);
  gr.SetVisualPage(0);
  ShowPicture(g.pc, s.HelpPicture);
  CopyWorkPage(g.pc);

  // Every entry drawn: the next games may draw any of them again.
  if (s.UsedCount == s.WordCount) s.UsedCount = 0;

  if (AskPlayAgain(g) == 2) ShowGameOver(g);

  // A new game: the title, a tone, any key, then name and level.
  ShowPicture(g.pc, s.TitlePicture);
  CopyWorkPage(g.pc);
  con.FlushKeyboard();
  con.ToneOn(233);
  con.Pause(200);
  con.ToneOff();
  if (con.ReadKey() == 0) con.ReadKey();
  ShowPicture(g.pc, s.HelpPicture);
  CopyWorkPage(g.pc);
  gr.SetColor(1);
  SetDefaultTextStyle(gr);
  EnterPlayerName(g);

  s.RoundNumber = 0;
  RenewWorkingSynonyms(s);
  s.TotalScore = 0;
}

void ShowGameOver(Game& g) {
  Graphics& gr = g.pc.graph;
  gr.SetFillStyle(Graphics::kSolidFill, 15);
  gr.Bar(180, 60, 460, 260);
  SetDefaultTextStyle(gr);
  gr.SetColor(1);
  gr.OutTextXY(250, 130, g.s.Texts.GameOver);
  g.pc.console.Pause(3000);
  QuitGame(g);
}

}  // namespace syn
