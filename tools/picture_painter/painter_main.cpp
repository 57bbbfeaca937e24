// synonyms-painter OUT_DIR [PREVIEW_DIR]: draws the game's four pictures and
// writes Help.Pic, Work3.Pic, Zag.Pic and Zast.Pic into OUT_DIR, and, when
// asked, a PNG of each into PREVIEW_DIR.
// synonyms-painter --icon SIZE OUT.png: draws the program's icon, SIZE
// pixels square.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/palette.h"
#include "imaging/png_file.h"
#include "platform/ega.h"
#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"
#include "tools/picture_painter/canvas.h"

namespace {

void WritePicture(const std::filesystem::path& file, const std::vector<uint8_t>& indexes) {
  const std::vector<uint8_t> bytes = syn::picture::EncodePictureFile(indexes);
  if (bytes.size() - syn::picture::kHeaderBytes > syn::picture::kLargestBody)
    throw std::runtime_error(file.string() + ": the body would be too long");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

std::array<uint32_t, 16> GamePaletteRgb() {
  std::array<uint32_t, 16> palette{};
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = syn::EgaAdapter::ColourValueToRgb(uint8_t(syn::GamePalette[i + 1]));
  return palette;
}

void WritePreview(const std::filesystem::path& file, const std::vector<uint8_t>& indexes) {
  syn::WritePngIndexed(file, syn::picture::kWidth, syn::picture::kHeight, indexes,
                       GamePaletteRgb());
}

int PaintIconFile(const std::string& size_text, const std::filesystem::path& file) {
  const int size = std::atoi(size_text.c_str());
  if (size < 16 || size > syn::EgaAdapter::kHeight) {
    std::fprintf(stderr, "synonyms-painter: an icon is 16 to %d pixels, not '%s'\n",
                 syn::EgaAdapter::kHeight, size_text.c_str());
    return 2;
  }
  syn::WritePngIndexed(file, size, size, syn::paint::PaintIcon(size), GamePaletteRgb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icon = argc > 1 && std::string(argv[1]) == "--icon";
  if (argc < 2 || argc > 4 || icon != (argc == 4)) {
    std::fprintf(stderr, "usage: synonyms-painter OUT_DIR [PREVIEW_DIR]\n"
                         "       synonyms-painter --icon SIZE OUT.png\n");
    return 2;
  }
  try {
    if (argc == 4) return PaintIconFile(argv[2], argv[3]);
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
    for (const Picture& p : pictures) {
      const std::vector<uint8_t> indexes = p.paint();
      WritePicture(out / (std::string(p.name) + ".Pic"), indexes);
      if (argc == 3) {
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
