// The endless loop of games of ten rounds, and the end of a game.
#pragma once

#include "state/state.h"

namespace syn {

// Plays rounds while RoundNumber is below 10, then ends the game; never
// returns (the program ends through the ways out).
[[noreturn]] void GameLoop(Game& g);
// The game's total on the board, ranked into the results table, the table
// shown, and the play-again prompt: "ДА" starts a new game after a new name
// and level, "НЕТ" ends the program through ShowGameOver.
void EndGame(Game& g);
// The closing box, then the orderly end.
[[noreturn]] void ShowGameOver(Game& g);

}  // namespace syn
