// The word list a desktop front end plays: the classic list, as always, or
// one asked for with --words NAME|FILE, read and checked by the word-list
// tool's own rules before anything is played; and the text of --list-words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/game_folders.h"
#include "pc/machine.h"

namespace syn {

struct ChosenWordList {
  bool classic = true;              // SYN_N_R.LET and STAT_SYN.dat, untouched
  std::vector<uint8_t> let_file;    // otherwise the list to play
  std::string results_file;         // and the results file it keeps,
  std::string former_results_file;  // read while that is missing (a list of one's own)
  std::string report;               // problems and warnings, "FILE:LINE: ..." lines
  bool refused = false;             // a problem: nothing may be played
};

// `asked` is a shipped list's name (see --list-words) or a file: a game file,
// or a UTF-8 source when its name ends in ".txt". A missing list or file, or
// one the check refuses, comes back refused with the reason in `report`.
ChosenWordList ChooseWordList(const std::string& asked, const GameFolders& folders);

// Lets the machine play the chosen list: the list placed in memory as the
// game's word list, the results file renamed to the list's own.
void UseWordList(const ChosenWordList& list, Machine& pc);

// The shipped lists, one a line: the name, then the Russian and the English
// title. `problem` is set when there is no catalogue to read.
std::string ShippedListsText(const GameFolders& folders, std::string& problem);

}  // namespace syn
