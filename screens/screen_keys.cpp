/*
 * Turns the console's one or two reads per key into one ScreenKey, acting on F10 before the caller
 * sees it.
 */
#include "screens/screen_keys.h"

#include "data/ways_out.h"
#include "pc/machine.h"

namespace syn {

ScreenKey ReadScreenKey(Game& g) {
  Console& console = g.pc.console;
  const uint8_t key = console.ReadKey();
  if (key != 0) return {false, key};
  const uint8_t scan = console.ReadKey();
  if (scan == kScanF10) QuitGame(g);
  return {true, scan};
}

}  // namespace syn
