/*
 * Checks a word list given as bytes and gathers the outcome in one WordListCheck. Source text is
 * tested for UTF-8 and then built into a game file, while a ready game file is checked as it
 * stands. Both ways fill one problem list, which is sorted, written out as the report and decides
 * whether the game file and the names derived from it are given.
 */
#include "frontends/web/word_list_check.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "data/learning_record.h"
#include "pc/codepage.h"
#include "wordlists/list_library.h"
#include "wordlists/list_check.h"
#include "host/list_files.h"
#include "wordlists/list_source.h"

namespace syn {
namespace {

constexpr const char* kLinkTablePrefix = "link-";

}  // namespace

const char* const kNotUtf8Report =
    "-: the file is not UTF-8 text (perhaps it was saved as Windows-1251 or code page 866): save it as "
    "UTF-8\n";

size_t MaxWordListBytes() { return wordlist::kMaxListBytes; }

WordListCheck CheckWordList(const std::vector<uint8_t>& bytes, bool is_source) {
  std::vector<wordlist::Problem> problems;
  WordListCheck check;
  if (is_source && FindInvalidUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
    // One sentence for the whole file rather than one complaint a line.
    check.report = kNotUtf8Report;
    return check;
  }
  if (is_source) {
    check.let_file = wordlist::BuildCheckedLetFile({bytes.begin(), bytes.end()}, problems);
  } else {
    check.let_file = bytes;
    problems = wordlist::CheckLetFile(bytes);
  }
  // In line order; what concerns the list as a whole comes last.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const wordlist::Problem& a, const wordlist::Problem& b) {
                     const auto key = [](const wordlist::Problem& p) {
                       return p.line > 0 ? p.line : std::numeric_limits<int>::max();
                     };
                     return key(a) < key(b);
                   });
  bool refused = false;
  for (const wordlist::Problem& p : problems) {
    refused = refused || !p.warning;
    check.report += p.line > 0 ? std::to_string(p.line) : std::string("-");
    check.report += std::string(": ") + (p.warning ? "warning: " : "") + p.message;
    if (p.earlier_line > 0) check.report += " (line " + std::to_string(p.earlier_line) + ")";
    check.report += '\n';
  }
  if (refused) {
    // One problem that is not a warning empties the game file, and the names then stay empty too.
    check.let_file.clear();
  } else {
    check.table = kLinkTablePrefix + OwnListDigest(check.let_file);
    check.former_table = kLinkTablePrefix + FormerOwnListDigest(check.let_file);
    check.record = RecordFileNameFor(ResultsFileForOwnList(check.let_file));
  }
  return check;
}

}  // namespace syn
