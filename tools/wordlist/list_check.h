// Checks a word list in the game's file form, reading it with the game's own
// rules, and names every problem with its line in that file.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/wordlist/list_source.h"

namespace syn::wordlist {

std::vector<Problem> CheckLetFile(const std::vector<uint8_t>& bytes);

}  // namespace syn::wordlist
