// Waiting for the window system's input at the cost of one system call.
//
// SDL's own wait reads its queue through several calls on every wake-up,
// and the game wakes often: a screen that waits for a key wakes every 10 ms,
// a round every millisecond. On X11 this waits on the display connection
// directly (and sees events the connection has already read), so an idle
// wake-up costs one poll and the queue is read only when there is input.
// Elsewhere it is unavailable and the front end uses SDL's wait.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace syn {

class WindowEventWait {
 public:
  explicit WindowEventWait(SDL_Window* window);
  bool IsAvailable() const { return fd_ >= 0; }

  // Blocks until input for the program is waiting or timeout_us has passed
  // (0: does not block); true when input is waiting. A signal ends the wait.
  bool Wait(int64_t timeout_us);

 private:
  void* display_ = nullptr;
  int fd_ = -1;
};

}  // namespace syn
