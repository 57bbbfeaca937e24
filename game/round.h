// One round: board, guess loop with its clock, round end.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "pc/arithmetic.h"
#include "state/state.h"

namespace syn {

// The characters a round accepts as letters of the answer.
extern const std::array<uint8_t, 59> AllowedLetters;
// The fill pattern of every bit set.
extern const std::array<uint8_t, 8> SolidPattern;

// Ä, Ö, Ü as ä, ö, ü; every other byte as it is.
uint8_t LowerUmlaut(uint8_t c);
// An accepted letter as LowerUmlaut gives it, a bracket as it is, anything
// else a blank: the letter as the circles show it.
uint8_t NormalizeLetter(uint8_t c);

// One round: the board, the guess loop, the round's end.
void PlayRound(Game& g);
// Draws into WordIndex an entry of WordList not drawn since the list last
// started again, and records it in UsedWords.
void ChooseWord(Game& g);
// The board for the next round: RoundNumber raised, a word chosen, the
// prompt, the given word, the circles with the answer's first letter and the
// most the round can score.
void DrawRoundBoard(Game& g);
// The circle of the answer's letter at `place` (0 first) of `count` circles,
// with the letter in it.
void DrawLetterCircle(Game& g, uint8_t letter, int16_t place, int16_t count);
// A lamp below the bars: a circle of radius 30 at (centre_x, 248) in colour 7,
// flood-filled in colour 7 from (fill_x, 248).
void DrawLamp(Game& g, int centre_x, int fill_x);
// Draws a word one character at a time in the text style in force, from x on
// at `pitch` pixels a character, each as NormalizeLetter of LowerUmlaut of it.
void DrawSpacedWord(Game& g, const std::string& word, int x, int y, int pitch);
// Polls the keyboard until every letter is found or the twentieth clock step
// has passed; F1, F2, F9 and F10 as everywhere in a round.
void RunGuessLoop(Game& g);
// The time of day in hundredths of a second since midnight.
int32_t DayHundredths(Game& g);
// One step of the round clock: the clock's bar one byte column on.
void ClockStep(Game& g);
// The found-letters bar grown by one letter's share.
void AdvanceFoundBar(Game& g);
// The round's score, the time budget adjusted, the meaning, the given word
// and the whole answer shown, the closing sound and a pause.
void FinishRound(Game& g);

// Copies the whole Synonym column of WordList (all 61 slots) into
// WorkingSynonyms: the unmarked working copy a game starts with.
void RenewWorkingSynonyms(GameState& s);

// Steps of the guess loop that belong to the round clock.
void CountIdlePass(Game& g);    // PassCount and the idle penalty
bool CheckRoundClock(Game& g);  // takes a step when due; true when time is up
void ShowTimeOut(Game& g);      // the time-out lamp and picture

// The most the round can score: 10 for every letter after the first; 0 for an
// empty answer, which has no letter at all.
inline int16_t RoundMaximum(const GameState& s) {
  return static_cast<int16_t>(s.LetterCount > 1 ? (s.LetterCount - 1) * 10 : 0);
}

}  // namespace syn
