// A front end without a window, driven by a replay script on a virtual clock.
//
// The clock starts at a given time of day and moves only when the program
// makes it: a pause advances it exactly, every reading advances it by
// kReadCostUs (so a loop that waits for the clock to move ends as it would
// on a real machine), and waiting for input with nothing arrived jumps it to
// the next scripted event (a timed wait to that event or to its deadline,
// whichever is first; it returns the clock without the cost of a reading).
// Scripted events happen when the clock passes
// their time: keys arrive, the window closes, shots are taken of the shown
// page (the picture cannot change while the clock advances, so the shot is
// the screen at that moment). A game thus replays deterministically, many
// times faster than real time.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/replay_script.h"
#include "pc/frontend.h"

namespace syn {

// Thrown by WaitForInput when the program waits and the script has nothing
// left to give it; not a std::exception, so that nothing on the way catches it.
struct ScriptEnded {};

struct HeadlessOptions {
  int64_t start_us = int64_t{12} * 3600 * 1'000'000;  // 12:00:00
  std::filesystem::path shots_dir = ".";
  std::ostream* trace = nullptr;  // a line per tone change, when set
};

class HeadlessFrontEnd final : public FrontEnd {
 public:
  static constexpr int64_t kReadCostUs = 5;
  // A program that runs this long past the script's last event without
  // waiting for input is stopped as if the script had ended.
  static constexpr int64_t kRunawayUs = int64_t{24} * 3600 * 1'000'000;

  explicit HeadlessFrontEnd(ReplayScript script, HeadlessOptions options = {});

  // The adapter whose shown page the shots take.
  void Attach(const EgaAdapter& ega) { ega_ = &ega; }

  void Present(const EgaAdapter& ega) override;
  void PollInput(KeySink& sink) override;
  void WaitForInput(int64_t max_wait_us) override;
  int64_t WaitForInputUntil(int64_t deadline_us) override;
  void SetTone(int freq_hz) override;
  int64_t NowMicroseconds() override;
  void SleepMicroseconds(int64_t us) override;
  bool QuitRequested() override { return quit_; }

  // For tests and the replay tool; none of them moves the clock.
  int64_t Clock() const { return now_us_; }
  int Tone() const { return tone_hz_; }
  int PresentCount() const { return present_count_; }
  const std::vector<std::filesystem::path>& ShotsWritten() const { return shots_written_; }
  // Formats microseconds since the first midnight as the time of day,
  // HH:MM:SS.uuuuuu: each midnight starts the hours again at 00.
  static std::string FormatTime(int64_t us);

 private:
  // Moves the clock to t (never back), letting every event up to t happen.
  void AdvanceTo(int64_t t);
  void TakeShot(const std::string& name);

  std::vector<ScriptEvent> events_;
  size_t next_event_ = 0;
  HeadlessOptions options_;
  const EgaAdapter* ega_ = nullptr;
  int64_t now_us_;
  int64_t last_event_us_;
  std::deque<PcKey> arrived_;
  bool quit_ = false;
  int tone_hz_ = 0;
  int present_count_ = 0;
  std::vector<std::filesystem::path> shots_written_;
};

}  // namespace syn
