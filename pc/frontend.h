// The whole interface between the emulated PC and whatever plays it: a window
// (frontends/sdl) or a scripted replay (frontends/headless). The PC
// calls a front end; game code never sees one.
#pragma once

#include <cstdint>

namespace syn {

class EgaAdapter;

// A key as the PC keyboard BIOS stores it: the character code (0 for an
// extended key) and the scan code.
struct PcKey {
  uint8_t ascii = 0;
  uint8_t scan = 0;
};

// Where a front end delivers keys; the console puts them into the BIOS buffer.
class KeySink {
 public:
  virtual void KeyArrived(PcKey key) = 0;

 protected:
  ~KeySink() = default;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the page the adapter currently displays (start address, palette,
  // border). Called from the waiting services, only after the picture changed.
  virtual void Present(const EgaAdapter& ega) = 0;
  // Delivers every key that has arrived by now, without waiting.
  virtual void PollInput(KeySink& sink) = 0;
  // Blocks until input may have arrived (a key, a quit request) or
  // max_wait_us has passed, whichever is first.
  virtual void WaitForInput(int64_t max_wait_us) = 0;
  // Blocks until input may have arrived (a key, a quit request) or the clock
  // reaches deadline_us, whichever is first, and returns the clock then. The
  // key polls' timed waits: the caller goes on either way, so unlike
  // WaitForInput it never means "waiting for ever". Input that arrived and
  // has not been delivered yet ends it at once.
  virtual int64_t WaitForInputUntil(int64_t deadline_us) {
    const int64_t now = NowMicroseconds();
    if (deadline_us > now) WaitForInput(deadline_us - now);
    return NowMicroseconds();
  }
  // Starts a square wave of freq_hz on the speaker; 0 silences it.
  virtual void SetTone(int freq_hz) = 0;
  // Microseconds since midnight of the day the program started, growing
  // monotonically (it runs past 24 hours; the console folds it into a day).
  virtual int64_t NowMicroseconds() = 0;
  // Sleeps exactly us microseconds.
  virtual void SleepMicroseconds(int64_t us) = 0;
  // True once the player closed the window or the process was asked to end.
  virtual bool QuitRequested() = 0;
};

}  // namespace syn
