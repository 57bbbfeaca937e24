/*
 * Draws the recorded rounds as a numbered list over the help picture on page 1, then waits for
 * Space or Enter. A round holds only an index into WordList, from which its word, answer and
 * meaning are fetched. Cyrillic glyphs are the resting state: a row switches to the umlaut table
 * for the word and its answer and must switch back, since the prompt after the rows relies on it.
 */
#include "screens/review_screen.h"

#include <string>

#include "display/glyphs.h"
#include "display/pictures.h"
#include "display/text_style.h"
#include "pc/cp866_text.h"
#include "pc/machine.h"
#include "screens/screen_keys.h"

namespace syn {
namespace {

constexpr auto kTitle = Cp866("ИТОГИ ИГРЫ");
constexpr auto kFound = Cp866("НАЙДЕНО");
constexpr auto kMissed = Cp866("ПРОПУЩЕНО");
constexpr auto kGoOn = Cp866("ПРОБЕЛ ИЛИ ENTER - ДАЛЬШЕ");

// The panel of the help picture holds 41 characters from x = 168; a word
// takes two lines: its number, the shown word, its answer and the points,
// then the meaning and whether it was found.
constexpr int kLeft = 168, kWordX = 200, kAnswerX = 344, kPointsX = 468, kStatusX = 416;
// Row 10 starts at 54 + 21 * 9 = 243 and has its second line at 253, which leaves the prompt at
// 268 clear.
constexpr int kTitleY = 38, kFirstRowY = 54, kRowPitch = 21, kPromptY = 268;
constexpr int kTitleColour = 1, kFoundColour = 12, kMissedColour = 13, kMeaningColour = 9, kPromptColour = 13;
// A colour like those above, used for the sign between the word and its answer.
constexpr int kEquals = 0;

void DrawRow(Game& g, int row, const RecordedRound& round) {
  Graphics& gr = g.pc.graph;
  const WordEntry& entry = g.s.WordList[static_cast<size_t>(round.Entry)];
  const int y = kFirstRowY + kRowPitch * (row - 1);
  const int colour = round.Found ? kFoundColour : kMissedColour;
  gr.SetColor(colour);
  gr.OutTextXY(kLeft, y, std::to_string(row) + ".");
  SelectGlyphTable(g, UmlautGlyphs);
  gr.OutTextXY(kWordX, y, Cut(entry.Word, kWordMax));
  gr.SetColor(kEquals);
  gr.OutTextXY(kAnswerX - 16, y, "=");
  gr.SetColor(colour);
  gr.OutTextXY(kAnswerX, y, Cut(entry.Synonym, kWordMax));
  // Needed before the Cyrillic meaning and status below.
  SelectGlyphTable(g, CyrillicGlyphs);
  gr.OutTextXY(kPointsX, y, std::to_string(round.Points));
  gr.SetColor(kMeaningColour);
  gr.OutTextXY(kWordX, y + 10, Cut(entry.Meaning, kMeaningMax));
  gr.SetColor(colour);
  gr.OutTextXY(kStatusX, y + 10, round.Found ? std::string(kFound) : std::string(kMissed));
}

}  // namespace

void ShowReview(Game& g) {
  Graphics& gr = g.pc.graph;
  ShowPicture(g.pc, g.s.HelpPicture);
  gr.SetActivePage(1);
  gr.SetVisualPage(1);
  SetDefaultTextStyle(gr);
  SelectGlyphTable(g, CyrillicGlyphs);
  gr.SetColor(kTitleColour);
  gr.OutTextXY(kLeft + 120, kTitleY, std::string(kTitle));
  int row = 0;
  // Rounds past the tenth are counted but not drawn: an eleventh row would start at 264 and run
  // into the prompt.
  for (const RecordedRound& round : g.s.GameRounds)
    if (++row <= 10) DrawRow(g, row, round);
  gr.SetColor(kPromptColour);
  gr.OutTextXY(kLeft + 64, kPromptY, std::string(kGoOn));
  for (;;) {
    const ScreenKey key = ReadScreenKey(g);
    if (key.Is(kEnterKey) || key.Is(kSpaceKey)) return;
  }
}

}  // namespace syn
