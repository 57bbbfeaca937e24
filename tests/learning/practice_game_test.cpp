// The scripted practice game end to end, through the replay tool: the record
// it leaves, a missed word drawn again in the next game, --progress and
// --export reading the record back, and a record out of form refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/learning_record.h"
#include "tests/headless/shell_command.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn {
namespace {

using test::RunShellCommand;
using test::TempGameFolder;

const std::string kReplay = std::string(SYN_BINARY_DIR) + "/synonyms-replay";
const std::string kScript = std::string(SYN_SOURCE_DIR) + "/tests/learning/practice.replay";

// Quotes a path for the shell, so that spaces do not split it. The path itself must hold no single
// quote, which would end the quoting early.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The arguments reach the shell as they are, so callers quote their own paths. Error output is
// merged into the normal output, which lets the tests look for messages in one text.
test::CommandRun Replay(const TempGameFolder& f, const std::string& args) {
  return RunShellCommand(kReplay + " --dir " + Quoted(f.path()) + " " + args + " 2>&1");
}

TEST(PracticeGame, DrawsMissedWordsAgainAndLeavesARecordProgressReads) {
  TempGameFolder folder("practice", TempGameFolder::Contents::kGameData);
  if (!folder.complete()) GTEST_SKIP() << "the build has no game folder";
  const test::CommandRun played =
      Replay(folder, "--practice --shots " + Quoted(folder.File("shots")) + " " + Quoted(kScript));
  ASSERT_EQ(played.code, 0) << played.out;

  const RecordRead record = ReadRecordFile(folder.File("LEARN_SYN.txt"), "LEARN_SYN.txt");
  ASSERT_EQ(record.problem, "");
  // Two games of ten rounds. This has to stop the test on any other count, because the loop below
  // reads up to index 19.
  ASSERT_EQ(record.rounds.size(), 20u);
  // Sets, because std::includes needs both ranges sorted, and because an entry then counts once.
  std::set<int32_t> missed, second;
  for (size_t i = 0; i < 10; ++i) {
    if (!record.rounds[i].Found) missed.insert(record.rounds[i].Entry);
    second.insert(record.rounds[i + 10].Entry);
    EXPECT_EQ(record.rounds[i].GameStart, record.rounds[0].GameStart);
    EXPECT_EQ(record.rounds[i].Mode, "practice");
  }
  EXPECT_EQ(missed.size(), 8u);
  EXPECT_TRUE(std::includes(second.begin(), second.end(), missed.begin(), missed.end()))
      << "a word missed in the first game is not drawn in the second";
  EXPECT_EQ(record.rounds[2].Wrong, 1);
  EXPECT_EQ(record.rounds[0].Player, "Lena");

  const test::CommandRun progress = Replay(folder, "--progress");
  ASSERT_EQ(progress.code, 0) << progress.out;
  EXPECT_NE(progress.out.find("list classic, player Lena\n"), std::string::npos) << progress.out;
  // The first game shows ten entries; the second repeats the eight missed and brings two new ones,
  // so 12 are seen. The two found are the first game's 10 - 8.
  EXPECT_NE(progress.out.find("seen 12, found at least once 2, mastered 0, due 12\n"), std::string::npos)
      << progress.out;
  // Oldest game first: the two words found in the first game earned the 120, and the second game
  // found none.
  EXPECT_NE(progress.out.find("last games' totals: 120 0\n"), std::string::npos) << progress.out;
  EXPECT_NE(progress.out.find("Brötchen = Semmel (missed 2 of 2)"), std::string::npos) << progress.out;
  const std::string page = test::ReadText(folder.File("Lena-progress.html"));
  EXPECT_NE(page.find("<polyline"), std::string::npos);
  size_t points = 0;
  // Searching on from at + 1 steps past the match just counted; from at itself the loop would find
  // it again without end.
  for (size_t at = page.find("<circle"); at != std::string::npos; at = page.find("<circle", at + 1)) ++points;
  EXPECT_EQ(points, 2u) << "not a point a game";
  // The page must show the same figures that the command printed above.
  for (const char* figure :
       {"\"seen\">12<", "\"found\">2<", "\"mastered\">0<", "\"due\">12<", "\"totals\"> 120 0<"})
    EXPECT_NE(page.find(std::string("data-figure=") + figure), std::string::npos) << figure << "\n" << page;
  EXPECT_EQ(page.find("<script"), std::string::npos);

  const test::CommandRun exported = Replay(folder, "--export --player Lena");
  ASSERT_EQ(exported.code, 0) << exported.out;
  const std::string text = test::ReadText(folder.File("Lena-classic.synrec.txt"));
  EXPECT_TRUE(text.starts_with("synonyms learning export 1\nlist\tSYN\tclassic\t")) << text;
  EXPECT_NE(text.find("\nplayer\tLena\n"), std::string::npos);
  // The title, list and player lines and the twenty rounds: 3 + 20 = 23.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 23);
}

TEST(PracticeGame, ARecordOutOfFormIsRefusedWithAMessageAndKept) {
  TempGameFolder folder("practice", TempGameFolder::Contents::kGameData);
  if (!folder.complete()) GTEST_SKIP() << "the build has no game folder";
  // A round in good form whose player name is markup. The record takes it, as the name holds no
  // tab or line end, so the page has to escape it.
  const std::string hostile =
      std::string(kRecordHeader) +
      "\n2000-01-01T12:00:22Z\t<script>x</script>\t2000-01-01T12:00:02Z\tclassic\t1\tschnell\t"
      "z\xC3\xBCgig\tmissed\t0\t20848\t0\n";
  ASSERT_TRUE(test::WriteFile(folder.File("LEARN_SYN.txt"), hostile));
  // The single quotes keep the shell from reading < and > as redirections.
  const test::CommandRun progress = Replay(folder, "--progress --player '<script>x</script>'");
  ASSERT_EQ(progress.code, 0) << progress.out;
  // In the file name <, > and / each become an underscore, which gives the two in a row before the
  // second "script".
  const std::string page = test::ReadText(folder.File("_script_x__script_-progress.html"));
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // The name must still appear, escaped; the check above would also pass on a page that left it
  // out.
  EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);

  // A classic game of one round, then F10.
  const std::string bad = hostile + "not a round\n";
  ASSERT_TRUE(test::WriteFile(folder.File("LEARN_SYN.txt"), bad));
  ASSERT_TRUE(
      test::WriteFile(folder.File("one.replay"),
                      "wait 500\nkey x\nwait 500\nkey Space\nwait 500\ntype Lena\nkey Enter\nwait 500\n"
                      "key 2\nkey Enter\nwait 30000\nkey F10\nwait 1000\n"));
  const test::CommandRun played = Replay(folder, Quoted(folder.File("one.replay")));
  // A refused record does not fail the game: it plays to its end and reports that the rounds are
  // not recorded.
  EXPECT_EQ(played.code, 0) << played.out;
  EXPECT_NE(played.out.find("LEARN_SYN.txt:3: 1 fields, not 11 (the rounds are not recorded)"),
            std::string::npos)
      << played.out;
  // The file stays as it was byte for byte, the sound round included.
  EXPECT_EQ(test::ReadText(folder.File("LEARN_SYN.txt")), bad);
  const test::CommandRun refused = Replay(folder, "--progress");
  // Here the record is what was asked for, so the same refusal makes the command fail.
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("LEARN_SYN.txt:3: 1 fields, not 11"), std::string::npos) << refused.out;
}

}  // namespace
}  // namespace syn
