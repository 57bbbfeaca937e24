// The reference for the window measurements: the least an SDL2 window that
// waits as the game's window does can cost. It opens a window of the game's
// size, with the hint the game's window sets under X11 (no accelerated
// framebuffer, so SDL loads no renderer of its own), wakes every 55 ms as
// the game's clock tick does, and presents only when a key changed the
// picture (a rectangle's colour), as the game's window would at best.
// scripts/measure_cpu.sh runs it in an X server of its own, so that the
// game's drawing never wakes it.
//
//   bare_sdl_window        (ends when its window is closed or on SIGTERM)
#include <SDL.h>

#include <cstdint>

namespace {
constexpr int kWakeMilliseconds = 55;  // the PC clock's tick, 18.2 a second
}

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare SDL reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
  if (window == nullptr) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  uint8_t shade = 0;
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWakeMilliseconds) == 0) continue;  // a tick with nothing to do
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) {
      const SDL_Rect changed{40, 40, 64, 64};
      shade = static_cast<uint8_t>(shade + 40);
      SDL_FillRect(surface, &changed, SDL_MapRGB(surface->format, shade, 255, 0));
      SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
