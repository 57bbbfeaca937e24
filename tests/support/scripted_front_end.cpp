/*
 * Plays the keyboard and clock from queues and a counter. A wait moves one key from `keys` to
 * `arrived`, and the next poll hands it to the sink. Time passes without real delay.
 */
#include "tests/support/scripted_front_end.h"

namespace syn::test {

ScriptedFrontEnd::ScriptedFrontEnd(const Settings& settings)
    : now(settings.start_us),
      read_cost(settings.read_cost_us),
      throw_when_keys_run_out_(settings.throw_when_keys_run_out),
      record_calls_(settings.record_calls) {}

void ScriptedFrontEnd::Type(uint8_t ascii, uint8_t scan) { keys.push_back({ascii, scan}); }

void ScriptedFrontEnd::TypeText(std::string_view text) {
  for (char c : text) Type(static_cast<uint8_t>(c));
}

void ScriptedFrontEnd::TypeExtended(uint8_t scan) { Type(0, scan); }

void ScriptedFrontEnd::Present(const EgaAdapter&) {
  if (record_calls_) presents.push_back(now);
}

void ScriptedFrontEnd::PollInput(KeySink& sink) {
  ++polls;
  while (!arrived.empty()) {
    sink.KeyArrived(arrived.front());
    arrived.pop_front();
  }
}

void ScriptedFrontEnd::WaitForInput(int64_t max_wait_us) {
  // Thrown before the wait is recorded or the clock moves, so both stay as they were.
  if (throw_when_keys_run_out_ && keys.empty() && arrived.empty()) throw KeysRanOut{};
  if (record_calls_) waits.push_back(max_wait_us);
  // The full limit passes even when a key is ready.
  now += max_wait_us;
  if (arrived.empty() && !keys.empty()) {
    arrived.push_back(keys.front());
    keys.pop_front();
  }
}

void ScriptedFrontEnd::SetTone(int freq_hz) {
  if (record_calls_) tones.push_back(freq_hz);
}

// The cost is added first: a clock at 100 with cost 1 reads 101.
int64_t ScriptedFrontEnd::NowMicroseconds() { return now += read_cost; }

void ScriptedFrontEnd::SleepMicroseconds(int64_t us) {
  if (record_calls_) sleeps.push_back(us);
  now += us;
}

}  // namespace syn::test
