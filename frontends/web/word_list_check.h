// A word list the player brings, checked by the rules of
// `synonyms-wordlist check` (the same code): the game file as it is, or the
// UTF-8 source made into a game file, each problem named with its line, in
// line order. A source that is not UTF-8 at all gets one sentence saying so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace syn {

struct WordListCheck {
  std::string report;             // "LINE: message" lines ("LINE: warning: ..." for a warning)
  std::vector<uint8_t> let_file;  // the game file; empty when a problem refuses the list
  // The name of the results table the list keeps when it is opened by a
  // link, and the name that table had before (wordlists/list_library.h); empty when the
  // list is refused.
  std::string table, former_table;
  // The learning record of the list as one's own (LEARN_<digest>.txt), as
  // the desktop names it; empty when the list is refused.
  std::string record;
};

WordListCheck CheckWordList(const std::vector<uint8_t>& bytes, bool is_source);

// The report of a source that is not UTF-8.
extern const char* const kNotUtf8Report;

// The largest list the word-list tool reads; a larger one is refused by its
// size before it is read.
size_t MaxWordListBytes();

}  // namespace syn
