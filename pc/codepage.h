// Conversions between UTF-8 and the two single-byte code pages the game uses:
// code page 866 for Russian texts and code page 437 positions for the German
// letters (81h ü, 84h ä, 8Eh Ä, 94h ö, 99h Ö, 9Ah Ü, E1h ß).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace syn {

// Byte of code page 866 for a Unicode code point, or nullopt.
std::optional<uint8_t> Cp866FromCodePoint(char32_t cp);
// Byte of code page 437 for a Unicode code point (ASCII and the German
// letters only), or nullopt.
std::optional<uint8_t> GermanFromCodePoint(char32_t cp);
char32_t CodePointFromCp866(uint8_t byte);
// Code point of a German-field byte: ASCII, the seven letters; others as
// code page 866 would show them.
char32_t CodePointFromGerman(uint8_t byte);

// Decodes UTF-8 into code points; each byte of an ill-formed sequence
// (over-long forms and surrogates included) gives U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// The offset of the first byte that starts no well-formed UTF-8 sequence, or
// nullopt when the whole text is well-formed.
std::optional<size_t> FindInvalidUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Text taken from a file, in double quotes, for a message about the file:
// at most kQuotedChars characters of it, then "…" when there is more. What a
// terminal or a page would act on or hide is written as an escape: control
// characters as \x1B (C0 and DEL) or \u{0085} (C1), the marks that turn or
// hide text (direction marks and overrides, line and paragraph separators,
// zero-width characters) as \u{202E}, a byte that starts no well-formed
// UTF-8 character as \xFF, and "\" and "\"" themselves as \\ and \".
inline constexpr size_t kQuotedChars = 40;
std::string QuotedForReport(std::string_view utf8);

// Whole-string conversions; characters without a byte become '?'.
std::string Utf8ToCp866(std::string_view utf8);
std::string Cp866ToUtf8(std::string_view bytes);
std::string Utf8ToGerman(std::string_view utf8);
std::string GermanToUtf8(std::string_view bytes);

}  // namespace syn
