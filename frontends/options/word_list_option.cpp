/*
 * Turns the value of --words into a list ready to play, or into a refusal with its reasons. The
 * name is looked up among the shipped lists first and otherwise taken as a path; the file is then
 * read, checked and given a results file. Choosing touches no machine: the result is handed to one
 * in a separate step, after the caller has looked at the refused flag. The listing of shipped
 * lists reads the same catalogue.
 */
#include "frontends/options/word_list_option.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "wordlists/list_library.h"
#include "wordlists/list_check.h"
#include "host/list_files.h"
#include "wordlists/list_source.h"

namespace syn {
namespace {

// Compares the last four bytes without regard to case, so "LIST.TXT" counts; a shorter path never
// does. The unsigned char matters because tolower is undefined for negative values other than EOF.
bool EndsWithTxt(const std::string& path) {
  std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == ".txt";
}

// The lines of the tool's report, and whether one of them is more than a warning.
bool Report(const std::string& path, const std::vector<wordlist::Problem>& problems, std::string& out) {
  bool refused = false;
  for (const wordlist::Problem& p : problems) {
    out += path;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += std::string(": ") + (p.warning ? "warning: " : "") + p.message;
    if (p.earlier_line > 0) out += " (line " + std::to_string(p.earlier_line) + ")";
    out += '\n';
    refused = refused || !p.warning;
  }
  return refused;
}

// An unreadable catalogue gives an empty result and sets the problem; on success the problem is
// left untouched.
std::vector<ListCatalogueEntry> ReadCatalogue(const GameFolders& folders, std::string& problem) {
  const std::filesystem::path file = ListsFolder(folders) / kListCatalogueName;
  try {
    const std::vector<uint8_t> bytes = wordlist::ReadListFile(file.string());
    return ParseListCatalogue(std::string(bytes.begin(), bytes.end()));
  } catch (const wordlist::ListFileError& e) {
    problem = std::string("no shipped word lists: ") + e.what();
    return {};
  }
}

// Reads and checks the file at `path`; the game file it gives goes to `list`.
void ReadCheckedList(const std::string& path, ChosenWordList& list) {
  std::vector<wordlist::Problem> problems;
  const std::vector<uint8_t> bytes = wordlist::ReadListFile(path);
  // A source is built into a game file, with problems found on the way; other files are kept byte
  // for byte and only checked.
  if (EndsWithTxt(path)) {
    list.let_file = wordlist::BuildCheckedLetFile(std::string(bytes.begin(), bytes.end()), problems);
  } else {
    list.let_file = bytes;
    problems = wordlist::CheckLetFile(bytes);
  }
  if (Report(path, problems, list.report)) {
    list.refused = true;
    list.report += path +
                   ": the word list has problems (synonyms-wordlist check names them); nothing is played\n";
  }
}

}  // namespace

ChosenWordList ChooseWordList(const std::string& asked, const GameFolders& folders) {
  ChosenWordList list;
  // The classic name returns the defaults before any file is read.
  if (asked == kClassicListName) return list;
  std::string no_catalogue;
  // The catalogue is read only when the value has the form of a list name; other values are paths.
  const std::vector<ListCatalogueEntry> shipped = IsListName(asked) ? ReadCatalogue(folders, no_catalogue)
                                                                    : std::vector<ListCatalogueEntry>();
  const bool is_shipped = std::any_of(shipped.begin(), shipped.end(),
                                      [&](const ListCatalogueEntry& e) { return e.name == asked; });
  list.classic = false;
  const std::string path = is_shipped ? (ListsFolder(folders) / (asked + kListFileSuffix)).string() : asked;
  // A shipped list wins over a file of the same name. A name that is not shipped may still be a
  // file, so it is refused only when none exists, with the catalogue's own failure added if there
  // was one.
  if (!is_shipped && IsListName(asked) && !std::filesystem::exists(asked)) {
    list.refused = true;
    list.report = "no word list called \"" + asked +
                  "\": neither a shipped list (--list-words shows them) nor a file\n";
    if (!no_catalogue.empty()) list.report += no_catalogue + "\n";
    return list;
  }
  try {
    ReadCheckedList(path, list);
  } catch (const wordlist::ListFileError& e) {
    list.refused = true;
    list.report += std::string(e.what()) + "\n";
    return list;
  }
  // A shipped list's results go by its name, those of one's own list by its content, not by its
  // path.
  list.results_file = is_shipped ? ResultsFileForList(asked) : ResultsFileForOwnList(list.let_file);
  if (!is_shipped) list.former_results_file = FormerResultsFileForOwnList(list.let_file);
  return list;
}

// Has to run before the game is played on the machine; for the classic list it changes nothing.
void UseWordList(const ChosenWordList& list, Machine& pc) {
  if (list.classic) return;
  pc.PlaceFile(kWordListFileName, list.let_file);
  pc.RenameFile(kResultsFileName, list.results_file, list.former_results_file);
}

std::string ShippedListsText(const GameFolders& folders, std::string& problem) {
  const std::vector<ListCatalogueEntry> lists = ReadCatalogue(folders, problem);
  // The widest name plus two spaces sets the title column: names of 4 and 7 bytes both have their
  // titles start after 9.
  size_t width = 0;
  for (const ListCatalogueEntry& e : lists) width = std::max(width, e.name.size());
  std::string text;
  for (const ListCatalogueEntry& e : lists)
    text += e.name + std::string(width + 2 - e.name.size(), ' ') + e.title_ru + " / " + e.title_en + "\n";
  return text;
}

}  // namespace syn
