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
// lines whose name is not a list name, or is reserved, are skipped.
std::vector<ListCatalogueEntry> ParseListCatalogue(std::string_view utf8);

// A list's name: 1 to 32 small Latin letters, digits and "-". Only such a
// name ever becomes part of a file name.
bool IsListName(std::string_view name);

// A name no shipped list may have, as its table would be another's: "syn"
// (STAT_SYN.dat is the classic list's), 8 or 32 hexadecimal digits (the
// tables of lists the player brings, as named before and now) and "link-"
// and anything (the page's tables of lists opened by a link).
bool IsReservedListName(std::string_view name);

// The folder of the shipped lists: lists/ of the installed data when the
// installed game is played, otherwise of the one game folder.
std::filesystem::path ListsFolder(const GameFolders& folders);

// The results file of a shipped list: STAT_SYN.dat for the classic list,
// STAT_<NAME>.dat (the name in capitals) for the others.
std::string ResultsFileForList(std::string_view name);

// The name of the table of a list the player brings, whatever its file is
// called or wherever it lies: the first 128 bits of the SHA-256 digest of its
// game file, as 32 small hexadecimal digits. The page names its tables of
// lists opened by a link "link-" and this.
std::string OwnListDigest(std::span<const uint8_t> let_file);
// The name such a table had before: the list's 32-bit FNV-1a hash, 8 small
// hexadecimal digits, which two different lists could share. A table stored
// under it is adopted while the new name has none.
std::string FormerOwnListDigest(std::span<const uint8_t> let_file);

// The results file of a list the player brings: STAT_<32 hex digits>.dat,
// and the one it had before, STAT_<8 hex digits>.dat.
std::string ResultsFileForOwnList(std::span<const uint8_t> let_file);
std::string FormerResultsFileForOwnList(std::span<const uint8_t> let_file);

}  // namespace syn
