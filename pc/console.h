// The PC console services the game calls: keyboard (through the BIOS
// type-ahead buffer in Memory), speaker, pauses, time of day, random numbers,
// the text screen and the end of the program. The key polls' pace
// (KeyPollPacer) and the text screen (TextModeScreen) are parts of their own.
//
// Every service that waits also keeps the front end fed: it presents a new
// frame when the shown picture changed (at most about 60 a second), collects
// arrived keys, and turns a quit request (window closed, SIGTERM) into a call
// of the quit hook the game installed, so the game ends as F10 ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pc/frontend.h"
#include "pc/graphics.h"
#include "pc/key_poll_pacer.h"
#include "pc/memory.h"
#include "pc/pc_clock.h"
#include "pc/text_mode_screen.h"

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
  // plus n quanta, whenever it really runs (KeyPollPacer).
  static constexpr int64_t kKeyPollQuantumUs = KeyPollPacer::kQuantumUs;  // 4,000 calls a second
  static constexpr int kTextColumns = TextModeScreen::kColumns;
  static constexpr int kTextRows = TextModeScreen::kRows;
  static constexpr int64_t kPollCatchUpUs = KeyPollPacer::kCatchUpUs;
  static constexpr int kEmptyPollsBeforeLongWait = KeyPollPacer::kEmptyPollsBeforeLongWait;
  // At most one frame in this time (60 a second).
  static constexpr int64_t kPresentIntervalUs = 16'667;
  // Longest stretch a pause or a key wait spends without servicing the front
  // end. Front ends wake early for input and quit requests, so this only
  // bounds how long a quiet wait sleeps at a time.
  static constexpr int64_t kServiceSliceUs = 100'000;
  // The PC clock: the timer's 1,193,180 Hz divided by 65,536.
  static constexpr int64_t kTimerHz = pc_clock::kTimerHz;
  static constexpr int64_t kTimerDivisor = pc_clock::kTimerDivisor;

  // The graphics library is left (CloseGraph) when a text mode is set.
  Console(Memory& memory, EgaAdapter& ega, Graphics& graph, FrontEnd& front_end);

  // Keyboard.
  uint8_t ReadKey();  // waits; an extended key gives 0, then its scan code
  bool KeyPressed();  // takes no key; paced to kKeyPollQuantumUs a call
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
  static int64_t NextClockChange(int64_t us) { return pc_clock::NextClockChange(us); }

  // Random numbers.
  void Randomize();   // seed := the time of day
  int Random(int n);  // 0 .. n-1 (0 when n <= 0)

  // Text screen and end of program.
  void SetTextMode(int mode);                                      // 2 or 3: clears the text screen
  void WriteText(const std::string& cp866_text);                   // at the cursor; "\r\n" ends a line
  std::string TextScreen() const { return text_screen_.Lines(); }  // trailing blanks cut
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
  // Paces the next key poll, waiting for its time when it lies ahead of the
  // clock; services the front end when the pass may see news.
  void NextPass();
  // When a changed picture may be presented, if one waits to be shown.
  std::optional<int64_t> FrameDue() const;
  void PresentIfDue();
  // Microseconds until a changed picture may be presented, or the slice when
  // nothing waits to be shown.
  int64_t WaitSlice();
  bool TakeBufferedKey(PcKey& key);

  Memory& memory_;
  EgaAdapter& ega_;
  Graphics& graph_;
  FrontEnd& front_end_;
  std::function<void()> quit_hook_;
  bool quit_hook_ran_ = false;
  bool pending_scan_ = false;
  uint8_t pending_scan_code_ = 0;
  KeyPollPacer pacer_;
  int64_t key_polls_ = 0;  // calls of KeyPressed
  uint64_t presented_change_ = ~uint64_t{0};
  int64_t last_present_us_ = -1'000'000;
  uint32_t random_state_ = 1;
  int text_mode_ = -1;
  TextModeScreen text_screen_;
};

}  // namespace syn
