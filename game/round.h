// One round: board, guess loop with its clock, round end.
#pragma once

#include <array>
#include <cmath>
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

// Copies the whole Synonym column of WordList (all 61 slots) into
// WorkingSynonyms: the unmarked working copy a game starts with.
void RenewWorkingSynonyms(GameState& s);

// Steps of the guess loop that belong to the round clock.
void CountIdlePass(Game& g);     // PassCount and the idle penalty
bool CheckRoundClock(Game& g);   // takes a step when due; true when time is up
void ShowTimeOut(Game& g);       // the time-out lamp and picture

// The round's rounding of a real value: nearest whole number, halves away
// from zero.
inline int16_t RoundHalfAway(double x) { return static_cast<int16_t>(std::lround(x)); }

}  // namespace syn
