#include "pc/key_poll_pacer.h"

#include <algorithm>

#include "pc/pc_clock.h"

namespace syn {

std::optional<int64_t> KeyPollPacer::QuietPass() {
  const int64_t pass = pass_us_ + kQuantumUs;
  // Inside a stretch the console waited through, the pass sees what the one
  // before saw.
  if (!polling_ || pass >= quiet_until_us_) return std::nullopt;
  pass_clock_shown_ = true;
  pass_us_ = pass;
  return pass;
}

int64_t KeyPollPacer::Pace(int64_t now) {
  int64_t pass = pass_us_ + kQuantumUs;
  // How far the caller is behind its pace: the time its passes took beyond
  // their quanta (the console's own wait before a stretch not counted).
  const int64_t late = now - pass - stretch_lead_us_;
  stretch_lead_us_ = 0;
  if (!polling_ || late > kCatchUpUs) {
    // The first poll, or the caller was slow or away: a new run starts now.
    // Its first pass is now; the clock reads on as the front end's until
    // the next poll, so a caller that polls once and leaves sees no step.
    // The old run's empty polls count for nothing: the new run's first
    // passes wait for their own time, not for a tick.
    polling_ = true;
    empty_polls_ = 0;
    pass = now;
    pass_clock_shown_ = false;
  } else {
    pass_clock_shown_ = true;
  }
  // A pass behind its pace runs late, as a paced pass would, and reads the
  // time it runs at; the passes that catch up after it run at once and read
  // that time too, until the pace passes it.
  late_clock_us_ = now;
  quiet_until_us_ = now;
  pass_us_ = pass;
  return pass;
}

int64_t KeyPollPacer::WaitEnd(std::optional<int64_t> frame_due_us) {
  int64_t end = pass_us_;
  if (empty_polls_ >= kEmptyPollsBeforeLongWait) {
    // The first pass that reads a new time of day: passes before the next
    // tick after the previous pass read what it read.
    const int64_t change = pc_clock::NextClockChange(pass_us_ - kQuantumUs);
    if (change > pass_us_) end += (change - pass_us_ + kQuantumUs - 1) / kQuantumUs * kQuantumUs;
    if (frame_due_us) end = std::clamp(*frame_due_us, pass_us_, end);
  }
  wait_end_us_ = end;
  return end;
}

bool KeyPollPacer::Woke(int64_t woke_us) {
  // A wait that ran its course wakes at its end, the pass that may see news.
  const int64_t now = std::min(woke_us, wait_end_us_);
  stretch_lead_us_ = std::max<int64_t>(now - pass_us_, 0);
  late_clock_us_ = pass_us_;  // the passes of the stretch run at their own time
  quiet_until_us_ = now;
  return now <= pass_us_;
}

void KeyPollPacer::Leave() {
  pass_clock_shown_ = false;
  quiet_until_us_ = std::numeric_limits<int64_t>::min();
  stretch_lead_us_ = 0;
}

}  // namespace syn
