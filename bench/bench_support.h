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

#include "pc/ega.h"
#include "pc/frontend.h"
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

// A pass of a benchmark's body and a memcpy of the same bytes, timed the same
// way: in alternating batches of kPassesPerBatch passes each, for as long as
// the benchmark loop runs, each figure the median of its batches' times a
// pass. A preemption or a change of the processor's speed then weighs on
// both alike, where a mean over the whole loop against a median of separate
// batches counted the first's preemptions only. One iteration of the loop is
// one batch pair; the time it reports (manual time: register the benchmark
// with UseManualTime) is the batch's body time a pass.
struct PairedTimes {
  double ns = 0;         // one pass of the body
  double memcpy_ns = 0;  // one memcpy of the same bytes, between two warm buffers
};
template <typename Body>
PairedTimes TimeAgainstMemcpy(benchmark::State& state, size_t bytes, Body body) {
  constexpr int kPassesPerBatch = 8;
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  std::vector<double> body_ns, memcpy_ns;
  using Clock = std::chrono::steady_clock;
  using Nanoseconds = std::chrono::duration<double, std::nano>;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kPassesPerBatch; ++i) body();
    const auto body_end = Clock::now();
    for (int i = 0; i < kPassesPerBatch; ++i) {
      benchmark::DoNotOptimize(from.data());
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    const auto memcpy_end = Clock::now();
    body_ns.push_back(Nanoseconds(body_end - start).count() / kPassesPerBatch);
    memcpy_ns.push_back(Nanoseconds(memcpy_end - body_end).count() / kPassesPerBatch);
    state.SetIterationTime(body_ns.back() / 1e9);
  }
  const auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(body_ns), median(memcpy_ns)};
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
