// One whole game through the program's entry, on the shipped word list and
// pictures: a player who reads the given word off the screen answers every
// other round and lets the rest run out, declines another game, and the
// results file holds the game's total.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/word_list.h"
#include "game/program.h"
#include "game/round.h"
#include "pc/machine.h"
#include "tests/game/round_rig.h"
#include "tests/support/files.h"
#include "tests/support/tapped_front_end.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

// The band of the board that holds the prompt and the given word.
constexpr int kBandLeft = 140, kBandTop = 9, kBandRight = 639, kBandBottom = 45;

std::vector<uint8_t> Band(const EgaAdapter& ega) {
  std::vector<uint8_t> band;
  for (int y = kBandTop; y <= kBandBottom; ++y)
    for (int x = kBandLeft; x <= kBandRight; ++x)
      band.push_back(static_cast<uint8_t>(ega.PixelIndex(0, x, y)));
  return band;
}

// The key that types a letter of an answer, or none for a letter no key types.
std::optional<PcKey> KeyFor(uint8_t c) {
  switch (c) {
    case 0x84: return PcKey{0x01, 0x1E};
    case 0x94: return PcKey{0x0F, 0x18};
    case 0x81: return PcKey{0x15, 0x16};
    case 0xE1: return PcKey{0x13, 0x1F};
    default: break;
  }
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return PcKey{c, 0};
  return std::nullopt;
}

// A player beside the replay's script: whenever a new round's board appears,
// it recognises the given word and, in every other round, types the rest of
// the answer at once.
class Player {
 public:
  Player(std::map<int, std::vector<uint8_t>> bands, const GameState& list)
      : bands_(std::move(bands)), list_(list) {}

  void Watch(const EgaAdapter& ega) { ega_ = &ega; }

  // At each poll, after the script's keys.
  void React(KeySink& sink) {
    // The answer is typed at the poll after the one that saw the board, as a
    // person reacts: keys typed while the board is still being laid out are
    // dropped when the round starts.
    for (const PcKey& key : typing_) sink.KeyArrived(key);
    typing_.clear();
    if (!ega_ || ega_->ChangeCount() == seen_change_) return;
    seen_change_ = ega_->ChangeCount();
    const std::vector<uint8_t> band = Band(*ega_);
    int entry = 0;
    for (const auto& [index, b] : bands_)
      if (b == band) entry = index;
    if (entry == showing_) return;
    showing_ = entry;
    if (entry == 0) return;
    rounds.push_back(entry);
    if (rounds.size() % 2 == 0) return;  // let this one run out
    const std::string& answer = list_.WordList[entry].Synonym;
    std::vector<PcKey> keys;
    int letters = 0;
    for (size_t i = 1; i < answer.size(); ++i) {
      if (answer[i] == ' ') continue;
      ++letters;
      if (const auto key = KeyFor(static_cast<uint8_t>(answer[i]))) keys.push_back(*key);
    }
    if (static_cast<int>(keys.size()) != letters) return;  // not typable: let it run out
    typing_ = keys;
    answered_score += 10 * letters;
    ++answered;
  }

  std::vector<int> rounds;  // the entries of the rounds seen, in order
  int answered = 0;
  int answered_score = 0;

 private:
  std::map<int, std::vector<uint8_t>> bands_;
  const GameState& list_;
  const EgaAdapter* ega_ = nullptr;
  uint64_t seen_change_ = ~uint64_t{0};
  int showing_ = 0;
  std::vector<PcKey> typing_;
};

TEST(EndToEnd, WholeGameOnTheShippedListAndPicturesLeavesItsTotalInTheResultsFile) {
  TempGameFolder dir{"end-to-end", TempGameFolder::Contents::kGameData};
  GameState list;
  ASSERT_EQ(ParseWordList(ReadFile(dir.path() / "SYN_N_R.LET"), list), WordListStatus::Loaded);
  ASSERT_GE(list.WordCount, 10);

  // How the band looks for every entry of the list, drawn by the round itself.
  std::map<int, std::vector<uint8_t>> bands;
  {
    RoundRig rig;
    rig.g.s.WordCount = 1;
    for (int i = 1; i <= list.WordCount; ++i) {
      rig.g.s.WordList[1] = list.WordList[i];
      rig.g.s.UsedCount = 0;
      RenewWorkingSynonyms(rig.g.s);
      DrawRoundBoard(rig.g);
      bands[i] = Band(rig.pc.ega);
    }
  }

  // Title, instructions, name, level 3; at the end, long after the last
  // round: the table, then Down and Enter for "НЕТ".
  HeadlessFrontEnd scripted(ParseReplayScript(
      "wait 500\nkey x\nwait 500\nkey Space\nwait 500\ntype Bot\nkey Enter\nwait 500\nkey 3\n"
      "key Enter\nwait 1800000\nkey Enter\nwait 1000\nkey Down\nwait 1000\nkey Enter\n"));
  Player player(bands, list);
  TappedFrontEnd front_end(scripted, [&player](KeySink& sink) { player.React(sink); });
  Machine pc(front_end, dir.path());
  scripted.Attach(pc.ega);
  player.Watch(pc.ega);

  EXPECT_EQ(RunProgram(pc), 0);

  ASSERT_EQ(player.rounds.size(), 10u) << "ten boards recognised";
  EXPECT_EQ(std::set<int>(player.rounds.begin(), player.rounds.end()).size(), 10u);
  EXPECT_EQ(player.answered, 5) << "every answer of the shipped list can be typed";
  EXPECT_GT(player.answered_score, 0);

  const std::vector<uint8_t> file = ReadFile(dir.path() / "STAT_SYN.dat");
  ASSERT_EQ(file.size(), 320u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4),
            "\x03"
            "Bot");
  const auto score = static_cast<int16_t>(file[18] | file[19] << 8);
  EXPECT_EQ(score, player.answered_score) << "the answered rounds' maxima, nothing for the others";
  for (int row = 1; row < 16; ++row) {
    EXPECT_EQ(file[20 * row + 18], 0xFF) << row;
    EXPECT_EQ(file[20 * row + 19], 0xFF) << row;
  }
  EXPECT_EQ(pc.console.TextScreen(), "") << "text mode 3, nothing written on it";
}

}  // namespace
}  // namespace syn::test
