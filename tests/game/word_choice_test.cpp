// The pick of each round's entry when the list runs short: a list shorter
// than a game starts its drawn entries again instead of waiting for ever,
// and an empty list stops the program before a round can be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "game/program.h"
#include "game/round.h"
#include "pc/machine.h"
#include "tests/game/round_rig.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

TEST(WordChoice, ListShorterThanAGameStartsAgainWithUnmarkedSynonyms) {
  // Three entries with the same answer; "b" is typed every tenth of a second,
  // so every round whose answer can still be found is won with one letter.
  std::string script;
  for (int i = 0; i < 300; ++i) script += "wait 100\nkey b\n";
  script += "close\n";
  RoundRig rig(script);
  rig.g.s.WordCount = 3;
  for (int i = 1; i <= 3; ++i) rig.SetEntry(i, "Wort" + std::to_string(i), "ab");

  std::vector<int> drawn;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    PlayRound(rig.g);
    drawn.push_back(rig.g.s.WordIndex);
    EXPECT_EQ(rig.g.s.FoundCount, 1) << "the round's answer could be found";
    EXPECT_EQ(rig.g.s.RoundScore, 10);
  }
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 3), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(rig.g.s.UsedCount, 2) << "emptied at the fourth pick";
  EXPECT_LT(rig.Elapsed(), 30'000'000);
}

TEST(WordChoice, EmptyWordListStopsTheProgramBeforeTheFirstRound) {
  TempGameFolder dir("word-choice", TempGameFolder::Contents::kGameData);
  WriteFile(dir.path() / "SYN_N_R.LET", "200\r\n0\r\n");
  HeadlessFrontEnd fe(
      ParseReplayScript("wait 500\nkey x\nwait 500\nkey Space\nwait 500\nkey Enter\nwait 500\nkey Enter\n"
                        "wait 60000\nclose\n"));
  Machine pc(fe, dir.path());
  fe.Attach(pc.ega);
  EXPECT_EQ(RunProgram(pc), 1);
  EXPECT_EQ(pc.console.TextScreen(), "Missing data format !\n");
  EXPECT_LT(fe.Clock() - kNoonUs, 10'000'000) << "stopped at once, not by the script's end";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "STAT_SYN.dat"));
}

}  // namespace
}  // namespace syn::test
