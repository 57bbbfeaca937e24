// The word-list tool, run as the build runs it, and the list the game ships.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/word_list.h"
#include "pc/codepage.h"
#include "wordlists/list_library.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

class WordListTool : public ::testing::Test {
 protected:
  // Runs the tool; returns its exit code, its standard error in `errors`.
  int Run(const std::string& args) {
    const fs::path err = folder.path() / "errors.txt";
    const std::string command = "'" + (fs::path(SYN_BINARY_DIR) / "synonyms-wordlist").string() + "' " +
                                args + " 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> bytes = ReadFile(err);
    errors.assign(bytes.begin(), bytes.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = folder.path() / name;
    WriteFile(p, text);
    return "'" + p.string() + "'";
  }
  bool Says(const std::string& where, const std::string& what) const {
    for (size_t at = errors.find(where); at != std::string::npos; at = errors.find(where, at + 1)) {
      const size_t end = errors.find('\n', at);
      if (errors.substr(at, end - at).find(what) != std::string::npos) return true;
    }
    return false;
  }
  TempGameFolder folder;
  std::string errors;
};

std::string TenEntries() {
  std::string s;
  for (int i = 0; i < 10; ++i)
    s += "Wort" + std::string(1, static_cast<char>('a' + i)) + " * Antwort * ответ\n";
  return s;
}

TEST_F(WordListTool, BuildWritesTheGamesFileAndShowGivesItBack) {
  const std::string source = Write("list.txt", "# list\nbase time: 150\n" + TenEntries() +
                                                   "Grüße * schöne Grüße * привет\nohne * nur Wort\n");
  ASSERT_EQ(Run("build " + source + " " + Write("out.LET", "")), 1);  // one entry has no meaning
  EXPECT_TRUE(Says("list.txt:14:", "no meaning"));

  const std::string good =
      Write("good.txt", "base time: 150\n" + TenEntries() + "Grüße * schöne Grüße * привет\n");
  const std::string let = Write("good.LET", "");
  ASSERT_EQ(Run("build " + good + " " + let), 0) << errors;
  const std::vector<uint8_t> bytes = ReadFile(folder.path() / "good.LET");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, 9), "150\r\n11\r\n");
  EXPECT_NE(text.find("Gr\x81\xE1"
                      "e*sch\x94ne Gr\x81\xE1"
                      "e*" +
                      Utf8ToCp866("привет") + "\r\n"),
            std::string::npos);

  GameState s;
  ASSERT_EQ(ParseWordList(bytes, s), WordListStatus::Loaded);
  EXPECT_EQ(s.WordCount, 11);
  EXPECT_EQ(s.BaseTime, 150);

  // show, then build again: the same bytes.
  const fs::path shown = folder.path() / "shown.txt";
  ASSERT_EQ(Run("show " + let + " > '" + shown.string() + "'"), 0);
  ASSERT_EQ(Run("build '" + shown.string() + "' " + Write("again.LET", "")), 0) << errors;
  EXPECT_EQ(ReadFile(folder.path() / "again.LET"), bytes);
}

TEST_F(WordListTool, CheckNamesEachProblemWithItsLine) {
  const std::string source = Write("bad.txt",
                                   "base time: 200\n" + TenEntries() +                     // lines 2 to 11
                                       "Haus * Äpfel * дом\n"                              // 12
                                       "Haus * Heim2 * дом\n"                              // 13
                                       "Wort * ein Wort * очень длинное значение слова\n"  // 14
                                       "Zug * Eisenbahnwaggons * поезд\n"                  // 15
                                       "Wortb * Antwort * ответ\n"                         // 16
                                       "Ende * Schluss\n");                                // 17
  EXPECT_EQ(Run("check " + source), 1);
  EXPECT_TRUE(Says("bad.txt:12:", "capital")) << errors;
  EXPECT_TRUE(Says("bad.txt:13:", "\"2\", which the keyboard cannot type")) << errors;
  EXPECT_TRUE(Says("bad.txt:13:", "repeats an earlier entry (line 12)")) << errors;
  EXPECT_TRUE(Says("bad.txt:14:", "the meaning has 28 characters; the game keeps only 25")) << errors;
  EXPECT_TRUE(Says("bad.txt:15:", "the synonym has 16 characters; the game keeps only 15")) << errors;
  EXPECT_TRUE(Says("bad.txt:16:", "repeats an earlier entry (line 3)")) << errors;
  EXPECT_TRUE(Says("bad.txt:17:", "no meaning")) << errors;
}

