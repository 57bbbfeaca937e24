/*
 * Turns a player's recorded rounds into a standing for each word pair of a list, and that standing
 * into the entries of the next game. ComputeProgress replays the record in its given order, so
 * rounds must come oldest first for boxes, runs and last times to be right. MostMissed and
 * PlanGame read only its result.
 */
#include "data/learning_progress.h"

#include <algorithm>

#include "data/learning_record.h"
#include "pc/codepage.h"

namespace syn {
namespace {

constexpr int64_t kDayMs = int64_t{86400} * 1000;

// Skips an entry already planned and does nothing once the plan is full, so callers can offer
// candidates in order of priority without checking.
void Take(std::vector<int16_t>& plan, std::vector<bool>& taken, int32_t entry) {
  if (plan.size() >= static_cast<size_t>(kGameRounds) || taken[static_cast<size_t>(entry)]) return;
  taken[static_cast<size_t>(entry)] = true;
  plan.push_back(static_cast<int16_t>(entry));
}

}  // namespace

ListProgress ComputeProgress(const std::vector<RecordedRound>& record, const std::string& player,
                             const GameState& list, int64_t now_ms) {
  ListProgress p;
  const int count = std::clamp<int>(list.WordCount, 0, kMaxEntries);
  for (int k = 1; k <= count; ++k) {
    WordProgress w;
    w.entry = k;
    // Passed through RecordField so that the comparison with the record's own text below can
    // match.
    w.word = RecordField(GermanToUtf8(list.WordList[static_cast<size_t>(k)].Word));
    w.answer = RecordField(GermanToUtf8(list.WordList[static_cast<size_t>(k)].Synonym));
    p.words.push_back(std::move(w));
  }
  const std::string who = RecordField(player, true);
  std::vector<std::vector<bool>> results(p.words.size());  // found or not, in order
  std::vector<int> last_game(p.words.size(), -1);
  for (const RecordedRound& r : record) {
    if (r.Player != who) continue;
    // Only the previous game is compared, so a game's rounds must stand together in the record.
    if (p.games.empty() || p.games.back().start != r.GameStart)
      p.games.push_back({r.GameStart, r.Mode, 0, 0});
    ++p.games.back().rounds;
    p.games.back().points += r.Points;
    // The round still counts for its game, but not for a word if the list now holds another pair
    // at that entry.
    if (r.Entry < 1 || r.Entry > count) continue;
    WordProgress& w = p.words[static_cast<size_t>(r.Entry - 1)];
    if (w.word != r.Word || w.answer != r.Answer) continue;
    ++w.shown;
    (r.Found ? w.found : w.missed)++;
    // A first find counts as coming from box 1 and leads to box 2; a miss leads back to 1 from any
    // box.
    w.box = r.Found ? std::min(std::max(w.box, 1) + 1, kBoxes) : 1;
    w.last_ms = ParseUtcStamp(r.Time).value_or(0);
    results[static_cast<size_t>(r.Entry - 1)].push_back(r.Found);
    last_game[static_cast<size_t>(r.Entry - 1)] = static_cast<int>(p.games.size()) - 1;
  }
  const int games = static_cast<int>(p.games.size());
  for (size_t i = 0; i < p.words.size(); ++i) {
    WordProgress& w = p.words[i];
    if (w.shown == 0) continue;
    ++p.seen;
    if (w.found > 0) ++p.found_once;
    const std::vector<bool>& seen = results[i];
    // The size test must come first, or the iterator would start before the run's beginning.
    w.mastered = seen.size() >= static_cast<size_t>(kMasteredRun) &&
                 std::all_of(seen.end() - kMasteredRun, seen.end(), [](bool f) { return f; });
    if (w.mastered) ++p.mastered;
    // With 5 games, a word last shown in the fifth (index 4) gets 1, in the third 3.
    w.games_since = games - last_game[i];
    const auto b = static_cast<size_t>(w.box - 1);
    w.games_to_wait = std::max(0, kGameIntervals[b] - w.games_since);
    w.due = w.games_to_wait == 0 && now_ms - w.last_ms >= kDayIntervals[b] * kDayMs;
    if (w.due) ++p.due;
  }
  return p;
}

// The pointers lead into progress.words, so progress must outlive the result.
std::vector<const WordProgress*> MostMissed(const ListProgress& progress, size_t count) {
  std::vector<const WordProgress*> missed;
  for (const WordProgress& w : progress.words)
    if (w.missed > 0) missed.push_back(&w);
  std::stable_sort(missed.begin(), missed.end(), [](const WordProgress* a, const WordProgress* b) {
    if (a->missed != b->missed) return a->missed > b->missed;
    return a->last_ms > b->last_ms;
  });
  if (missed.size() > count) missed.resize(count);
  return missed;
}

// random(n) must return 0 to n - 1. A list with too few words gives a shorter plan, without
// repeats.
std::vector<int16_t> PlanGame(const ListProgress& progress, PlayMode mode,
                              const std::function<int(int)>& random) {
  std::vector<int16_t> plan;
  // Entries count from 1, so slot 0 stays unused.
  std::vector<bool> taken(progress.words.size() + 1, false);
  if (mode == PlayMode::kMistakes)
    for (const WordProgress* w : MostMissed(progress, kGameRounds)) Take(plan, taken, w->entry);

  std::vector<const WordProgress*> due, fresh, waiting;
  for (const WordProgress& w : progress.words) (w.due ? due : w.shown == 0 ? fresh : waiting).push_back(&w);
  std::stable_sort(due.begin(), due.end(), [](const WordProgress* a, const WordProgress* b) {
    if (a->box != b->box) return a->box < b->box;
    return a->last_ms < b->last_ms;
  });
  for (const WordProgress* w : due) Take(plan, taken, w->entry);
  while (plan.size() < static_cast<size_t>(kGameRounds) && !fresh.empty()) {
    const auto at = static_cast<size_t>(random(static_cast<int>(fresh.size())));
    Take(plan, taken, fresh[at]->entry);
    fresh.erase(fresh.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::stable_sort(waiting.begin(), waiting.end(), [](const WordProgress* a, const WordProgress* b) {
    if (a->games_to_wait != b->games_to_wait) return a->games_to_wait < b->games_to_wait;
    if (a->box != b->box) return a->box < b->box;
    return a->last_ms < b->last_ms;
  });
  for (const WordProgress* w : waiting) Take(plan, taken, w->entry);

  // Shuffles from the back, so the order of priority decides which words are played but not when.
  for (size_t i = plan.size(); i > 1; --i)
    std::swap(plan[i - 1], plan[static_cast<size_t>(random(static_cast<int>(i)))]);
  return plan;
}

}  // namespace syn
