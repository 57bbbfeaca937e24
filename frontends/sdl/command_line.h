// The window program's own options, read from the command line the shared
// option table parsed (frontends/options/option_table.h).
#pragma once

#include <optional>

#include "frontends/options/option_table.h"

namespace syn {

struct WindowOptions {
  bool mute = false;                // --mute: start with the sound off
  std::optional<bool> full_screen;  // --fullscreen / --window, the last given; unset: as last time
};

WindowOptions WindowOptionsOf(const ParsedArguments& parsed);

}  // namespace syn
