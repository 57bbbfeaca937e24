#include "display/linked_images.h"

#include "platform/graphics_impl.h"

namespace syn {
namespace {

// The driver the library accepts: its name, version 1.0, and the one mode
// the game uses (640 x 350, 16 colours, 2 pages).
constexpr uint8_t kDriver[driver_image::kBytes] = {
    'S', 'Y', 'N', 'D', 'R', 'V', 0x1A, 0,         // magic
    'E', 'G', 'A', 'V', 'G', 'A', 0, 0,            // name
    driver_image::kVersionMajor, driver_image::kVersionMinor,
    driver_image::kBytes, 0,                       // image length
    1,                                             // modes
    0x80, 0x02, 0x5E, 0x01, 16, 2,                 // 640 x 350, colours, pages
};

}  // namespace

std::span<const uint8_t> EgaVgaDriverImage() { return kDriver; }

}  // namespace syn
