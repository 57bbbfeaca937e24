#include "pc/key_poll_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace syn::test {
namespace {

constexpr int64_t kQ = KeyPollPacer::kQuantumUs;
constexpr int64_t kStart = int64_t{12} * 3600 * 1'000'000;  // noon

// Drives the pacer as the console does, on a clock of its own: a wait runs
// to its end unless a key arrives first, and comes back at once when one is
// already there; the caller spends `work_us` of the clock on each pass.
struct PacedLoop {
  struct Pass {
    int64_t time_us = 0;
    bool looked = false;
    bool saw_key = false;
  };

  Pass Poll(int64_t work_us = 0) {
    Pass p;
    if (const std::optional<int64_t> quiet = pacer.QuietPass()) {
      p.time_us = *quiet;
    } else {
      p.time_us = pacer.Pace(clock);
      p.looked = true;
      if (p.time_us > clock) {
        ++waits;
        const int64_t end = pacer.WaitEnd(frame_due);
        const bool key_waits = key_at && !key_taken;
        const int64_t woke = key_waits && *key_at <= clock ? clock
                             : key_waits && *key_at < end  ? *key_at
                                                           : end;
        clock = std::max(clock, woke);
        p.looked = pacer.Woke(woke);
      }
    }
    p.saw_key = p.looked && key_at && !key_taken && *key_at <= clock;
    if (p.saw_key) key_taken = true;
    pacer.Found(p.saw_key);
    clock += work_us;
    return p;
  }

  KeyPollPacer pacer;
  int64_t clock = kStart;
  std::optional<int64_t> key_at, frame_due;
  bool key_taken = false;
  int waits = 0;
};

TEST(KeyPollPacer, PassesStandForTheirPlaceInThePace) {
  for (const int64_t work_us : {int64_t{0}, int64_t{30}, int64_t{100}}) {
    SCOPED_TRACE(work_us);
    PacedLoop loop;
    int looked = 0;
    for (int n = 0; n < 4000; ++n) {
      const PacedLoop::Pass p = loop.Poll(work_us);
      ASSERT_EQ(p.time_us, kStart + n * kQ) << "pass " << n;
      looked += p.looked ? 1 : 0;
    }
    // A second of passes takes a second of the clock, and the passes of a
    // caller with time to spare look about once a clock tick.
    EXPECT_GE(loop.clock, kStart + 3999 * kQ);
    EXPECT_LT(loop.clock, kStart + 3999 * kQ + 55'000 + work_us);
    if (work_us == 0) {
      EXPECT_LE(looked, 19 + KeyPollPacer::kEmptyPollsBeforeLongWait + 1);
    }
  }
}

TEST(KeyPollPacer, AKeyIsSeenByTheFirstPassAtOrAfterItsArrival) {
  // Passes paced one by one: pass n waits until its time and looks, so the
  // first to see a key is the first whose time is not before the key.
  for (const int64_t after_start :
       {int64_t{1}, 10 * kQ, 10 * kQ + 1, 500 * kQ - 1, 500 * kQ, 1234 * kQ + 17, 3999 * kQ}) {
    SCOPED_TRACE(after_start);
    PacedLoop loop;
    loop.key_at = kStart + after_start;
    const int64_t first_pass = (after_start + kQ - 1) / kQ;
    for (int n = 0; n < 4000; ++n) {
      const PacedLoop::Pass p = loop.Poll();
      ASSERT_EQ(p.time_us, kStart + n * kQ);
      ASSERT_EQ(p.saw_key, n == first_pass) << "pass " << n;
    }
  }
}

TEST(KeyPollPacer, AShortDelayIsMadeUpALongAbsenceStartsAgain) {
  PacedLoop loop;
  for (int n = 0; n < 100; ++n) loop.Poll();
  loop.clock += 15'000;  // one slow pass: the run goes on and catches up
  int n = 100;
  for (; n < 300; ++n) ASSERT_EQ(loop.Poll().time_us, kStart + n * kQ) << n;
  // Away too long after a pass that looked (the passes of a stretch the
  // console waited through run on without the clock): a new run starts.
  for (PacedLoop::Pass p; !p.looked; ++n) {
    p = loop.Poll();
    ASSERT_EQ(p.time_us, kStart + n * kQ) << n;
  }
  loop.clock = std::max(loop.clock, kStart + (n - 1) * kQ) + KeyPollPacer::kCatchUpUs + kQ + 1;
  const int64_t back = loop.clock;
  for (n = 0; n < 200; ++n) ASSERT_EQ(loop.Poll().time_us, back + n * kQ) << n;
}

TEST(KeyPollPacer, ANewRunStartsWithNoneOfTheOldRunsQuiet) {
  // A run quiet long enough to wait for clock ticks, then the caller away
  // for 0.2 s (with or without leaving the polls): the new run's first
  // passes are paced one by one, each holding the caller up by one quantum
  // at most, as a loop that polls a few times expects.
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left the polls" : "stayed away");
    PacedLoop loop;
    for (int n = 0; n < 2000; ++n) loop.Poll();
    while (!loop.Poll().looked) {
    }
    ASSERT_LT(loop.waits, 100);  // it waited for ticks, not pass by pass
    if (left) loop.pacer.Leave();
    loop.clock += 200'000;
    const int64_t back = loop.clock;
    const int64_t expected_clock_after[] = {0, 250, 500, 750, 1'000, 1'250, 1'500, 1'750};
    for (int n = 0; n < 8; ++n) {
      const PacedLoop::Pass p = loop.Poll();
      EXPECT_EQ(p.time_us, back + 250 * n) << "pass " << n;
      EXPECT_EQ(loop.clock - back, expected_clock_after[n]) << "pass " << n;
    }
  }
}

TEST(KeyPollPacer, AWaitEndsAtThePassThatCanSeeNews) {
  // The previous pass at kStart: the pass waits from kStart + kQ.
  const int64_t pass = kStart + kQ;
  // Noon is clock tick 786,520 and 1,073 us; tick 786,521 comes at noon +
  // 53,853 us, and the first pass on the 250 us steps after it at noon + 54 ms.
  const int64_t tick_pass = kStart + 54'000;
  const struct {
    const char* what;
    int empty_polls;
    std::optional<int64_t> frame_due;
    int64_t end;
  } cases[] = {
      {"a loop that just began waits for its pass", 0, std::nullopt, pass},
      {"even with a frame due", KeyPollPacer::kEmptyPollsBeforeLongWait - 1, pass + 5'000, pass},
      {"a quiet loop waits for the clock's next tick", KeyPollPacer::kEmptyPollsBeforeLongWait, std::nullopt,
       tick_pass},
      {"or for the frame due before it", KeyPollPacer::kEmptyPollsBeforeLongWait, pass + 5'000, pass + 5'000},
      {"a frame already due wakes the pass itself", KeyPollPacer::kEmptyPollsBeforeLongWait, kStart, pass},
      {"a frame due after the tick waits no longer than the tick", KeyPollPacer::kEmptyPollsBeforeLongWait,
       tick_pass + 10'000, tick_pass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyPollPacer pacer;
    ASSERT_EQ(pacer.Pace(kStart), kStart);
    for (int n = 0; n < c.empty_polls; ++n) pacer.Found(false);
    ASSERT_EQ(pacer.Pace(kStart), pass);
    EXPECT_EQ(pacer.WaitEnd(c.frame_due), c.end);
    // The wait ran its course: the pass looks when the wait ended at it.
    EXPECT_EQ(pacer.Woke(c.end), c.end == pass);
  }
}

}  // namespace
}  // namespace syn::test
