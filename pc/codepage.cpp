/*
 * Converts by way of Unicode code points: UTF-8 is decoded first, then each code point is looked
 * up in a table, and the other direction maps bytes to code points and encodes those. DecodeOne
 * alone judges whether UTF-8 is well-formed, so decoding, searching for bad bytes and quoting
 * agree on what is valid. No conversion fails as a whole: what cannot be represented is replaced
 * or escaped.
 */
#include "pc/codepage.h"

#include <array>
#include <utility>

#include "pc/cp866_text.h"

namespace syn {
namespace {

struct GermanLetter {
  char32_t cp;
  uint8_t byte;
};
constexpr std::array<GermanLetter, 7> kGerman = {
    {{U'ü', 0x81}, {U'ä', 0x84}, {U'Ä', 0x8E}, {U'ö', 0x94}, {U'Ö', 0x99}, {U'Ü', 0x9A}, {U'ß', 0xE1}}};

}  // namespace

std::optional<uint8_t> Cp866FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  for (size_t i = 0; i < kCp866High.size(); ++i)
    if (kCp866High[i] == cp) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

std::optional<uint8_t> GermanFromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  for (const auto& g : kGerman)
    if (g.cp == cp) return g.byte;
  return std::nullopt;
}

char32_t CodePointFromCp866(uint8_t byte) { return byte < 0x80 ? char32_t{byte} : kCp866High[byte - 0x80]; }

// The German table has to be asked first, because code page 866 has characters of its own at the
// same bytes: 81h is ü here but Б there. The way back is narrower: a Cyrillic letter that came
// from the fallback has no byte in GermanFromCodePoint.
char32_t CodePointFromGerman(uint8_t byte) {
  for (const auto& g : kGerman)
    if (g.byte == byte) return g.cp;
  return CodePointFromCp866(byte);
}

namespace {

// The code point of the well-formed UTF-8 sequence at `s[i]` and its length,
// or nullopt: a stray continuation byte, a cut sequence, an over-long form, a
// surrogate or a value past U+10FFFF. Accepting an over-long form would let a
// byte such as "*" hide in a sequence that no check of the raw text sees.
std::optional<std::pair<char32_t, size_t>> DecodeOne(std::string_view s, size_t i) {
  const auto b = static_cast<uint8_t>(s[i]);
  if (b < 0x80) return std::pair{char32_t{b}, size_t{1}};
  // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. E2h
  // shifted right by 4 is 14, so two follow. A continuation byte matches none of them and gives 0.
  const size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) return std::nullopt;
  // Keeps the payload bits of the lead byte: the mask is 1Fh, 0Fh or 07h for one, two or three
  // following bytes.
  char32_t cp = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<uint8_t>(s[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point that needs each length, indexed by `extra`. C0h AAh decodes to 2Ah,
  // which is below 80h, and is refused as over-long.
  constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
  return std::pair{cp, extra + 1};
}

// The direction marks and overrides, the line and paragraph separators and
// the characters of no width.
bool HidesOrTurnsText(char32_t cp) {
  return cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto one = DecodeOne(s, i);
    out.push_back(one ? one->first : char32_t{0xFFFD});
    // After a bad byte only that byte is skipped, so the text behind it survives: C3h 28h gives
    // U+FFFD and then "(".
    i += one ? one->second : 1;
  }
  return out;
}

std::optional<size_t> FindInvalidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto one = DecodeOne(s, i);
    if (!one) return i;
    i += one->second;
  }
  return std::nullopt;
}

std::string QuotedForReport(std::string_view utf8) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  size_t shown = 0, i = 0;
  // The limit counts source characters, not output bytes: an escape of several characters counts
  // once, and so does each ill-formed byte.
  for (; i < utf8.size() && shown < kQuotedChars; ++shown) {
    const auto one = DecodeOne(utf8, i);
    if (!one || one->first < 0x20 || one->first == 0x7F) {
      const auto byte = static_cast<uint8_t>(utf8[i]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      ++i;
      continue;
    }
    const char32_t cp = one->first;
    if ((cp >= 0x80 && cp <= 0x9F) || HidesOrTurnsText(cp)) {
      std::string digits;  // at least four, the highest first
      // Goes on past the last significant digit until there are four: 85h gives 5, then 85, then
      // 085, then 0085.
      for (char32_t v = cp; v != 0 || digits.size() < 4; v >>= 4)
        digits.insert(digits.begin(), kHex[v & 0xF]);
      out += "\\u{" + digits + "}";
    } else if (cp == '\\' || cp == '"') {
      out += '\\';
      out += static_cast<char>(cp);
    } else {
      out += utf8.substr(i, one->second);
    }
    i += one->second;
  }
  // Input is left over only when the loop stopped at the limit.
  if (i < utf8.size()) out += "…";
  return out + "\"";
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // The lead byte carries the high bits and each following byte six more: U+00FC becomes C3h
      // BCh.
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  for (char32_t cp : DecodeUtf8(utf8)) out.push_back(static_cast<char>(Cp866FromCodePoint(cp).value_or('?')));
  return out;
}

std::string Cp866ToUtf8(std::string_view bytes) {
  std::u32string text;
  // The cast to uint8_t matters where char is signed: without it, bytes from 80h up would turn
  // into negative values.
  for (char c : bytes) text.push_back(CodePointFromCp866(static_cast<uint8_t>(c)));
  return EncodeUtf8(text);
}

std::string Utf8ToGerman(std::string_view utf8) {
  std::string out;
  // The result has one byte per decoded code point. U+FFFD is not in the German table, so each
  // ill-formed byte also ends as '?'.
  for (char32_t cp : DecodeUtf8(utf8))
    out.push_back(static_cast<char>(GermanFromCodePoint(cp).value_or('?')));
  return out;
}

std::string GermanToUtf8(std::string_view bytes) {
  std::u32string text;
  for (char c : bytes) text.push_back(CodePointFromGerman(static_cast<uint8_t>(c)));
  return EncodeUtf8(text);
}

}  // namespace syn
