// Reading keys on the screens that wait for one: an extended key arrives as
// 0 followed by its scan code, and both are always read; F10 ends the program
// on every such screen.
#pragma once

#include <cstdint>

#include "pc/pc_facts.h"
#include "state/state.h"

namespace syn {

constexpr uint8_t kBackspaceKey = 0x08;
constexpr uint8_t kEnterKey = 0x0D;
constexpr uint8_t kSpaceKey = 0x20;
using pc::kScanF10;

struct ScreenKey {
  bool extended = false;
  uint8_t code = 0;  // the character, or an extended key's scan code
  // An ordinary key giving `character`; an extended key whose scan code
  // happens to be that byte is not it.
  bool Is(uint8_t character) const { return !extended && code == character; }
};

// Reads one key, and the scan code after a 0; F10 ends the program through
// QuitGame.
ScreenKey ReadScreenKey(Game& g);

}  // namespace syn
