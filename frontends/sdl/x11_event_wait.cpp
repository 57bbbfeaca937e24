/*
 * Finds the X connection's descriptor once, at construction, then waits on it with ppoll after
 * checking the events Xlib already holds.
 */
#include "frontends/sdl/x11_event_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>
#include <string>

namespace syn {

X11EventWait::X11EventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) != "x11") return;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version the caller was built with, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display != nullptr) {
    display_ = info.info.x11.display;
    fd_ = XConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

// Call only when IsAvailable() is true: on X11 builds display_ is used unchecked.
bool X11EventWait::Wait(int64_t timeout_us) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // Events the connection read while answering other requests wait in its
  // own queue, where poll cannot see them.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
#endif
  if (timeout_us < 0) timeout_us = 0;
  pollfd p{fd_, POLLIN, 0};
  const timespec timeout{static_cast<time_t>(timeout_us / 1'000'000),
                         static_cast<long>(timeout_us % 1'000'000 * 1000)};
  // A timeout (0) and a signal (-1) both give false.
  return ppoll(&p, 1, &timeout, nullptr) > 0;
}

}  // namespace syn
