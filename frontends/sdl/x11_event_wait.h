// Waiting for the window's input at the cost of one system call, where the
// window is on X11.
//
// SDL's own wait reads the X connection through a dozen calls on every
// wake-up, and a round wakes about twenty times a second (the PC clock's
// ticks) with nothing to read; measured under Xvfb, those reads alone are
// half of a waiting round's processor time. This waits on the connection
// directly (after looking at what the connection has read already), so an
// idle wake-up costs one poll and SDL reads the connection only when there
// is input. Elsewhere (Wayland, other systems) it is unavailable and the
// front end uses SDL's wait.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace syn {

class X11EventWait {
 public:
  // Available only when SDL's video driver is "x11".
  explicit X11EventWait(SDL_Window* window);
  bool IsAvailable() const { return fd_ >= 0; }

  // Blocks until input for the program is waiting on the connection or
  // timeout_us has passed; true when input is waiting. A signal ends it.
  bool Wait(int64_t timeout_us);

 private:
  void* display_ = nullptr;
  int fd_ = -1;
};

}  // namespace syn
