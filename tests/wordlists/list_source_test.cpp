// A list's source read line by line: where its lines end, and the line each
// entry is numbered by.
#include "wordlists/list_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace syn::wordlist {
namespace {

TEST(ListSource, LinesEndAtEachNewlineWhateverTheLastLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<int> entry_lines;
    int base_time_line;
  };
  const std::vector<Case> cases = {
      {"LF, a newline after the last line", "base time: 150\nA * B * c\n\nD * E\n", {2, 4}, 1},
      {"CR LF, no newline after the last line", "base time: 150\r\nA * B * c\r\n\r\nD * E", {2, 4}, 1},
      {"a byte-order mark, blank lines at the end", "\xEF\xBB\xBF# x\nbase time: 90\nA * B\n\n\n", {3}, 2},
      {"a line of spaces, then a lone CR", "  \nA * B\n\r", {2}, 0},
      {"nothing", "", {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Problem> problems;
    const SourceList list = ReadSource(c.text, problems);
    std::vector<int> lines;
    for (const SourceEntry& e : list.entries) lines.push_back(e.line);
    EXPECT_EQ(lines, c.entry_lines) << c.what;
    EXPECT_EQ(list.base_time_line, c.base_time_line) << c.what;
    EXPECT_TRUE(problems.empty()) << c.what;
  }
  std::vector<Problem> problems;
  const SourceList list = ReadSource("base time: 150\r\nA * B * c\r\nD * E", problems);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.base_time, "150");
  EXPECT_EQ(list.entries[0].meaning, "c");  // the CR is not part of the field
  EXPECT_EQ(list.entries[1].synonym, "E");
  EXPECT_FALSE(list.entries[1].has_meaning);
}

}  // namespace
}  // namespace syn::wordlist
