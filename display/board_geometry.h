// Where the round's moving parts stand on the board picture. The round moves
// and draws them, the picture painter draws the board around them, and the
// tests check them: all from these numbers.
#pragma once

#include <cstdint>

namespace syn::board {

// The found-letters bar: a block of byte columns 0 to 13 in rows 168 to 293,
// moved right as letters are found; the columns behind it are filled with
// copies of byte column 29.
constexpr int16_t kFoundFirstRow = 168, kFoundLastRow = 293, kFoundFillColumn = 29;

// The clock bar: a block of byte columns 65 to 78 in rows 171 to 293, moved
// one byte column left a step (its first column is the clock's head plus 50,
// the head counting down from 15); the time-out leaves the trail of column 65.
constexpr int16_t kClockFirstRow = 171, kClockLastRow = 293, kClockColumnBase = 50;
constexpr int16_t kTrailColumn = 65;

// Both blocks are 14 byte columns wide.
constexpr int16_t kBarWidth = 14;

// The lamps: circles of radius 30 on row 248; the left one is lit by a
// perfect round, the right one by the time-out.
constexpr int kLampRow = 248, kLampRadius = 30;
constexpr int kPerfectLampX = 250, kPerfectLampFillX = 263;
constexpr int kTimeOutLampX = 340, kTimeOutLampFillX = 330;

// The strip the round's score line stands on and the game's total replaces.
constexpr int kStripLeft = 219, kStripTop = 126, kStripRight = 550, kStripBottom = 149;

}  // namespace syn::board
