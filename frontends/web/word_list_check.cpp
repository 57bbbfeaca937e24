#include "frontends/web/word_list_check.h"

#include "tools/wordlist/list_check.h"
#include "tools/wordlist/list_source.h"

namespace syn {

WordListCheck CheckWordList(const std::vector<uint8_t>& bytes, bool is_source) {
  std::vector<wordlist::Problem> problems;
  WordListCheck check;
  if (is_source) {
    check.let_file = wordlist::BuildCheckedLetFile({bytes.begin(), bytes.end()}, problems);
  } else {
    check.let_file = bytes;
    problems = wordlist::CheckLetFile(bytes);
  }
  bool refused = false;
  for (const wordlist::Problem& p : problems) {
    refused = refused || !p.warning;
    check.report += p.line > 0 ? std::to_string(p.line) : std::string("-");
    check.report += std::string(": ") + (p.warning ? "warning: " : "") + p.message;
    if (p.earlier_line > 0) check.report += " (line " + std::to_string(p.earlier_line) + ")";
    check.report += '\n';
  }
  if (refused) check.let_file.clear();
  return check;
}

}  // namespace syn
