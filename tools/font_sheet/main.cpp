// synonyms-fontsheet OUT.png: draws, with the game's graphics library on the
// emulated adapter, every stroked letter the game uses at the two sizes it
// uses, a sample of the round board's top and circles, both glyph tables
// and the library's ASCII font, and writes the two pages one above the
// other, each pixel doubled, as a PNG file.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "display/glyphs.h"
#include "display/linked_images.h"
#include "imaging/png_file.h"
#include "pc/codepage.h"
#include "pc/graphics.h"

namespace {

using syn::Graphics;

constexpr int kWhite = 15;
constexpr int kGrey = 7;
constexpr int kYellow = 14;

void StrokedRow(Graphics& g, int y, const std::string& letters, int pitch, int mult_y) {
  g.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
  g.SetUserCharSize(3, 3, mult_y, 3);
  int x = 8;
  for (char c : letters) {
    g.OutTextXY(x, y, std::string(1, c));
    x += pitch;
  }
  g.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
}

// Codes first..first+count-1 of the bitmap font, 32 to a line.
void BitmapRows(Graphics& g, int y, int first, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string s(1, static_cast<char>(first + i));
    g.OutTextXY(8 + (i % 32) * 16, y + (i / 32) * 12, s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synonyms-fontsheet OUT.png\n";
    return 2;
  }
  try {
    syn::EgaAdapter ega;
    syn::Memory memory(ega);
    Graphics g(memory, ega);
    if (g.RegisterBGIdriver(syn::EgaVgaDriverImage()) < 0 || g.RegisterBGIfont(syn::TriplexFontImage()) < 0)
      throw std::runtime_error("driver or font image refused");
    int driver = Graphics::kEga, mode = Graphics::kEgaHiMode, result = 0;
    g.InitGraph(driver, mode, "", &result);
    if (result != 0) throw std::runtime_error("graphics mode refused");

    const std::string caps = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string smalls = "abcdefghijklmnopqrstuvwxyz";
    const std::string extra = "( )\x84\x94\x81\xE1";

    // Page 0: the stroked font.
    g.SetActivePage(0);
    g.SetColor(kWhite);
    const std::string prompt = syn::Utf8ToCp866("ПОДБЕРИТЕ СИНОНИМ К СЛОВУ (ВЫРАЖЕНИЮ) ");
    // The tables in the program's data segment, as the game places them.
    const syn::FarPtr cyrillic = memory.PlaceProgramData(syn::CyrillicGlyphs);
    const syn::FarPtr umlaut = memory.PlaceProgramData(syn::UmlautGlyphs);
    memory.WriteVector(0x1F, cyrillic);
    g.OutTextXY(252, 9, prompt);
    StrokedRow(g, 14, "(Gef\x84hrlich)", 20, 2);
    StrokedRow(g, 40, caps, 24, 3);
    StrokedRow(g, 80, smalls, 24, 3);
    StrokedRow(g, 120, extra + " \x8E\x99\x9A", 24, 3);
    StrokedRow(g, 160, caps, 24, 2);
    StrokedRow(g, 188, smalls, 24, 2);
    StrokedRow(g, 216,
               extra +
                   " Stra\xE1"
                   "e",
               20, 2);
    // A row of the board's circles with letters in them.
    g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kThickWidth);
    const std::string in_circles = "AMWgmj\x84\xE1";
    for (size_t i = 0; i < in_circles.size(); ++i) {
      const int x = 40 + static_cast<int>(i) * 60;
      g.SetColor(kYellow);
      g.Circle(x, 300, 25);
      const std::vector<uint8_t> solid(8, 0xFF);
      g.SetFillPattern(solid, kGrey);
      g.FloodFill(x, 300, kYellow);
      g.SetColor(0);
      g.SetTextStyle(Graphics::kTriplexFont, Graphics::kHorizontal, 2);
      g.SetUserCharSize(3, 3, 3, 3);
      g.OutTextXY(x - 8, 278, std::string(1, in_circles[i]));
      g.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
    }
    g.SetLineStyle(Graphics::kSolidLine, 0, Graphics::kNormalWidth);

    // Page 1: the bitmap font and the two glyph tables.
    g.SetActivePage(1);
    g.SetColor(kWhite);
    BitmapRows(g, 8, 0x20, 96);
    memory.WriteVector(0x1F, cyrillic);
    BitmapRows(g, 56, 0x80, 128);
    memory.WriteVector(0x1F, umlaut);
    BitmapRows(g, 116, 0x80, 128);
    memory.WriteVector(0x1F, cyrillic);
    g.OutTextXY(8, 180, prompt);
    g.OutTextXY(8, 196, syn::Utf8ToCp866("По первой букве отгадайте и введите СИНОНИМ"));
    g.OutTextXY(8, 208, "MAX 10 20 0123456789 Hello, world! (Test) [a-z]");
    memory.WriteVector(0x1F, umlaut);
    g.OutTextXY(8, 220,
                "Gr\x81\xE1"
                "e \x84\x94\x81\xE1");
    memory.WriteVector(0x1F, cyrillic);
    g.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 2);
    g.OutTextXY(8, 240, syn::Utf8ToCp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
    g.OutTextXY(8, 260, syn::Utf8ToCp866("абвгдежзийклмнопрстуфхцчшщъыьэюя"));
    g.OutTextXY(8, 280, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    g.OutTextXY(8, 300, "abcdefghijklmnopqrstuvwxyz!?.,");
    // Words with the letters that are easiest to mistake for one another.
    g.SetTextStyle(Graphics::kDefaultFont, Graphics::kHorizontal, 1);
    g.OutTextXY(8, 324, syn::Utf8ToCp866("ИСПОЛЬЗУЙТЕ НАЙДЕНО ЗНАЧЕНИЕ ЭТО ШЩ  глупый минимум зэ шщ"));

    constexpr int kScale = 2;
    const int width = syn::EgaAdapter::kWidth * kScale;
    const int height = syn::EgaAdapter::kHeight * 2 * kScale + 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x404040);
    for (int page = 0; page < 2; ++page) {
      const uint16_t base = page == 0 ? 0 : syn::EgaAdapter::kPage1Offset;
      for (int y = 0; y < syn::EgaAdapter::kHeight; ++y)
        for (int x = 0; x < syn::EgaAdapter::kWidth; ++x) {
          const int index = ega.PixelIndex(base, x, y);
          const uint32_t rgb = syn::EgaAdapter::ColourValueToRgb(ega.PaletteRegister(index));
          for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx) {
              const int oy = page * (syn::EgaAdapter::kHeight * kScale + 4) + y * kScale + dy;
              pixels[static_cast<size_t>(oy) * width + x * kScale + dx] = rgb;
            }
        }
    }
    syn::WritePngRgb(argv[1], width, height, pixels);
  } catch (const std::exception& e) {
    std::cerr << "synonyms-fontsheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
