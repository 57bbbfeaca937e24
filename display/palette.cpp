#include "display/palette.h"

#include "pc/machine.h"

namespace syn {

// EGA colour values: bits 0-2 blue, green, red at two thirds, bits 3-5 the
// same at one third. White first, black last.
const std::array<int8_t, 17> GamePalette = {
    16,                                              // count
    0x3F, 0x3E, 0x04, 0x02, 0x3D, 0x3B, 0x38, 0x39,  // white yellow red green lmagenta lcyan dgrey lblue
    0x01, 0x07, 0x03, 0x05, 0x3A, 0x3C, 0x0E, 0x00,  // blue lgrey cyan magenta lgreen lred olive black
};

void SetGamePalette(Machine& pc) { pc.graph.SetAllPalette(GamePalette); }

}  // namespace syn
