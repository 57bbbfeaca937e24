/*
 * Sets up a whole machine in graphics mode for tests of a round and compares the pixels the game
 * leaves with what a test expects. The constructor does the start-up steps in order, after which a
 * test fills in entries and times, runs game code on the rig and looks at the result. The pixel
 * checks take the visible page as the result and the work page as the background it should keep.
 * The two text checks draw the expected letters on a second machine, so the rig being tested is
 * only read.
 */
#include "tests/game/round_rig.h"

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "display/pages.h"
#include "display/palette.h"
#include "display/pictures.h"
#include "game/round.h"
#include "pc/codepage.h"
#include "state/glyph_vector.h"

namespace syn::test {
namespace {

HeadlessOptions OptionsFor(const RigOptions& rig, std::ostringstream& tones) {
  HeadlessOptions o;
  o.start_us = rig.start_us;
  o.trace = rig.trace_tones ? &tones : nullptr;
  return o;
}

}  // namespace

// Members are built in the order the class declares them: tones_ comes before fe, which may get a
// pointer to it, then pc is built on fe and g on pc. Reordering the declarations would hand out
// objects not yet built.
RoundRig::RoundRig(std::string_view script, RigOptions options)
    : start_us_(options.start_us),
      fe(ParseReplayScript(script), OptionsFor(options, tones_)),
      pc(fe, dir.path()),
      g(pc) {
  fe.Attach(pc.ega);
  PlaceGlyphTables(g);
  pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
  pc.graph.RegisterBGIfont(TriplexFontImage());
  // Must come before SelectGlyphTable, which overwrites vector 1Fh; RestoreGlyphVector brings back
  // the value saved here.
  SaveGlyphVector(g);
  int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
  pc.graph.InitGraph(driver, mode, "");
  SelectGlyphTable(g, CyrillicGlyphs);
  SetGamePalette(pc);
  InitScreenTexts(g.s.Texts);
  LoadPictures(g);
  pc.console.SetQuitHook([] { throw Stopped{}; });
  g.s.SoundOn = true;
  g.s.InstructionsShown = true;  // start-up has shown them
  for (auto& row : g.s.ResultsTable) row = ResultEntry{std::string(kNameMax, '.'), EmptyScore};
  SetTime(1200);
}

// Writes this one slot and leaves WordCount as it is, so a caller building a longer list sets the
// count itself. Slots are used from 1 up.
void RoundRig::SetEntry(int index, std::string_view word, std::string_view synonym, std::string_view meaning) {
  g.s.WordList[index] = WordEntry{Utf8ToGerman(word), Utf8ToGerman(synonym), Utf8ToCp866(meaning)};
  RenewWorkingSynonyms(g.s);
}

void RoundRig::SetOnlyEntry(std::string_view word, std::string_view synonym, std::string_view meaning) {
  g.s.WordCount = 1;
  g.s.UsedCount = 0;
  SetEntry(1, word, synonym, meaning);
}

void RoundRig::SetTime(int32_t budget, int32_t cut, int32_t boost) {
  g.s.TimeBudget = budget;
  g.s.BudgetCut = cut;
  g.s.BudgetBoost = boost;
}

// Stopped unwinds out of the game code, and the game state and both pages stay as they were at
// that moment. Other exceptions pass through to the test.
bool RoundRig::RunGuessLoopUntilStopped() {
  try {
    RunGuessLoop(g);
    return true;
  } catch (const Stopped&) {
    return false;
  }
}

int RoundRig::Visible(int x, int y) const { return pc.ega.PixelIndex(kVisiblePageOffset, x, y); }
int RoundRig::Work(int x, int y) const { return pc.ega.PixelIndex(kWorkPageOffset, x, y); }

bool RoundRig::LikeBareBoard(int x1, int y1, int x2, int y2) const {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Visible(x, y) != Work(x, y)) return false;
  return true;
}

int RoundRig::CountColour(int colour, int x1, int y1, int x2, int y2) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Visible(x, y) == colour;
  return n;
}

std::vector<uint8_t> RoundRig::VisiblePixels() const {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight);
  for (int y = 0; y < EgaAdapter::kHeight; ++y)
    for (int x = 0; x < EgaAdapter::kWidth; ++x) out.push_back(static_cast<uint8_t>(Visible(x, y)));
  return out;
}

std::string KeysApart(std::string_view utf8, int gap_ms) {
  std::string script;
  // Decoding first gives a letter of several UTF-8 bytes, such as ä, a single key line. A wait
  // follows the last key too: "ab" with a gap of 100 gives key a, wait 100, key b, wait 100.
  for (char32_t c : DecodeUtf8(utf8))
    script += "key " + EncodeUtf8(std::u32string(1, c)) + "\nwait " + std::to_string(gap_ms) + "\n";
  return script;
}

namespace {

// A machine of its own in graphics mode, with the glyph tables and the stroked
// font, its shown page all colour 0: a text drawn there in colour 1 shows
// which pixels it sets.
struct Scratch {
  HeadlessFrontEnd fe{ReplayScript{}};
  Machine pc{fe};
  Game game{pc};
  Scratch() {
    PlaceGlyphTables(game);
    pc.graph.RegisterBGIdriver(EgaVgaDriverImage());
    pc.graph.RegisterBGIfont(TriplexFontImage());
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode;
    pc.graph.InitGraph(driver, mode, "");
    pc.graph.SetFillStyle(Graphics::kSolidFill, 0);
    pc.graph.Bar(0, 0, 639, 349);
    pc.graph.SetColor(1);
  }
  bool Glyph(int x, int y) const { return pc.ega.PixelIndex(kVisiblePageOffset, x, y) == 1; }
};

}  // namespace

bool ShowsText(const RoundRig& rig, std::string_view bytes, int x, int y, int colour, bool umlauts) {
  // The glyphs, drawn once at the top-left corner of a page of their own.
  Scratch scratch;
  SelectGlyphTable(scratch.game, umlauts ? UmlautGlyphs : CyrillicGlyphs);
  scratch.pc.graph.OutTextXY(0, 0, bytes);

  // One byte is one cell of 8 pixels, so the text must already be in the game's code page; three
  // bytes give a width of 24.
  const int width = 8 * static_cast<int>(bytes.size());
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < width; ++dx) {
      // A pixel outside the glyphs must match the board at the same place, so stray pixels inside
      // the rectangle fail the check as surely as lacking ones.
      const int want = scratch.Glyph(dx, dy) ? colour : rig.Work(x + dx, y + dy);
      if (rig.Visible(x + dx, y + dy) != want) return false;
    }
  return true;
}

bool ShowsBottomWord(const RoundRig& rig, std::string_view bytes, int x, int x1, int x2) {
  Scratch scratch;
  Graphics& gr = scratch.pc.graph;
  gr.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  gr.SetUserCharSize(3, 3, 2, 3);
  // Each letter is placed by itself because the pitch is fixed at 19 pixels, whatever the font's
  // own letter widths: the third letter starts at x + 38.
  for (size_t i = 0; i < bytes.size(); ++i)
    gr.OutTextXY(x + 19 * static_cast<int>(i), 320, bytes.substr(i, 1));
  for (int y = 316; y <= 349; ++y)
    for (int px = x1; px <= x2; ++px)
      if (rig.Visible(px, y) != (scratch.Glyph(px, y) ? 15 : rig.Work(px, y))) return false;
  return true;
}

}  // namespace syn::test
