// The library of word lists beside the classic one: where the shipped lists
// are, their catalogue, and the results file each list keeps, so that totals
// of lists of very different difficulty never share one table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_folders.h"

namespace syn {

// In a game folder: lists/ holds NAME.LET and its source NAME.txt for every
// list the catalogue lists/lists.txt names.
inline constexpr const char* kListsFolderName = "lists";
inline constexpr const char* kListCatalogueName = "lists.txt";
inline constexpr const char* kListFileSuffix = ".LET";
// The game's own list, SYN_N_R.LET, with its results in STAT_SYN.dat.
inline constexpr const char* kClassicListName = "classic";

// One line of the catalogue: "name * Russian title * English title".
struct ListCatalogueEntry {
  std::string name;
  std::string title_ru, title_en;  // UTF-8
};

// The catalogue's entries in its order; comment lines ("#"), empty lines and
// lines whose name is not a list name are skipped.
std::vector<ListCatalogueEntry> ParseListCatalogue(std::string_view utf8);

// A list's name: 1 to 32 small Latin letters, digits and "-". Only such a
// name ever becomes part of a file name.
bool IsListName(std::string_view name);

// The folder of the shipped lists: lists/ of the installed data when the
// installed game is played, otherwise of the one game folder.
std::filesystem::path ListsFolder(const GameFolders& folders);

// The results file of a shipped list: STAT_SYN.dat for the classic list,
// STAT_<NAME>.dat (the name in capitals) for the others.
std::string ResultsFileForList(std::string_view name);

// The results file of a list the player brings: one table for each list,
// told apart by the list's game file (STAT_<8 hex digits>.dat), whatever the
// file is called or wherever it lies.
std::string ResultsFileForOwnList(std::span<const uint8_t> let_file);

}  // namespace syn
