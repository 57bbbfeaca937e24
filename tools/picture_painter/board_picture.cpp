// The round board, and the time-out image cut from the board as a time-out
// leaves it.
//
// The round moves two blocks of byte columns across the board by copying
// them, so the rows they cover are designed to survive that: every row of
// the two tracks is one colour (or a two-pixel dither) along the track,
// except the blocks' own pictures.
//   Found letters: block at byte columns 0-13, rows 168-293, moving right;
//   the columns behind it are painted with byte column 29, which is
//   therefore the "filled" look, as are the block's last three columns.
//   Clock: block at byte columns 65-78, rows 171-293, moving left to 45-58;
//   the trail it leaves is a copy of its last column, the "used up" look.
#include <cmath>

#include "display/board_geometry.h"
#include "display/pages.h"
#include "tools/picture_painter/canvas.h"

namespace syn::paint {
namespace {

constexpr int kTubeTop = 180;     // outline row
constexpr int kTubeBottom = 212;  // outline row
constexpr int kZoneTop = 160;

// One column stretch of a tube, x1 to x2, in a face colour with a lighter
// highlight and a darker foot (each row one colour or a fine dither).
void Tube(Canvas& c, int x1, int x2, int light, int face, int dark) {
  c.Fill(x1, kTubeTop, x2, kTubeTop, kBlack);
  c.Fill(x1, kTubeTop + 1, x2, kTubeTop + 2, face);
  c.Fill(x1, kTubeTop + 3, x2, kTubeTop + 7, light);
  c.Fill(x1, kTubeTop + 8, x2, kTubeBottom - 8, face);
  c.Dither(x1, kTubeBottom - 7, x2, kTubeBottom - 1, face, dark);
  c.Fill(x1, kTubeBottom, x2, kTubeBottom, kBlack);
}

void FilledTube(Canvas& c, int x1, int x2) { Tube(c, x1, x2, kLightGreen, kGreen, kBlack); }
void EmptyTube(Canvas& c, int x1, int x2) { Tube(c, x1, x2, kLightGrey, kDarkGrey, kBlack); }

// Time still to run: green on the right, through olive to red on the left,
// so what remains last looks most urgent.
void TimeLeftTube(Canvas& c, int x1, int x2) {
  for (int x = x1; x <= x2; x += 8) {
    const int column = (x - x1) / 8;  // 0 (last to go) to 19
    if (column < 5)
      Tube(c, x, x + 7, kLightRed, kRed, kBlack);
    else if (column < 11)
      Tube(c, x, x + 7, kYellow, kOlive, kBlack);
    else
      Tube(c, x, x + 7, kLightGreen, kGreen, kBlack);
  }
}

// A stopwatch that rides the clock's block: face, rim, crown, hands.
void Stopwatch(Canvas& c, int cx, int cy, int r) {
  c.Fill(cx - 6, cy - int(r * 0.775) - 8, cx + 6, cy - int(r * 0.775) - 3, kLightGrey);  // crown
  c.Fill(cx - 2, cy - int(r * 0.775) - 3, cx + 2, cy - int(r * 0.775) + 1, kLightGrey);
  c.Disc(cx, cy, r + 4, kBlack);
  c.Disc(cx, cy, r + 1, kLightGrey);
  c.Disc(cx, cy, r - 3, kWhite);
  for (int i = 0; i < 12; ++i) {  // hour marks
    const double a = i * M_PI / 6;
    const int x = cx + int(std::lround((r - 8) * std::cos(a)));
    const int y = cy + int(std::lround((r - 8) * 0.775 * std::sin(a)));
    c.Fill(x - 1, y - 1, x + 1, y + 1, i % 3 == 0 ? kBlack : kDarkGrey);
  }
  Graphics& g = c.graph();
  g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  g.SetColor(kBlack);
  g.Line(cx, cy, cx, cy - int((r - 12) * 0.775));
  g.SetColor(kRed);
  g.Line(cx, cy, cx - int((r - 14) * 0.7), cy + int((r - 14) * 0.775 * 0.7));
  g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kNormalWidth);
  c.Disc(cx, cy, 3, kBlack);
}

void ReadoutPlate(Canvas& c, int x1, int y1, int x2, int y2) {
  c.Fill(x1 - 3, y1 - 3, x2 + 3, y2 + 3, kBlack);
  c.Frame(x1 - 2, y1 - 2, x2 + 2, y2 + 2, kLightGrey);
  c.Fill(x1, y1, x2, y2, kPaleCyan);
}

void DrawBoard(Canvas& c) {
  c.Fill(0, 0, 639, 349, kBlue);

  // Top: the prompt on blue, the typed letters' window, the word's plate.
  ReadoutPlate(c, 20, 8, 138, 45);
  c.Fill(20, 8, 138, 45, kWhite);
  ReadoutPlate(c, 244, 20, 556, 45);
  c.Fill(244, 20, 556, 45, kWhite);

  // The circles' band: light, and free of the circles' outline colour.
  c.Fill(0, 49, 639, 101, kBlack);
  c.Fill(0, 51, 639, 99, kLightGrey);
  c.Dither(0, 51, 639, 52, kLightGrey, kWhite);

  // The most possible, and the round's score line.
  ReadoutPlate(c, 28, 108, 108, 152);
  ReadoutPlate(c, 214, 121, 555, 153);

  // Labels over the two bars, clear of the rows the blocks cover.
  c.Text(8, kZoneTop, "НАЙДЕНО", kPaleCyan);
  c.Text(364, kZoneTop + 1, "ВРЕМЯ", kPaleCyan);

  // Found letters: block (filled, with chevrons) at 0-111, empty track to
  // 231, byte column 29 filled, the track's end at 240.
  FilledTube(c, 0, 111);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 9; ++i) {
      const int x = 40 + 14 * k + (i < 5 ? i : 8 - i);
      c.Fill(x, kTubeTop + 8 + 2 * i, x + 2, kTubeTop + 9 + 2 * i, kBlack);
    }
  EmptyTube(c, 112, 231);
  FilledTube(c, 232, 239);
  c.Fill(240, kTubeTop, 241, kTubeBottom, kBlack);

