#pragma once

#include "state/state.h"

namespace syn {

[[noreturn]] void GameLoop(Game& g);
void EndGame(Game& g);
[[noreturn]] void ShowGameOver(Game& g);

}  // namespace syn
