// The round's first stage: the board with the given word, the row of circles
// and the round's maximum; and the letter operations the round shares.
#include <algorithm>
#include <string>

#include "display/board_geometry.h"
#include "display/glyphs.h"
#include "display/pages.h"
#include "display/pictures.h"
#include "display/text_style.h"
#include "game/round.h"
#include "pc/cp866_text.h"
#include "pc/machine.h"

namespace syn {
namespace {

// Board texts drawn only here.
constexpr auto kPromptText = Cp866("ПОДБЕРИТЕ СИНОНИМ К СЛОВУ (ВЫРАЖЕНИЮ) ");
constexpr auto kMaxLabel = Cp866("MAX");

}  // namespace

const std::array<uint8_t, 59> AllowedLetters = [] {
  std::array<uint8_t, 59> t{};
  size_t n = 0;
  for (uint8_t c = 'A'; c <= 'Z'; ++c) t[n++] = c;
  for (uint8_t c = 'a'; c <= 'z'; ++c) t[n++] = c;
  for (int c : {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1}) t[n++] = static_cast<uint8_t>(c);
  return t;
}();

const std::array<uint8_t, 8> SolidPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

uint8_t LowerUmlaut(uint8_t c) {
  switch (c) {
    case 0x8E: return 0x84;  // Ä -> ä
    case 0x99: return 0x94;  // Ö -> ö
    case 0x9A: return 0x81;  // Ü -> ü
    default: return c;
  }
}

uint8_t NormalizeLetter(uint8_t c) {
  if (std::find(AllowedLetters.begin(), AllowedLetters.end(), c) != AllowedLetters.end())
    return LowerUmlaut(c);
  if (c == '(' || c == ')') return c;
  return ' ';
}

void DrawLetterCircle(Game& g, uint8_t letter, int16_t place, int16_t count) {
  Graphics& gr = g.pc.graph;
  gr.SetFillPattern(SolidPattern, 8);
  gr.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  gr.SetColor(10);
  // An empty answer still gets its one circle rather than a division by zero.
  const double circles = count < 1 ? 1.0 : count;
  const int16_t step = RoundHalfAway<int16_t>(630.0 / circles);
  const int x = step * place + 5 - RoundHalfAway(step / 2.0);
  gr.Circle(x, 75, 25);
  gr.FloodFill(x, 75, 10);
  const char ch = static_cast<char>(NormalizeLetter(letter));
  gr.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  gr.SetUserCharSize(3, 3, 3, 3);
  gr.SetColor(1);
  gr.OutTextXY(x - 8, 53, std::string(1, ch));
  SetDefaultTextStyle(gr);
}

void DrawLamp(Game& g, int centre_x, int fill_x) {
  Graphics& gr = g.pc.graph;
  gr.SetFillPattern(SolidPattern, 7);
  gr.SetColor(7);
  gr.Circle(centre_x, board::kLampRow, board::kLampRadius);
  gr.FloodFill(fill_x, board::kLampRow, 7);
}

void DrawSpacedWord(Game& g, const std::string& word, int x, int y, int pitch) {
  for (char c : word) {
    const auto shown = static_cast<char>(NormalizeLetter(LowerUmlaut(static_cast<uint8_t>(c))));
    g.pc.graph.OutTextXY(x, y, std::string(1, shown));
    x += pitch;
  }
}

void DrawRoundBoard(Game& g) {
  GameState& s = g.s;
  Graphics& gr = g.pc.graph;

  s.FoundCount = 0;
  s.FoundBarEnd = 0;
  s.ClockHead = 15;
  s.EchoX = 20;
  s.EchoY = 15;
  s.StepsLeft = kClockSteps;

  ShowPicture(g.pc, s.BoardPicture);
  CopyWorkPage(g.pc);

  // The tenth round keeps the bare strip where the game's total will stand.
  if (s.RoundNumber == 9) {
    s.TotalStrip.assign(gr.ImageSize(board::kStripLeft, board::kStripTop, board::kStripRight,
                                     board::kStripBottom),
                        0);
    gr.GetImage(board::kStripLeft, board::kStripTop, board::kStripRight, board::kStripBottom, s.TotalStrip);
  }

  SelectGlyphTable(g, CyrillicGlyphs);
  ++s.RoundNumber;
  ChooseWord(g);

  gr.SetColor(1);
  gr.OutTextXY(252, 9, kPromptText);

  // The given word, centred on x = 400 at 20 pixels a character.
  gr.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  gr.SetUserCharSize(3, 3, 2, 3);
  gr.SetColor(15);
  const std::string& word = s.WordList[s.WordIndex].Word;
  DrawSpacedWord(g, word, 252 + RoundHalfAway((296.0 - 20.0 * static_cast<double>(word.size())) / 2.0), 14,
                 20);
  SetDefaultTextStyle(gr);

  // The row of circles: the first letter shown, a gap for every blank, which
  // counts as found at once.
  std::string& slot = s.WorkingSynonyms[s.WordIndex];
  const auto length = static_cast<int16_t>(slot.size());
  s.AnswerLength = length;
  s.LetterCount = length;
  const uint8_t first = s.CurrentAnswer.empty() ? ' ' : static_cast<uint8_t>(s.CurrentAnswer[0]);
  DrawLetterCircle(g, first, 1, length);
  for (int16_t i = 2; i <= length; ++i) {
    if (slot[i - 1] != ' ') {
      DrawLetterCircle(g, ' ', i, length);
    } else {
      slot[i - 1] = '%';
      --s.LetterCount;
    }
  }

  gr.SetColor(15);
  SetDefaultTextStyle(gr);
  gr.OutTextXY(55, 114, kMaxLabel);
  gr.OutTextXY(36, 127, g.s.Texts.Possible);
  SelectGlyphTable(g, CyrillicGlyphs);
  gr.OutTextXY(60, 140, std::to_string(RoundMaximum(s)));
}

void PlayRound(Game& g) {
  DrawRoundBoard(g);
  RunGuessLoop(g);
  FinishRound(g);
}

}  // namespace syn
