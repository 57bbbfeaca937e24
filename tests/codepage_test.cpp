/*
 * Checks the text conversions between UTF-8 and the one-byte Russian and German codes, the search
 * for ill-formed UTF-8, and the quoting of file text for reports. The first test compares fixed
 * pairs of strings. The other two run tables of named cases, so a failure tells which input broke,
 * and a new case needs only a new row.
 */
#include "pc/codepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace syn::test {
namespace {

TEST(CodePage, RussianAndGermanRoundTrip) {
  EXPECT_EQ(Utf8ToCp866("ДА"), "\x84\x80");
  // Lower-case р to я lie at E0h to EFh, apart from а to п at A0h to AFh, and Ё stands outside the
  // alphabet at F0h.
  EXPECT_EQ(Utf8ToCp866("ярЁ"), "\xEF\xE0\xF0");
  EXPECT_EQ(Cp866ToUtf8("\x8D\x85\x92"), "НЕТ");
  // The expected literal is split because a hex escape takes every hex digit after it: \xE1e would
  // be read as one number.
  EXPECT_EQ(Utf8ToGerman("Grüße"),
            "Gr\x81\xE1"
            "e");
  EXPECT_EQ(GermanToUtf8("\x84\x94\x81\xE1\x8E\x99\x9A"), "äöüßÄÖÜ");
  // A character without a place in the code page gives one question mark, not one for each of its
  // three UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp866("€"), "?");
}

// Ill-formed UTF-8 is found at its first bad byte and never decodes to the
// character it imitates: an over-long "*" must not split a word list line.
TEST(CodePage, IllFormedUtf8IsFoundAndNeverDecodedAsACharacter) {
  struct Case {
    const char* name;
    std::string text;
    // Byte offset where the bad sequence starts, its lead byte even if a later byte is at fault;
    // nullopt for well-formed text.
    std::optional<size_t> bad_at;
  };
  const Case cases[] = {
      {"ASCII, Cyrillic, German, a four-byte form", "Wo rt \xD0\x94\xC3\xBC\xF0\x9F\x98\x80", std::nullopt},
      {"U+FFFD and U+10FFFF themselves", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", std::nullopt},
      {"over-long \"*\" in two bytes", "Wo\xC0\xAArt", 2},
      {"over-long \"*\" in three bytes", "Wo\xE0\x80\xAArt", 2},
      {"over-long in four bytes", "\xF0\x80\x80\xAA", 0},
      {"a surrogate", "ab\xED\xA0\x80", 2},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"a stray continuation byte", "a\x80", 1},
      {"a cut sequence at the end", "ab\xD0", 2},
      {"a lead byte followed by ASCII",
       "\xD0"
       "a",
       0},
      {"a byte no sequence starts with", "\xFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindInvalidUtf8(c.text), c.bad_at);
    const std::u32string decoded = DecodeUtf8(c.text);
    if (c.bad_at) {
      // C0h AAh carries the bits of 2Ah, the asterisk, so a decoder that only joined bits would
      // produce one here.
      EXPECT_EQ(decoded.find(U'*'), std::u32string::npos);
      EXPECT_NE(decoded.find(U'\uFFFD'), std::u32string::npos);
    } else {
      EXPECT_EQ(EncodeUtf8(decoded), c.text);
    }
  }
}

// What a message quotes of a file: plain text as it is, at most 40
// characters, and nothing a terminal or a page would act on or hide.
TEST(CodePage, AQuoteInAReportIsCutAndEscaped) {
  using std::string_literals::operator""s;
  const std::string forty(40, 'x');
  std::string forty_ya, forty_escapes;
  // Each я is two bytes and each escape four characters, which shows that the limit of 40 counts
  // characters of the input.
  for (int n = 0; n < 40; ++n) {
    forty_ya += "я";
    forty_escapes += "\\x01";
  }
  const struct {
    const char* name;
    std::string text, quoted;
  } cases[] = {
      {"plain text", "Grüße, привет: 200", "\"Grüße, привет: 200\""},
      {"empty", "", "\"\""},
      {"forty characters", forty, "\"" + forty + "\""},
      {"control bytes", "a\x1b[2Jb\tc\r\nd\0e\x7F"s, R"("a\x1B[2Jb\x09c\x0D\x0Ad\x00e\x7F")"},
      {"C1 controls", "\xC2\x85\xC2\x9B", R"("\u{0085}\u{009B}")"},
      {"marks that turn or hide text",
       "ab\xE2\x80\xAE"
       "cd\xE2\x80\x8B\xE2\x80\xA8\xEF\xBB\xBF",
       R"("ab\u{202E}cd\u{200B}\u{2028}\u{FEFF}")"},
      {"invalid UTF-8 byte by byte",
       "a\xFF\xC0\xAA"
       "b\xD0",
       R"("a\xFF\xC0\xAAb\xD0")"},
      {"the quote's own marks", R"(a\b"c)", R"("a\\b\"c")"},
      {"a long line",
       "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:" + std::string(1'200, 'y'),
       R"("root:x:0:0:root:/root:/bin/bash\x0Adaemon:x…")"},
      {"forty-one characters", forty + "z", "\"" + forty + "…\""},
      {"characters, not bytes", forty_ya + "я", "\"" + forty_ya + "…\""},
      {"an escape is one character", std::string(50, '\x01'), "\"" + forty_escapes + "…\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedForReport(c.text), c.quoted) << c.name;
}

}  // namespace
}  // namespace syn::test
