// Checks a word list in the game's file form, reading it with the game's own
// rules, and names every problem with its line in that file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wordlists/list_source.h"

namespace syn::wordlist {

std::vector<Problem> CheckLetFile(const std::vector<uint8_t>& bytes);

// The game file made from a source text, with every problem named by its
// source line: those of the text itself, then those the game's reading finds.
std::vector<uint8_t> BuildCheckedLetFile(const std::string& utf8, std::vector<Problem>& problems);

// One list of a library of lists, as its source reads.
struct LibraryList {
  std::string name;  // as the catalogue names it
  SourceList source;
};

// For each list of the library, in its order, a warning for every answer that
// another list asks too: a learner who plays the lists one after another
// should meet each answer in one of them. Answers match as typed, case and all.
std::vector<std::vector<Problem>> CheckAnswersAcrossLists(const std::vector<LibraryList>& lists);

}  // namespace syn::wordlist
