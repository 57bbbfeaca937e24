// The browser's names of key positions (KeyboardEvent.code, named after the
// key's place on a US keyboard whatever the layout) as the key positions of
// frontends/sdl/sdl_keys.h.
#pragma once

#include <string_view>

namespace syn {

// 0 for a position the translation has no use for.
int KeyPositionOfCode(std::string_view code);

}  // namespace syn
