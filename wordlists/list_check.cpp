#include "wordlists/list_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "data/level_times.h"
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
  for (size_t i = 0; i < answer.size(); ++i) {
    const char ch = answer[i];
    const auto c = static_cast<uint8_t>(ch);
    if (IsCapitalUmlaut(c) && i == 0) {
      // The first letter is given, not typed: a noun such as "Übernachtung"
      // plays, its first circle showing the small letter.
      out.push_back({line,
                     "the synonym begins with the capital " + Quoted(std::string(1, ch)) +
                         ": the first letter is shown, not typed, and the board shows a capital Ä, Ö or Ü as "
                         "the small one",
                     0, true});
    } else if (IsCapitalUmlaut(c)) {
      out.push_back({line, "the synonym has the capital " + Quoted(std::string(1, ch)) +
                               " after its first letter, which the keyboard cannot type: it types ä, ö and ü "
                               "small"});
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

// Letters compared as the board gives them: a capital as its small letter.
uint8_t Folded(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  return IsCapitalUmlaut(c) ? static_cast<uint8_t>(SmallUmlaut(c)) : c;
}

bool BeginsWith(std::string_view text, std::string_view start) {
  if (start.empty() || text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (Folded(static_cast<uint8_t>(text[i])) != Folded(static_cast<uint8_t>(start[i]))) return false;
  return true;
}

// What a player types of an answer without knowing it: letters the shown
// word has already given, and a "sich " whose "s" is the board's only hint.
void CheckHint(const std::string& word, const std::string& answer, int line, std::vector<Problem>& out) {
  const std::string first_word = word.substr(0, word.find(' '));
  if (BeginsWith(answer, first_word)) {
    out.push_back({line,
                   "the synonym begins with " + Quoted(first_word) +
                       ", the shown word's first word: those letters are typed without knowing the answer",
                   0, true});
  }
  if (BeginsWith(answer, "sich ")) {
    out.push_back({line,
                   "the synonym begins with \"sich\": the first letter the board gives is its \"s\", which "
                   "tells nothing of the verb; ask the verb alone and write \"(sich)\" in the meaning",
                   0, true});
  }
}

// The player the clock is measured against: one who reads the word and finds
// the answer in kThinkingHundredths, then types it at kTypingLettersPerSecond
// without a wrong letter (a Ctrl key for ä ö ü ß counts as one letter).
constexpr int kThinkingHundredths = 900;  // 9 s
constexpr int kTypingLettersPerSecond = 2;
// The level measured: the one the level prompt offers. Level 1 gives two and
// a half times its time; level 3 (a step each sixth of a second at the usual
// base time) is a race for those who know the list by heart.
constexpr int kMeasuredLevel = kFirstOfferedLevel;

// The clock steps that pass while a player waits `wait` hundredths after a
// step when one is due every `step` hundredths: the key that ends the wait is
// read before the clock is looked at, so it takes the step that falls due with it.
int StepsWhileWaiting(int wait, int step) { return wait > 0 ? (wait - 1) / step : 0; }

// Whether that player finishes an answer with `to_type` letters after the
// given first one. Every accepted letter takes a clock step, except the one
// that completes the answer; the time between letters takes steps of its own
// when it is longer than a step.
bool CanBeTypedInTime(int to_type, int32_t budget) {
  if (to_type <= 0) return true;
  // A step is due once more than budget / kStepsPerBudget hundredths have
  // passed, that is at the next whole hundredth.
  const auto step = static_cast<int>(std::floor(static_cast<double>(budget) / kStepsPerBudget)) + 1;
  const int gap = 100 / kTypingLettersPerSecond;
  const int steps = StepsWhileWaiting(kThinkingHundredths, step) +
                    (to_type - 1) * (1 + StepsWhileWaiting(gap, step));
  return steps < kClockSteps;
}

void CheckTime(const std::string& answer, int32_t budget, int line, std::vector<Problem>& out) {
  // Blanks count as found; the first letter is given.
  const auto letters =
      static_cast<int>(std::count_if(answer.begin(), answer.end(), [](char c) { return c != ' '; }));
  if (CanBeTypedInTime(letters - 1, budget)) return;
  out.push_back({line,
                 "the synonym's " + std::to_string(letters - 1) +
                     " letters to type cannot be typed in time at level " + std::to_string(kMeasuredLevel) +
                     ": after " + std::to_string(kThinkingHundredths / 100) + " s of thought, at " +
                     std::to_string(kTypingLettersPerSecond) + " letters a second, the clock's " +
                     std::to_string(kClockSteps) + " steps run out before the last one",
                 0, true});
}

void CheckCut(size_t length, size_t max, int line, const char* what, std::vector<Problem>& out) {
  if (length > max)
    out.push_back({line, std::string(what) + " has " + std::to_string(length) +
                             " characters; the game keeps only " + std::to_string(max)});
}

// Line 1: the base time the levels' times are made from, nullopt when it is
// no number.
std::optional<int32_t> CheckBaseTime(const std::string& base, std::vector<Problem>& out) {
  CheckCut(base.size(), kBaseTimeChars, 1, "the base time line", out);
  const std::optional<int32_t> base_time =
      ParseWordListNumber(base.substr(0, kBaseTimeChars), INT32_MIN, INT32_MAX);
  if (!base_time)
    out.push_back({1, "the base time " + QuotedForReport(Cp866ToUtf8(base)) +
                          " is not a number; the game would take 200"});
  else if (*base_time < 1)
    out.push_back({1, "a base time below 1 gives the levels no time"});
  return base_time;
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

// The time of the level answers are measured at; nullopt when the base time
// gives the levels none.
std::optional<int32_t> MeasuredLevelTime(std::optional<int32_t> base_time) {
  if (!base_time || *base_time < 1) return std::nullopt;
  GameState times;
  times.BaseTime = *base_time;
  ComputeLevelTimes(times);
  return times.LevelTimes[static_cast<size_t>(kMeasuredLevel)];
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

// Entry line `n` of the file; `measured_time` is the time of the level its
// answer is measured at (nullopt when the levels have none), and
// `first_line_of_word` holds the line of every word met before it.
void CheckEntry(const std::string& text, int n, std::optional<int32_t> measured_time,
                std::map<std::string, int>& first_line_of_word, std::vector<Problem>& out) {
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
  if (f->Word != f->Synonym) CheckHint(f->Word, f->Synonym, n, out);  // the same: refused below
  if (measured_time) CheckTime(f->Synonym, *measured_time, n, out);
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
  const std::optional<int32_t> base_time = CheckBaseTime(line(1), out);
  const std::optional<int32_t> parsed = CheckCount(line(2), out);
  const int count = parsed.value_or(0);
  const size_t present = EntryLinesPresent(lines);
  if (parsed) CheckCountMatchesLines(count, present, out);
  const std::optional<int32_t> measured_time = MeasuredLevelTime(base_time);
  // The entry lines the count names; every line present when the count is over the most the game takes.
  std::map<std::string, int> first_line_of_word;
  const int last = count > kMaxEntries ? static_cast<int>(present) : count;
  for (int n = 3; n <= last + 2 && static_cast<size_t>(n - 2) <= present; ++n)
    CheckEntry(lines[static_cast<size_t>(n - 1)], n, measured_time, first_line_of_word, out);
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

std::vector<std::vector<Problem>> CheckAnswersAcrossLists(const std::vector<LibraryList>& lists) {
  std::vector<std::vector<Problem>> out(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    for (const SourceEntry& entry : lists[i].source.entries) {
      for (size_t j = 0; j < lists.size(); ++j) {
        if (j == i) continue;
        const std::vector<SourceEntry>& others = lists[j].source.entries;
        const auto other = std::find_if(others.begin(), others.end(),
                                        [&](const SourceEntry& e) { return e.synonym == entry.synonym; });
        if (other == others.end()) continue;
        out[i].push_back({entry.line,
                          "the synonym " + QuotedForReport(entry.synonym) + " is asked in the list \"" +
                              lists[j].name + "\" too, at its line " + std::to_string(other->line) +
                              ": keep each answer in one list",
                          0, true});
      }
    }
  }
  return out;
}

}  // namespace syn::wordlist
