/*
 * Runs ShowInstructions on an emulated PC with scripted keys, then checks video memory, the page
 * shown and the keys left over. InstructionsShown decides the page: the first showing uses the
 * visible page, later ones the work page, so that a round's board survives. Keys must be queued
 * before the call, which returns only on a space typed after the screen is complete and throws
 * ProgramEnd on F10.
 */
#include "screens/instructions.h"

#include <gtest/gtest.h>

#include "tests/screens/screen_test_helpers.h"

namespace syn::test {
namespace {

// The help picture is all one index, so any other index found in a band of rows must come from
// text.
struct InstructionsMachine : HelpScreenMachine {
  InstructionsMachine() : HelpScreenMachine("instructions", kBlackIndex) {}
};

// A reference page: the same text drawn with the same glyph table on a black page.
void DrawReference(DisplayMachine& ref, int x, int y, const std::string& text, int colour,
                   const GlyphTable& table) {
  // Wipes the letter drawn by the previous call, since one reference machine serves a whole loop.
  FillPage(ref, kBlackIndex);
  SelectGlyphTable(ref.g, table);
  ref.pc.graph.SetColor(colour);
  ref.pc.graph.OutTextXY(x, y, text);
}

TEST(ShowInstructions, FirstShowingDrawsOnTheVisiblePageAndOnlySpaceEndsIt) {
  // Extended(0x20) carries the space's byte as its scan code; a wait that looked at that byte
  // alone would stop there and leave keys queued.
  InstructionsMachine m;
  m.front_end.keys = {Key('\r'),      Key('x'),  Extended(0x3B), Extended(0x20) /* Alt+D */,
                      Extended(0x43), Key(0x1B), Key(' ')};
  ShowInstructions(m.g);
  EXPECT_TRUE(m.front_end.keys.empty()) << "a key before the space ended the wait";
  EXPECT_TRUE(m.g.s.InstructionsShown);
  EXPECT_EQ(m.pc.ega.StartAddress(), kVisiblePageOffset);
  EXPECT_EQ(m.pc.graph.ActivePage(), 0);
  EXPECT_EQ(m.pc.graph.GetColor(), 1);

  const auto title = ColoursIn(m, kVisiblePageOffset, 200, 50, 423, 57);
  EXPECT_EQ(title, (std::set<int>{1, kBlackIndex}));
  EXPECT_TRUE(ColoursIn(m, kVisiblePageOffset, 200, 64, 423, 119).count(10));
  EXPECT_TRUE(ColoursIn(m, kVisiblePageOffset, 200, 141, 423, 232).count(9));
  EXPECT_TRUE(ColoursIn(m, kVisiblePageOffset, 215, 141, 231, 148).count(0)) << "F1 in colour 0";
  EXPECT_EQ(ColoursIn(m, kWorkPageOffset, 0, 0, 639, 349), std::set<int>{kBlackIndex})
      << "texts went onto the work page";
}

TEST(ShowInstructions, LaterShowingLeavesTheBoardOnTheVisiblePage) {
  InstructionsMachine m;
  m.g.s.InstructionsShown = true;
  m.Scramble(kVisiblePageOffset, kPageBytes, 5);  // the round's board
  const auto board = m.Planes();
  m.front_end.keys = {Key(' ')};
  ShowInstructions(m.g);
  const auto after = m.Planes();
  // Planes lie one after another, 65536 bytes each: byte 5 of plane 2 is at 2 * 65536 + 5 =
  // 131077.
  for (int p = 0; p < 4; ++p)
    for (int i = 1; i < kPageBytes; ++i)
      ASSERT_EQ(after[size_t(p) * 65536 + i], board[size_t(p) * 65536 + i]) << "plane " << p;
  EXPECT_EQ(m.pc.ega.StartAddress(), kWorkPageOffset);
  EXPECT_EQ(m.pc.graph.ActivePage(), 1);
  EXPECT_TRUE(ColoursIn(m, kWorkPageOffset, 200, 50, 423, 57).count(1));
}

TEST(ShowInstructions, GermanLettersUseTheirGlyphsAndTheTextsAroundThemCyrillic) {
  InstructionsMachine m;
  m.front_end.keys = {Key(' ')};
  ShowInstructions(m.g);
  DisplayMachine ref("reference");
  // Bytes of code page 437 for ä, ö, ü and ß. In code page 866 the same bytes are Cyrillic letters
  // (0x84 is Д), so the wrong table shows as a wrong shape.
  const struct {
    int y;
    const char* letter;
  } letters[] = {{189, "\x84"}, {201, "\x94"}, {213, "\x81"}, {225, "\xE1"}};
  for (const auto& l : letters) {
    DrawReference(ref, 330, l.y, l.letter, 0, UmlautGlyphs);
    EXPECT_TRUE(SameBlock(m, kVisiblePageOffset, ref, kVisiblePageOffset, 330, l.y, 337, l.y + 7))
        << "letter at y " << l.y;
  }
  DrawReference(ref, 200, 238, m.g.s.Texts.PressKeyLine, 1, CyrillicGlyphs);
  EXPECT_TRUE(SameBlock(m, kVisiblePageOffset, ref, kVisiblePageOffset, 200, 238, 423, 245));
  // Vector 0x1F points to the glyphs of characters 128 to 255; left on the umlauts, it would spoil
  // Cyrillic text drawn later.
  EXPECT_EQ(m.pc.memory.ReadVector(0x1F), m.g.s.CyrillicGlyphsAt);
}

TEST(ShowInstructions, ASpaceTypedBeforeTheScreenIsCompleteDoesNotCount) {
  InstructionsMachine m;
  m.front_end.keys = {Key(' ')};
  m.pc.console.Service();  // the space is in the keyboard buffer now
  m.front_end.keys = {Key('a'), Key(' ')};
  ShowInstructions(m.g);
  // An early end would leave keys either in the script or in the keyboard buffer, so both must be
  // empty.
  EXPECT_TRUE(m.front_end.keys.empty());
  EXPECT_FALSE(m.pc.console.KeyPressed());
}

TEST(ShowInstructions, F10Quits) {
  InstructionsMachine m;
  m.front_end.keys = {Key('a'), Extended(0x44)};
  EXPECT_THROW(ShowInstructions(m.g), ProgramEnd);
}

}  // namespace
}  // namespace syn::test
