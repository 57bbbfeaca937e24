// The window front end: the emulated PC's monitor, keyboard and speaker in an
// SDL2 window.
//
// The page is shown letterboxed at 4:3 and scaled sharply (view_layout.h,
// page_scaler.h);
// Alt+Enter and F11 switch desktop full screen and never reach the game.
// Keys are translated by frontends/keys/key_translation.h; the speaker plays through sdl_audio.h.
// Waiting blocks on the window system's connection (x11_event_wait.h on X11,
// SDL's own wait elsewhere), which wakes at once for a key or a closed
// window, so an idle game costs next to no processor time.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/latency_log.h"
#include "frontends/sdl/message_report.h"
#include "frontends/sdl/page_scaler.h"
#include "frontends/sdl/sdl_audio.h"
#include "frontends/pixels/shown_page.h"
#include "frontends/sdl/window_settings.h"
#include "frontends/sdl/x11_event_wait.h"
#include "pc/frontend.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace syn {

class SdlFrontEnd final : public FrontEnd {
 public:
  struct Options {
    WindowSettings window;         // full screen or not, the window's size and place
    std::string latency_log_path;  // empty: no latency log
  };

  // Opens the window (and the sound device when there is one); nullptr and a
  // reason when no window can be had. What goes wrong later without ending
  // the game (no sound, no latency log) is told to `report`, which must
  // outlive the front end.
  static std::unique_ptr<SdlFrontEnd> Open(const Options& options, MessageReport& report,
                                           std::string& why_not);
  ~SdlFrontEnd() override;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // The window as it is now, to be remembered for the next run: the size and
  // place are those of the window when it is not full screen.
  WindowSettings CurrentWindowSettings() const;

  void Present(const EgaAdapter& ega) override;
  void PollInput(KeySink& sink) override;
  void WaitForInput(int64_t max_wait_us) override;
  int64_t WaitForInputUntil(int64_t deadline_us) override;
  void SetTone(int freq_hz) override;
  int64_t NowMicroseconds() override;
  void SleepMicroseconds(int64_t us) override;
  bool QuitRequested() override;

 private:
  SdlFrontEnd(const Options& options, MessageReport& report);
  bool OpenWindow(const Options& options, std::string& why_not);

  void PumpEvents();          // reads the window system's queue and takes every event
  void HandleQueuedEvents();  // takes the events SDL holds already
  void OpenAudio();
  // Waits at most about timeout_us (whole milliseconds, rounded up) for an
  // event and handles what came.
  void WaitEvent(int64_t timeout_us);
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void QueueKey(PcKey key);
  void ToggleFullScreen();
  void RememberWindowedPlace();  // size and place, while not full screen
  void Redraw();                 // the whole window: bars and picture
  // Scales the page pixels of the rectangles into the window and shows them.
  void DrawPageRects(const std::vector<PixelRect>& page_rects);
  // Scales out_rect of the picture into the window surface.
  void DrawScaled(SDL_Surface* surface, const PixelRect& out_rect);

  // The picture is drawn straight into the window's own pixels (on X11 a
  // shared-memory image), and only where the page changed.
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11EventWait> x11_wait_;
  WindowSettings windowed_;         // the last size and place out of full screen
  SDL_Surface* staging_ = nullptr;  // for windows whose pixels are not XRGB
  ViewLayout view_{};
  int surface_width_ = 0, surface_height_ = 0;
  PageScaler scaler_;

  ShownPage shown_;  // the page shown, 0xRRGGBB
  bool have_frame_ = false;
  bool redraw_needed_ = false;

  std::deque<PcKey> keys_;
  bool suppress_text_ = false;  // drop the text of the last key press
  bool close_requested_ = false;

  MessageReport& report_;
  std::unique_ptr<SdlAudio> audio_;
  bool audio_tried_ = false;
  std::chrono::steady_clock::time_point queue_read_at_{};  // the connection last looked at
  std::chrono::steady_clock::time_point last_pump_{};      // SDL's event handling last run
  LatencyLog latency_log_;

  std::chrono::steady_clock::time_point start_;
  int64_t start_of_day_us_ = 0;  // local time of day at start
};

}  // namespace syn
