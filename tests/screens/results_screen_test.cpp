/*
 * Runs ShowResultsTable on an emulated display over an all-black help picture and compares the
 * work page with text drawn on a second, reference machine. The keys are queued before the call,
 * because the screen keeps reading until Enter returns from it or F10 throws ProgramEnd. TableMode
 * chooses between the listed table (1) and the current total alone (0).
 */
#include "screens/results_screen.h"

#include <gtest/gtest.h>

#include "pc/codepage.h"
#include "tests/screens/screen_test_helpers.h"

namespace syn::test {
namespace {

// ResultEntry{} marks a row as empty and ends the listing. It differs from a blank name with score
// 0, which is still listed.
struct ResultsMachine : HelpScreenMachine {
  ResultsMachine() : HelpScreenMachine("results", kBlackIndex) {
    for (auto& row : g.s.ResultsTable) row = ResultEntry{};
  }
};

// The line as it should read, drawn on a black page of a reference machine.
bool ShowsText(const DisplayMachine& m, int x, int y, const std::string& text, int colour) {
  DisplayMachine ref("reference");
  FillPage(ref, kBlackIndex);
  ref.pc.graph.SetColor(colour);
  ref.pc.graph.OutTextXY(x, y, text);
  // The strip is the full page width and 8 rows high, so stray ink beside the text fails too.
  return SameBlock(m, kWorkPageOffset, ref, kVisiblePageOffset, 0, y, 639, y + 7);
}

TEST(ShowResultsTable, TableListsUpToTheFirstEmptyRowWithTheNewRowMarked) {
  ResultsMachine m;
  m.g.s.TableMode = 1;
  m.g.s.ResultsTable[1] = {"ANNA", 120};
  m.g.s.ResultsTable[2] = {"", 0};        // a score of 0 is listed
  m.g.s.ResultsTable[5] = {"BORIS", 50};  // after the empty row 3: not listed
  m.g.s.NewEntryRow = 2;
  m.Scramble(kVisiblePageOffset, kPageBytes, 9);
  const auto board = m.Planes();
  // Only the last key may end the screen. The extended key 0x0D carries Enter's byte but must be
  // passed over like the others.
  m.front_end.keys = {Key(0x1B), Extended(0x3B), Extended(0x0D), Key(' '), Key('\r')};
  ShowResultsTable(m.g);
  EXPECT_TRUE(m.front_end.keys.empty());
  EXPECT_EQ(m.pc.ega.StartAddress(), kWorkPageOffset);
  EXPECT_EQ(m.pc.graph.ActivePage(), 1);
  EXPECT_EQ(m.Planes()[100], board[100]) << "the visible page was drawn on";

  EXPECT_TRUE(ShowsText(m, 240, 60, Utf8ToCp866("ТАБЛИЦА РЕЗУЛЬТАТОВ"), 1));
  DisplayMachine ref("reference");
  // Row lines: left part at x 210, right part at x 380.
  auto row_shows = [&](int y, const std::string& left, const std::string& right, int colour) {
    FillPage(ref, kBlackIndex);
    ref.pc.graph.SetColor(colour);
    ref.pc.graph.OutTextXY(210, y, left);
    ref.pc.graph.OutTextXY(380, y, right);
    return SameBlock(m, kWorkPageOffset, ref, kVisiblePageOffset, 0, y, 639, y + 7);
  };
  EXPECT_TRUE(row_shows(80, "1. ANNA.............", " - 120", 10));
  EXPECT_TRUE(row_shows(90, "2. .................", " - 0", 0));
  // Row k is drawn at y = 70 + 10 * k, so BORIS in row 5 would show at 120, inside this band.
  EXPECT_EQ(ColoursIn(m, kWorkPageOffset, 0, 100, 639, 237), std::set<int>{kBlackIndex});
  EXPECT_TRUE(ShowsText(m, 230, 245, m.g.s.Texts.PressEnter, 13));
}

TEST(ShowResultsTable, LongNamesAndTwoDigitRowsLineUp) {
  ResultsMachine m;
  m.g.s.TableMode = 1;
  // Names of 19 letters exceed the 17 places shown; scores run from 199 in row 1 down to 184 in
  // row 16.
  for (int k = 1; k <= 16; ++k) m.g.s.ResultsTable[k] = {"ABCDEFGHIJKLMNOPQRS", int16_t(200 - k)};
  m.g.s.NewEntryRow = 16;
  m.front_end.keys = {Key('\r')};
  ShowResultsTable(m.g);
  DisplayMachine ref("reference");
  FillPage(ref, kBlackIndex);
  ref.pc.graph.SetColor(0);
  ref.pc.graph.OutTextXY(210, 230, "16. ABCDEFGHIJKLMNOPQ");  // cut to 17
  ref.pc.graph.OutTextXY(380, 230, " - 184");
  EXPECT_TRUE(SameBlock(m, kWorkPageOffset, ref, kVisiblePageOffset, 0, 230, 639, 237));
  // Row 15, just above the new entry, must keep the ordinary colour 10.
  EXPECT_EQ(ColoursIn(m, kWorkPageOffset, 0, 220, 639, 227), (std::set<int>{10, kBlackIndex}));
}

TEST(ShowResultsTable, CurrentTotalAloneWithItsSign) {
  ResultsMachine m;
  m.g.s.TableMode = 0;
  m.g.s.TotalScore = -4;
  // A filled row shows that mode 0 ignores the table: its line would be at y 80, in the band
  // checked for black.
  m.g.s.ResultsTable[1] = {"ANNA", 120};
  m.front_end.keys = {Key('\r')};
  ShowResultsTable(m.g);
  EXPECT_TRUE(ShowsText(m, 240, 150, Utf8ToCp866("ТЕКУЩИЙ СЧЕТ - -4"), 1));
  EXPECT_EQ(ColoursIn(m, kWorkPageOffset, 0, 0, 639, 140), std::set<int>{kBlackIndex});
}

TEST(ShowResultsTable, AnEnterAlreadyTypedEndsItAndF10Quits) {
  {
    ResultsMachine m;
    m.front_end.keys = {Key('\r')};
    m.pc.console.Service();  // typed before the screen: the buffer is not emptied
    ShowResultsTable(m.g);
  }
  {
    ResultsMachine m;
    m.front_end.keys = {Extended(0x3C), Extended(0x44)};
    EXPECT_THROW(ShowResultsTable(m.g), ProgramEnd);
  }
}

}  // namespace
}  // namespace syn::test
