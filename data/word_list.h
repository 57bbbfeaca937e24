// The word list SYN_N_R.LET: base time, entry count, entries "word*synonym*meaning".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/text_lines.h"
#include "state/state.h"

namespace syn {

// ReadError: line 1 or 2 could not be read (a failing entry line is BadFormat).
enum class WordListStatus { Loaded, BadFormat, ReadError };

// Reads a word list line by line by the game's rules into WordList,
// WordCount and BaseTime, up to the entries its count asks for and no
// further; of each line only the characters the game looks at are kept.
WordListStatus ReadWordList(TextLineReader& lines, GameState& s);

// ReadWordList over bytes in memory. Pure: used by the word-list tool and
// the fuzzers.
WordListStatus ParseWordList(std::span<const uint8_t> bytes, GameState& s);

// Reads SYN_N_R.LET from the current directory, then ComputeLevelTimes.
// A missing file or bad data ends the program with its message.
void LoadWordList(Game& g);

// The pieces ParseWordList is made of, for the word-list tool, which checks
// a list exactly as the game reads it.

// Characters of a line that the game looks at.
constexpr size_t kBaseTimeChars = 5;  // line 1
constexpr size_t kCountChars = 15;    // line 2
constexpr size_t kEntryChars = 255;   // entry lines

// Splits the bytes into whole lines: a line ends at CR, an LF right after
// the CR belongs to the line end, any other LF is an ordinary character; a
// 1Ah byte or the end of the bytes ends the text. Lines asked for beyond the
// returned ones read as empty.
std::vector<std::string> SplitWordListLines(std::span<const uint8_t> bytes);

// A number on line 1 or 2: optional leading blanks, an optional sign, one or
// more decimal digits and nothing after them; nullopt otherwise, or when the
// value lies outside [min, max].
std::optional<int32_t> ParseWordListNumber(std::string_view text, int32_t min, int32_t max);

// The fields of an entry line as written, before they are cut to their
// maxima; nullopt when the line has no "*". HasMeaning is false when the
// line has no second "*" (the game then shows NoMeaningText()).
struct EntryFields {
  std::string Word, Synonym, Meaning;
  bool HasMeaning = false;
};
std::optional<EntryFields> SplitEntryLine(std::string_view line);

// "*не определено*" in code page 866.
std::string NoMeaningText();

}  // namespace syn