  // Clock: time left at 360-519, the block (stopwatch on a used-up track)
  // at 520-631, the track's end at 632.
  TimeLeftTube(c, 360, 519);
  EmptyTube(c, 520, 631);
  Stopwatch(c, 558, 204, 32);  // wholly inside the block's rows
  c.Fill(632, kTubeTop, 633, kTubeBottom, kBlack);
  c.Fill(358, kTubeTop, 359, kTubeBottom, kBlack);

  // The lamps at (250, 248) and (340, 248) are plain board until the round
  // lights them: byte column 29 runs through the left one and must stay plain.

  // Bottom: the band the word and its synonym are written on.
  c.Fill(0, 316, 639, 316, kBlack);
  c.Fill(0, 317, 639, 349, kCyan);
}

}  // namespace

std::vector<uint8_t> PaintBoard() {
  Canvas c;
  DrawBoard(c);
  return c.Indexes();
}

std::vector<uint8_t> PaintTimeOut() {
  Canvas c;
  DrawBoard(c);
  // Twenty clock steps, then the lamp and the block's disappearance, as the
  // round does them.
  using namespace board;
  constexpr int kLastHead = -5;
  for (int head = 14; head >= kLastHead; --head)
    ShiftScreenColumns(c.pc(), int16_t(head + 1 + kClockColumnBase), int16_t(head + kClockColumnBase),
                       kClockFirstRow, kClockLastRow, kBarWidth);
  Graphics& g = c.graph();
  const std::array<uint8_t, 8> solid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  g.SetFillPattern(solid, kLightBlue);
  g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
  g.SetColor(kLightBlue);
  g.Circle(kTimeOutLampX, kLampRow, kLampRadius);
  g.FloodFill(kTimeOutLampFillX, kLampRow, kLightBlue);
  g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kNormalWidth);
  ShiftScreenColumns(c.pc(), kTrailColumn, int16_t(kLastHead + kClockColumnBase), kClockFirstRow,
                     kClockLastRow, kBarWidth);

  // The sign, over the lamp's edge where the block's trail cut it: an
  // hourglass run out, and "time is up".
  c.Fill(354, 174, 430, 284, kBlack);
  c.Fill(356, 176, 428, 282, kRed);
  c.Frame(359, 179, 425, 279, kLightRed);
  const int hx = 392;
  c.Fill(hx - 15, 187, hx + 15, 190, kOlive);
  c.Fill(hx - 15, 232, hx + 15, 235, kOlive);
  for (int y = 191; y <= 231; ++y) {
    const int half = 2 + std::abs(y - 211) * 11 / 20;
    c.Fill(hx - half, y, hx + half, y, kWhite);
    if (y >= 221) c.Fill(hx - half + 1, y, hx + half - 1, y, kOlive);  // the sand, all below
  }
  c.Fill(hx - 1, 211, hx + 1, 220, kOlive);  // the last grains falling
  c.Text(hx - 20, 247, "ВРЕМЯ", kWhite);
  c.Text(hx - 20, 260, "ВЫШЛО", kWhite);

  // The game cuts the image from x 336-439, y 194-314 of the picture and
  // shows it at x 328-431, y 172-292 of the board: place the board so.
  const std::vector<uint8_t> board = c.Indexes();
  std::vector<uint8_t> picture(board.size(), uint8_t(kBlue));
  for (int y = 22; y < 350; ++y)
    for (int x = 8; x < 640; ++x) picture[size_t(y) * 640 + x] = board[size_t(y - 22) * 640 + x - 8];
  return picture;
}

}  // namespace syn::paint
