// What a learner's record says about one list: each entry's Leitner box,
// whether it is due again or mastered, the games' totals; and the draw of a
// practice game from it.
//
// The rule (docs/DECISIONS.md): five boxes; a word shown for the first time
// starts in box 1, found it moves up one box (at most 5), missed it goes back
// to box 1. A word of box b is due again once kGameIntervals[b-1] games of
// the list have been played since it was last shown and kDayIntervals[b-1]
// days have passed. Mastered: found the last kMasteredRun times it was shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/state.h"

namespace syn {

inline constexpr int kBoxes = 5;
inline constexpr std::array<int, kBoxes> kGameIntervals = {1, 2, 4, 8, 16};
inline constexpr std::array<int, kBoxes> kDayIntervals = {0, 1, 3, 7, 14};
inline constexpr int kMasteredRun = 3;
inline constexpr int kGameRounds = 10;

struct WordProgress {
  int32_t entry = 0;
  std::string word, answer;  // UTF-8
  int box = 0;               // 0: never shown
  int shown = 0, found = 0, missed = 0;
  bool mastered = false;
  bool due = false;
  int64_t last_ms = 0;    // when it was last shown
  int games_since = 0;    // games of the list played since then
  int games_to_wait = 0;  // games still to play before it is due (0 when due)
};

struct GameTotal {
  std::string start;  // the game's start stamp
  std::string mode;
  int rounds = 0;
  int64_t points = 0;
};

struct ListProgress {
  std::vector<WordProgress> words;  // entries 1 to WordCount, in order
  std::vector<GameTotal> games;     // in the order played
  int seen = 0, found_once = 0, mastered = 0, due = 0;
};

// The player's rounds of the list's present entries (an entry whose word or
// answer changed since starts again), at the moment `now_ms`. `player` is
// UTF-8; the record's "-" stands for an empty name.
ListProgress ComputeProgress(const std::vector<RecordedRound>& record, const std::string& player,
                             const GameState& list, int64_t now_ms);

// The entries most missed, most first (at most `count`, each missed once at
// least).
std::vector<const WordProgress*> MostMissed(const ListProgress& progress, size_t count);

// The ten entries (fewer when the list is shorter) of a practice game: the
// due words, lowest box and longest waiting first; then words never shown,
// picked at random; then those nearest to being due. In mistakes mode the
// most-missed words come first. `random(n)` gives 0 to n-1. The order the
// rounds show them in is shuffled.
std::vector<int16_t> PlanGame(const ListProgress& progress, PlayMode mode,
                              const std::function<int(int)>& random);

}  // namespace syn
