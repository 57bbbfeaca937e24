// synonyms-painter OUT_DIR [PREVIEW_DIR]: draws the game's four pictures and
// writes Help.Pic, Work3.Pic, Zag.Pic and Zast.Pic into OUT_DIR, and, when
// asked, a PNG of each into PREVIEW_DIR.
// synonyms-painter --icon SIZE OUT.png: draws the program's icon, SIZE
// pixels square.
// synonyms-painter --window-icon SIZE OUT.h: the same icon as a C++ header
// the window compiles in (kWindowIconSize, kWindowIconPixels as 0xAARRGGBB).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/palette.h"
#include "imaging/png_file.h"
#include "pc/ega.h"
#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"
#include "tools/picture_painter/canvas.h"

namespace {

// Encodes and checks the whole file in memory before opening the output, so a body that is too
// long leaves an existing file untouched. The subtraction cannot wrap, because the encoded file
// starts with a full header.
void WritePicture(const std::filesystem::path& file, const std::vector<uint8_t>& indexes) {
  const std::vector<uint8_t> bytes = syn::picture::EncodePictureFile(indexes);
  if (bytes.size() - syn::picture::kHeaderBytes > syn::picture::kLargestBody)
    throw std::runtime_error(file.string() + ": the body would be too long");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes, so the stream is tested only afterwards; the one test also
  // catches a failed open or write.
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// Colour index i takes its value from GamePalette[i + 1], so index 0 reads entry 1 and index 15
// reads entry 16.
std::array<uint32_t, 16> GamePaletteRgb() {
  std::array<uint32_t, 16> palette{};
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = syn::EgaAdapter::ColourValueToRgb(uint8_t(syn::GamePalette[i + 1]));
  return palette;
}

void WritePreview(const std::filesystem::path& file, const std::vector<uint8_t>& indexes) {
  syn::WritePngIndexed(file, syn::picture::kWidth, syn::picture::kHeight, indexes, GamePaletteRgb());
}

// The icon's colours: the game's palette and, past it, the clear corners.
std::vector<uint32_t> IconPaletteRgb() {
  const std::array<uint32_t, 16> game = GamePaletteRgb();
  std::vector<uint32_t> palette(game.begin(), game.end());
  // This entry must land at position 16, the value of kIconClear, so that clear pixels have a
  // colour to look up. Whether they show is decided by the alpha or opacity the writers add.
  palette.push_back(0x000000);
  return palette;
}

// Writes the icon as C++ source, eight pixels to a line; the comma after the last one is allowed
// in an initialiser list.
void WriteWindowIconHeader(const std::filesystem::path& file, int size, const std::vector<uint8_t>& icon) {
  const std::vector<uint32_t> palette = IconPaletteRgb();
  std::ofstream out(file, std::ios::trunc);
  out << "// Made by synonyms-painter --window-icon: the program's icon for its window,\n"
         "// row by row, 0xAARRGGBB.\n#pragma once\n\n#include <cstdint>\n\nnamespace syn {\n\n"
      << "inline constexpr int kWindowIconSize = " << size << ";\n"
      << "inline constexpr uint32_t kWindowIconPixels[] = {";
  // Each word needs 11 characters: "0x", eight digits and the closing zero.
  char word[16];
  for (size_t i = 0; i < icon.size(); ++i) {
    // A clear pixel gets alpha 0 and the black palette entry, giving 0x00000000; the others are
    // fully opaque.
    const uint32_t alpha = icon[i] == syn::paint::kIconClear ? 0 : 0xFF000000u;
    std::snprintf(word, sizeof word, "0x%08X", unsigned(alpha | palette[icon[i]]));
    out << (i % 8 == 0 ? "\n    " : " ") << word << ',';
  }
  out << "\n};\n\n}  // namespace syn\n";
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// Returns the exit status: 2 for a refused size, 0 when the file is written. Write failures leave
// as exceptions for main to report.
int PaintIconFile(const std::string& form, const std::string& size_text, const std::filesystem::path& file) {
  // Text that does not start with a number gives 0, which the range check below refuses.
  const int size = std::atoi(size_text.c_str());
  // The upper limit is the page height, because the icon is drawn on the canvas page and copied
  // out of it.
  if (size < 16 || size > syn::EgaAdapter::kHeight) {
    std::fprintf(stderr, "synonyms-painter: an icon is 16 to %d pixels, not '%s'\n", syn::EgaAdapter::kHeight,
                 size_text.c_str());
    return 2;
  }
  const std::vector<uint8_t> icon = syn::paint::PaintIcon(size);
  if (form == "--window-icon") {
    WriteWindowIconHeader(file, size, icon);
  } else {
    // One opacity for each of the 17 palette entries, all opaque except the last.
    std::vector<uint8_t> opacity(syn::paint::kIconClear + 1, 0xFF);
    opacity[syn::paint::kIconClear] = 0;
    syn::WritePngIndexed(file, size, size, icon, IconPaletteRgb(), opacity);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  const bool icon = first == "--icon" || first == "--window-icon";
  // The icon forms need exactly three arguments and the picture form one or two. For example,
  // "--icon 48" gives argc 3 with icon true, so the two sides differ and the usage is shown.
  if (argc < 2 || argc > 4 || icon != (argc == 4)) {
    std::fprintf(stderr,
                 "usage: synonyms-painter OUT_DIR [PREVIEW_DIR]\n"
                 "       synonyms-painter --icon SIZE OUT.png\n"
                 "       synonyms-painter --window-icon SIZE OUT.h\n");
    return 2;
  }
  // Exceptions from painting or writing end in the handler below with status 1, which keeps them
  // apart from status 2 for a wrong call.
  try {
    if (argc == 4) return PaintIconFile(first, argv[2], argv[3]);
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    struct Picture {
      const char* name;
      std::vector<uint8_t> (*paint)();
    };
    const Picture pictures[] = {{"Zast", syn::paint::PaintTitle},
                                {"Help", syn::paint::PaintHelp},
                                {"Work3", syn::paint::PaintBoard},
                                {"Zag", syn::paint::PaintTimeOut}};
    // Each picture is painted and written before the next is begun, so a failure leaves the
    // earlier files in place.
    for (const Picture& p : pictures) {
      const std::vector<uint8_t> indexes = p.paint();
      WritePicture(out / (std::string(p.name) + ".Pic"), indexes);
      if (argc == 3) {
        // Harmless to repeat for each picture: a directory that already exists is not an error.
        std::filesystem::create_directories(argv[2]);
        WritePreview(std::filesystem::path(argv[2]) / (std::string(p.name) + ".png"), indexes);
      }
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synonyms-painter: %s\n", e.what());
    return 1;
  }
}
