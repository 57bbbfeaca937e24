// The round's polling loop on the headless front end's virtual clock: the
// console waits through stretches in which nothing can change and lets their
// passes run at once, so every pass must see what a pass paced one by one,
// 250 µs apart, sees: its own time of day, and the keys arrived by then.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "pc/machine.h"

namespace syn {
namespace {

constexpr int64_t kQuantum = Console::kKeyPollQuantumUs;
constexpr int64_t kDayUs = int64_t{86'400} * 1'000'000;
constexpr int64_t kTickUs = 54'925;  // a PC clock tick, rounded up

int64_t At(int h, int m, int s) { return ((int64_t{h} * 60 + m) * 60 + s) * 1'000'000; }

int HundredthsAt(int64_t us) {
  const int64_t ticks = us % kDayUs * Console::kTimerHz / (Console::kTimerDivisor * 1'000'000);
  return static_cast<int>(ticks * Console::kTimerDivisor * 100 / Console::kTimerHz);
}

int Hundredths(const TimeOfDay& t) {
  return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// What one pass of the loop saw: the clock's reading and the key it read.
struct PassSeen {
  int hundredths = 0;
  char key = 0;
  bool operator==(const PassSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PassSeen& p) {
  return out << p.hundredths << (p.key ? std::string(" key ") + p.key : std::string());
}

// A script that types `keys` at the given milliseconds after the start.
std::string KeysAt(const std::vector<std::pair<int, char>>& keys) {
  std::string script;
  int at = 0;
  for (const auto& [ms, key] : keys) {
    script += "wait " + std::to_string(ms - at) + "\nkey " + key + "\n";
    at = ms;
  }
  return script;
}

// Passes paced one by one: pass n runs at start + n quanta, reads the time
// of day there and takes one of the keys arrived by then.
std::vector<PassSeen> PacedOneByOne(int64_t start, int count, int64_t script_start,
                                    const std::vector<std::pair<int, char>>& keys) {
  std::vector<PassSeen> seen;
  std::deque<char> buffered;
  size_t next_key = 0;
  for (int n = 0; n < count; ++n) {
    const int64_t t = start + n * kQuantum;
    while (next_key < keys.size() && script_start + keys[next_key].first * 1000 <= t)
      buffered.push_back(keys[next_key++].second);
    PassSeen pass{HundredthsAt(t), 0};
    if (!buffered.empty()) {
      pass.key = buffered.front();
      buffered.pop_front();
    }
    seen.push_back(pass);
  }
  return seen;
}

// A loop as the round's: a key poll, the key read when there is one, the
// clock read. Records the front end's clock at each pass that read a key.
struct PollingLoop {
  explicit PollingLoop(std::string_view script, int64_t start_us = At(12, 0, 0))
      : fe(ParseReplayScript(script), Options(start_us)), pc(fe) {}
  static HeadlessOptions Options(int64_t start_us) {
    HeadlessOptions o;
    o.start_us = start_us;
    return o;
  }
  PassSeen Pass() {
    PassSeen pass;
    if (pc.console.KeyPressed()) {
      pass.key = static_cast<char>(pc.console.ReadKey());
      clock_at_keys.push_back(fe.Clock());
    }
    pass.hundredths = Hundredths(pc.console.GetTime());
    return pass;
  }
  std::vector<PassSeen> Run(int count) {
    std::vector<PassSeen> seen;
    for (int n = 0; n < count; ++n) seen.push_back(Pass());
    return seen;
  }
  // The time of the run's first pass: the clock's first reading.
  int64_t FirstPass() const { return fe_start + HeadlessFrontEnd::kReadCostUs; }

  HeadlessFrontEnd fe;
  Machine pc;
  int64_t fe_start = fe.Clock();
  std::vector<int64_t> clock_at_keys;
};

TEST(KeyPollStretch, PassesSeeWhatPassesPacedOneByOneSee) {
  struct Case {
    const char* what;
    int64_t start_us;
    std::vector<std::pair<int, char>> keys;
  };
  const Case cases[] = {
      {"no key", At(12, 0, 0), {}},
      {"keys amid stretches and near ticks",
       At(12, 0, 0),
       {{3, 'a'}, {100, 'b'}, {110, 'c'}, {110, 'd'}, {549, 'e'}, {550, 'f'}, {1203, 'g'}}},
      {"across midnight", At(23, 59, 59), {{990, 'm'}, {1000, 'n'}, {1001, 'o'}, {1500, 'p'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PollingLoop loop(KeysAt(c.keys), c.start_us);
    const int passes = 8000;  // two seconds
    EXPECT_EQ(loop.Run(passes), PacedOneByOne(loop.FirstPass(), passes, c.start_us, c.keys));
    // The passes took as long as paced ones: the clock is at the last
    // pass's time, behind it by less than a tick.
    const int64_t last_pass = loop.FirstPass() + (passes - 1) * kQuantum;
    EXPECT_GE(loop.fe.Clock(), last_pass);
    EXPECT_LT(loop.fe.Clock(), last_pass + kTickUs);
  }
}

TEST(KeyPollStretch, AKeyEndsTheWaitAtOnceAndIsSeenAtItsPass) {
  // 30 ms: in the middle of the clock's first tick, long after the run's
  // first empty polls, so the console is in a wait for the next tick.
  PollingLoop loop("wait 30\nkey k\n");
  const std::vector<PassSeen> seen = loop.Run(400);
  const int64_t key_us = loop.fe_start + 30'000;
  const int64_t first_pass_after = loop.FirstPass() +
                                   (key_us - loop.FirstPass() + kQuantum - 1) / kQuantum * kQuantum;
  int seen_at = -1;
  for (int n = 0; n < static_cast<int>(seen.size()); ++n)
    if (seen[n].key == 'k') seen_at = n;
  EXPECT_EQ(loop.FirstPass() + seen_at * kQuantum, first_pass_after);
  // The wait ended when the key came, not at the tick.
  ASSERT_EQ(loop.clock_at_keys.size(), 1u);
  EXPECT_GE(loop.clock_at_keys[0], key_us);
  EXPECT_LE(loop.clock_at_keys[0], key_us + HeadlessFrontEnd::kReadCostUs);
}

TEST(KeyPollStretch, FirstPassOfANewTickReadsItAtItsOwnTime) {
  PollingLoop loop("");
  const std::vector<PassSeen> seen = loop.Run(1000);
  const int64_t tick = Console::NextClockChange(loop.FirstPass());
  int first_new = 0;
  while (seen[first_new].hundredths == seen[0].hundredths) ++first_new;
  const int64_t pass_time = loop.FirstPass() + first_new * kQuantum;
  EXPECT_GE(pass_time, tick);
  EXPECT_LT(pass_time - kQuantum, tick);
}

TEST(KeyPollStretch, ASlowPassCatchesUpAndAnAbsenceStartsANewRun) {
  PollingLoop loop("");
  const int64_t start = loop.FirstPass();
  std::vector<PassSeen> seen = loop.Run(1000);
  loop.fe.SleepMicroseconds(15'000);  // the caller drew for 15 ms
  for (const PassSeen& p : loop.Run(1000)) seen.push_back(p);
  EXPECT_EQ(seen, PacedOneByOne(start, 2000, 0, {}));

  // Away for longer than the pace may catch up (a pause, a screen).
  loop.pc.console.Pause(static_cast<int>(Console::kPollCatchUpUs / 1000) + 5);
  const int64_t restart = loop.fe.Clock() + HeadlessFrontEnd::kReadCostUs;
  EXPECT_EQ(loop.Run(1000), PacedOneByOne(restart, 1000, 0, {}));
}

TEST(KeyPollStretch, AFrameFallingDueEndsAStretch) {
  PollingLoop loop("");
  loop.Run(100);  // presents the power-on picture
  const int before = loop.fe.PresentCount();
  loop.pc.ega.WriteWindow(0, 0xFF);  // a change, too soon after the last frame
  loop.Run(4 * 67);                  // 67 ms of passes
  EXPECT_EQ(loop.fe.PresentCount(), before + 1);
}

}  // namespace
}  // namespace syn
