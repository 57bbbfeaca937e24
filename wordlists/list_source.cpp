/*
 * Converts word lists both ways between editable UTF-8 text and the game's byte file. ReadSource
 * parses the text into a SourceList whose entries keep their source line, and BuildLetFile encodes
 * that list, using those lines in its reports. Both append to the caller's vector of problems and
 * carry on, so a result comes back even when something was wrong and the caller must look at the
 * vector. ShowLetFile goes from bytes to text that ReadSource can parse.
 */
#include "wordlists/list_source.h"

#include <optional>
#include <string_view>

#include "data/word_list.h"
#include "pc/codepage.h"

namespace syn::wordlist {
namespace {

constexpr std::string_view kBaseTimeKey = "base time:";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kHeaderLines = 2;  // the base time and the count

// The result is a view into the argument's text, so it must not outlive it. Dropping "\r" at the
// back lets source text with CR LF line ends parse like text with plain LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Encodes one field; each character without a byte is named once.
std::string Encode(const std::string& utf8, bool german, int line, const char* field,
                   std::vector<Problem>& problems) {
  std::string bytes;
  for (char32_t cp : DecodeUtf8(utf8)) {
    const std::optional<uint8_t> b = german ? GermanFromCodePoint(cp) : Cp866FromCodePoint(cp);
    // Values under 0x20 are refused even if the code page has them, so no CR or LF can get into a
    // field and split its line in the file.
    if (b && *b >= 0x20) {
      bytes += static_cast<char>(*b);
      continue;
    }
    problems.push_back({line, std::string(field) + " has " +
                                  QuotedForReport(EncodeUtf8(std::u32string(1, cp))) + ", which the " +
                                  (german ? "German letters' code page" : "code page 866") + " cannot hold"});
    bytes += '?';
  }
  return bytes;
}

}  // namespace

SourceList ReadSource(const std::string& utf8, std::vector<Problem>& problems) {
  SourceList list;
  std::string_view rest(utf8);
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  // Line by line, split at each "\n" (no empty line after a final one). The
  // split is written out rather than read from a string stream, which would
  // bring the streams' locale code into the page's program.
  for (int line = 1; !rest.empty(); ++line) {
    const size_t end = rest.find('\n');
    const std::string_view raw = rest.substr(0, end);
    // On a last line without "\n", end is npos, and end + 1 would wrap to 0: nothing would be
    // removed and the loop would not finish.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Checked before trimming, so that the reported byte position counts the line's leading blanks
    // too.
    if (const std::optional<size_t> bad = FindInvalidUtf8(raw)) {
      problems.push_back({line, "byte " + std::to_string(*bad + 1) +
                                    " of the line starts no valid UTF-8 character (an over-long form, a "
                                    "surrogate or a broken sequence); the line is not read"});
      continue;
    }
    const std::string_view text = Trim(raw);
    if (text.empty() || text.front() == '#') continue;
    if (text.substr(0, kBaseTimeKey.size()) == kBaseTimeKey) {
      if (list.base_time_line != 0)
        problems.push_back(
            {line, "a second base time (the first is on line " + std::to_string(list.base_time_line) + ")"});
      list.base_time = std::string(Trim(text.substr(kBaseTimeKey.size())));
      list.base_time_line = line;
      continue;
    }
    const size_t p1 = text.find('*');
    if (p1 == std::string_view::npos) {
      problems.push_back({line, "no \"*\": an entry is word * synonym * meaning"});
      continue;
    }
    SourceEntry e;
    e.line = line;
    e.word = std::string(Trim(text.substr(0, p1)));
    // A third "*" is not a separator: "a * b * c * d" gives the meaning "c * d". For
    // "Wort*Syn*Bed", p1 is 4 and p2 is 8, so the synonym is 8 - 4 - 1 = 3 bytes long.
    const size_t p2 = text.find('*', p1 + 1);
    if (p2 == std::string_view::npos) {
      e.synonym = std::string(Trim(text.substr(p1 + 1)));
    } else {
      e.synonym = std::string(Trim(text.substr(p1 + 1, p2 - p1 - 1)));
      e.meaning = std::string(Trim(text.substr(p2 + 1)));
      // Set even when nothing follows the second "*", so BuildLetFile still writes that "*".
      e.has_meaning = true;
    }
    list.entries.push_back(std::move(e));
  }
  return list;
}

std::vector<uint8_t> BuildLetFile(const SourceList& list, std::vector<Problem>& problems) {
  std::string out = Encode(list.base_time, false, list.base_time_line, "the base time", problems) + "\r\n";
  out += std::to_string(list.entries.size()) + "\r\n";
  for (const SourceEntry& e : list.entries) {
    out += Encode(e.word, true, e.line, "the word", problems) + "*" +
           Encode(e.synonym, true, e.line, "the synonym", problems);
    if (e.has_meaning) out += "*" + Encode(e.meaning, false, e.line, "the meaning", problems);
    out += "\r\n";
  }
  return {out.begin(), out.end()};
}

size_t EntryLinesPresent(const std::vector<std::string>& lines) {
  // Five lines "200", "1", "a*b", "", "" bring end from 5 to 3, which leaves one entry line. Empty
  // lines between entries still count.
  size_t end = lines.size();
  while (end > kHeaderLines && lines[end - 1].empty()) --end;
  return end > kHeaderLines ? end - kHeaderLines : 0;
}

std::string ShowLetFile(const std::vector<uint8_t>& bytes) {
  const std::vector<std::string> lines = SplitWordListLines(bytes);
  // Takes line numbers from 1; a line the file lacks reads as empty, so a file with no lines still
  // gives a header.
  auto line = [&](size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
  std::string out = "# Word list: one entry a line, word * synonym * meaning.\n";
  out += "base time: " + Cp866ToUtf8(line(1)) + "\n";
  out += "# count on line 2: " + Cp866ToUtf8(line(2)) + "\n";
  for (size_t n = kHeaderLines + 1; n <= kHeaderLines + EntryLinesPresent(lines); ++n) {
    const std::optional<EntryFields> f = SplitEntryLine(lines[n - 1]);
    if (!f) {
      // Written as a comment, so ReadSource skips it when the text is read back.
      out += "# line " + std::to_string(n) + " has no \"*\": " + GermanToUtf8(lines[n - 1]) + "\n";
      continue;
    }
    out += GermanToUtf8(f->Word) + " * " + GermanToUtf8(f->Synonym);
    if (f->HasMeaning) out += " * " + Cp866ToUtf8(f->Meaning);
    out += "\n";
  }
  return out;
}

}  // namespace syn::wordlist
