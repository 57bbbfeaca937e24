#include "screens/name_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/level_times.h"
#include "data/results.h"
#include "screens/level.h"
#include "tests/screens/scripted_game.h"

namespace syn {
namespace {

constexpr int kNameColour = 13;

// Name entry, then the level prompt it hands over to.
class NameEntry : public ::testing::Test {
 protected:
  NameEntry() {
    t.s.BaseTime = 200;
    ComputeLevelTimes(t.s);
    ClearResults(t.s);
    t.s.TotalScore = 99;
  }
  int Enter() {
    try {
      EnterPlayerName(t.game);
    } catch (const ProgramEnd& end) {
      return end.code;
    }
    return -1;
  }
  // Whether the character cell at field position `place` (0 to 16) shows ink.
  bool CellDrawn(int place) {
    const int x = 200 + 10 * place;
    return t.CountColour(x, 200, x + 9, 209, kNameColour) > 0;
  }
  test::ScriptedGame t;
};

TEST_F(NameEntry, EnterAtOnceGivesAnEmptyNameAndStartsTheGameCount) {
  t.keys.TypeText("\r\r");
  ASSERT_EQ(Enter(), -1);
  EXPECT_EQ(t.s.PlayerName, "");
  EXPECT_EQ(t.s.TotalScore, 0);
  EXPECT_EQ(t.s.TimeBudget, 1200);  // the level prompt ran
}

TEST_F(NameEntry, BackspaceErasesTheLastCharacter) {
  t.keys.TypeText("abc\b\b\bde\r\r");
  ASSERT_EQ(Enter(), -1);
  EXPECT_EQ(t.s.PlayerName, "de");
}

TEST_F(NameEntry, ErasedCellsAreBlankAndKeptOnesDrawn) {
  // Stop inside the name entry (the script runs out) to see its field.
  t.keys.TypeText("abc\b\b\bde");
  EXPECT_THROW(Enter(), test::KeysRanOut);
  EXPECT_TRUE(CellDrawn(0));
  EXPECT_TRUE(CellDrawn(1));
  EXPECT_FALSE(CellDrawn(2));
}

TEST_F(NameEntry, BackspaceOnAnEmptyNameChangesNothing) {
  t.keys.TypeText("\b\bx");
  EXPECT_THROW(Enter(), test::KeysRanOut);
  EXPECT_TRUE(CellDrawn(0));
  EXPECT_FALSE(CellDrawn(1));
  EXPECT_EQ(t.CountColour(180, 45, 455, 260, 15) + t.CountColour(180, 45, 455, 260, 1) +
                t.CountColour(180, 45, 455, 260, kNameColour),
            276 * 216);  // the box holds only its own colours
}

TEST_F(NameEntry, SeventeenthCharacterEndsTheEntry) {
  // The 18th key already belongs to the level prompt.
  t.keys.TypeText("ABCDEFGHIJKLMNOPQ3\r");
  ASSERT_EQ(Enter(), -1);
  EXPECT_EQ(t.s.PlayerName, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(t.s.TimeBudget, 200);  // level 3
}

TEST_F(NameEntry, AcceptsLettersFullStopAndBlankOnly) {
  const std::string accepted = "Az. \x80\xAF\xB0\xDF\xE0\xEF";
  t.keys.TypeText("1,-!?");
  t.keys.Type('\t');
  t.keys.Type(0x1B);  // Escape
  t.keys.Type(0xF0);  // Ё
  t.keys.Type(0xF1);  // ё
  t.keys.Type(0xFF);
  t.keys.TypeExtended(0x3B);  // F1
  t.keys.TypeExtended(0x4B);  // left arrow
  t.keys.TypeText(accepted + "\r\r");
  ASSERT_EQ(Enter(), -1);
  EXPECT_EQ(t.s.PlayerName, accepted);
}

TEST_F(NameEntry, F10EndsTheProgramAndLeavesTheResultsFile) {
  const std::vector<uint8_t> old(320, 0x41);
  test::WriteBytes(t.File("STAT_SYN.dat"), old);
  t.keys.TypeText("Ann");
  t.keys.TypeExtended(0x44);
  EXPECT_EQ(Enter(), 0);
  EXPECT_EQ(test::ReadBytes(t.File("STAT_SYN.dat")), old);
}

}  // namespace
}  // namespace syn
