#include "pc/codepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace syn::test {
namespace {

TEST(CodePage, RussianAndGermanRoundTrip) {
  EXPECT_EQ(Utf8ToCp866("ДА"), "\x84\x80");
  EXPECT_EQ(Utf8ToCp866("ярЁ"), "\xEF\xE0\xF0");
  EXPECT_EQ(Cp866ToUtf8("\x8D\x85\x92"), "НЕТ");
  EXPECT_EQ(Utf8ToGerman("Grüße"),
            "Gr\x81\xE1"
            "e");
  EXPECT_EQ(GermanToUtf8("\x84\x94\x81\xE1\x8E\x99\x9A"), "äöüßÄÖÜ");
  EXPECT_EQ(Utf8ToCp866("€"), "?");
}

// Ill-formed UTF-8 is found at its first bad byte and never decodes to the
// character it imitates: an over-long "*" must not split a word list line.
TEST(CodePage, IllFormedUtf8IsFoundAndNeverDecodedAsACharacter) {
  struct Case {
    const char* name;
    std::string text;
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
      EXPECT_EQ(decoded.find(U'*'), std::u32string::npos);
      EXPECT_NE(decoded.find(U'\uFFFD'), std::u32string::npos);
    } else {
      EXPECT_EQ(EncodeUtf8(decoded), c.text);
    }
  }
}

}  // namespace
}  // namespace syn::test
