#include "frontends/sdl/tone_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace syn::test {
namespace {

constexpr int kRateHz = 48000;
constexpr int kBuffer = 512;
constexpr int64_t kBufferUs = int64_t{kBuffer} * 1'000'000 / kRateHz;
constexpr int64_t kDelayUs = kBufferUs + 2000;

// Renders consecutive buffers as an audio device would ask for them, the
// first at start_us, one buffer's time apart.
std::vector<int16_t> RenderBuffers(ToneRenderer& r, int buffers, int64_t start_us, int size = kBuffer) {
  std::vector<int16_t> all;
  std::vector<int16_t> buf(static_cast<size_t>(size));
  for (int i = 0; i < buffers; ++i) {
    r.Render(buf, start_us + int64_t{i} * size * 1'000'000 / kRateHz);
    all.insert(all.end(), buf.begin(), buf.end());
  }
  return all;
}

// Amplitude of the frequency component freq_hz (Goertzel).
double Amplitude(const std::vector<int16_t>& s, size_t from, size_t count, double freq_hz) {
  const double w = 2 * std::numbers::pi * freq_hz / kRateHz;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < from + count; ++i) {
    const double s0 = s[i] + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return 2 * std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2) / static_cast<double>(count);
}

// First and one past the last sample that sounds.
std::pair<size_t, size_t> SoundingSpan(const std::vector<int16_t>& s) {
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::abs(s[i]) > 100) {
      first = std::min(first, i);
      last = i + 1;
    }
  return {first, last};
}

TEST(ToneRenderer, ShortBeepsKeepTheirLengthAcrossBuffers) {
  // The round's letter sound: 600 Hz for 5 ms, 4000 Hz for 3 ms, then off,
  // all within one audio buffer's time.
  ToneRenderer r(kRateHz, kDelayUs);
  const int64_t t0 = 1'000'000;
  std::vector<int16_t> first_buffer(kBuffer);
  r.Render(first_buffer, t0);  // the stream starts
  r.Schedule(t0 + 1000, 600);
  r.Schedule(t0 + 6000, 4000);
  r.Schedule(t0 + 9000, 0);
  const auto s = RenderBuffers(r, 6, t0 + kBufferUs);
  const auto [first, last] = SoundingSpan(s);
  ASSERT_LT(first, last) << "the beep was lost";
  const double sounding_ms = 1000.0 * static_cast<double>(last - first) / kRateHz;
  EXPECT_NEAR(sounding_ms, 8.0, 0.6);
  // 600 Hz first, then 4000 Hz.
  const size_t a = first + 48, b = first + 5 * 48 + 24;
  EXPECT_GT(Amplitude(s, a, 192, 600), 0.5 * ToneRenderer::kPeak);
  EXPECT_GT(Amplitude(s, b, 96, 4000), 0.5 * ToneRenderer::kPeak);
}

TEST(ToneRenderer, BufferBoundariesDoNotDisturbTheWave) {
  // The same tone rendered in small and in large buffers gives the same
  // samples: the phase runs on from buffer to buffer.
  const int64_t t0 = 5'000'000;
  ToneRenderer small(kRateHz, kDelayUs), large(kRateHz, kDelayUs);
  small.Schedule(0, 440);
  large.Schedule(0, 440);
  const auto a = RenderBuffers(small, 16, t0, 128);
  const auto b = RenderBuffers(large, 4, t0, 512);
  EXPECT_EQ(a, b);
}

TEST(ToneRenderer, FrequencyChangeKeepsThePhase) {
  // 700 Hz from the stream's first sample; at sample 257 the wave stands at
  // three quarters of a period (its low half). Switching to 1100 Hz there
  // must continue the low half, not start a new period high.
  ToneRenderer r(kRateHz, kDelayUs);
  const int64_t t0 = 2'000'000;
  const int64_t stream_start_us = t0 - kDelayUs;
  r.Schedule(0, 700);
  r.Schedule(stream_start_us + 257 * 1'000'000 / kRateHz + 1, 1100);
  const auto s = RenderBuffers(r, 1, t0);
  for (size_t i = 250; i < 265; ++i) EXPECT_LT(s[i], -0.5 * ToneRenderer::kPeak) << "sample " << i;
}

