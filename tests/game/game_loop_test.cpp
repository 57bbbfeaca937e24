// The end of a game: the total on the board, its place in the results
// table, the play-again prompt; a new game afresh; the drawn entries that
// carry over from game to game until every one has been drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/results.h"
#include "game/game_loop.h"
#include "game/round.h"
#include "pc/codepage.h"
#include "tests/game/round_rig.h"
#include "tests/support/files.h"

namespace syn::test {
namespace {

// The table screen waits for Enter after the total's three seconds.
const std::string kLeaveTable = "wait 4000\nkey Enter\nwait 500\n";

// A rig at the end of a tenth round scored 0: the board with its score line.
void PlayTenthRound(RoundRig& rig) {
  rig.SetOnlyEntry("Auto", "Wagen");
  rig.g.s.PlayerName = "Anna";
  rig.g.s.RoundNumber = 9;
  rig.g.s.TotalScore = 0;
  DrawRoundBoard(rig.g);
  FinishRound(rig.g);  // 3.9 seconds with its sound
}

TEST(EndGame, TotalReplacesTheScoreLineAndIsRankedAndTheStripIsReleased) {
  RoundRig rig("wait 5400\nclose\n");  // during the three seconds of the total
  PlayTenthRound(rig);
  ASSERT_EQ(rig.g.s.RoundNumber, 10);
  EXPECT_THROW(EndGame(rig.g), Stopped);

  const std::string line = Utf8ToCp866("  ОБЩИЙ СЧЕТ - ") + "  0";
  EXPECT_TRUE(ShowsText(rig, line, 220, 127, 15));
  EXPECT_TRUE(rig.LikeBareBoard(220 + 8 * static_cast<int>(line.size()), 126, 550, 149))
      << "the round's score line is gone";
  EXPECT_TRUE(rig.g.s.TotalStrip.empty());
  EXPECT_EQ(rig.g.s.TotalStrip.capacity(), 0u);
  EXPECT_EQ(rig.g.s.NewEntryRow, 1) << "a total of 0 enters an empty table";
  EXPECT_EQ(rig.g.s.ResultsTable[1].Name, "Anna");
  EXPECT_EQ(rig.g.s.ResultsTable[1].Score, 0);
}

TEST(EndGame, NoShowsTheClosingBoxAndSavesTheTable) {
  const std::string answer = "wait 8000\nkey Enter\nwait 500\nkey Down\nwait 200\nkey Enter\n";
  RoundRig box(answer + "wait 1000\nclose\n");
  PlayTenthRound(box);
  EXPECT_THROW(EndGame(box.g), Stopped);
  const std::string over = Utf8ToCp866("ИГРА ОКОНЧЕНА.");
  int text = 0, other = 0;
  for (int y = 60; y <= 260; ++y)
    for (int x = 180; x <= 460; ++x) {
      const bool in_text = x >= 250 && x < 250 + 8 * static_cast<int>(over.size()) && y >= 130 && y < 138;
      const int c = box.Visible(x, y);
      if (in_text && c == 1)
        ++text;
      else if (c != 15)
        ++other;
    }
  EXPECT_GT(text, 100);
  EXPECT_EQ(other, 0);

  RoundRig rig(answer);
  PlayTenthRound(rig);
  try {
    EndGame(rig.g);
    ADD_FAILURE() << "EndGame returned after НЕТ";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  const std::vector<uint8_t> file = ReadFile(rig.dir.path() / "STAT_SYN.dat");
  ASSERT_EQ(file.size(), 320u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 5),
            "\x04"
            "Anna");
  EXPECT_EQ(file[18], 0);
  EXPECT_EQ(file[19], 0);
  EXPECT_EQ(file[38], 0xFF) << "row 2 is empty";
  EXPECT_EQ(file[39], 0xFF);
}

struct PromptCase {
  const char* keys;  // keys at the prompt, blank-separated
  bool at_no;
  // The arrow and its background are both saved at the upper place, so once
  // the arrow has been down, the lower place shows the upper background;
  // only before that is it certain to be the bare picture.
  bool lower_place_untouched;
};

TEST(EndGame, ArrowMovesBetweenYesAndNo) {
  const std::vector<PromptCase> cases = {
      {"", false, true},         {"Up", false, true},        {"F9", false, true},
      {"Down", true, false},     {"Down Down", true, false}, {"Down x F3", true, false},
      {"Down Up", false, false},
  };
  std::vector<uint8_t> at_yes, at_no;
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string script = kLeaveTable;
    const std::string keys = c.keys;
    for (size_t from = 0; from < keys.size();) {
      const size_t to = std::min(keys.find(' ', from), keys.size());
      script += "key " + keys.substr(from, to - from) + "\nwait 200\n";
      from = to + 1;
    }
    RoundRig rig(script + "close\n");
    rig.g.s.RoundNumber = 10;
    rig.g.s.TotalScore = 50;
    rig.g.s.PlayerName = "Anna";
    EXPECT_THROW(EndGame(rig.g), Stopped);

    EXPECT_TRUE(ShowsText(rig, Utf8ToCp866("     СЫГРАЕМ ЕЩЕ ?"), 220, 110, 13));
    EXPECT_TRUE(ShowsText(rig, Utf8ToCp866("ДА"), 310, 150, c.at_no ? 13 : 1));
    EXPECT_TRUE(ShowsText(rig, Utf8ToCp866("НЕТ"), 310, 170, c.at_no ? 1 : 13));
    EXPECT_EQ(rig.g.s.SoundOn, std::string(c.keys) != "F9");
    if (c.at_no) {
      EXPECT_GT(rig.CountColour(1, 259, 163, 286, 183), 60) << "the arrow at НЕТ";
      EXPECT_TRUE(rig.LikeBareBoard(259, 143, 286, 162)) << "no arrow at ДА";
    } else {
      EXPECT_GT(rig.CountColour(1, 259, 143, 286, 163), 60) << "the arrow at ДА";
      EXPECT_EQ(rig.CountColour(1, 259, 164, 286, 183), 0) << "no arrow at НЕТ";
      if (c.lower_place_untouched) {
        EXPECT_TRUE(rig.LikeBareBoard(259, 164, 286, 183));
      }
    }
    if (c.at_no || c.lower_place_untouched) {
      std::vector<uint8_t>& same = c.at_no ? at_no : at_yes;
      if (same.empty()) same = rig.VisiblePixels();
      EXPECT_TRUE(rig.VisiblePixels() == same) << "the screen is that of its answer";
    }
  }
}

// The prompt and the title each start with an empty keyboard buffer: a key
// typed along with the Enter that left the screen before them counts for
// nothing.
TEST(EndGame, KeysTypedAheadOfThePromptAndOfTheTitleAreDropped) {
  RoundRig rig("wait 4000\nkey Enter\nkey Down\nwait 500\nkey Enter\nkey x\nwait 1000\nclose\n");
  rig.g.s.RoundNumber = 10;
  rig.g.s.PlayerName = "Anna";
  EXPECT_THROW(EndGame(rig.g), Stopped);
  // Had the Down counted, the closing box would stand on the prompt; had the
  // x counted, the name entry's box would stand on the help picture. The
  // shown page is the title as it was laid, still waiting for its key.
  EXPECT_TRUE(rig.LikeBareBoard(0, 0, 639, 349));
}

TEST(EndGame, YesStartsAFreshGameButKeepsSoundAndDrawnEntries) {
  // Up leaves the title: its scan code, 48h, would type "H" into the name if
  // it were left unread.
  RoundRig rig(kLeaveTable +
                   "key F9\nwait 200\nkey Enter\nwait 1000\nkey Up\nwait 500\ntype Bob\n"
                   "wait 200\nkey Enter\nwait 500\nkey 3\nwait 200\nkey Enter\n",
               RigOptions{kNoonUs, true});
  GameState& s = rig.g.s;
  s.WordCount = 60;
  for (int i = 1; i <= 60; ++i) rig.SetEntry(i, "Wort", "Antwort" + std::to_string(i));
  s.WorkingSynonyms[5] = "A%%%%%%%";
  s.UsedCount = 10;
  s.RoundNumber = 10;
  s.TotalScore = 120;
  s.PlayerName = "Anna";
  s.LevelTimes = {300, 150, 60, 10, 0};

  EndGame(rig.g);
  EXPECT_EQ(s.RoundNumber, 0);
  EXPECT_EQ(s.TotalScore, 0);
  EXPECT_EQ(s.PlayerName, "Bob") << "the key that left the title reached no name";
  EXPECT_EQ(s.TimeBudget, 10);
  EXPECT_EQ(s.WorkingSynonyms[5], "Antwort5");
  EXPECT_EQ(s.UsedCount, 10) << "drawn entries carry over";
  EXPECT_FALSE(s.SoundOn) << "F9 at the prompt holds for the next game";
  EXPECT_NE(rig.Tones().find("tone 233 Hz"), std::string::npos) << "the new-game tone, sound off";
  EXPECT_EQ(s.ResultsTable[1].Name, "Anna");
  EXPECT_EQ(s.ResultsTable[1].Score, 120);
}

struct CycleCase {
  int entries;
  int games_per_cycle;
};

TEST(GameLoop, DrawnEntriesAreEmptiedOnlyWhenEveryEntryHasBeenDrawn) {
  for (const CycleCase& c : {CycleCase{20, 2}, CycleCase{60, 6}}) {
    SCOPED_TRACE(c.entries);
    // Enter every quarter second answers every screen between the games with
    // its default (table left, "ДА", title left, empty name, level 2); the
    // rounds ignore it and run out on a budget of 0.
    std::string script;
    for (int i = 0; i < 4 * 60 * (c.games_per_cycle + 1) + 400; ++i) script += "wait 250\nkey Enter\n";
    RoundRig rig(script);
    GameState& s = rig.g.s;
    s.WordCount = static_cast<int16_t>(c.entries);
    for (int i = 1; i <= c.entries; ++i) rig.SetEntry(i, "Wort" + std::to_string(i), "ab");
    s.LevelTimes = {0, 0, 0, 0, 0};
    rig.SetTime(0, 0, 0);

    std::set<int> cycle;
    for (int game = 1; game <= c.games_per_cycle + 1; ++game) {
      SCOPED_TRACE(game);
      std::set<int> this_game;
      for (int round = 0; round < 10; ++round) {
        PlayRound(rig.g);
        this_game.insert(s.WordIndex);
        if (game <= c.games_per_cycle) {
          EXPECT_TRUE(cycle.insert(s.WordIndex).second) << s.WordIndex;
        }
      }
      EXPECT_EQ(this_game.size(), 10u) << "no entry twice in a game";
      EndGame(rig.g);
      const int expected_used = game % c.games_per_cycle == 0 ? 0 : 10 * (game % c.games_per_cycle);
      EXPECT_EQ(s.UsedCount, expected_used);
    }
    EXPECT_EQ(static_cast<int>(cycle.size()), c.entries);
  }
}

}  // namespace
}  // namespace syn::test
