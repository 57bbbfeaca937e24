#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/word_list_check.h"

namespace syn {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(WebWordList, ProblemsNameTheirSourceLines) {
  std::string source = "# a comment\nbase time: 200\n";
  for (const char* word : {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs", "Sieben", "Acht",
                           "Neun", "Zehn", "Elf"})
    source += std::string(word) + " * abcd * проверка\n";
  const WordListCheck good = CheckWordList(Bytes(source), true);
  EXPECT_EQ(good.report, "");
  EXPECT_FALSE(good.let_file.empty());
  // The game file it gives passes the check of game files too.
  EXPECT_EQ(CheckWordList(good.let_file, false).report, "");

  const WordListCheck bad = CheckWordList(Bytes(source + "Zwoelf * Zwoelf * проверка\n"), true);
  EXPECT_EQ(bad.report, "14: the synonym is the word itself\n");
  EXPECT_TRUE(bad.let_file.empty());  // nothing to keep from a refused list
}

TEST(WebWordList, WarningsAloneDoNotRefuseAList) {
  std::string source = "base time: 200\n";
  for (const char* word : {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs", "Sieben", "Acht",
                           "Neun", "Zehn"})
    source += std::string(word) + " * abcd * проверка\n";
  source += "Elf * aBcd * проверка\n";  // a capital inside: worth a warning, not a refusal
  const WordListCheck check = CheckWordList(Bytes(source), true);
  EXPECT_NE(check.report.find("12: warning: "), std::string::npos) << check.report;
  EXPECT_FALSE(check.let_file.empty());
}

TEST(WebWordList, AGameFileThatIsNotOneIsRefused) {
  const WordListCheck check = CheckWordList(Bytes("not a word list"), false);
  EXPECT_NE(check.report, "");
  EXPECT_TRUE(check.let_file.empty());
}

}  // namespace
}  // namespace syn
