/*
 * Keeps a converted copy of the adapter's shown page and reports which parts of it changed. Each
 * update first compares the settings that affect the whole picture; if one differs, everything is
 * converted again. Otherwise the plane bytes are compared with the kept copy, and only the spans
 * that differ are converted. The kept planes, palette and start address have to match the pixels,
 * since the next comparison relies on them.
 */
#include "frontends/pixels/shown_page.h"

#include <algorithm>
#include <cstddef>

#include "pc/ega.h"

namespace syn {
namespace {

constexpr int kPageBytes = EgaAdapter::kBytesPerRow * EgaAdapter::kHeight;

size_t PlaneIndex(int plane, int row, int column) {
  return static_cast<size_t>(plane) * kPageBytes + static_cast<size_t>(row) * EgaAdapter::kBytesPerRow +
         static_cast<size_t>(column);
}

}  // namespace

ShownPage::ShownPage()
    : pixels_(static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight, 0),
      planes_(static_cast<size_t>(4) * kPageBytes, 0) {}

void ShownPage::ConvertAll(const EgaAdapter& ega) {
  ega.RenderShownPage(pixels_.data());
  start_ = ega.StartAddress();
  // The 16-bit cast wraps the address: with a start of 0xFFFF, byte 1 of the page is read from
  // offset 0.
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < kPageBytes; ++i)
      planes_[static_cast<size_t>(p) * kPageBytes + static_cast<size_t>(i)] =
          ega.PlaneByte(p, static_cast<uint16_t>(start_ + i));
  for (int i = 0; i < 16; ++i) palette_[static_cast<size_t>(i)] = ega.PaletteRegister(i);
  border_ = ega.Border();
  border_rgb_ = EgaAdapter::ColourValueToRgb(border_);
  have_page_ = true;
}

std::vector<PixelRect> ShownPage::Update(const EgaAdapter& ega, bool& whole) {
  // Before the first conversion have_page_ is false, which forces a whole one.
  bool same_setting = have_page_ && ega.StartAddress() == start_ && ega.Border() == border_;
  for (int i = 0; i < 16 && same_setting; ++i)
    same_setting = ega.PaletteRegister(i) == palette_[static_cast<size_t>(i)];
  whole = !same_setting;
  if (whole) {
    ConvertAll(ega);
    return {PixelRect{0, 0, EgaAdapter::kWidth, EgaAdapter::kHeight}};
  }
  std::array<uint32_t, 16> rgb{};
  for (int i = 0; i < 16; ++i)
    rgb[static_cast<size_t>(i)] = EgaAdapter::ColourValueToRgb(palette_[static_cast<size_t>(i)]);
  // Runs of rows with changes become one rectangle each (the byte columns
  // any of their rows changed in), so that a letter in a corner and a bar
  // in the middle are two small rectangles, not one that spans both.
  std::vector<PixelRect> changed;
  PixelRect run;
  for (int row = 0; row < EgaAdapter::kHeight; ++row) {
    const auto row_offset = static_cast<uint16_t>(start_ + row * EgaAdapter::kBytesPerRow);
    // Starts as an empty span, so a row without changes leaves col0 >= col1.
    int col0 = EgaAdapter::kBytesPerRow, col1 = 0;
    for (int column = 0; column < EgaAdapter::kBytesPerRow; ++column) {
      const auto offset = static_cast<uint16_t>(row_offset + column);
      bool differs = false;
      for (int p = 0; p < 4; ++p) {
        // The four planes are compared and stored without stopping at the first difference; a
        // plane left out would be reported as changed again next time.
        uint8_t& kept = planes_[PlaneIndex(p, row, column)];
        const uint8_t now = ega.PlaneByte(p, offset);
        differs |= kept != now;
        kept = now;
      }
      if (!differs) continue;
      col0 = std::min(col0, column);
      // Columns rise, so the last change sets the exclusive end: changes in columns 3 and 7 give 3
      // to 8, pixels 24 to 63.
      col1 = column + 1;
    }
    if (col0 >= col1) {
      if (!run.IsEmpty()) changed.push_back(run);
      run = PixelRect{};
      continue;
    }
    for (int x = col0 * 8; x < col1 * 8; ++x)
      pixels_[static_cast<size_t>(row) * EgaAdapter::kWidth + static_cast<size_t>(x)] =
          rgb[static_cast<size_t>(ega.PixelIndex(start_, x, row))];
    // Row 10 with column 2 changed and row 11 with column 5 give one rectangle {16, 10, 48, 12}.
    run = run.IsEmpty() ? PixelRect{col0 * 8, row, col1 * 8, row + 1}
                        : PixelRect{std::min(run.x0, col0 * 8), run.y0, std::max(run.x1, col1 * 8), row + 1};
  }
  // A run that reaches the last row has no unchanged row after it to close it.
  if (!run.IsEmpty()) changed.push_back(run);
  return changed;
}

}  // namespace syn
