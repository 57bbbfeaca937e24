#include "platform/console.h"

#include <algorithm>
#include <limits>

namespace syn {
namespace {

constexpr uint16_t kBios = Memory::kBiosDataSegment;
constexpr int64_t kDayUs = 86'400'000'000;
constexpr int kLowestTone = 18;  // tones at or below it leave the speaker as it is

int64_t TimeOfDayUs(int64_t us) {
  us %= kDayUs;
  return us < 0 ? us + kDayUs : us;
}

// Whole PC clock ticks since midnight at us (the front end's clock).
int64_t ClockTicksOfDay(int64_t us) {
  return TimeOfDayUs(us) * Console::kTimerHz / (Console::kTimerDivisor * 1'000'000);
}

// The ring's next word after `offset`, wrapping at its end.
uint16_t NextSlot(uint16_t offset) {
  const auto next = static_cast<uint16_t>(offset + 2);
  return next >= Memory::kKeyboardRingEnd ? Memory::kKeyboardRingStart : next;
}

}  // namespace

Console::Console(Memory& memory, EgaAdapter& ega, Graphics& graph, FrontEnd& front_end)
    : memory_(memory), ega_(ega), graph_(graph), front_end_(front_end) {}

// ---------------------------------------------------------------- keyboard

void Console::KeyArrived(PcKey key) {
  const uint16_t head = memory_.ReadWord(kBios, Memory::kKeyboardHead);
  const uint16_t tail = memory_.ReadWord(kBios, Memory::kKeyboardTail);
  const uint16_t next = NextSlot(tail);
  if (next == head) return;  // the buffer is full: the key is lost
  memory_.WriteWord(kBios, tail, static_cast<uint16_t>(key.ascii | key.scan << 8));
  memory_.WriteWord(kBios, Memory::kKeyboardTail, next);
}

bool Console::TakeBufferedKey(PcKey& key) {
  const uint16_t head = memory_.ReadWord(kBios, Memory::kKeyboardHead);
  if (head == memory_.ReadWord(kBios, Memory::kKeyboardTail)) return false;
  const uint16_t word = memory_.ReadWord(kBios, head);
  key.ascii = static_cast<uint8_t>(word & 0xFF);
  key.scan = static_cast<uint8_t>(word >> 8);
  memory_.WriteWord(kBios, Memory::kKeyboardHead, NextSlot(head));
  return true;
}

uint8_t Console::ReadKey() {
  if (pending_scan_) {
    pending_scan_ = false;
    return pending_scan_code_;
  }
  PcKey key;
  // A key already in the buffer is taken at once: no frame is presented
  // between a key's taking and the drawing of its effect.
  if (!TakeBufferedKey(key)) {
    LeavePolling();  // waiting for a key is time away from the polls
    Service();
    while (!TakeBufferedKey(key)) {
      front_end_.WaitForInput(WaitSlice());
      Service();
    }
  }
  if (key.ascii == 0) {
    pending_scan_ = true;
    pending_scan_code_ = key.scan;
  }
  return key.ascii;
}

bool Console::KeyPressed() {
  ++key_polls_;
  pass_us_ = NextPass();
  const bool key = pending_scan_ || memory_.ReadWord(kBios, Memory::kKeyboardHead) !=
                                        memory_.ReadWord(kBios, Memory::kKeyboardTail);
  empty_polls_ = key ? 0 : empty_polls_ + 1;
  return key;
}

int64_t Console::NextPass() {
  int64_t pass = pass_us_ + kKeyPollQuantumUs;
  // Inside a stretch the console waited through, the pass sees what the one
  // before saw: it runs at once, without looking.
  if (polling_ && pass < quiet_until_us_) {
    pass_clock_shown_ = true;
    return pass;
  }
  int64_t now = front_end_.NowMicroseconds();
  // How far the caller is behind its pace: the time its passes took beyond
  // their quanta (the console's own wait before a stretch not counted).
  const int64_t late = now - pass - stretch_lead_us_;
  stretch_lead_us_ = 0;
  if (!polling_ || late > kPollCatchUpUs) {
    // The first poll, or the caller was slow or away: a new run starts now.
    // Its first pass is now; the clock reads on as the front end's until
    // the next poll, so a caller that polls once and leaves sees no step.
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
  bool look = true;
  if (pass > now) {
    // Ahead of the clock: wait, and let the passes up to the wake run at once.
    // Nothing arrived before the wake (input ends the wait), so those passes
    // see nothing new; the first pass at or after it looks. A wait that ran
    // its course wakes at its target, the pass that may see news.
    PresentIfDue();  // what the passes before drew (a typed letter) shows first
    const int64_t target = WaitTarget(pass);
    now = std::min(front_end_.WaitForInputUntil(target), target);
    look = now <= pass;
    stretch_lead_us_ = std::max<int64_t>(now - pass, 0);
    late_clock_us_ = pass;  // the passes of the stretch run at their own time
  }
  quiet_until_us_ = now;
  if (look) Service();
  return pass;
}

int64_t Console::WaitTarget(int64_t pass_us) const {
  if (empty_polls_ < kEmptyPollsBeforeLongWait) return pass_us;
  // The first pass that reads a new time of day: passes before the next
  // tick after the previous pass read what it read.
  const int64_t change = NextClockChange(pass_us - kKeyPollQuantumUs);
  int64_t target = pass_us;
  if (change > pass_us)
    target += (change - pass_us + kKeyPollQuantumUs - 1) / kKeyPollQuantumUs * kKeyPollQuantumUs;
  if (ega_.ChangeCount() != presented_change_)
    target = std::clamp(last_present_us_ + kPresentIntervalUs, pass_us, target);
  return target;
}

void Console::LeavePolling() {
  // The next poll looks and judges the time away against its pace.
  pass_clock_shown_ = false;
  quiet_until_us_ = std::numeric_limits<int64_t>::min();
  stretch_lead_us_ = 0;
}

void Console::FlushKeyboard() {
  // Keys the front end holds have been typed too: take them into the buffer
  // first, so that every key typed so far is dropped.
  front_end_.PollInput(*this);
  memory_.WriteWord(kBios, Memory::kKeyboardTail, memory_.ReadWord(kBios, Memory::kKeyboardHead));
  LeavePolling();  // a screen starts waiting, or a loop of polls starts afresh
}

// ---------------------------------------------------------------- speaker, time

void Console::ToneOn(int freq_hz) {
  if (freq_hz > kLowestTone) front_end_.SetTone(freq_hz);
}

void Console::ToneOff() { front_end_.SetTone(0); }

void Console::Pause(int ms) {
  LeavePolling();
  const int64_t end = front_end_.NowMicroseconds() + int64_t{std::max(ms, 0)} * 1000;
  Service();
  for (int64_t now = front_end_.NowMicroseconds(); now < end; now = front_end_.NowMicroseconds()) {
    front_end_.SleepMicroseconds(std::min(end - now, WaitSlice()));
    Service();
  }
}

TimeOfDay Console::GetTime() {
  // Whole clock ticks since midnight, and the hundredths the tick count
  // stands for: they move in steps of 5 or 6.
  // Never before the last pass's time, which can lie up to a quantum ahead
  // of the front end's clock when a key woke the wait just before it.
  const int64_t us = pass_clock_shown_ ? std::max(pass_us_, late_clock_us_)
                                       : std::max(pass_us_, front_end_.NowMicroseconds());
  const int64_t ticks = ClockTicksOfDay(us);
  const int64_t hundredths = ticks * kTimerDivisor * 100 / kTimerHz;
  TimeOfDay t;
  t.hours = static_cast<uint16_t>(hundredths / 360'000);
  t.minutes = static_cast<uint16_t>(hundredths / 6'000 % 60);
  t.seconds = static_cast<uint16_t>(hundredths / 100 % 60);
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  return t;
}

int64_t Console::NextClockChange(int64_t us) {
  const int64_t tick_units = kTimerDivisor * 1'000'000;
  // The first microsecond of the next tick; the day's last tick is cut
  // short by midnight, where the count starts again at 0.
  const int64_t next_tick = ((ClockTicksOfDay(us) + 1) * tick_units + kTimerHz - 1) / kTimerHz;
  return us - TimeOfDayUs(us) + std::min(next_tick, kDayUs);
}

// ---------------------------------------------------------------- random numbers

void Console::Randomize() {
  const TimeOfDay t = GetTime();
  random_state_ = uint32_t{t.hours} << 24 | uint32_t{t.minutes} << 16 | uint32_t{t.seconds} << 8 |
                  uint32_t{t.hundredths};
}

int Console::Random(int n) {
  // A full-period linear congruential generator modulo 2^32; the result is
  // taken from the high bits, scaled to 0 .. n-1.
  random_state_ = random_state_ * 1'664'525u + 1'013'904'223u;
  if (n <= 0) return 0;
  return static_cast<int>(uint64_t{random_state_} * static_cast<uint64_t>(n) >> 32);
}

// ---------------------------------------------------------------- text screen

void Console::SetTextMode(int mode) {
  if (graph_.InGraphicsMode()) graph_.CloseGraph();
  memory_.WriteByte(kBios, Memory::kVideoMode, static_cast<uint8_t>(mode));
  text_mode_ = mode;
  text_rows_.fill(std::string());
  cursor_row_ = cursor_col_ = 0;
}

void Console::NewLine() {
  if (++cursor_row_ < kTextRows) return;
  std::move(text_rows_.begin() + 1, text_rows_.end(), text_rows_.begin());
  text_rows_.back().clear();
  cursor_row_ = kTextRows - 1;
}

void Console::PutChar(uint8_t c) {
  switch (c) {
    case '\r': cursor_col_ = 0; return;
    case '\n': NewLine(); return;
    case '\b': cursor_col_ = std::max(cursor_col_ - 1, 0); return;
    case '\a': return;
    default: break;
  }
  std::string& row = text_rows_[static_cast<size_t>(cursor_row_)];
  if (row.size() < kTextColumns) row.resize(kTextColumns, ' ');
  row[static_cast<size_t>(cursor_col_)] = static_cast<char>(c);
  if (++cursor_col_ == kTextColumns) {
    cursor_col_ = 0;
    NewLine();
  }
}

void Console::WriteText(const std::string& cp866_text) {
  for (char c : cp866_text) PutChar(static_cast<uint8_t>(c));
}

std::string Console::TextScreen() const {
  std::string screen;
  size_t kept = 0;  // length of screen up to the last line with text
  for (const std::string& row : text_rows_) {
    const size_t end = row.find_last_not_of(' ');
    if (end != std::string::npos) {
      screen.append(row, 0, end + 1);
      screen += '\n';
      kept = screen.size();
    } else {
      screen += '\n';
    }
  }
  screen.resize(kept);
  return screen;
}

void Console::EndProgram(int code) {
  ToneOff();
  throw ProgramEnd{code};
}

// ---------------------------------------------------------------- front end

int64_t Console::WaitSlice() {
  if (ega_.ChangeCount() == presented_change_) return kServiceSliceUs;
  const int64_t until_due = last_present_us_ + kPresentIntervalUs - front_end_.NowMicroseconds();
  return std::clamp<int64_t>(until_due, 1, kServiceSliceUs);
}

void Console::PresentIfDue() {
  const uint64_t change = ega_.ChangeCount();
  if (change == presented_change_) return;
  const int64_t now = front_end_.NowMicroseconds();
  if (now - last_present_us_ < kPresentIntervalUs) return;
  front_end_.Present(ega_);
  presented_change_ = change;
  last_present_us_ = now;
}

void Console::Service() {
  PresentIfDue();
  front_end_.PollInput(*this);
  if (!quit_hook_ran_ && quit_hook_ && front_end_.QuitRequested()) {
    quit_hook_ran_ = true;
    const std::function<void()> hook = quit_hook_;  // the hook may replace itself
    hook();
  }
}

}  // namespace syn