TEST_F(WordListTool, CheckReadsAGameFileAsTheGameDoes) {
  std::string file = "200\r\n12\r\n";
  for (int i = 0; i < 10; ++i) file += "W" + std::string(1, static_cast<char>('a' + i)) + "*Antwort*x\r\n";
  file += "kein Stern\r\n";
  const std::string let = Write("bad.LET", file);
  EXPECT_EQ(Run("check " + let), 1);
  EXPECT_TRUE(Says("bad.LET:2:", "the count says 12 entries, but the file holds 11")) << errors;
  EXPECT_TRUE(Says("bad.LET:13:", "no \"*\"")) << errors;

  // More entry lines than the count says: the game never reads the rest.
  std::string longer = "200\r\n10\r\n";
  for (int i = 0; i < 11; ++i) longer += "W" + std::string(1, static_cast<char>('a' + i)) + "*Antwort*x\r\n";
  EXPECT_EQ(Run("check " + Write("long.LET", longer)), 1);
  EXPECT_TRUE(Says("long.LET:2:",
                   "the count says 10 entries, but the file holds 11 entry lines: the game never "
                   "reads the lines after line 12"))
      << errors;

  EXPECT_EQ(Run("check " + Write("short.LET", "20x\r\n3\r\na*b*c\r\nd*e*f\r\ng*h*i\r\n")), 1);
  EXPECT_TRUE(Says("short.LET:1:", "not a number")) << errors;
  EXPECT_TRUE(Says("short.LET:2:", "fewer than 10 entries")) << errors;
}

// Every failure to read or write is one line naming the file and the reason,
// with exit code 2; nothing that is not a regular file is read or replaced.
TEST_F(WordListTool, FailuresAreMessagesWithExitCodeTwo) {
  const std::string good = Write("good.txt", TenEntries());
  const fs::path dir = folder.path() / "a folder";
  fs::create_directory(dir);
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string target = Write("target.LET", "kept");
  const fs::path link = folder.path() / "link.LET";
  fs::create_symlink(folder.path() / "target.LET", link);
  const fs::path big = folder.path() / "big.LET";
  WriteFile(big, "");
  fs::resize_file(big, std::uintmax_t{8} << 20);  // sparse: takes no memory or disk
  auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };

  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"check " + q(dir), "a folder: is a folder, not a regular file"},
      {"show " + q(dir), "a folder: is a folder, not a regular file"},
      {"check " + q(dir) + ".txt", "cannot be opened: No such file or directory"},
      {"build " + q(dir) + " " + Write("out.LET", ""), "a folder: is a folder, not a regular file"},
      {"check " + q(fifo), "fifo: is a FIFO, not a regular file"},  // read without blocking
      {"show " + q(big), "big.LET: is 8388608 bytes; a word list has at most 1048576"},
      {"build " + good + " " + q(dir), "a folder: is a folder, not a regular file; it is left alone"},
      {"build " + good + " " + q(fifo), "fifo: is a FIFO, not a regular file; it is left alone"},
      {"build " + good + " " + q(link), "link.LET: is a symbolic link, not a regular file; it is left alone"},
      {"build " + good, "usage: synonyms-wordlist build SOURCE.txt OUT.LET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
  }
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(folder.path() / "target.LET"), std::vector<uint8_t>({'k', 'e', 'p', 't'}));
  EXPECT_TRUE(fs::is_empty(dir));
}

// A regular file is replaced whole, and nothing is left beside it.
TEST_F(WordListTool, BuildReplacesARegularFileAndLeavesNothingBeside) {
  const std::string good = Write("good.txt", TenEntries());
  const fs::path out_dir = folder.path() / "out";
  fs::create_directory(out_dir);
  const fs::path out = out_dir / "SYN_N_R.LET";
  WriteFile(out, std::string(5000, 'x'));
  ASSERT_EQ(Run("build " + good + " '" + out.string() + "'"), 0) << errors;
  const std::vector<uint8_t> bytes = ReadFile(out);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), "200\r\n10\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(out_dir), fs::directory_iterator()), 1);
}