TEST(ToneRenderer, SquareWaveIsBandLimitedAndModerate) {
  // 3100 Hz at 48 kHz: a plain square wave's 13th harmonic (40.3 kHz) folds
  // back to 7.7 kHz at 1/13 of the fundamental; a band-limited one leaves
  // next to nothing there.
  ToneRenderer r(kRateHz, kDelayUs);
  r.Schedule(0, 3100);
  const auto s = RenderBuffers(r, 20, 3'000'000);
  const size_t from = 4800, count = 4800;
  const double fundamental = Amplitude(s, from, count, 3100);
  const double third = Amplitude(s, from, count, 9300);
  const double alias = Amplitude(s, from, count, 7700);
  EXPECT_NEAR(fundamental, 4 / std::numbers::pi * ToneRenderer::kPeak, 0.05 * ToneRenderer::kPeak);
  EXPECT_NEAR(third / fundamental, 1.0 / 3, 0.05);  // a square wave's odd harmonics
  EXPECT_LT(alias / fundamental, 0.01);
  int peak = 0;
  for (const int16_t v : s) peak = std::max(peak, std::abs(int{v}));
  EXPECT_LE(peak, 0.3 * 32767);
}

TEST(ToneRenderer, SilenceAndTonesBeyondHalfTheRateAreQuiet) {
  ToneRenderer r(kRateHz, kDelayUs);
  const auto quiet = RenderBuffers(r, 2, 1'000'000);
  EXPECT_EQ(SoundingSpan(quiet).first, quiet.size());
  r.Schedule(0, 30000);
  const auto high = RenderBuffers(r, 2, 1'000'000 + 2 * kBufferUs);
  EXPECT_EQ(SoundingSpan(high).first, high.size());
}

TEST(ToneRenderer, SilenceIsReportedOnlyOnceItHasBeenPlayedOut) {
  ToneRenderer r(kRateHz, kDelayUs);
  EXPECT_TRUE(r.IsSilent());  // nothing ever sounded
  const int64_t t0 = 1'000'000;
  RenderBuffers(r, 1, t0);
  r.Schedule(t0 + kBufferUs, 440);
  EXPECT_FALSE(r.IsSilent());  // a tone to come
  RenderBuffers(r, 3, t0 + kBufferUs);
  r.Schedule(t0 + 4 * kBufferUs, 0);
  EXPECT_FALSE(r.IsSilent());  // the tone-off is still to be played
  std::vector<int16_t> tail = RenderBuffers(r, 1, t0 + 4 * kBufferUs);
  EXPECT_FALSE(r.IsSilent()) << "the off lies a stream delay behind";
  tail = RenderBuffers(r, 3, t0 + 5 * kBufferUs);
  EXPECT_TRUE(r.IsSilent());
  EXPECT_EQ(tail.back(), 0);  // the stream stops at level 0: no click
}

TEST(ToneRenderer, ATonesStartAfterAPausedStreamLandsAsInOneThatRanOn) {
  // Where the first sounding sample of a tone scheduled at t lies in the
  // buffer asked for at t + 3 ms: in a stream that ran all along, and in one
  // that paused for `gap_us` and was restarted.
  const auto first_sounding = [](int64_t gap_us) {
    ToneRenderer r(kRateHz, kDelayUs);
    const int64_t t0 = 1'000'000;
    RenderBuffers(r, 10, t0);
    int64_t asked = t0 + 10 * kBufferUs;
    if (gap_us > 0) {
      asked += gap_us;  // no buffer asked for: the device was paused
      r.RestartStream();
    }
    const int64_t tone_us = asked - 3000;
    r.Schedule(tone_us, 1000);
    std::vector<int16_t> s = RenderBuffers(r, 4, asked);
    return SoundingSpan(s).first;
  };
  const size_t ran_on = first_sounding(0);
  for (const int64_t gap_us : {int64_t{20'000}, kBufferUs * 3, int64_t{2'000'000}}) {
    SCOPED_TRACE(gap_us);
    const size_t resumed = first_sounding(gap_us);
    EXPECT_LE(resumed > ran_on ? resumed - ran_on : ran_on - resumed, 48u * 2)
        << "more than 2 ms off the stream that ran on";
  }
}

}  // namespace
}  // namespace syn::test
