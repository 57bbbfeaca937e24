/*
 * Plays a script against a clock that is only a number. Polling, waiting, sleeping and reading the
 * time all go through AdvanceTo, where the clock moves and due events take effect: keys queue up
 * for PollInput, a close sets the quit flag, a shot is rendered at once. Attach must come before
 * the first shot falls due.
 */
#include "frontends/headless/headless_frontend.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "imaging/png_file.h"
#include "pc/ega.h"

namespace syn {

// The time initialisers read the members, not the moved-from parameters, so events_ and options_
// must stay declared before the two times.
HeadlessFrontEnd::HeadlessFrontEnd(ReplayScript script, HeadlessOptions options)
    : events_(std::move(script.events)),
      options_(std::move(options)),
      now_us_(options_.start_us),
      last_event_us_(options_.start_us + (events_.empty() ? 0 : events_.back().at_us)) {}

std::string HeadlessFrontEnd::FormatTime(int64_t us) {
  const int64_t s = us / 1'000'000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%06lld", static_cast<long long>(s / 3600 % 24),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60),
                static_cast<long long>(us % 1'000'000));
  return text;
}

void HeadlessFrontEnd::AdvanceTo(int64_t t) {
  t = std::max(t, now_us_);
  // An event due exactly at t still fires. The index moves on before the event is handled, so none
  // runs twice.
  while (next_event_ < events_.size() && options_.start_us + events_[next_event_].at_us <= t) {
    const ScriptEvent& event = events_[next_event_++];
    switch (event.kind) {
      case ScriptEvent::Kind::kKey: arrived_.push_back(event.key); break;
      case ScriptEvent::Kind::kShot: TakeShot(event.name); break;
      case ScriptEvent::Kind::kClose: quit_ = true; break;
    }
  }
  now_us_ = t;
  if (now_us_ > last_event_us_ + kRunawayUs) throw ScriptEnded{};
}

void HeadlessFrontEnd::TakeShot(const std::string& name) {
  if (!ega_) throw std::logic_error("a shot is due but no adapter is attached");
  std::vector<uint32_t> pixels(static_cast<size_t>(EgaAdapter::kWidth) * EgaAdapter::kHeight);
  ega_->RenderShownPage(pixels.data());
  const std::filesystem::path file = options_.shots_dir / (name + ".png");
  WritePngRgb(file, EgaAdapter::kWidth, EgaAdapter::kHeight, pixels);
  shots_written_.push_back(file);
}

void HeadlessFrontEnd::Present(const EgaAdapter&) { ++present_count_; }

void HeadlessFrontEnd::PollInput(KeySink& sink) {
  // Advancing by nothing still delivers what is due right now, such as keys at script time 0.
  AdvanceTo(now_us_);
  while (!arrived_.empty()) {
    const PcKey key = arrived_.front();
    arrived_.pop_front();
    sink.KeyArrived(key);
  }
}

void HeadlessFrontEnd::WaitForInput(int64_t max_wait_us) {
  AdvanceTo(now_us_);
  if (!arrived_.empty()) return;
  if (next_event_ == events_.size()) throw ScriptEnded{};
  const int64_t next = options_.start_us + events_[next_event_].at_us;
  // The wait is at least 1 us, so a loop that keeps passing 0 still reaches the next event.
  AdvanceTo(std::min(next, now_us_ + std::max<int64_t>(max_wait_us, 1)));
}

int64_t HeadlessFrontEnd::WaitForInputUntil(int64_t deadline_us) {
  AdvanceTo(now_us_);
  if (!arrived_.empty() || quit_) return now_us_;
  // With no events left this does not throw ScriptEnded as WaitForInput does; the clock simply
  // runs on to the deadline.
  int64_t until = deadline_us;
  if (next_event_ < events_.size()) until = std::min(until, options_.start_us + events_[next_event_].at_us);
  AdvanceTo(until);
  return now_us_;
}

void HeadlessFrontEnd::SetTone(int freq_hz) {
  if (freq_hz == tone_hz_) return;
  tone_hz_ = freq_hz;
  if (options_.trace) {
    *options_.trace << (freq_hz ? "tone " + std::to_string(freq_hz) + " Hz" : std::string("tone off"))
                    << " at " << FormatTime(now_us_) << '\n';
  }
}

int64_t HeadlessFrontEnd::NowMicroseconds() {
  AdvanceTo(now_us_ + kReadCostUs);
  return now_us_;
}

void HeadlessFrontEnd::SleepMicroseconds(int64_t us) { AdvanceTo(now_us_ + std::max<int64_t>(us, 0)); }

}  // namespace syn
