// The Cyrillic and German glyph tables and the switching of vector 1Fh.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <set>
#include <utility>
#include <vector>

#include "../display/display_test_machine.h"
#include "display/glyphs.h"
#include "state/glyph_vector.h"

namespace syn::test {
namespace {

std::array<uint8_t, 8> Glyph(const GlyphTable& t, int code) {
  std::array<uint8_t, 8> g{};
  for (size_t r = 0; r < 8; ++r) g[r] = t[(code - 0x80u) * 8 + r];
  return g;
}

TEST(GlyphTables, KeepTheGivenBytes) {
  const struct {
    int code;
    std::array<uint8_t, 8> rows;
  } cyrillic[] = {
      {0x80, {0x1C, 0x36, 0x63, 0x63, 0x7F, 0x63, 0x63, 0x00}},
      {0x84, {0x1E, 0x36, 0x66, 0x66, 0x66, 0x66, 0xFF, 0xC3}},
      {0x8E, {0x3E, 0x63, 0x63, 0x63, 0x63, 0x63, 0x3E, 0x00}},
      {0xA0, {0x00, 0x00, 0x3C, 0x06, 0x3E, 0x66, 0x3B, 0x00}},
      {0xE1, {0x00, 0x00, 0x1E, 0x33, 0x30, 0x33, 0x1E, 0x00}},
      {0xEF, {0x00, 0x00, 0x1F, 0x3B, 0x1F, 0x1B, 0x33, 0x00}},
      {0xF0, {0x66, 0x00, 0x7E, 0x60, 0x7C, 0x60, 0x7E, 0x00}},
      {0xF2, {0x00, 0x0F, 0x0C, 0xEC, 0x6C, 0x3C, 0x3C, 0x00}},
      {0xB0, {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},
      {0xB1, {0x92, 0x49, 0x24, 0x92, 0x49, 0x24, 0x92, 0x49}},
      {0xB2, {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}},
  };
  for (const auto& c : cyrillic) EXPECT_EQ(Glyph(CyrillicGlyphs, c.code), c.rows) << c.code;
  for (int code = 0xB3; code <= 0xDF; ++code)
    EXPECT_EQ(Glyph(CyrillicGlyphs, code),
              (std::array<uint8_t, 8>{0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}));
  for (int code = 0xF1; code <= 0xFF; ++code)
    if (code != 0xF2) {
      EXPECT_EQ(Glyph(CyrillicGlyphs, code), Glyph(CyrillicGlyphs, 0xEF)) << code;
    }

  const std::array<uint8_t, 8> u{0x48, 0x00, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0x00};
  const std::array<uint8_t, 8> a{0x28, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00};
  const std::array<uint8_t, 8> o{0x48, 0x00, 0x78, 0xCC, 0xCC, 0xCC, 0x78, 0x00};
  const std::array<uint8_t, 8> ss{0x38, 0x64, 0x78, 0x64, 0x64, 0x78, 0x60, 0xC0};
  const struct {
    int code;
    std::array<uint8_t, 8> rows;
  } german[] = {{0x81, u}, {0x84, a}, {0x8E, a}, {0x94, o}, {0x99, o}, {0x9A, u}, {0xE1, ss}};
  std::set<int> changed;
  for (const auto& c : german) {
    EXPECT_EQ(Glyph(UmlautGlyphs, c.code), c.rows) << c.code;
    changed.insert(c.code);
  }
  for (int code = 0x80; code <= 0xFF; ++code)
    if (!changed.count(code)) {
      EXPECT_EQ(Glyph(UmlautGlyphs, code), Glyph(CyrillicGlyphs, code)) << code;
    }
}

// Capitals in rows 0-6, small letters in rows 2-6, with the named letters
// reaching further; pixel column 0 empty but in Д.
TEST(GlyphTables, LettersKeepTheirRows) {
  auto rows_used = [](const std::array<uint8_t, 8>& g) {
    int first = 8, last = -1;
    for (int r = 0; r < 8; ++r)
      if (g[r]) {
        first = std::min(first, r);
        last = std::max(last, r);
      }
    return std::pair{first, last};
  };
  std::vector<int> letters;
  for (int c = 0x80; c <= 0xAF; ++c) letters.push_back(c);
  for (int c = 0xE0; c <= 0xF0; ++c) letters.push_back(c);
  for (int code : letters) {
    const auto g = Glyph(CyrillicGlyphs, code);
    const auto [first, last] = rows_used(g);
    const bool capital = code < 0xA0 || code == 0xF0;
    int want_first = capital ? 0 : 2, want_last = 6;
    if (code == 0xA1 || code == 0xA9) want_first = 0;  // б й
    if (code == 0xE4) want_first = 1;                  // ф
    if (code == 0x84 || code == 0x96 || code == 0x99 || code == 0xA4 || code == 0xE6 || code == 0xE9)
      want_last = 7;  // Д Ц Щ д ц щ
    EXPECT_EQ(first, want_first) << std::hex << code;
    EXPECT_EQ(last, want_last) << std::hex << code;
    if (code != 0x84) {
      for (uint8_t row : g) EXPECT_EQ(row & 0x80, 0) << std::hex << code;
    }
  }
  // All letters differ from each other.
  std::set<std::array<uint8_t, 8>> shapes;
  for (int code : letters) shapes.insert(Glyph(CyrillicGlyphs, code));
  EXPECT_EQ(shapes.size(), letters.size());
}

// The pixels of a glyph split into 8-connected parts; each part is listed as
// its rows (bit 7 leftmost), top part first.
std::vector<std::array<uint8_t, 8>> ConnectedParts(const std::array<uint8_t, 8>& g) {
  auto set = [&g](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8 && (g[r] & (0x80 >> c)); };
  std::array<uint8_t, 8> seen{};
  std::vector<std::array<uint8_t, 8>> parts;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      if (!set(r, c) || (seen[r] & (0x80 >> c))) continue;
      std::array<uint8_t, 8> part{};
      std::vector<std::pair<int, int>> todo{{r, c}};
      seen[r] |= static_cast<uint8_t>(0x80 >> c);
      while (!todo.empty()) {
        const auto [y, x] = todo.back();
        todo.pop_back();
        part[y] |= static_cast<uint8_t>(0x80 >> x);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (set(y + dy, x + dx) && !(seen[y + dy] & (0x80 >> (x + dx)))) {
              seen[y + dy] |= static_cast<uint8_t>(0x80 >> (x + dx));
              todo.push_back({y + dy, x + dx});
            }
      }
      parts.push_back(part);
    }
  return parts;
}

// Й and й: the breve is a part of its own, touching no stem even at a corner,
// wholly above the letter's body and between its stems (pixels 3 to 5); from
// row 2 on the body is the shape of и. A breve resting on the stems makes the
// top of the letter an arch, and "ИСПОЛЬЗУЙТЕ" reads "ИСПОЛЬЗУАТЕ".
TEST(GlyphTables, BreveOfShortIStandsApartFromTheStems) {
  const auto small_i = Glyph(CyrillicGlyphs, 0xA8);
  for (int code : {0x89, 0xA9}) {
    SCOPED_TRACE(code);
    const auto parts = ConnectedParts(Glyph(CyrillicGlyphs, code));
    ASSERT_EQ(parts.size(), 2u);
    const auto& breve = parts[0];
    const auto& body = parts[1];
    int breve_last = -1, body_first = 8;
    for (int r = 0; r < 8; ++r) {
      if (breve[r]) breve_last = r;
      if (body[r] && body_first == 8) body_first = r;
      EXPECT_EQ(breve[r] & 0xE3, 0) << "row " << r << " of the breve outside pixels 3-5";
    }
    EXPECT_LT(breve_last, body_first);
    for (int r = 2; r < 8; ++r) EXPECT_EQ(body[r], small_i[r]) << "row " << r;
  }
}

// Letters a reader could take for one another differ in at least three
// pixels. The only closer pairs are Ш, Щ and ш, щ, told apart by the
// descender.
TEST(GlyphTables, NoTwoLettersDifferInFewerThanThreePixels) {
  std::vector<int> letters;
  for (int c = 0x80; c <= 0xAF; ++c) letters.push_back(c);
  for (int c = 0xE0; c <= 0xF0; ++c) letters.push_back(c);
  std::set<std::pair<int, int>> close;
  for (size_t i = 0; i < letters.size(); ++i)
    for (size_t j = i + 1; j < letters.size(); ++j) {
      const auto a = Glyph(CyrillicGlyphs, letters[i]), b = Glyph(CyrillicGlyphs, letters[j]);
      int differ = 0;
      for (int r = 0; r < 8; ++r) differ += std::popcount(static_cast<unsigned>(a[r] ^ b[r]));
      if (differ < 3) close.insert({letters[i], letters[j]});
    }
  const std::set<std::pair<int, int>> expected = {{0x98, 0x99}, {0xE8, 0xE9}};
  EXPECT_EQ(close, expected);
}

TEST(GlyphVector, SelectSaveAndRestore) {
  DisplayMachine m("glyph_vector");
  const FarPtr before{0x1234, 0x5678};
  m.pc.memory.WriteVector(0x1F, before);
  SaveGlyphVector(m.g);
  SelectGlyphTable(m.g, UmlautGlyphs);
  EXPECT_EQ(m.pc.memory.ReadVector(0x1F), m.g.s.UmlautGlyphsAt);
  SelectGlyphTable(m.g, CyrillicGlyphs);
  const FarPtr at = m.pc.memory.ReadVector(0x1F);
  EXPECT_EQ(at, m.g.s.CyrillicGlyphsAt);
  EXPECT_NE(at.segment, 0);
  EXPECT_NE(at.offset, 0);  // the bitmap font takes a zero offset for no table
  for (int i = 0; i < 1024; ++i)
    ASSERT_EQ(m.pc.memory.ReadByte(at.segment, static_cast<uint16_t>(at.offset + i)),
              CyrillicGlyphs[static_cast<size_t>(i)]);
  RestoreGlyphVector(m.g);
  EXPECT_EQ(m.pc.memory.ReadWord(0, 0x7C), 0x5678);
  EXPECT_EQ(m.pc.memory.ReadWord(0, 0x7E), 0x1234);
}

}  // namespace
}  // namespace syn::test
