#include "pc/console.h"

#include <algorithm>

namespace syn {
namespace {

constexpr uint16_t kBios = Memory::kBiosDataSegment;
constexpr int kLowestTone = 18;  // tones at or below it leave the speaker as it is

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
    pacer_.Leave();  // waiting for a key is time away from the polls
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
  NextPass();
  const bool key = pending_scan_ || memory_.ReadWord(kBios, Memory::kKeyboardHead) !=
                                        memory_.ReadWord(kBios, Memory::kKeyboardTail);
  pacer_.Found(key);
  return key;
}

void Console::NextPass() {
  if (pacer_.QuietPass()) return;
  const int64_t now = front_end_.NowMicroseconds();
  const int64_t pass = pacer_.Pace(now);
  bool look = true;
  if (pass > now) {
    // Ahead of the clock: wait, and let the passes up to the wake run at
    // once. What the passes before drew (a typed letter) shows first.
    PresentIfDue();
    look = pacer_.Woke(front_end_.WaitForInputUntil(pacer_.WaitEnd(FrameDue())));
  }
  if (look) Service();
}

std::optional<int64_t> Console::FrameDue() const {
  if (ega_.ChangeCount() == presented_change_) return std::nullopt;
  return last_present_us_ + kPresentIntervalUs;
}

void Console::FlushKeyboard() {
  // Keys the front end holds have been typed too: take them into the buffer
  // first, so that every key typed so far is dropped.
  front_end_.PollInput(*this);
  memory_.WriteWord(kBios, Memory::kKeyboardTail, memory_.ReadWord(kBios, Memory::kKeyboardHead));
  pacer_.Leave();  // a screen starts waiting, or a loop of polls starts afresh
}

// ---------------------------------------------------------------- speaker, time

void Console::ToneOn(int freq_hz) {
  if (freq_hz > kLowestTone) front_end_.SetTone(freq_hz);
}

void Console::ToneOff() { front_end_.SetTone(0); }

void Console::Pause(int ms) {
  pacer_.Leave();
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
  const int64_t us = pacer_.ClockUs([this] { return front_end_.NowMicroseconds(); });
  const int64_t ticks = pc_clock::ClockTicksOfDay(us);
  const int64_t hundredths = ticks * kTimerDivisor * 100 / kTimerHz;
  TimeOfDay t;
  t.hours = static_cast<uint16_t>(hundredths / 360'000);
  t.minutes = static_cast<uint16_t>(hundredths / 6'000 % 60);
  t.seconds = static_cast<uint16_t>(hundredths / 100 % 60);
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  return t;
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
  text_screen_.Clear();
}

void Console::WriteText(const std::string& cp866_text) { text_screen_.Write(cp866_text); }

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
