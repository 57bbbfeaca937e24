// What the benchmarks share: a front end on the real clock that really
// sleeps, the built game folder, a memcpy yardstick and the one-line figure
// each benchmark reports as its label. The tests' scripted front end does
// not serve here: its clock is virtual, and the benchmarks measure the
// pacing against the real one. A private copy of the game folder to run in
// is the tests' TempGameFolder.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ega.h"
#include "platform/frontend.h"
#include "tests/support/temp_game_folder.h"

namespace syn::bench {

inline int64_t SteadyMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The real clock and real sleeps, no keys: what the window front end gives
// the program while nobody types. on_present runs at every presented frame.
class RealTimeFrontEnd final : public FrontEnd {
 public:
  RealTimeFrontEnd() : origin_us_(SteadyMicroseconds()) {}

  void Present(const EgaAdapter& ega) override {
    ++presents;
    if (on_present) on_present(ega);
  }
  void PollInput(KeySink&) override {}
  void WaitForInput(int64_t max_wait_us) override { SleepMicroseconds(max_wait_us); }
  void SetTone(int) override {}
  int64_t NowMicroseconds() override { return kNoon + SteadyMicroseconds() - origin_us_; }
  void SleepMicroseconds(int64_t us) override {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
  bool QuitRequested() override { return quit.load(); }

  std::atomic<bool> quit{false};
  int presents = 0;
  std::function<void(const EgaAdapter&)> on_present;

 private:
  static constexpr int64_t kNoon = int64_t{12} * 3600 * 1'000'000;
  int64_t origin_us_;
};

// The game folder the build fills.
inline std::filesystem::path GameFolder() { return test::BuiltGameFolder(); }

// Median time of one memcpy of `bytes` bytes between two warm buffers, in
// nanoseconds: the yardstick the display copies are compared with.
inline double MemcpyNanoseconds(size_t bytes) {
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  constexpr int kBatches = 101, kPerBatch = 50;
  std::vector<double> per_copy;
  for (int b = 0; b < kBatches; ++b) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPerBatch; ++i) {
      benchmark::DoNotOptimize(from.data());
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    per_copy.push_back(took.count() / kPerBatch);
  }
  std::nth_element(per_copy.begin(), per_copy.begin() + kBatches / 2, per_copy.end());
  return per_copy[kBatches / 2];
}

// Runs the benchmark loop around `body` and returns the mean wall time of
// one pass in nanoseconds.
template <typename Body>
double TimeLoop(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return state.iterations() ? took.count() / static_cast<double>(state.iterations()) : 0.0;
}

std::string Fixed(double value, int decimals);

}  // namespace syn::bench
