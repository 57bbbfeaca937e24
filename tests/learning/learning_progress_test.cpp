// The boxes a learner's rounds put the words in, and the practice draw.
#include "data/learning_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/learning_record.h"

namespace syn {
namespace {

constexpr int64_t kDay = int64_t{86400} * 1000;
constexpr int64_t kStart = int64_t{1704067200} * 1000;  // 2024-01-01

std::unique_ptr<GameState> ListOf(int count) {
  auto s = std::make_unique<GameState>();
  s->WordCount = static_cast<int16_t>(count);
  for (int k = 1; k <= count; ++k)
    s->WordList[static_cast<size_t>(k)] = {"w" + std::to_string(k), "a" + std::to_string(k), "m"};
  return s;
}

// Games one after the other, an hour apart; each game's rounds as (entry, found).
std::vector<RecordedRound> Games(const std::vector<std::vector<std::pair<int, bool>>>& games) {
  std::vector<RecordedRound> rounds;
  int64_t at = kStart;
  for (const auto& game : games) {
    const std::string start = UtcStamp(at);
    for (const auto& [entry, found] : game) {
      at += 20000;
      rounds.push_back({UtcStamp(at), "Lena", start, "practice", entry, "w" + std::to_string(entry),
                        "a" + std::to_string(entry), found, 0, 20000, found ? 50 : 0});
    }
    at += 3600 * 1000;
  }
  return rounds;
}

TEST(LearningProgress, BoxesMoveUpWhenFoundAndBackWhenMissed) {
  const auto list = ListOf(12);
  // Entry 1 missed, then found three times; entry 2 found, then missed; entry 3 found once.
  const auto record =
      Games({{{1, false}, {2, true}, {3, true}}, {{1, true}, {2, false}}, {{1, true}}, {{1, true}}});
  const ListProgress p = ComputeProgress(record, "Lena", *list, kStart + 30 * kDay);
  const WordProgress &w1 = p.words[0], &w2 = p.words[1], &w3 = p.words[2];
  EXPECT_EQ(w1.box, 4);
  EXPECT_TRUE(w1.mastered);
  EXPECT_EQ(w2.box, 1);
  EXPECT_FALSE(w2.mastered);
  EXPECT_EQ(w3.box, 2);
  EXPECT_EQ(p.seen, 3);
  EXPECT_EQ(p.found_once, 3);
  EXPECT_EQ(p.mastered, 1);
  ASSERT_EQ(p.games.size(), 4u);
  EXPECT_EQ(p.games[0].points, 100);
  // Box 4 waits 8 games; box 1 one game; box 2 two games (three were played since).
  EXPECT_FALSE(w1.due);
  EXPECT_TRUE(w2.due);
  EXPECT_TRUE(w3.due);
  // Another player's rounds and a changed entry count for nothing.
  EXPECT_EQ(ComputeProgress(record, "Petja", *list, kStart).seen, 0);
  auto changed = ListOf(12);
  changed->WordList[1].Synonym = "b1";
  EXPECT_EQ(ComputeProgress(record, "Lena", *changed, kStart + 30 * kDay).words[0].shown, 0);
}

TEST(LearningProgress, DaysCountBesideGames) {
  const auto list = ListOf(12);
  const auto record = Games({{{1, true}}, {{2, true}}, {{3, true}}});  // entry 1 in box 2
  const int64_t last = ParseUtcStamp(record.back().Time).value();
  EXPECT_FALSE(ComputeProgress(record, "Lena", *list, last).words[0].due);  // two games, but not a day
  EXPECT_TRUE(ComputeProgress(record, "Lena", *list, last + kDay).words[0].due);
}

TEST(LearningProgress, AMissedWordComesBackInTheNextGame) {
  const auto list = ListOf(60);
  auto random = [](int n) { return n / 2; };
  std::vector<std::vector<std::pair<int, bool>>> games = {{}};
  for (int k = 1; k <= 10; ++k) games[0].push_back({k, k > 7});  // 1 to 7 missed
  const ListProgress p = ComputeProgress(Games(games), "Lena", *list, kStart + kDay);
  const std::vector<int16_t> plan = PlanGame(p, PlayMode::kPractice, random);
  ASSERT_EQ(plan.size(), 10u);
  for (int16_t k = 1; k <= 7; ++k) EXPECT_NE(std::find(plan.begin(), plan.end(), k), plan.end()) << k;
  for (int16_t k = 8; k <= 10; ++k) EXPECT_EQ(std::find(plan.begin(), plan.end(), k), plan.end()) << k;
  EXPECT_EQ(std::set<int16_t>(plan.begin(), plan.end()).size(), 10u);

  // My mistakes: the most-missed first, even when not due yet.
  games.push_back({{30, false}, {30, false}, {31, false}});
  const ListProgress q = ComputeProgress(Games(games), "Lena", *list, kStart + kDay);
  EXPECT_EQ(MostMissed(q, 1).front()->entry, 30);
  const std::vector<int16_t> mistakes = PlanGame(q, PlayMode::kMistakes, random);
  for (const int16_t k : std::initializer_list<int16_t>{1, 7, 30, 31})
    EXPECT_NE(std::find(mistakes.begin(), mistakes.end(), k), mistakes.end()) << k;
  // A list shorter than a game gives each entry once.
  EXPECT_EQ(PlanGame(ComputeProgress({}, "Lena", *ListOf(4), kStart), PlayMode::kPractice, random).size(), 4u);
}

}  // namespace
}  // namespace syn
