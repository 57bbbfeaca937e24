// The PC's time of day: the timer's 1,193,180 Hz divided by 65,536 gives
// about 18.2 clock ticks a second, counted from midnight.
#pragma once

#include <algorithm>
#include <cstdint>

namespace syn::pc_clock {

inline constexpr int64_t kTimerHz = 1'193'180;
inline constexpr int64_t kTimerDivisor = 65'536;
inline constexpr int64_t kDayUs = 86'400'000'000;

// Microseconds since midnight of a front end's clock reading (which runs on
// past midnight).
constexpr int64_t TimeOfDayUs(int64_t us) {
  us %= kDayUs;
  return us < 0 ? us + kDayUs : us;
}

// Whole clock ticks since midnight at us.
constexpr int64_t ClockTicksOfDay(int64_t us) {
  return TimeOfDayUs(us) * kTimerHz / (kTimerDivisor * 1'000'000);
}

// The first time after us at which the time of day reads differently: the
// next clock tick, or midnight, where the day's last tick is cut short and
// the count starts again at 0.
constexpr int64_t NextClockChange(int64_t us) {
  const int64_t tick_units = kTimerDivisor * 1'000'000;
  const int64_t next_tick = ((ClockTicksOfDay(us) + 1) * tick_units + kTimerHz - 1) / kTimerHz;
  return us - TimeOfDayUs(us) + std::min(next_tick, kDayUs);
}

}  // namespace syn::pc_clock
