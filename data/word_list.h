// The word list SYN_N_R.LET: base time, entry count, entries "word*synonym*meaning".
#pragma once

#include <cstdint>
#include <span>

#include "game/state.h"

namespace syn {

enum class WordListStatus { Loaded, BadFormat };

// Reads a word list's bytes by the game's rules into WordList, WordCount and
// BaseTime. Pure: used by LoadWordList, the word-list tool and the fuzzers.
WordListStatus ParseWordList(std::span<const uint8_t> bytes, GameState& s);

// Reads SYN_N_R.LET from the current directory, then ComputeLevelTimes.
// A missing file or bad data ends the program with its message.
void LoadWordList(Game& g);

}  // namespace syn
