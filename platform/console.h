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
  // Key waiting paces its caller to this many calls a second of game time,
  // so that the round's polling loop makes the same number of passes on every
  // computer: pass n of a run of polls reads the time of day as its start
  // plus n quanta, whenever it really runs (docs/DECISIONS.md, "Pacing and time").
  static constexpr int64_t kKeyPollQuantumUs = 250;  // 4,000 calls a second
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;
  // Key polls that fall behind the pace by at most this much catch up; a
  // caller that was slower, or away, starts a new run of polls.
  static constexpr int64_t kPollCatchUpUs = 20'000;
  // Empty key polls in a row after which a poll ahead of the clock waits
  // for the next event that can change what a pass sees (a key, a quit
  // request, the clock's next tick, a frame falling due) instead of its own
  // time: a loop that polls once or twice and leaves is never held up.
  static constexpr int kEmptyPollsBeforeLongWait = 8;
  // At most one frame in this time (60 a second).
  static constexpr int64_t kPresentIntervalUs = 16'667;
  // Longest stretch a pause or a key wait spends without servicing the front
  // end. Front ends wake early for input and quit requests, so this only
  // bounds how long a quiet wait sleeps at a time.
  static constexpr int64_t kServiceSliceUs = 100'000;
  // The PC clock: the timer's 1,193,180 Hz divided by 65,536.
  static constexpr int64_t kTimerHz = 1'193'180;
  static constexpr int64_t kTimerDivisor = 65'536;

  // The graphics library is left (CloseGraph) when a text mode is set.
  Console(Memory& memory, EgaAdapter& ega, Graphics& graph, FrontEnd& front_end);

  // Keyboard.
  uint8_t ReadKey();     // waits; an extended key gives 0, then its scan code
  bool KeyPressed();     // takes no key; paced to kKeyPollQuantumUs a call
  // Calls of KeyPressed so far. In a round these are its polling loop's
  // passes, the ones a stretch runs without looking included (the front
  // end's input polls come once a stretch, so they are no pass count).
  int64_t KeyPollCount() const { return key_polls_; }
  void FlushKeyboard();  // copies the BIOS head word into the tail word

  // Speaker and time.
  void ToneOn(int freq_hz);  // 18 Hz or less leaves the speaker as it is
  void ToneOff();
  void Pause(int ms);  // waits ms milliseconds, presenting frames and serving quit requests
  // Advances in PC clock ticks (about 18.2 a second). Between key polls it
  // reads the time of the current pass, elsewhere the front end's clock.
  TimeOfDay GetTime();

  // The first time after us (the front end's clock) at which the time of
  // day reads differently: the next clock tick, or midnight.
  static int64_t NextClockChange(int64_t us);

  // Random numbers.
  void Randomize();           // seed := the time of day
  int Random(int n);          // 0 .. n-1 (0 when n <= 0)

  // Text screen and end of program.
  void SetTextMode(int mode);  // 2 or 3: clears the text screen
  void WriteText(const std::string& cp866_text);  // at the cursor; "\r\n" ends a line
  std::string TextScreen() const;  // the screen's lines, trailing blanks cut
  // Ends the program with `code` by throwing ProgramEnd, which RunProgram catches.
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
  // The time the next key poll stands for, waiting for it when it lies
  // ahead of the clock; services the front end when the pass may see news.
  int64_t NextPass();
  // When a pass that lies ahead of the clock may go on: its own time, or,
  // after a run of empty polls, the first later pass that can see anything
  // new (the clock's next tick, a changed picture falling due).
  int64_t WaitTarget(int64_t pass_us) const;
  // The caller left the key polls for a service that takes time (a pause, a
  // wait for a key, a new screen): the clock reads the front end's time
  // again, and the next poll looks and judges the time away.
  void LeavePolling();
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
  bool polling_ = false;           // a run of key polls has begun (pass_us_ is its pace)
  bool pass_clock_shown_ = false;  // GetTime reads pass_us_
  int64_t key_polls_ = 0;          // calls of KeyPressed
  int64_t pass_us_ = 0;            // the time the last key poll stands for
  // Nothing arrived before this time (the console waited until then, or
  // looked then): passes before it see no news and run without looking.
  int64_t quiet_until_us_ = 0;
  // The time a pass that ran late ran at: the clock of the passes catching
  // up after it, until the pace passes it.
  int64_t late_clock_us_ = 0;
  // How far the wall clock was ahead of the pass that ended the last wait.
  int64_t stretch_lead_us_ = 0;
  int empty_polls_ = 0;            // key polls in a row that found no key
  uint64_t presented_change_ = ~uint64_t{0};
  int64_t last_present_us_ = -1'000'000;
  uint32_t random_state_ = 1;
  int text_mode_ = -1;
  std::array<std::string, kTextRows> text_rows_{};
  int cursor_row_ = 0, cursor_col_ = 0;
};

}  // namespace syn
