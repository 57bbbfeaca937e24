// A word list the player brings, checked by the rules of
// `synonyms-wordlist check` (the same code): the game file as it is, or the
// UTF-8 source made into a game file, each problem named with its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace syn {

struct WordListCheck {
  std::string report;             // "LINE: message" lines ("LINE: warning: ..." for a warning)
  std::vector<uint8_t> let_file;  // the game file; empty when a problem refuses the list
};

WordListCheck CheckWordList(const std::vector<uint8_t>& bytes, bool is_source);

}  // namespace syn
