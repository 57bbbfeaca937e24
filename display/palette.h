// The game palette: index 0 white, 15 black, border black.
#pragma once

#include <array>
#include <cstdint>

namespace syn {

class Machine;

// The palette record: a count byte (16), then the 16 EGA colour values.
extern const std::array<int8_t, 17> GamePalette;

// Sets the adapter's palette from GamePalette.
void SetGamePalette(Machine& pc);

}  // namespace syn
