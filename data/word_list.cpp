/*
 * Reads a word list from text: a base time, a count, then a line for each entry with its fields
 * parted by asterisks. ReadWordList takes the lines in that order and fills BaseTime, WordCount
 * and WordList. A bad number falls back to a default, but a missing line or one without an
 * asterisk ends the reading with a status and leaves the state partly filled, so callers must
 * check it.
 */
#include "data/word_list.h"

#include <cstdint>

#include "pc/cp866_text.h"

namespace syn {
namespace {

constexpr int32_t kDefaultBaseTime = 200;
constexpr auto kNoMeaning = Cp866("*не определено*");

}  // namespace

std::string NoMeaningText() { return kNoMeaning; }

std::vector<std::string> SplitWordListLines(std::span<const uint8_t> bytes) {
  TextLineReader reader(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (!reader.AtTextEnd() && reader.ReadLine(SIZE_MAX, line)) lines.push_back(line);
  return lines;
}

// Leading blanks and one sign are accepted, trailing blanks are not: "  +12" gives 12, "12 " gives
// nothing.
std::optional<int32_t> ParseWordListNumber(std::string_view text, int32_t min, int32_t max) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Past any 32-bit value the exact figure no longer matters.
    if (value <= int64_t{1} << 40) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  // Checked after the sign is applied, so that INT32_MIN passes although its positive figure does
  // not fit 32 bits.
  if (value < min || value > max) return std::nullopt;
  return static_cast<int32_t>(value);
}

// "a*b" has no meaning; in "a*b*c*d" the meaning is "c*d", since only the first two asterisks part
// fields.
std::optional<EntryFields> SplitEntryLine(std::string_view line) {
  const size_t p1 = line.find('*');
  if (p1 == std::string_view::npos) return std::nullopt;
  EntryFields f;
  f.Word = std::string(line.substr(0, p1));
  const size_t p2 = line.find('*', p1 + 1);
  if (p2 == std::string_view::npos) {
    f.Synonym = std::string(line.substr(p1 + 1));
  } else {
    f.Synonym = std::string(line.substr(p1 + 1, p2 - p1 - 1));
    f.Meaning = std::string(line.substr(p2 + 1));
    // Tells an empty meaning after a second asterisk, which is kept empty, from none at all, which
    // gets the default text.
    f.HasMeaning = true;
  }
  return f;
}

WordListStatus ReadWordList(TextLineReader& lines, GameState& s) {
  // Clears entries of an earlier list, which would otherwise remain past a shorter new one.
  s.WordList = {};
  std::string line;

  if (!lines.ReadLine(kBaseTimeChars, line)) return WordListStatus::ReadError;
  s.BaseTime = ParseWordListNumber(line, INT32_MIN, INT32_MAX).value_or(kDefaultBaseTime);

  // An invalid count, one that is no 16-bit number included, means an empty list.
  if (!lines.ReadLine(kCountChars, line)) return WordListStatus::ReadError;
  s.WordCount = static_cast<int16_t>(ParseWordListNumber(line, INT16_MIN, INT16_MAX).value_or(0));
  // The table holds 60 entries; a longer list is refused rather than cut.
  if (s.WordCount > kMaxEntries) return WordListStatus::BadFormat;

  // Entries count from 1, as the rounds' entry numbers do; a count of zero or less reads no lines
  // and still ends as Loaded.
  for (int i = 1; i <= s.WordCount; ++i) {
    if (!lines.ReadLine(kEntryChars, line)) return WordListStatus::BadFormat;
    const std::optional<EntryFields> fields = SplitEntryLine(line);
    if (!fields) return WordListStatus::BadFormat;
    WordEntry& e = s.WordList[static_cast<size_t>(i)];
    e.Word = Cut(fields->Word, kWordMax);
    e.Synonym = Cut(fields->Synonym, kWordMax);
    e.Meaning = Cut(fields->HasMeaning ? fields->Meaning : NoMeaningText(), kMeaningMax);
  }
  return WordListStatus::Loaded;
}

WordListStatus ParseWordList(std::span<const uint8_t> bytes, GameState& s) {
  TextLineReader lines(bytes);
  return ReadWordList(lines, s);
}

}  // namespace syn
