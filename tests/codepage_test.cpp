#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace syn {
namespace {

TEST(CodePage, RussianAndGermanRoundTrip) {
  EXPECT_EQ(Utf8ToCp866("ДА"), "\x84\x80");
  EXPECT_EQ(Utf8ToCp866("ярЁ"), "\xEF\xE0\xF0");
  EXPECT_EQ(Cp866ToUtf8("\x8D\x85\x92"), "НЕТ");
  EXPECT_EQ(Utf8ToGerman("Grüße"), "Gr\x81\xE1" "e");
  EXPECT_EQ(GermanToUtf8("\x84\x94\x81\xE1\x8E\x99\x9A"), "äöüßÄÖÜ");
  EXPECT_EQ(Utf8ToCp866("€"), "?");
}

}  // namespace
}  // namespace syn