// A build killed before its rename leaves its new file beside the list: the
// next build removes it once it is a minute old, and leaves the file another
// build is writing now.
TEST_F(WordListTool, BuildRemovesWhatAKilledBuildLeft) {
  const std::string good = Write("good.txt", TenEntries());
  const fs::path out_dir = folder.path() / "out";
  fs::create_directory(out_dir);
  const fs::path killed = out_dir / "SYN_N_R.LET.new-0123456789abcdef",
                 writing = out_dir / "SYN_N_R.LET.new-fedcba9876543210";
  WriteFile(killed, "left");
  WriteFile(writing, "being written");
  fs::last_write_time(killed, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  ASSERT_EQ(Run("build " + good + " '" + (out_dir / "SYN_N_R.LET").string() + "'"), 0) << errors;
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(writing));
  EXPECT_EQ(std::distance(fs::directory_iterator(out_dir), fs::directory_iterator()), 2);
}

// A byte-order mark, empty lines, blank lines and CR LF line ends change
// nothing: each source builds the very bytes of the plain one.
TEST_F(WordListTool, ByteOrderMarkAndEmptyLinesAreNoEntries) {
  const std::string plain = "base time: 150\n" + TenEntries();
  ASSERT_EQ(Run("build " + Write("plain.txt", plain) + " " + Write("plain.LET", "")), 0) << errors;
  const std::vector<uint8_t> expected = ReadFile(folder.path() / "plain.LET");

  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::pair<const char*, std::string> sources[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + plain},
      {"trailing empty lines", plain + "\n\n"},
      {"empty and blank lines between", "\n" + plain.substr(0, 15) + "\n  \t\n" + plain.substr(15) + "\n \n"},
      {"CR LF with a byte-order mark", "\xEF\xBB\xBF" + crlf + "\r\n"},
  };
  for (const auto& [name, text] : sources) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Run("build " + Write("src.txt", text) + " " + Write("src.LET", "")), 0) << errors;
    EXPECT_EQ(ReadFile(folder.path() / "src.LET"), expected);
    EXPECT_EQ(Run("check " + Write("src.txt", text)), 0) << errors;
  }

  // A game file with an empty line after its last entry: the game never reads
  // it, so it is no entry line, and show gives back no line for it.
  std::string let(expected.begin(), expected.end());
  EXPECT_EQ(Run("check " + Write("trailing.LET", let + "\r\n")), 0) << errors;
  const fs::path shown = folder.path() / "shown.txt";
  ASSERT_EQ(Run("show " + Write("trailing.LET", let + "\r\n") + " > '" + shown.string() + "'"), 0);
  const std::vector<uint8_t> text = ReadFile(shown);
  EXPECT_EQ(std::string(text.begin(), text.end()).find("has no"), std::string::npos);
}

// Ill-formed UTF-8 is refused with its line: an over-long "*" once split a
// word and passed the check.
TEST_F(WordListTool, IllFormedUtf8IsRefusedWithItsLine) {
  const std::pair<const char*, std::string> lines[] = {
      {"over-long \"*\"", "Wo\xC0\xAArt * Synonym * значение"},
      {"over-long \"*\" in three bytes", "Wo\xE0\x80\xAArt * Synonym * значение"},
      {"a surrogate", "Wort * Syn\xED\xA0\x80onym * значение"},
      {"a stray continuation byte", "Wort * Synonym * \x80значение"},
      {"a cut sequence", "Wort * Synonym * значени\xD0"},
  };
  for (const auto& [name, line] : lines) {
    SCOPED_TRACE(name);
    const std::string source = Write("bad.txt", "base time: 200\n" + TenEntries() + line + "\n");
    EXPECT_EQ(Run("check " + source), 1);
    EXPECT_TRUE(Says("bad.txt:12:", "valid UTF-8")) << errors;
    EXPECT_EQ(Run("build " + source + " " + Write("bad.LET", "")), 1);
    EXPECT_TRUE(ReadFile(folder.path() / "bad.LET").empty());
  }
}

