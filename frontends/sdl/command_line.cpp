/*
 * Turns the parsed options into the window's settings; reading them in order lets the later of
 * --fullscreen and --window win.
 */
#include "frontends/sdl/command_line.h"

namespace syn {

WindowOptions WindowOptionsOf(const ParsedArguments& parsed) {
  WindowOptions o;
  o.mute = parsed.Has(OptionId::kMute);
  for (const GivenOption& given : parsed.given) {
    if (given.id == OptionId::kFullScreen) o.full_screen = true;
    if (given.id == OptionId::kWindow) o.full_screen = false;
  }
  return o;
}

}  // namespace syn
