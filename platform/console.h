// The PC console services the game calls: keyboard (through the BIOS
// type-ahead buffer in Memory), speaker, pauses, time of day, random numbers,
// the text screen and the end of the program.
//
// Every service that waits also keeps the front end fed: it presents a new
// frame when the shown picture changed (at most about 60 a second), collects
// arrived keys, and turns a quit request (window closed, SIGTERM) into a call
// of the quit hook the game installed, so the game ends as F10 ends it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/memory.h"

namespace syn {

// Thrown to end the program; caught by the program's entry point, which exits
// with `code`. Nothing else in the program calls exit().
struct ProgramEnd {
  int code = 0;
};

struct TimeOfDay {
  uint16_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Console final : private KeySink {
 public:
  // Key waiting paces its caller to this many calls a second, so that the
  // round's polling loop makes the same number of passes on every computer.
  static constexpr int64_t kKeyPollQuantumUs = 250;  // 4,000 calls a second
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;
  // Key waiting sleeps off its accumulated quanta once they reach this much:
  // 500 wake-ups a second, cheap even where a timer wake-up costs tens of
  // microseconds (virtual machines), and still far below a frame.
  static constexpr int64_t kPollBatchUs = 2000;
  // Key polls that fall behind the pace by at most this much catch up.
  static constexpr int64_t kPollCatchUpUs = 20'000;
  // At most one frame in this time (60 a second).
  static constexpr int64_t kPresentIntervalUs = 16'667;
  // Longest stretch a pause or a key wait spends without servicing the front
  // end. Front ends wake early for input and quit requests, so this only
  // bounds how long a quiet wait sleeps at a time.
  static constexpr int64_t kServiceSliceUs = 50'000;
  // The PC clock: the timer's 1,193,180 Hz divided by 65,536.
  static constexpr int64_t kTimerHz = 1'193'180;
  static constexpr int64_t kTimerDivisor = 65'536;

  // The graphics library is left (CloseGraph) when a text mode is set.
  Console(Memory& memory, EgaAdapter& ega, Graphics& graph, FrontEnd& front_end);

  // Keyboard.
  uint8_t ReadKey();     // waits; an extended key gives 0, then its scan code
  bool KeyPressed();     // never waits; paced to kKeyPollQuantumUs a call
  void FlushKeyboard();  // copies the BIOS head word into the tail word

  // Speaker and time.
  void ToneOn(int freq_hz);  // 18 Hz or less leaves the speaker as it is
  void ToneOff();
  void Pause(int ms);
  TimeOfDay GetTime();  // advances in PC clock ticks (about 18.2 a second)

  // Random numbers.
  void Randomize();           // seed := the time of day
  int Random(int n);          // 0 .. n-1 (0 when n <= 0)

  // Text screen and end of program.
  void SetTextMode(int mode);  // 2 or 3: clears the text screen
  void WriteText(const std::string& cp866_text);
  std::string TextScreen() const;  // the screen's lines, trailing blanks cut
  [[noreturn]] void EndProgram(int code);

  // Called when the front end reports a quit request; the game installs its
  // orderly end here. Runs at most once.
  void SetQuitHook(std::function<void()> hook) { quit_hook_ = std::move(hook); }

  // Presents a frame if the picture changed and enough time has passed, and
  // handles a pending quit request. The waiting services call it; so may
  // long computations.
  void Service();

 private:
  void KeyArrived(PcKey key) override;
  void PresentIfDue();
  // Microseconds until a changed picture may be presented, or the slice when
  // nothing waits to be shown.
  int64_t WaitSlice();
  bool TakeBufferedKey(PcKey& key);
  void PutChar(uint8_t c);
  void NewLine();

  Memory& memory_;
  EgaAdapter& ega_;
  Graphics& graph_;
  FrontEnd& front_end_;
  std::function<void()> quit_hook_;
  bool quit_hook_ran_ = false;
  bool pending_scan_ = false;
  uint8_t pending_scan_code_ = 0;
  int64_t poll_debt_us_ = 0;
  int64_t poll_batch_start_us_ = 0;  // when the current batch of key polls began
  uint64_t presented_change_ = ~uint64_t{0};
  int64_t last_present_us_ = -1'000'000;
  uint32_t random_state_ = 1;
  int text_mode_ = -1;
  std::array<std::string, kTextRows> text_rows_{};
  int cursor_row_ = 0, cursor_col_ = 0;
};

}  // namespace syn
