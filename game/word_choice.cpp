// The pick of a round's entry: random among the entries not drawn since the
// list of drawn entries was last emptied.
#include <algorithm>

#include "data/ways_out.h"
#include "game/round.h"
#include "pc/machine.h"

namespace syn {
namespace {

bool AlreadyDrawn(const GameState& s, int16_t index) {
  for (int i = 1; i <= s.UsedCount; ++i)
    if (s.UsedWords[i] == static_cast<uint8_t>(index)) return true;
  return false;
}

bool SameTime(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
         a.hundredths == b.hundredths;
}

}  // namespace

void RenewWorkingSynonyms(GameState& s) {
  for (size_t i = 0; i < s.WorkingSynonyms.size(); ++i) s.WorkingSynonyms[i] = s.WordList[i].Synonym;
}

void ChooseWord(Game& g) {
  GameState& s = g.s;
  Console& con = g.pc.console;
  const int16_t count = std::min<int16_t>(s.WordCount, kMaxEntries);
  // With no entry there is nothing to play: stop with the word list's message.
  if (count < 1) ErrorStop(g, "Missing data format !");

  // Every entry drawn already (a list shorter than a game, or a count that is
  // not a multiple of ten): start the list again, as the end of a game does,
  // and unmark the working synonyms so that a re-drawn entry can be found.
  if (s.UsedCount >= count) {
    s.UsedCount = 0;
    RenewWorkingSynonyms(s);
  }

  for (;;) {
    con.Randomize();
    const TimeOfDay seeded = con.GetTime();
    s.RoundScore = 0;
    const int k = con.Random(con.Random(254) + 1);
    for (int i = 0; i <= k; ++i) s.WordIndex = static_cast<int16_t>(con.Random(count) + 1);
    if (!AlreadyDrawn(s, s.WordIndex)) break;
    // The same seed would give the same draw: let the clock tick on first.
    while (SameTime(con.GetTime(), seeded)) con.Pause(1);
  }

  ++s.UsedCount;
  s.UsedWords[s.UsedCount] = static_cast<uint8_t>(s.WordIndex);
  s.CurrentAnswer = s.WorkingSynonyms[s.WordIndex];
}

}  // namespace syn
