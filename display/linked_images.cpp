#include "display/linked_images.h"

#include <algorithm>
#include <array>

#include "pc/graphics_impl.h"

namespace syn {
namespace {

// The driver the library accepts: its magic and name, version 1.0, and the
// one mode the game uses (640 x 350, 16 colours, 2 pages).
constexpr std::array<uint8_t, driver_image::kBytes> MakeDriverImage() {
  using namespace driver_image;
  std::array<uint8_t, kBytes> image{};
  std::copy(kMagic.begin(), kMagic.end(), image.begin());
  std::copy(kName.begin(), kName.end(), image.begin() + 8);
  image[16] = kVersionMajor;
  image[17] = kVersionMinor;
  image[18] = kBytes;                                                     // the image's length, a word
  image[20] = 1;                                                          // modes
  constexpr std::array<uint8_t, 6> kMode{0x80, 0x02, 0x5E, 0x01, 16, 2};  // 640 x 350, colours, pages
  std::copy(kMode.begin(), kMode.end(), image.begin() + 21);
  return image;
}

constexpr std::array<uint8_t, driver_image::kBytes> kDriver = MakeDriverImage();

}  // namespace

std::span<const uint8_t> EgaVgaDriverImage() { return kDriver; }

}  // namespace syn
