/*
 * Turns script text into a list of timed events, and characters or key names into the ASCII and
 * scan code pairs a PC keyboard gives. ParseReplayScript keeps a running script time that only
 * `wait` moves; the other commands append events stamped with it. `key` goes through KeyFromToken,
 * which hands single characters to KeyFromChar, while `type` calls KeyFromChar for each character.
 * The first malformed line throws, so a caller never gets half a script.
 */
#include "frontends/headless/replay_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "pc/codepage.h"
#include "pc/pc_facts.h"

namespace syn {
namespace {

// US-layout scan codes of the printable ASCII characters 20h-7Eh.
uint8_t UsScan(char c) { return pc::UsKeyScan(c); }

// The Russian layout: the US key under each Cyrillic letter, а to я, then ё.
constexpr std::u32string_view kCyrillic = U"абвгдежзийклмнопрстуфхцчшщъыьэюяё";
// Paired with kCyrillic by position, so both strings must keep the same length and order: ф is at
// index 20, and so is its key, a.
constexpr std::string_view kCyrillicKeys = "f,dult;pbqrkvyjghcnea[wxio]sm'.z`";

struct NamedKey {
  std::string_view name;
  PcKey key;
};
// Names are in lower case because KeyFromToken lowers the token before comparing. An ASCII value
// of 0 marks an extended key, told apart by its scan code alone.
constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"up", {0, pc::kScanUp}},
    {"down", {0, pc::kScanDown}},
    {"left", {0, pc::kScanLeft}},
    {"right", {0, pc::kScanRight}},
    {"home", {0, pc::kScanHome}},
    {"end", {0, pc::kScanEnd}},
    {"pgup", {0, pc::kScanPageUp}},
    {"pgdn", {0, pc::kScanPageDown}},
    {"ins", {0, pc::kScanInsert}},
    {"del", {0, pc::kScanDelete}},
    {"enter", {0x0D, pc::kScanEnter}},
    {"space", {0x20, pc::kScanSpace}},
    {"backspace", {0x08, pc::kScanBackspace}},
    {"esc", {0x1B, pc::kScanEscape}},
    {"tab", {0x09, pc::kScanTab}},
    {"return", {0x0D, pc::kScanEnter}},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters where char is signed: tolower is undefined for negative values, which UTF-8
  // bytes above 7Fh would give.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "0xNN" with one or two hex digits.
std::optional<uint8_t> HexByte(std::string_view s) {
  // The length check comes first, so s[0] and s[1] exist, and it limits the value to two digits,
  // so the cast to a byte loses nothing.
  if (s.size() < 3 || s.size() > 4 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return {};
  unsigned value = 0;
  const auto [end, error] = std::from_chars(s.data() + 2, s.data() + s.size(), value, 16);
  if (error != std::errc() || end != s.data() + s.size()) return {};
  return static_cast<uint8_t>(value);
}

// The result is a view into s, which ParseReplayScript relies on to work out offsets within the
// line. For an all-blank s it is an empty view that points nowhere, so test for empty before using
// its address.
std::string_view Trim(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

}  // namespace

ScriptError::ScriptError(int line_number, const std::string& message)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + message), line(line_number) {}

std::optional<PcKey> KeyFromChar(char32_t c) {
  if (c >= 0x20 && c < 0x7F) {
    return PcKey{static_cast<uint8_t>(c), UsScan(static_cast<char>(c))};
  }
  if (c == U'\t') return PcKey{0x09, 0x0F};
  // Tested before the code page lookup, so these letters become control codes: a letter of 's'
  // gives 19, that is 13h, with the scan code of S.
  if (const char letter = pc::UmlautCtrlLetter(c))  // the German letters are typed with Ctrl
    return PcKey{static_cast<uint8_t>(letter - 'a' + 1), UsScan(letter)};
  if (c < 0x80) return std::nullopt;
  const std::optional<uint8_t> byte = Cp866FromCodePoint(c);
  if (!byte) return std::nullopt;
  // The letter's key on the Russian layout; other characters have none.
  char32_t small = c;
  // А to Я and а to я are two runs in the same order, so one offset lowers them all; Ё lies
  // outside the run and needs its own line.
  if (c >= U'А' && c <= U'Я') small = c + (U'а' - U'А');
  if (c == U'Ё') small = U'ё';
  const size_t at = kCyrillic.find(small);
  const uint8_t scan = at == std::u32string_view::npos ? 0 : UsScan(kCyrillicKeys[at]);
  return PcKey{*byte, scan};
}

std::optional<PcKey> KeyFromToken(std::string_view token) {
  const std::u32string chars = DecodeUtf8(token);
  // A single character is taken as it stands, before any lowering, so `key A` and `key a` give
  // different ASCII values.
  if (chars.size() == 1 && chars[0] != U'\uFFFD') return KeyFromChar(chars[0]);

  const std::string name = Lower(token);
  for (const NamedKey& k : kNamedKeys) {
    if (name == k.name) return k.key;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The test of name[1] rejects a leading zero such as "f01", which from_chars would read as 1.
    // "f10" gives n = 10 and the scan code kScanF1 + 9.
    if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10 && name[1] != '0') {
      return PcKey{0, static_cast<uint8_t>(pc::kScanF1 + n - 1)};
    }
    return std::nullopt;
  }
  if (name.size() == 6 && name.starts_with("ctrl+") && std::isalpha(static_cast<unsigned char>(name[5]))) {
    // The name is already in lower case, so "Ctrl+C" gives 'c' - 'a' + 1 = 3.
    return PcKey{static_cast<uint8_t>(name[5] - 'a' + 1), UsScan(name[5])};
  }
  if (name.size() == 5 && name.starts_with("alt+") && std::isalpha(static_cast<unsigned char>(name[4]))) {
    return PcKey{0, UsScan(name[4])};
  }
  if (name.starts_with("ext")) {
    const std::string_view rest = Trim(std::string_view(name).substr(3));
    // Trim shortens the rest only if a blank was there, so an unchanged length means "ext0x3b" or
    // a bare "ext".
    if (rest.size() == name.size() - 3) return std::nullopt;  // "ext" must be followed by a blank
    if (const auto scan = HexByte(rest)) return PcKey{0, *scan};
    return std::nullopt;
  }
  // Zero is refused because an ASCII value of 0 would read as an extended key.
  if (const auto byte = HexByte(name); byte && *byte != 0) return PcKey{*byte, 0};
  return std::nullopt;
}

