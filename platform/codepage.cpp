/*
 * Converts text between UTF-8 and two single-byte sets: code page 866, and ASCII with seven German
 * letters. The string functions go through code points, with DecodeUtf8 or EncodeUtf8 on one side
 * and a lookup per character on the other. A lookup to a byte that finds no match returns nullopt,
 * which the string functions turn into '?', so an unknown character does not stop a conversion.
 */
#include "platform/codepage.h"

#include <array>

#include "platform/cp866_text.h"

namespace syn {
namespace {

struct GermanLetter {
  char32_t cp;
  uint8_t byte;
};
// Searched in both directions, so a letter or a byte listed twice would match only its first
// entry.
constexpr std::array<GermanLetter, 7> kGerman = {{{U'ü', 0x81},
                                                  {U'ä', 0x84},
                                                  {U'Ä', 0x8E},
                                                  {U'ö', 0x94},
                                                  {U'Ö', 0x99},
                                                  {U'Ü', 0x9A},
                                                  {U'ß', 0xE1}}};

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

char32_t CodePointFromCp866(uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : kCp866High[byte - 0x80];
}

char32_t CodePointFromGerman(uint8_t byte) {
  // The German table goes first because its bytes stand for other characters in code page 866. A
  // high byte outside it still decodes as code page 866, though GermanFromCodePoint offers no way
  // back.
  for (const auto& g : kGerman)
    if (g.byte == byte) return g.cp;
  return CodePointFromCp866(byte);
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<uint8_t>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The shifted mask drops the lead byte's length bits. For ü, C3h BCh, extra is 1 and the mask
    // 1Fh leaves 3; the loop then makes 3 << 6 | 3Ch = FCh.
    char32_t cp = extra <= 0 ? b : (b & (0x3F >> extra));
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<uint8_t>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : char32_t{0xFFFD});
    // After a bad sequence only one byte is skipped, so the byte behind it is decoded afresh: C3h
    // 41h gives U+FFFD, then A.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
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
  for (char c : bytes) text.push_back(CodePointFromCp866(static_cast<uint8_t>(c)));
  return EncodeUtf8(text);
}

std::string Utf8ToGerman(std::string_view utf8) {
  std::string out;
  for (char32_t cp : DecodeUtf8(utf8)) out.push_back(static_cast<char>(GermanFromCodePoint(cp).value_or('?')));
  return out;
}

std::string GermanToUtf8(std::string_view bytes) {
  std::u32string text;
  for (char c : bytes) text.push_back(CodePointFromGerman(static_cast<uint8_t>(c)));
  return EncodeUtf8(text);
}

}  // namespace syn
