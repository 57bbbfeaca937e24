// The browser front end: the emulated PC's monitor, keyboard and speaker on a
// web page. The page (site/page.js) calls in with keys and the page's
// leaving; this side calls the page through the functions of page_bridge.js.
//
// The page is drawn into a 640 x 350 canvas, only where it changed (the
// changed-rectangle conversion the window uses too, frontends/pixels/shown_page.h),
// at most once per animation frame, and not at all while the page is hidden.
// Keys go through the shared translation (frontends/keys/page_keys.h), by the
// key's position (KeyboardEvent.code) for
// what a DOS keyboard gives without a layout and by the typed character for
// the rest.
//
// Pacing: the browser can only sleep by handing control back to the page,
// which is costly and coarse, so short sleeps are taken on a game clock that
// runs ahead of the page's clock, and the page's clock is let catch up once
// the lead reaches about one frame. The key polling's 4,000 passes a second
// thus hold in game time with about 60 real sleeps a second. Tones are
// scheduled at their game time, so a beep of a few milliseconds keeps its
// length.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "frontends/pixels/shown_page.h"
#include "pc/frontend.h"

namespace syn {

class WebFrontEnd final : public FrontEnd {
 public:
  // A real sleep is taken once the game clock is this far ahead: one frame.
  static constexpr int64_t kSleepBatchUs = 16'000;

  WebFrontEnd();

  void Present(const EgaAdapter& ega) override;
  void PollInput(KeySink& sink) override;
  void WaitForInput(int64_t max_wait_us) override;
  void SetTone(int freq_hz) override;
  int64_t NowMicroseconds() override;
  void SleepMicroseconds(int64_t us) override;
  bool QuitRequested() override { return quit_requested_; }

  // From the page. KeyDown returns what the page is to do with the event.
  enum class KeyOutcome { kBrowsers = 0, kTaken = 1, kToggleFullScreen = 2 };
  struct KeyEvent {
    std::string_view code;  // KeyboardEvent.code: the key's position
    std::string_view key;   // KeyboardEvent.key: the character or the key's name
    bool shift = false, ctrl = false, alt = false, alt_gr = false, num_lock = false;
  };
  KeyOutcome KeyDown(const KeyEvent& event);
  // The text field of a touch device's on-screen keyboard changed from the
  // text the game was given to `now` (UTF-8): the change is typed.
  void TextChanged(std::string_view given, std::string_view now);
  // The page is going away: the game is to end as a closed window ends it.
  void RequestQuit();
  // The page is shown again after it was hidden: what changed meanwhile is drawn.
  void PageShown();

 private:
  void QueueKey(PcKey key);
  int64_t PageClockUs() const;

  ShownPage shown_;             // the shown page, 0xRRGGBB
  std::vector<uint8_t> rgba_;   // the same as the canvas takes it
  std::vector<int32_t> rects_;  // what changed, for the page
  const EgaAdapter* shown_ega_ = nullptr;
  bool redraw_pending_ = false;  // a frame was left undrawn while the page was hidden

  std::deque<PcKey> keys_;
  bool quit_requested_ = false;

  double start_page_ms_ = 0;     // the page's clock at start
  int64_t start_of_day_us_ = 0;  // local time of day at start
  int64_t game_clock_us_ = 0;    // never behind the page's clock
};

}  // namespace syn
