// The round in words, for the page: what its caption shows beside the game
// and what a screen reader is told. The page reads it as it draws a frame.
#pragma once

#include <string>

#include "state/state.h"

namespace syn {

// Six lines, UTF-8: the stage ("", "board", "guessing", "answered"), the
// given word, the answer's letters found so far (the first one shown, "_"
// for each one still to find, a blank as it is), the clock's steps left, and
// once the round has ended the answer and its meaning (else empty lines).
// All but the stage are empty when no round is shown.
std::string DescribeRound(const GameState& s);

}  // namespace syn
