#include "frontends/sdl/tone_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace syn {
namespace {

// Correction near a step of the square wave (polynomial band-limited step):
// t is the phase relative to the step, dt the phase advance per sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

ToneRenderer::ToneRenderer(int sample_rate_hz, int64_t delay_us)
    : sample_rate_hz_(sample_rate_hz), delay_us_(delay_us) {}

void ToneRenderer::Schedule(int64_t time_us, int freq_hz) {
  std::lock_guard lock(mutex_);
  changes_.push_back({time_us, freq_hz});
  silent_ = false;
}

bool ToneRenderer::IsSilent() {
  std::lock_guard lock(mutex_);
  return silent_;
}

void ToneRenderer::Apply(int freq_hz) {
  // A new frequency keeps the phase, so the wave runs on without a jump.
  freq_hz_ = freq_hz;
}

double ToneRenderer::NextSample() {
  const double ramp_step = 1e6 / (kRampUs * sample_rate_hz_);
  const double dt = static_cast<double>(freq_hz_) / sample_rate_hz_;
  // Tones at or above half the sample rate cannot be played; they stay silent.
  const bool audible = freq_hz_ > 0 && dt < 0.5;
  level_ = audible ? std::min(1.0, level_ + ramp_step) : std::max(0.0, level_ - ramp_step);
  if (level_ == 0.0) {
    phase_ = 0;
    return 0.0;
  }
  if (!audible) return 0.0;  // fading out a wave that is no longer defined
  double v = phase_ < 0.5 ? 1.0 : -1.0;
  v += PolyBlep(phase_, dt);
  v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v * level_;
}

void ToneRenderer::Render(std::span<int16_t> out, int64_t now_us) {
  const int64_t buffer_us = static_cast<int64_t>(out.size()) * 1'000'000 / sample_rate_hz_;
  const int64_t wanted_start_us = now_us - delay_us_;
  const int64_t stream_now_us = stream_start_us_ + samples_done_ * 1'000'000 / sample_rate_hz_;
  // The first call, a stream restarted after a pause, and a stream that has
  // drifted or stalled far from real time (a suspended machine, a device
  // that stopped), start afresh.
  if (restart_.exchange(false) || !started_ ||
      std::llabs(stream_now_us - wanted_start_us) > 4 * buffer_us + delay_us_) {
    started_ = true;
    stream_start_us_ = wanted_start_us;
    samples_done_ = 0;
  }
  // The first sample at or after time_us.
  const auto sample_at = [&](int64_t time_us) {
    const int64_t from_start_us = time_us - stream_start_us_;
    if (from_start_us <= 0) return int64_t{0};
    return (from_start_us * sample_rate_hz_ + 999'999) / 1'000'000;
  };

  std::unique_lock lock(mutex_);
  size_t i = 0;
  while (i < out.size()) {
    if (!changes_.empty() && sample_at(changes_.front().time_us) <= samples_done_) {
      Apply(changes_.front().freq_hz);
      changes_.pop_front();
      continue;
    }
    // The samples up to the next change, or to the end of the buffer.
    size_t run = out.size() - i;
    if (!changes_.empty())
      run = std::min<size_t>(run, static_cast<size_t>(sample_at(changes_.front().time_us) - samples_done_));
    if (freq_hz_ == 0 && level_ == 0.0) {
      std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), run, int16_t{0});
    } else {
      for (size_t k = i; k < i + run; ++k) out[k] = static_cast<int16_t>(std::lround(NextSample() * kPeak));
    }
    i += run;
    samples_done_ += static_cast<int64_t>(run);
  }
  silent_ = changes_.empty() && freq_hz_ == 0 && level_ == 0.0;
}

}  // namespace syn
