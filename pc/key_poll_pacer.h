// The pace of the key polls, as a decision without a clock or a front end of
// its own: the console reads the clock and waits; the pacer says what time
// each pass stands for, how long its wait is, and whether it looks.
//
// Pass n of a run of polls stands for the run's start plus n quanta, whenever
// it really runs, so the round's polling loop makes the same number of passes
// on every computer (docs/DECISIONS.md, "Pacing and time"). A pass ahead of
// the clock waits for its time; after a run of empty polls it waits instead
// for the first later pass that can see news (a clock tick, a frame falling
// due), and the passes up to the wake run at once without looking: nothing
// arrived before it, since input ends the wait. What the game sees is what
// passes paced one by one see.
//
// One pass: QuietPass(); when that gives nothing, Pace(the clock); when the
// pass lies ahead of the clock, WaitEnd(...), the wait, then Woke(its end);
// at last Found(whether a key was there).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace syn {

class KeyPollPacer {
 public:
  static constexpr int64_t kQuantumUs = 250;  // 4,000 passes a second
  // Passes that fall behind the pace by at most this much catch up; a
  // caller that was slower, or away, starts a new run of polls.
  static constexpr int64_t kCatchUpUs = 20'000;
  // Empty polls in a row after which a pass ahead of the clock waits for
  // news instead of its own time: a loop that polls once or twice and leaves
  // is never held up.
  static constexpr int kEmptyPollsBeforeLongWait = 8;

  // The next pass's time when it lies inside a stretch already waited
  // through: it runs at once, reads no clock and does not look. Otherwise
  // nothing, and the pass is paced by Pace.
  std::optional<int64_t> QuietPass();
  // The next pass's time, given the clock. Behind its pace by more than the
  // catch-up (or the first poll), the pass starts a new run now. When the
  // result lies ahead of `now` the pass waits (WaitEnd, Woke); otherwise it
  // looks at once.
  int64_t Pace(int64_t now);
  // When the wait of a pass ahead of the clock ends: the pass's own time, or
  // after a run of empty polls the first later pass that reads a new time of
  // day, or sooner `frame_due_us`, when a changed picture waits to be shown
  // until then.
  int64_t WaitEnd(std::optional<int64_t> frame_due_us);
  // The wait ended at `woke_us` (a key or a quit request, or its end):
  // whether the pass looks. The passes before the wake run without looking.
  bool Woke(int64_t woke_us);
  // What the pass found.
  void Found(bool key) { empty_polls_ = key ? 0 : empty_polls_ + 1; }
  // The caller left the polls for a service that takes time (a pause, a
  // wait for a key, a new screen): the clock reads the front end's time
  // again, and the next poll looks and judges the time away.
  void Leave();

  // The time a clock reading stands for: between polls the pass's time (or
  // the later time a late pass ran at), else the front end's clock, asked
  // only then; never before the last pass, which can lie up to a quantum
  // ahead of the front end's clock when a key woke the wait just before it.
  template <typename Clock>
  int64_t ClockUs(Clock front_end_clock) const {
    if (pass_clock_shown_) return std::max(pass_us_, late_clock_us_);
    return std::max(pass_us_, front_end_clock());
  }
  int64_t PassUs() const { return pass_us_; }

 private:
  bool polling_ = false;           // a run of polls has begun (pass_us_ is its pace)
  bool pass_clock_shown_ = false;  // clock readings stand for the pass
  int64_t pass_us_ = 0;            // the time the last pass stands for
  // Nothing arrived before this time (the console waited until then, or
  // looked then): passes before it see no news and run without looking.
  int64_t quiet_until_us_ = std::numeric_limits<int64_t>::min();
  // The time a pass that ran late ran at: the clock of the passes catching
  // up after it, until the pace passes it.
  int64_t late_clock_us_ = 0;
  // How far the clock was ahead of the pass that ended the last wait.
  int64_t stretch_lead_us_ = 0;
  int64_t wait_end_us_ = 0;  // the end WaitEnd chose
  int empty_polls_ = 0;      // polls in a row that found no key
};

}  // namespace syn