ReplayScript ParseReplayScript(std::string_view text) {
  ReplayScript script;
  int64_t now_us = 0;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may lack a newline; npos + 1 would wrap to 0 and parse the same text for ever.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    // Files with CR LF line ends would otherwise pass the CR to `type` as a character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t space = trimmed.find_first_of(" \t");
    const std::string_view command = trimmed.substr(0, space);
    // The argument: for `type` everything after the one blank that follows
    // the command, trailing blanks included; otherwise trimmed.
    const std::string_view raw_rest =
        space == std::string_view::npos
            ? std::string_view()
            : line.substr(static_cast<size_t>(trimmed.data() - line.data()) + space + 1);
    const std::string_view arg = Trim(raw_rest);

    ScriptEvent event;
    event.at_us = now_us;
    event.line = line_number;
    auto fail = [line_number](const std::string& message) -> ScriptError {
      return ScriptError(line_number, message);
    };

    if (command == "wait") {
      int64_t ms = 0;
      const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), ms);
      // The whole argument must be consumed, so "10x" fails; a number too big for 64 bits fails
      // through the error code.
      if (arg.empty() || error != std::errc() || end != arg.data() + arg.size() || ms < 0 || ms > kMaxWaitMs) {
        throw fail("wait needs a whole number of milliseconds, not " + QuotedForReport(arg));
      }
      // Checked before the addition. Both terms are already bounded, so the sum itself cannot
      // overflow.
      if (now_us / 1000 + ms > kMaxScriptMs) {
        throw fail("the waits add up to more than " + std::to_string(kMaxScriptMs / 1000 / 3600 / 24) +
                   " days here; a script is at most that long");
      }
      now_us += ms * 1000;
    } else if (command == "key") {
      if (arg.empty()) throw fail("key needs a key");
      const std::optional<PcKey> key = KeyFromToken(arg);
      if (!key) throw fail("unknown key " + QuotedForReport(arg));
      event.key = *key;
      script.events.push_back(event);
    } else if (command == "type") {
      if (raw_rest.empty()) throw fail("type needs text");
      const std::u32string chars = DecodeUtf8(raw_rest);
      // All characters of one `type` line share the same time and so arrive together, in order.
      // The position reported counts characters from 1, not bytes.
      for (size_t i = 0; i < chars.size(); ++i) {
        const std::optional<PcKey> key = chars[i] == U'\uFFFD' ? std::nullopt : KeyFromChar(chars[i]);
        if (!key) {
          throw fail("character " + std::to_string(i + 1) + " of the text gives no key");
        }
        event.key = *key;
        script.events.push_back(event);
      }
    } else if (command == "shot") {
      if (arg.empty()) throw fail("shot needs a name");
      if (arg.find('/') != std::string_view::npos || arg == "." || arg == "..") {
        throw fail("a shot's name cannot hold '/'");
      }
      event.kind = ScriptEvent::Kind::kShot;
      event.name = std::string(arg);
      script.events.push_back(event);
    } else if (command == "close") {
      if (!arg.empty()) throw fail("close takes nothing after it");
      event.kind = ScriptEvent::Kind::kClose;
      script.events.push_back(event);
    } else {
      throw fail("unknown command " + QuotedForReport(command));
    }
  }
  return script;
}

ReplayScript LoadReplayScript(const std::filesystem::path& file) {
  // Binary mode leaves the line ends as they are in the file; the parser strips any CR itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseReplayScript(text.str());
}

}  // namespace syn
