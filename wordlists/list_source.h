// The editable form of a word list: UTF-8 text, one entry a line.
//
//   # a comment            lines starting with "#", and empty lines, are skipped
//   base time: 200         line 1 of the game's file
//   Wort * Synonym * Bedeutung
//
// Blanks around each "*" are dropped. Like the game, the first "*" ends the
// word and the second ends the synonym; without a second "*" the entry has
// no meaning. The entry count is not written: the tool counts the entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace syn::wordlist {

struct Problem {
  int line = 0;  // 0: the list as a whole
  std::string message;
  int earlier_line = 0;  // a repeat: the line of the first occurrence
  bool warning = false;  // worth a look, but the list is still built
};

struct SourceEntry {
  int line = 0;                        // in the source text
  std::string word, synonym, meaning;  // UTF-8
  bool has_meaning = false;
};

struct SourceList {
  std::string base_time = "200";  // as written
  int base_time_line = 0;
  std::vector<SourceEntry> entries;
};

// Reads the source text; problems of form land in `problems`. A byte-order
// mark at the start is skipped; a line that is not well-formed UTF-8 is a
// problem and gives no entry.
SourceList ReadSource(const std::string& utf8, std::vector<Problem>& problems);

// The game's file: base time, count, one entry a line, CR LF line ends; the
// German fields in code page 437 positions, the meanings in code page 866.
// Characters without a byte there are problems.
std::vector<uint8_t> BuildLetFile(const SourceList& list, std::vector<Problem>& problems);

// The number of lines of a game file's lines that may hold entries: those
// after line 2, up to the last one that is not empty.
size_t EntryLinesPresent(const std::vector<std::string>& lines);

// A game file back in the source form (lines as the game reads them); empty
// lines at the end of the file are no entries.
std::string ShowLetFile(const std::vector<uint8_t>& bytes);

}  // namespace syn::wordlist
