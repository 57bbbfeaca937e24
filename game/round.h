// One round: board, guess loop with its clock, round end.
#pragma once

#include <array>
#include <cstdint>

#include "game/state.h"

namespace syn {

extern const std::array<uint8_t, 59> AllowedLetters;
extern const std::array<uint8_t, 8> SolidPattern;

uint8_t LowerUmlaut(uint8_t c);
uint8_t NormalizeLetter(uint8_t c);

void PlayRound(Game& g);
void ChooseWord(Game& g);
void DrawRoundBoard(Game& g);
void DrawLetterCircle(Game& g, uint8_t letter, int16_t place, int16_t count);
void RunGuessLoop(Game& g);
int32_t DayHundredths(Game& g);
void ClockStep(Game& g);
void AdvanceFoundBar(Game& g);
void FinishRound(Game& g);

}  // namespace syn
