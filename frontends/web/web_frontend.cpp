/*
 * Joins the game to the browser: frames, tones and sleeps go out through the syn_js functions, and
 * keys come in through a queue that PollInput empties. Present converts the changed rectangles
 * into a pixel buffer that lasts from frame to frame. Timing rests on two clocks, the page's and a
 * game clock that may run ahead of it; waits, sleeps and tones all work from the lead between
 * them.
 */
#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>

#include "frontends/keys/page_keys.h"
#include "pc/ega.h"

// The page's side (page_bridge.js).
extern "C" {
// rects: count rectangles of the page that changed, x0 y0 x1 y1 each.
void syn_js_show_frame(const uint8_t* rgba, uint32_t border_rgb, const int32_t* rects, int count);
int syn_js_page_hidden();
void syn_js_tone(int freq_hz, double lead_s);
// Sleeps ms; with wake_on_input, a key or a quit request ends it early.
void syn_js_sleep(int ms, int wake_on_input);
double syn_js_time_of_day_ms();
void syn_js_wake();
}

namespace syn {
namespace {

constexpr size_t kPagePixels = static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight;

}  // namespace

// The initialisers run in the order the members are declared, so start_of_day_us_ must stay
// declared before game_clock_us_, which copies it.
WebFrontEnd::WebFrontEnd()
    : rgba_(kPagePixels * 4, 0),
      start_page_ms_(emscripten_get_now()),
      start_of_day_us_(static_cast<int64_t>(syn_js_time_of_day_ms() * 1000.0)),
      game_clock_us_(start_of_day_us_) {}

void WebFrontEnd::Present(const EgaAdapter& ega) {
  // Kept for PageShown to draw from later, so the adapter must outlive this pointer's use.
  shown_ega_ = &ega;
  // A hidden page draws nothing; it catches up once shown (PageShown).
  redraw_pending_ = syn_js_page_hidden() != 0;
  if (redraw_pending_) return;
  bool whole = false;
  const std::vector<PixelRect> changed = shown_.Update(ega, whole);
  if (changed.empty()) return;
  const std::vector<uint32_t>& pixels = shown_.Pixels();
  rects_.clear();
  for (const PixelRect& r : changed) {
    for (int y = r.y0; y < r.y1; ++y) {
      const size_t row = static_cast<size_t>(y) * EgaAdapter::kWidth;
      // Four bytes a pixel: x0 = 8 on row 2 starts at (1280 + 8) * 4 = 5152.
      uint8_t* out = rgba_.data() + (row + static_cast<size_t>(r.x0)) * 4;
      for (int x = r.x0; x < r.x1; ++x, out += 4) {
        const uint32_t rgb = pixels[row + static_cast<size_t>(x)];
        out[0] = static_cast<uint8_t>(rgb >> 16);
        out[1] = static_cast<uint8_t>(rgb >> 8);
        out[2] = static_cast<uint8_t>(rgb);
        out[3] = 0xFF;
      }
    }
    rects_.insert(rects_.end(), {r.x0, r.y0, r.x1, r.y1});
  }
  syn_js_show_frame(rgba_.data(), shown_.BorderRgb(), rects_.data(), static_cast<int>(changed.size()));
}

void WebFrontEnd::PageShown() {
  if (redraw_pending_ && shown_ega_ != nullptr) Present(*shown_ega_);
}

void WebFrontEnd::PollInput(KeySink& sink) {
  while (!keys_.empty()) {
    // Copied and removed before delivery, so a key is not delivered twice if the sink throws.
    const PcKey key = keys_.front();
    keys_.pop_front();
    sink.KeyArrived(key);
  }
}

void WebFrontEnd::WaitForInput(int64_t max_wait_us) {
  if (!keys_.empty() || quit_requested_ || max_wait_us <= 0) return;
  // A wait the game clock's lead already covers takes no real time.
  const int64_t page_now = PageClockUs();
  const int64_t wait_end = NowMicroseconds() + max_wait_us;
  // With the game clock 10,000 us ahead, a wait of 5,000 gives 15,000 and only moves the game
  // clock; a wait of 10,000 gives 20,000 and sleeps 20 ms. The game clock is not moved before a
  // real sleep, since a key may end it early.
  const int64_t real_wait_us = wait_end - page_now;
  if (real_wait_us < kSleepBatchUs) {
    game_clock_us_ = wait_end;
    SleepMicroseconds(0);
    return;
  }
  syn_js_sleep(static_cast<int>(real_wait_us / 1000), 1);
}

void WebFrontEnd::SetTone(int freq_hz) {
  const int64_t lead_us = NowMicroseconds() - PageClockUs();
  syn_js_tone(freq_hz, static_cast<double>(lead_us) / 1e6);
}

int64_t WebFrontEnd::PageClockUs() const {
  // Does not wrap at midnight, so differences between readings hold across it.
  return start_of_day_us_ + static_cast<int64_t>((emscripten_get_now() - start_page_ms_) * 1000.0);
}

int64_t WebFrontEnd::NowMicroseconds() {
  // Catches up after a real sleep or a stall, and never steps back.
  game_clock_us_ = std::max(game_clock_us_, PageClockUs());
  return game_clock_us_;
}

void WebFrontEnd::SleepMicroseconds(int64_t us) {
  game_clock_us_ = NowMicroseconds() + std::max<int64_t>(us, 0);
  const int64_t lead_us = game_clock_us_ - PageClockUs();
  // From no lead, 64 sleeps of 250 us reach 16,000 if the page's clock stands still, and become
  // one sleep of 16 ms. Keys do not cut it short.
  if (lead_us >= kSleepBatchUs) syn_js_sleep(static_cast<int>(lead_us / 1000), 0);
}

void WebFrontEnd::QueueKey(PcKey key) {
  // Queued before the wake, so the woken game finds the key.
  keys_.push_back(key);
  syn_js_wake();
}

WebFrontEnd::KeyOutcome WebFrontEnd::KeyDown(const KeyEvent& event) {
  const KeyModifiers mods{event.shift, event.ctrl, event.alt, event.alt_gr, event.num_lock};
  const PageKeyDecision decision = DecidePageKeyDown({event.code, event.key, mods});
  for (const PcKey key : decision.keys) QueueKey(key);
  switch (decision.outcome) {
    case PageKeyOutcome::kTaken: return KeyOutcome::kTaken;
    case PageKeyOutcome::kToggleFullScreen: return KeyOutcome::kToggleFullScreen;
    case PageKeyOutcome::kBrowsers: break;
  }
  return KeyOutcome::kBrowsers;
}

void WebFrontEnd::TextChanged(std::string_view given, std::string_view now) {
  for (const PcKey key : ChangedTextKeys(given, now)) QueueKey(key);
}

void WebFrontEnd::RequestQuit() { quit_requested_ = true; }

}  // namespace syn
