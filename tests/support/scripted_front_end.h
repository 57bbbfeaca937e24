// The front end of the in-process tests, benchmarks aside: no window, a clock
// that moves only when the program reads it or waits, and keys a test types
// ahead. Keys in `keys` arrive one at a time, each only once the program
// waits for input and has taken the one before, so that no key is typed
// before the screen is ready for it; keys in `arrived` are there at the next
// poll, all at once.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "pc/frontend.h"

namespace syn::test {

// 12:00:00, in microseconds since midnight.
constexpr int64_t kNoonUs = int64_t{12} * 3600 * 1'000'000;

// Thrown when the program waits for a key and nothing is left to arrive; not
// a std::exception, so that nothing on the way catches it.
struct KeysRanOut {};

class ScriptedFrontEnd final : public FrontEnd {
 public:
  struct Settings {
    int64_t start_us = kNoonUs;
    int64_t read_cost_us = 1;             // added to the clock by every reading
    bool throw_when_keys_run_out = true;  // else waiting with no keys only passes time
    bool record_calls = false;            // fill presents, waits, sleeps and tones
  };

  ScriptedFrontEnd() : ScriptedFrontEnd(Settings{}) {}
  explicit ScriptedFrontEnd(const Settings& settings);

  // Appends to `keys`.
  void Type(uint8_t ascii, uint8_t scan = 0);
  void TypeText(std::string_view text);
  void TypeExtended(uint8_t scan);

  void Present(const EgaAdapter& ega) override;
  void PollInput(KeySink& sink) override;
  void WaitForInput(int64_t max_wait_us) override;
  void SetTone(int freq_hz) override;
  int64_t NowMicroseconds() override;
  void SleepMicroseconds(int64_t us) override;
  bool QuitRequested() override { return quit; }

  std::deque<PcKey> keys;     // one arrives per wait
  std::deque<PcKey> arrived;  // all arrive at the next poll
  int64_t now;
  int64_t read_cost;
  bool quit = false;
  int polls = 0;
  // With record_calls: the clock at each present, each wait's limit, each
  // sleep, each tone asked for.
  std::vector<int64_t> presents, waits, sleeps;
  std::vector<int> tones;

 private:
  bool throw_when_keys_run_out_;
  bool record_calls_;
};

}  // namespace syn::test
