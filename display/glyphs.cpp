/*
 * Builds, at compile time, two 1,024-byte glyph tables for codes 80h-FFh from letter art and
 * hexadecimal rows, and makes one or the other current at run time. The German table starts as a
 * copy of the finished Cyrillic one and replaces seven glyphs, so a change to a shared letter
 * shows in both. At run time the tables are placed in the machine's memory and their far addresses
 * kept in the game state; selecting a table then only points the glyph vector at one of those
 * addresses. Placing has to come before the vector is written, and selection sees to that itself
 * if it has not happened.
 */
#include "display/glyphs.h"

#include <cstring>

#include "pc/bitmap_font.h"
#include "pc/machine.h"

namespace syn {
namespace {

// The Cyrillic letters, eight to a band: capitals in rows 0-6, small letters
// in rows 2-6 (б and й from row 0, ф from row 1); Д, Ц, Щ, д, ц, щ reach row
// 7. Pixel column 0 stays empty in every letter but Д. Letters that look
// alike differ in several pixels: the breve of Й (a bar in row 0 over stems
// that are one pixel thin in row 1) and of й (a V between the stems) touches
// no stem, so neither reads as А or И; З is notched on the right where Э's
// bar meets its side; м has the full middle bar of М, which и lacks.
constexpr auto kCapitals = GlyphsFromArt<32>(R"(
80-87:  ...###.. .####### .######. .####### ...####. .####### .##.#.## ..#####.
        ..##.##. .##..... .##...## .##..... ..##.##. .##..... ..#.#.#. .##...##
        .##...## .##..... .##...## .##..... .##..##. .##..... ...###.. ......##
        .##...## .######. .######. .##..... .##..##. .######. ..#####. ..####..
        .####### .##...## .##...## .##..... .##..##. .##..... ...###.. ......##
        .##...## .##...## .##...## .##..... .##..##. .##..... ..#.#.#. .##...##
        .##...## .######. .######. .##..... ######## .####### .##.#.## ..#####.
        ........ ........ ........ ........ ##....## ........ ........ ........
88-8F:  .##...## ...###.. .##...## ...##### .##...## .##...## ..#####. .#######
        .##...## .#.....# .##..##. ..##..## .###.### .##...## .##...## .##...##
        .##..### .##...## .##.##.. ..##..## .####### .##...## .##...## .##...##
        .##.#.## .##..### .####... ..##..## .##.#.## .####### .##...## .##...##
        .###..## .##.#.## .##.##.. ..##..## .##...## .##...## .##...## .##...##
        .##...## .###..## .##..##. .##...## .##...## .##...## .##...## .##...##
        .##...## .##...## .##...## .##...## .##...## .##...## ..#####. .##...##
        ........ ........ ........ ........ ........ ........ ........ ........
90-97:  .######. ..#####. .######. .##...## ....#... .##...## .##..##. .##...##
        .##...## .##...## ...##... .##...## ..#####. .##...## .##..##. .##...##
        .##...## .##..... ...##... .##...## .##.#.## ..##.##. .##..##. .##...##
        .######. .##..... ...##... ..###### .##.#.## ...###.. .##..##. ..######
        .##..... .##..... ...##... ......## .##.#.## ..##.##. .##..##. ......##
        .##..... .##...## ...##... .##...## ..#####. .##...## .##..##. ......##
        .##..... ..#####. ...##... ..#####. ....#... .##...## .####### ......##
        ........ ........ ........ ........ ........ ........ ......## ........
98-9F:  .##.#.## .##.#.## .###.... .##...## .##..... ..#####. .##..##. ..######
        .##.#.## .##.#.## ..##.... .##...## .##..... .##...## .##.#..# .##...##
        .##.#.## .##.#.## ..##.... .##...## .##..... ......## .##.#..# .##...##
        .##.#.## .##.#.## ..#####. .####.## .######. ....#### .####..# ..######
        .##.#.## .##.#.## ..##..## .##.#.## .##...## ......## .##.#..# ...##.##
        .##.#.## .##.#.## ..##..## .##.#.## .##...## .##...## .##.#..# ..##..##
        .####### .####### ..#####. .####.## .######. ..#####. .##..##. .##...##
        ........ ......## ........ ........ ........ ........ ........ ........
)");

// Only sixteen letters stand here, а to п: code page 866 breaks the small alphabet after AFh and
// resumes it at E0h, with shades and box drawing between.
constexpr auto kSmallA0 = GlyphsFromArt<16>(R"(
A0-A7:  ........ .....##. ........ ........ ........ ........ ........ ........
        ........ ..####.. ........ ........ ........ ........ ........ ........
        ..####.. .##..... .######. .####### ...####. ..#####. .##.#.## .######.
        .....##. .######. .##...## .##..... ..##.##. .##...## ..#####. ......##
        ..#####. .##...## .######. .##..... ..##.##. .####### ...###.. ...####.
        .##..##. .##...## .##...## .##..... ..##.##. .##..... ..#####. ......##
        ..###.## ..#####. .######. .##..... .####### ..#####. .##.#.## .######.
        ........ ........ ........ ........ .##...## ........ ........ ........
A8-AF:  ........ ...#.#.. ........ ........ ........ ........ ........ ........
        ........ ....#... ........ ........ ........ ........ ........ ........
        .##...## .##...## .##..##. ...##### .##...## .##...## ..#####. .#######
        .##..### .##..### .##.##.. ..##..## .###.### .##...## .##...## .##...##
        .##.#.## .##.#.## .####... ..##..## .####### .####### .##...## .##...##
        .###..## .###..## .##.##.. ..##..## .##.#.## .##...## .##...## .##...##
        .##...## .##...## .##..##. .##...## .##...## .##...## ..#####. .##...##
        ........ ........ ........ ........ ........ ........ ........ ........
)");

// The rest of the small alphabet, р to я. The last glyph, я at EFh, is also copied to codes after
// F0h, so redrawing it changes those too.
constexpr auto kSmallE0 = GlyphsFromArt<16>(R"(
E0-E7:  ........ ........ ........ ........ ........ ........ ........ ........
        ........ ........ ........ ........ ....#... ........ ........ ........
        .######. ...####. .######. .##...## ..#####. .##...## .##..##. .##...##
        .##...## ..##..## ...##... .##...## .##.#.## ..##.##. .##..##. .##...##
        .######. ..##.... ...##... ..###### .##.#.## ...###.. .##..##. ..######
        .##..... ..##..## ...##... ......## ..#####. ..##.##. .##..##. ......##
        .##..... ...####. ...##... .######. ....#... .##...## .####### ......##
        ........ ........ ........ ........ ........ ........ ......## ........
E8-EF:  ........ ........ ........ ........ ........ ........ ........ ........
        ........ ........ ........ ........ ........ ........ ........ ........
        .##.#.## .##.#.## .###.... .##...## .##..... ..#####. .##..##. ...#####
        .##.#.## .##.#.## ..##.... .##...## .##..... .##...## .##.#..# ..###.##
        .##.#.## .##.#.## ..#####. .####.## .######. ....#### .####..# ...#####
        .##.#.## .##.#.## ..##..## .##.#.## .##...## .##...## .##.#..# ...##.##
        .####### .####### ..#####. .####.## .######. ..#####. .##..##. ..##..##
        ........ ......## ........ ........ ........ ........ ........ ........
)");

using Rows = GlyphRows;
constexpr Rows kShade2 = {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88};
// Each row lights every third pixel, one column further right than the row above: columns 0, 3, 6,
// then 1, 4, 7, then 2, 5. The rows give diagonal stripes.
constexpr Rows kShade3 = {0x92, 0x49, 0x24, 0x92, 0x49, 0x24, 0x92, 0x49};
constexpr Rows kShade4 = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
// All eight rows are set, so bars in cells stacked one above the other join into an unbroken line.
constexpr Rows kBar = {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
constexpr Rows kYo = {0x66, 0x00, 0x7E, 0x60, 0x7C, 0x60, 0x7E, 0x00};
constexpr Rows kRoot = {0x00, 0x0F, 0x0C, 0xEC, 0x6C, 0x3C, 0x3C, 0x00};

// German letters at their code page 437 places; the capitals' slots hold
// the small letters.
constexpr Rows kSmallUUmlaut = {0x48, 0x00, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0x00};
// Row 0 holds the dots, row 1 the gap and rows 2-6 the letter. The German letters leave pixel
// column 7 empty, where the Cyrillic art leaves column 0.
constexpr Rows kSmallAUmlaut = {0x28, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00};
constexpr Rows kSmallOUmlaut = {0x48, 0x00, 0x78, 0xCC, 0xCC, 0xCC, 0x78, 0x00};
constexpr Rows kSharpS = {0x38, 0x64, 0x78, 0x64, 0x64, 0x78, 0x60, 0xC0};

// Writes one glyph over whatever its slot held, so the last call for a code wins. Code 81h takes
// bytes (81h - 80h) * 8 = 8 to 15. Codes must lie in 80h-FFh; since the tables are constant
// expressions, an index outside the array fails to compile.
constexpr void Put(GlyphTable& t, int code, const Rows& rows) {
  for (size_t r = 0; r < 8; ++r) t[(code - 0x80u) * 8 + r] = rows[r];
}

// Writes consecutive glyphs, eight bytes each, from first_code on; the array's size sets how many.
// Sixteen glyphs from E0h fill bytes 768 to 895.
template <size_t N>
constexpr void PutRun(GlyphTable& t, int first_code, const std::array<uint8_t, N>& bytes) {
  for (size_t i = 0; i < N; ++i) t[(first_code - 0x80u) * 8 + i] = bytes[i];
}

constexpr GlyphTable MakeCyrillic() {
  GlyphTable t{};
  PutRun(t, 0x80, kCapitals);
  PutRun(t, 0xA0, kSmallA0);
  PutRun(t, 0xE0, kSmallE0);
  Put(t, 0xB0, kShade2);
  Put(t, 0xB1, kShade3);
  Put(t, 0xB2, kShade4);
  // All 45 codes from B3h to DFh share the vertical bar, so corners, crosses and horizontal lines
  // of the code page look the same as it.
  for (int c = 0xB3; c <= 0xDF; ++c) Put(t, c, kBar);
  Put(t, 0xF0, kYo);
  Rows ya{};
  // Reads я back from bytes 888-895 of the table, so the run at E0h must already be in place;
  // before it these rows would be zero.
  for (size_t r = 0; r < 8; ++r) ya[r] = t[(0xEFu - 0x80u) * 8 + r];
  for (int c = 0xF1; c <= 0xFF; ++c) Put(t, c, ya);
  // Has to follow the loop above, which also fills F2h with я and would overwrite this glyph.
  Put(t, 0xF2, kRoot);
  return t;
}

// The seven slots replaced held Б, Д, О, Ф, Щ, Ъ and small с, so text using those letters shows
// German ones while this table is selected.
constexpr GlyphTable MakeUmlaut() {
  GlyphTable t = MakeCyrillic();
  Put(t, 0x81, kSmallUUmlaut);
  Put(t, 0x84, kSmallAUmlaut);
  Put(t, 0x8E, kSmallAUmlaut);
  Put(t, 0x94, kSmallOUmlaut);
  Put(t, 0x99, kSmallOUmlaut);
  Put(t, 0x9A, kSmallUUmlaut);
  Put(t, 0xE1, kSharpS);
  return t;
}

}  // namespace

constexpr GlyphTable kCyrillic = MakeCyrillic();
constexpr GlyphTable kUmlaut = MakeUmlaut();
// These are the objects SelectGlyphTable tells apart by address; being initialised from constants,
// they are filled before any code runs.
const GlyphTable CyrillicGlyphs = kCyrillic;
const GlyphTable UmlautGlyphs = kUmlaut;

// Records both addresses together, because SelectGlyphTable needs each of them to be set before it
// trusts either.
void PlaceGlyphTables(Game& g) {
  g.s.CyrillicGlyphsAt = g.pc.memory.PlaceProgramData(CyrillicGlyphs);
  g.s.UmlautGlyphsAt = g.pc.memory.PlaceProgramData(UmlautGlyphs);
}

void SelectGlyphTable(Game& g, const GlyphTable& table) {
  // A table that was never placed would leave the vector at 0000h:0000h,
  // which blanks every letter of codes 80h-FFh.
  if (g.s.CyrillicGlyphsAt == FarPtr{} || g.s.UmlautGlyphsAt == FarPtr{}) PlaceGlyphTables(g);
  // Compares addresses, not contents: pass UmlautGlyphs itself, since a copy of it, or any other
  // table, selects the Cyrillic one.
  const FarPtr at = &table == &UmlautGlyphs ? g.s.UmlautGlyphsAt : g.s.CyrillicGlyphsAt;
  // Only the vector changes and no glyph bytes are copied, so switching back and forth is cheap.
  g.pc.memory.WriteVector(kGlyphVector, at);
}

}  // namespace syn