// What a report quotes of a list is cut to 40 characters and shows no
// control byte raw: a file that is no word list (a text of lines parted by
// LF, which the game reads as one line) once had its first 1,221 characters
// echoed, escape sequences included.
TEST_F(WordListTool, ReportsQuoteTheListCutAndEscaped) {
  const std::string entry =
      "200\r\n1\r\nW\x1b"
      "ort*Antwort*x\x01y\r\n";
  const std::string source = "Wo\trt * Antwort * ответ\nWort \xE2\x80\xAE * Antwort * ответ\n";
  const struct {
    const char* file;
    std::string text, line;
  } cases[] = {
      {"passwd.LET", "root:x:0:0:root:/root:/bin/bash\x1b[31m\a\ndaemon:x:1:1:daemon:/usr/sbin\n",
       R"(passwd.LET:1: the base time "root:x:0:0:root:/root:/bin/bash\x1B[31m\x07\x0Ada…" is not a number)"},
      {"entry.LET", entry, R"(entry.LET:3: the word has "\x1B", which the board shows as a gap)"},
      {"entry.LET", entry, R"(entry.LET:3: the meaning has "\x01", which the screen cannot draw)"},
      {"count.LET", "200\r\nzehn\r\n", R"(count.LET:2: the count "zehn" is not a number)"},
      {"source.txt", source,
       R"(source.txt:1: the word has "\x09", which the German letters' code page cannot hold)"},
      {"source.txt", source, R"(source.txt:2: the word has "\u{202E}", which the German letters' code page)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run("check " + Write(c.file, c.text)), 1);
    EXPECT_NE(errors.find(c.line), std::string::npos) << errors;
    EXPECT_EQ(errors.find_first_of("\x01\x07\x09\x1b\r"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("\xE2\x80\xAE"), std::string::npos) << errors;
  }
}

// Letters match with their case: a capital after an answer's first letter
// (which the board gives) is a warning, in a source and in a game file.
TEST_F(WordListTool, WarnsOfACapitalAfterTheAnswersFirstLetter) {
  struct Case {
    const char* answer;
    bool warns;
  };
  const Case cases[] = {{"auf Wiedersehen", true},
                        {"ganz und Gar", true},
                        {"Tschüss", false},
                        {"tschüss", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string source = Write("list.txt", TenEntries() + "Ciao * " + c.answer + " * пока\n");
    const std::string let = Write("list.LET", "");
    ASSERT_EQ(Run("build " + source + " " + let), 0) << errors;
    EXPECT_EQ(Says("list.txt:11:", "warning: the synonym has the capital"), c.warns) << errors;
    EXPECT_EQ(Run("check " + let), 0);
    EXPECT_EQ(Says("list.LET:13:", "warning: the synonym has the capital"), c.warns) << errors;
  }
}

// Two traps that play but surprise: the board shows a capital Ä, Ö or Ü of
// the given word, or of the synonym's first letter (shown, not typed), as its
// small letter, and the screen font has Ё but no ё. A warning names the line;
// nothing that plays is refused. A capital Ä, Ö or Ü later in the synonym
// cannot be typed.
TEST_F(WordListTool, WarnsOfACapitalUmlautInTheWordAndOfYo) {
  struct Case {
    const char* entry;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"Übermut * Leichtsinn * озорство", 0,
       "warning: the word has the capital \"Ü\", which the board shows as \"ü\""},
      {"Ärger * Verdruss * досада", 0, "warning: the word has the capital \"Ä\""},
      {"Öl * Schmierstoff * масло", 0, "warning: the word has the capital \"Ö\""},
      {"Unterkunft * Übernachtung * ночлег", 0,
       "warning: the synonym begins with the capital \"Ü\": the first letter is shown, not typed"},
      {"schlimm * sehr Übel * очень плохо", 1,
       "the synonym has the capital \"Ü\" after its first letter, which the keyboard cannot type"},
      {"Tanne * Nadelbaum * ЁЛКА", 0, "warning: the meaning has \"Ё\""},
      {"Tanne * Nadelbaum * ёлка", 1, "the meaning has \"ё\", which the screen cannot draw"},
      {"Tanne * Nadelbaum * ель", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string source = Write("list.txt", TenEntries() + c.entry + "\n");
    const std::string let = Write("list.LET", "");
    EXPECT_EQ(Run("build " + source + " " + let), c.exit_code) << errors;
    if (*c.says == '\0') {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_TRUE(Says("list.txt:11:", c.says)) << errors;
    }
    if (c.exit_code != 0) continue;
    EXPECT_EQ(Run("check " + let), 0);
    if (*c.says != '\0') {
      EXPECT_TRUE(Says("list.LET:13:", c.says)) << errors;
    }
  }
}

// Answers a round gives away or cannot be won with: one that begins with the
// shown word's first word or with "sich " (whose "s" is all the board shows),
// and one whose letters cannot be typed before the clock's twenty steps are
// gone at level 2, after 9 s of thought at 2 letters a second. With the base
// time 200 a step is due every second there: 8 steps pass while thinking, then
// one per letter but the last, so 12 letters after the first fit and 13 do not.
// Blanks are not typed. All are warnings: the list still plays.
TEST_F(WordListTool, WarnsOfAnswersTheRoundGivesAwayOrCannotFinish) {
  struct Case {
    const char* base_time;
    const char* entry;
    const char* says;  // "" for no warning at all
  };
  const char* const kFirstWord = "the shown word's first word";
  const char* const kSich = "begins with \"sich\"";
  const char* const kLate = "cannot be typed in time at level 2";
  const Case cases[] = {
      {"200", "ein bisschen * ein wenig * немного", kFirstWord},
      {"200", "Angst haben * angstvoll * боязливо", kFirstWord},  // the board's capital is no disguise
      {"200", "sich irren * sich täuschen * ошибаться", kFirstWord},
      {"200", "sich irren * sich täuschen * ошибаться", kSich},
      {"200", "Gas geben * sich beeilen * поторопиться", kSich},
      {"200", "Gas geben * beeilen * поторопиться (sich)", ""},
      {"200", "sich irren * täuschen * ошибаться (sich)", ""},
      {"200", "Bedingung * Voraussetzung * условие", ""},               // 12 letters to type
      {"200", "Querelen * Streitigkeiten * распри", kLate},             // 13
      {"200", "Farbe bekennen * Stellung nehmen * открыться", kLate},   // 13 and a blank
      {"200", "Tacheles reden * offen sprechen * говорить прямо", ""},  // 12 and a blank
      {"400", "verständlich * nachvollziehbar * понятный", ""},         // 14, at two seconds a step
      {"200", "verständlich * nachvollziehbar * понятный", kLate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string source =
        Write("list.txt", "base time: " + std::string(c.base_time) + "\n" + TenEntries() + c.entry + "\n");
    const std::string let = Write("list.LET", "");
    ASSERT_EQ(Run("build " + source + " " + let), 0) << errors;
    if (*c.says == '\0') {
      EXPECT_EQ(errors, "");
      continue;
    }
    EXPECT_TRUE(Says("list.txt:12: warning:", c.says)) << errors;
    EXPECT_EQ(Run("check " + let), 0);
    EXPECT_TRUE(Says("list.LET:13: warning:", c.says)) << errors;
  }
}

// A library's lists checked together: each list's own problems, and a warning
// in both lists for an answer two of them ask, naming the other list's line.
TEST_F(WordListTool, CheckLibraryWarnsOfAnAnswerTwoListsAsk) {
  // Ten entries whose answers are the list's own: Eins a to Eins j.
  const auto entries = [](const std::string& answer) {
    std::string s;
    for (int i = 0; i < 10; ++i) {
      const std::string letter(1, static_cast<char>('a' + i));
      s += "Wort" + letter + " * " + answer + letter + " * ответ\n";
    }
    return s;
  };
  WriteFile(folder.path() / "lists.txt", "# lists\none * Один * One\ntwo * Два * Two\n");
  WriteFile(folder.path() / "one.txt", entries("Eins") + "aber * jedoch * но, однако\n");
  WriteFile(folder.path() / "two.txt", "# two\n" + entries("Zwei") + "indes * jedoch * однако\n");
  const std::string catalogue = "'" + (folder.path() / "lists.txt").string() + "'";
  EXPECT_EQ(Run("check-library " + catalogue), 0) << errors;
  EXPECT_TRUE(Says("one.txt:11: warning:", "\"jedoch\" is asked in the list \"two\" too, at its line 12"))
      << errors;
  EXPECT_TRUE(Says("two.txt:12: warning:", "\"jedoch\" is asked in the list \"one\" too, at its line 11"))
      << errors;

  // Answers match as typed: "Jedoch" is another answer. A list's own
  // problems are told with its file, and make the check fail.
  WriteFile(folder.path() / "two.txt", entries("Zwei") + "indes * Jedoch * однако\nEnde * Schluss\n");
  EXPECT_EQ(Run("check-library " + catalogue), 1);
  EXPECT_FALSE(Says("", "is asked in the list")) << errors;
  EXPECT_TRUE(Says("two.txt:12:", "no meaning")) << errors;

  fs::remove(folder.path() / "two.txt");
  EXPECT_EQ(Run("check-library " + catalogue), 2);
  EXPECT_TRUE(Says("two.txt", "")) << errors;
}

// The list the game ships, as the build made it: the rules its entries keep.
TEST(ShippedWordList, KeepsItsRules) {
  const std::vector<uint8_t> bytes = ReadFile(fs::path(SYN_BINARY_DIR) / "game" / "SYN_N_R.LET");
  GameState s;
  ASSERT_EQ(ParseWordList(bytes, s), WordListStatus::Loaded);
  EXPECT_EQ(s.WordCount, 60);
  EXPECT_EQ(s.BaseTime, 200);
  int with_german_letter = 0, two_words = 0;
  for (int i = 1; i <= s.WordCount; ++i) {
    const WordEntry& e = s.WordList[static_cast<size_t>(i)];
    SCOPED_TRACE(GermanToUtf8(e.Word));
    EXPECT_GE(e.Synonym.size(), 4u);
    EXPECT_LE(e.Synonym.size(), 15u);
    EXPECT_FALSE(e.Meaning.empty());
    EXPECT_NE(e.Meaning, NoMeaningText());
    for (char c : e.Synonym) EXPECT_EQ(std::string("\x8E\x99\x9A").find(c), std::string::npos);  // Ä Ö Ü
    if (e.Synonym.find_first_of("\x84\x94\x81\xE1") != std::string::npos) ++with_german_letter;
    if (e.Synonym.find(' ') != std::string::npos) ++two_words;
  }
  EXPECT_GE(with_german_letter, 12);
  EXPECT_GE(two_words, 3);
}

// Every list of the library, as the build made it: it passes the check
// without even a warning, holds 60 entries whose answers no entry of the
// same list shows, and its source lies beside it. Checked together, no two
// lists ask the same answer.
TEST_F(WordListTool, EveryShippedListPassesTheCheck) {
  const fs::path game = fs::path(SYN_BINARY_DIR) / "game";
  const std::string catalogue = ReadText(game / kListsFolderName / kListCatalogueName);
  const std::vector<ListCatalogueEntry> lists = ParseListCatalogue(catalogue);
  ASSERT_GE(lists.size(), 6u) << catalogue;
  // No line is skipped: a bad or reserved name would leave its list unplayed.
  size_t entry_lines = 0;
  for (size_t at = 0; at < catalogue.size();) {
    const size_t end = std::min(catalogue.find('\n', at), catalogue.size());
    const std::string line = catalogue.substr(at, end - at);
    if (!line.empty() && line[0] != '#') ++entry_lines;
    at = end + 1;
  }
  EXPECT_EQ(lists.size(), entry_lines) << catalogue;
  EXPECT_EQ(lists.front().name, kClassicListName);
  for (const ListCatalogueEntry& list : lists) {
    SCOPED_TRACE(list.name);
    EXPECT_FALSE(list.title_ru.empty() || list.title_en.empty());
    const bool classic = list.name == kClassicListName;
    const fs::path let = classic ? game / "SYN_N_R.LET"
                                 : game / kListsFolderName / (list.name + kListFileSuffix);
    EXPECT_TRUE(fs::is_regular_file(game / kListsFolderName / (list.name + ".txt")));
    EXPECT_EQ(Run("check '" + let.string() + "'"), 0) << errors;
    EXPECT_EQ(errors, "");
    GameState s;
    ASSERT_EQ(ParseWordList(ReadFile(let), s), WordListStatus::Loaded);
    EXPECT_EQ(s.WordCount, 60);
    for (int i = 1; i <= s.WordCount; ++i) {
      for (int j = 1; j <= s.WordCount; ++j) {
        EXPECT_NE(s.WordList[static_cast<size_t>(i)].Synonym, s.WordList[static_cast<size_t>(j)].Word)
            << GermanToUtf8(s.WordList[static_cast<size_t>(i)].Synonym);
      }
    }
  }
  EXPECT_EQ(Run("check-library '" + (game / kListsFolderName / kListCatalogueName).string() + "'"), 0);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace syn::test
