#include "wordlists/list_check.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "data/word_list.h"
#include "state/state.h"
#include "pc/codepage.h"

namespace syn::wordlist {
namespace {

constexpr int kRoundsPerGame = 10;

// A German field's text as a report quotes it.
std::string Quoted(std::string_view german) { return QuotedForReport(GermanToUtf8(german)); }

bool IsGermanLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x81 || c == 0xE1;
}
bool IsCapitalUmlaut(uint8_t c) { return c == 0x8E || c == 0x99 || c == 0x9A; }

// What the player cannot type in an answer: the round takes Latin letters and
// Ctrl+A/O/U/S for the four small German letters; blanks count as found.
void CheckAnswer(const std::string& answer, int line, std::vector<Problem>& out) {
  if (answer.empty()) {
    out.push_back({line, "the synonym is empty"});
    return;
  }
  for (char ch : answer) {
    const auto c = static_cast<uint8_t>(ch);
    if (IsCapitalUmlaut(c)) {
      out.push_back({line, "the synonym has the capital " + Quoted(std::string(1, ch)) +
                               ", which the keyboard cannot type; write the small letter"});
    } else if (!IsGermanLetter(c) && c != ' ') {
      out.push_back({line, "the synonym has " + Quoted(std::string(1, ch)) +
                               ", which the keyboard cannot type: use letters only"});
    }
  }
  if (answer.front() == ' ' || answer.back() == ' ' || answer.find("  ") != std::string::npos)
    out.push_back({line, "the synonym's words must be parted by single blanks, with none at its ends"});
  // The board gives the first letter; every later one is typed, and letters
  // match with their case, which no screen tells the player.
  for (size_t i = 1; i < answer.size(); ++i) {
    if (answer[i] >= 'A' && answer[i] <= 'Z') {
      out.push_back({line,
                     "the synonym has the capital " + Quoted(answer.substr(i, 1)) +
                         " after its first letter; letters match with their case and nothing on the screen "
                         "says so, so a player typing small letters never finds it",
                     0, true});
      break;
    }
  }
}

// The small letter the board draws for a capital Ä, Ö or Ü.
char SmallUmlaut(uint8_t c) { return static_cast<char>(c == 0x8E ? 0x84 : c == 0x99 ? 0x94 : 0x81); }

// The board draws letters, blanks and parentheses; anything else as a gap.
// It draws a capital Ä, Ö or Ü as its small letter, which the list's author
// may not expect: "Übermut" is shown as "übermut".
void CheckWord(const std::string& word, int line, std::vector<Problem>& out) {
  if (word.empty()) out.push_back({line, "the word is empty"});
  bool capital_told = false;
  for (char ch : word) {
    const auto c = static_cast<uint8_t>(ch);
    if (IsCapitalUmlaut(c) && !capital_told) {
      out.push_back({line,
                     "the word has the capital " + Quoted(std::string(1, ch)) +
                         ", which the board shows as " + Quoted(std::string(1, SmallUmlaut(c))),
                     0, true});
      capital_told = true;
    } else if (!IsGermanLetter(c) && !IsCapitalUmlaut(c) && c != ' ' && c != '(' && c != ')') {
      out.push_back({line, "the word has " + Quoted(std::string(1, ch)) + ", which the board shows as a gap"});
    }
  }
}

constexpr uint8_t kCapitalYo = 0xF0;  // Ё in code page 866; ё (F1h) has no glyph

// The screen's glyphs: code page 866 letters and Ё; the other high codes are
// drawn as bars, shades or copies of "я". Ё is drawn, but the small ё is not,
// so a list keeps to е and Е throughout.
void CheckMeaning(const std::string& meaning, int line, std::vector<Problem>& out) {
  if (meaning.empty()) out.push_back({line, "the meaning is empty"});
  for (char ch : meaning) {
    const auto c = static_cast<uint8_t>(ch);
    const bool drawn = (c >= 0x20 && c < 0x7F) || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF0);
    if (c == kCapitalYo) {
      out.push_back({line,
                     "the meaning has \"Ё\"; the screen font has no small ё, so write Е as the list writes е",
                     0, true});
    } else if (!drawn) {
      out.push_back({line, "the meaning has " + QuotedForReport(Cp866ToUtf8(std::string(1, ch))) +
                               ", which the screen cannot draw (write е for ё)"});
    }
  }
}

void CheckCut(size_t length, size_t max, int line, const char* what, std::vector<Problem>& out) {
  if (length > max)
    out.push_back({line, std::string(what) + " has " + std::to_string(length) +
                             " characters; the game keeps only " + std::to_string(max)});
}

// Line 1: the base time the levels' times are made from.
void CheckBaseTime(const std::string& base, std::vector<Problem>& out) {
  CheckCut(base.size(), kBaseTimeChars, 1, "the base time line", out);
  const std::optional<int32_t> base_time =
      ParseWordListNumber(base.substr(0, kBaseTimeChars), INT32_MIN, INT32_MAX);
  if (!base_time)
    out.push_back({1, "the base time " + QuotedForReport(Cp866ToUtf8(base)) +
                          " is not a number; the game would take 200"});
  else if (*base_time < 1)
    out.push_back({1, "a base time below 1 gives the levels no time"});
}

