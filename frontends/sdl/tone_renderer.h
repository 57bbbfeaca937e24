// The PC speaker as sound samples: a band-limited square wave whose tone
// changes are timestamped by the game's thread and rendered by the audio
// thread at the same spacing, so a 3 ms beep between two audio buffers is
// neither lost nor stretched.
//
// The audio stream runs a fixed delay behind real time: a buffer asked for at
// time T covers roughly [T - delay, T - delay + buffer). A tone change made
// at time t therefore lands at its own sample, whichever buffer holds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

namespace syn {

class ToneRenderer {
 public:
  // Peak of the wave: a quarter of full scale, loud enough but not harsh.
  static constexpr double kPeak = 0.25 * 32767.0;
  // Time the level takes to rise or fall when a tone starts or stops; it
  // softens the click of a hard edge.
  static constexpr double kRampUs = 300.0;

  ToneRenderer(int sample_rate_hz, int64_t delay_us);

  // Any thread: from time_us on, the speaker sounds freq_hz (0: silent).
  // Times must not go backwards.
  void Schedule(int64_t time_us, int freq_hz);

  // Audio thread: fills out with the samples that follow the previous call,
  // now_us being the time of this call on the clock Schedule uses.
  void Render(std::span<int16_t> out, int64_t now_us);

  // True once the last buffer rendered ended in silence with no change to
  // come: the device may stop asking for samples without a click.
  bool IsSilent();
  // Any thread, while no buffer is being rendered (the device paused): the
  // next buffer starts the stream afresh at real time, so that a tone
  // scheduled meanwhile lands where it would in a stream that never stopped.
  void RestartStream() { restart_.store(true); }

 private:
  struct Change {
    int64_t time_us;
    int freq_hz;
  };
  void Apply(int freq_hz);
  double NextSample();

  const int sample_rate_hz_;
  const int64_t delay_us_;

  std::mutex mutex_;
  std::deque<Change> changes_;  // guarded by mutex_
  bool silent_ = true;          // guarded by mutex_
  std::atomic<bool> restart_{false};

  // Audio thread only.
  bool started_ = false;
  int64_t stream_start_us_ = 0;  // real time of sample 0 of the stream
  int64_t samples_done_ = 0;
  int freq_hz_ = 0;
  double phase_ = 0;  // 0 to 1, one period
  double level_ = 0;  // 0 to 1, the ramp
};

}  // namespace syn
