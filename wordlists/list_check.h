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

}  // namespace syn::wordlist
