// One round: board, guess loop with its clock, round end.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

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
// A lamp below the bars: a circle of radius 30 at (centreX, 248) in colour 7,
// flood-filled in colour 7 from (fillX, 248).
void DrawLamp(Game& g, int centreX, int fillX);
// Draws a word one character at a time in the text style in force, from x on
// at `pitch` pixels a character, each as NormalizeLetter of LowerUmlaut of it.
void DrawSpacedWord(Game& g, const std::string& word, int x, int y, int pitch);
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

// The most the round can score: 10 for every letter after the first; 0 for an
// empty answer, which has no letter at all.
inline int16_t RoundMaximum(const GameState& s) {
  return static_cast<int16_t>(s.LetterCount > 1 ? (s.LetterCount - 1) * 10 : 0);
}

// The round's rounding of a real value: nearest whole number, halves away
// from zero.
inline int16_t RoundHalfAway(double x) { return static_cast<int16_t>(std::lround(x)); }

}  // namespace syn