// Line 2: the count of entries as the game reads it, nullopt when it is no
// number (the game then reads no entry).
std::optional<int32_t> CheckCount(const std::string& count_line, std::vector<Problem>& out) {
  CheckCut(count_line.size(), kCountChars, 2, "the count line", out);
  const std::optional<int32_t> parsed =
      ParseWordListNumber(count_line.substr(0, kCountChars), INT16_MIN, INT16_MAX);
  if (!parsed)
    out.push_back({2, "the count " + QuotedForReport(Cp866ToUtf8(count_line)) +
                          " is not a number; the game would read no entry"});
  else if (*parsed > kMaxEntries)
    out.push_back({2, "the game refuses more than " + std::to_string(kMaxEntries) + " entries"});
  else if (*parsed < kRoundsPerGame)
    out.push_back(
        {2, "fewer than " + std::to_string(kRoundsPerGame) + " entries cannot fill a game of ten rounds"});
  return parsed;
}

// The count against the entry lines the file holds (`present`): fewer stop
// the game, more are never read.
void CheckCountMatchesLines(int count, size_t present, std::vector<Problem>& out) {
  if (count < 0 || present == static_cast<size_t>(count)) return;
  const std::string says = "the count says " + std::to_string(count) + " entries, but the file holds " +
                           std::to_string(present) + " entry lines";
  out.push_back(
      {2, says + (present < static_cast<size_t>(count)
                      ? ": the game stops with \"Missing data format !\""
                      : ": the game never reads the lines after line " + std::to_string(count + 2))});
}

// Entry line `n` of the file; `first_line_of_word` holds the line of every
// word met before it.
void CheckEntry(const std::string& text, int n, std::map<std::string, int>& first_line_of_word,
                std::vector<Problem>& out) {
  CheckCut(text.size(), kEntryChars, n, "the line", out);
  const std::optional<EntryFields> f = SplitEntryLine(std::string_view(text).substr(0, kEntryChars));
  if (!f) {
    out.push_back({n, "no \"*\" in the line: the game stops with \"Missing data format !\""});
    return;
  }
  CheckCut(f->Word.size(), kWordMax, n, "the word", out);
  CheckCut(f->Synonym.size(), kWordMax, n, "the synonym", out);
  CheckWord(f->Word, n, out);
  CheckAnswer(f->Synonym, n, out);
  if (f->HasMeaning) {
    CheckCut(f->Meaning.size(), kMeaningMax, n, "the meaning", out);
    CheckMeaning(f->Meaning, n, out);
  } else {
    out.push_back({n, "no meaning (no second \"*\"): the game would show \"*не определено*\""});
  }
  if (!f->Word.empty() && f->Word == f->Synonym) out.push_back({n, "the synonym is the word itself"});
  const auto [it, fresh] = first_line_of_word.emplace(f->Word, n);
  if (!fresh) out.push_back({n, "the word " + Quoted(f->Word) + " repeats an earlier entry", it->second});
}

// Whatever was said before, the game's own reading has the last word: a
// list it refuses is refused here too, even when nothing above said why.
void CheckTheGameReadsIt(const std::vector<uint8_t>& bytes, std::vector<Problem>& out) {
  GameState s;
  const bool only_warnings = std::all_of(out.begin(), out.end(), [](const Problem& p) { return p.warning; });
  if (ParseWordList(bytes, s) != WordListStatus::Loaded && only_warnings)
    out.push_back({0, "the game refuses this list with \"Missing data format !\""});
}

}  // namespace

std::vector<Problem> CheckLetFile(const std::vector<uint8_t>& bytes) {
  std::vector<Problem> out;
  const std::vector<std::string> lines = SplitWordListLines(bytes);
  auto line = [&](size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
  CheckBaseTime(line(1), out);
  const std::optional<int32_t> parsed = CheckCount(line(2), out);
  const int count = parsed.value_or(0);
  const size_t present = EntryLinesPresent(lines);
  if (parsed) CheckCountMatchesLines(count, present, out);
  // The entry lines the count names; every line present when the count is over the most the game takes.
  std::map<std::string, int> first_line_of_word;
  const int last = count > kMaxEntries ? static_cast<int>(present) : count;
  for (int n = 3; n <= last + 2 && static_cast<size_t>(n - 2) <= present; ++n)
    CheckEntry(lines[static_cast<size_t>(n - 1)], n, first_line_of_word, out);
  CheckTheGameReadsIt(bytes, out);
  return out;
}

namespace {

// The source line a line of the made game file comes from: line 1 is the
// base time, line 2 the count (which no source line holds), entries follow.
int SourceLine(const SourceList& list, int let_line) {
  if (let_line == 1) return list.base_time_line;
  if (let_line >= 3 && static_cast<size_t>(let_line - 3) < list.entries.size())
    return list.entries[static_cast<size_t>(let_line - 3)].line;
  return 0;
}

}  // namespace

std::vector<uint8_t> BuildCheckedLetFile(const std::string& utf8, std::vector<Problem>& problems) {
  const SourceList list = ReadSource(utf8, problems);
  std::vector<uint8_t> let = BuildLetFile(list, problems);
  for (Problem p : CheckLetFile(let)) {
    p.line = SourceLine(list, p.line);
    p.earlier_line = SourceLine(list, p.earlier_line);
    problems.push_back(p);
  }
  return let;
}

}  // namespace syn::wordlist
