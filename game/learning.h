// The learning record as the game keeps it: read once the player is named,
// each round written to it as it ends, and a practice game's words drawn
// from it. The classic game's screens, draw and files stay as they are: the
// record only looks on.
#pragma once

#include "state/state.h"

namespace syn {

// Reads the record of the list being played (LEARN_<KEY>.txt beside its
// results table); a record out of form is refused, its message kept for the
// end, and nothing is recorded.
void OpenRecord(Game& g);
// At the board: the round's start, and the game's on its first round.
void BeginRecordedRound(Game& g);
// After the round's end: its line kept for the review and written to the record.
void EndRecordedRound(Game& g, int64_t guess_end_ms);
// The time now by the front end's clock (0 when it gives none).
int64_t WallClockNow(const Game& g);
// A practice or mistakes game's next word: the game's ten planned from the
// record on its first round, then taken one after the other.
void ChoosePracticeWord(Game& g);

}  // namespace syn
