// Windows has no X11 connection to wait on: the front end uses SDL's wait.
#include "frontends/sdl/x11_event_wait.h"

namespace syn {

X11EventWait::X11EventWait(SDL_Window*) {}

bool X11EventWait::Wait(int64_t) { return false; }

}  // namespace syn
