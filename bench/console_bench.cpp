// What key waiting costs the processor: a second of the round's polling (key
// waiting and a clock reading a pass) must sleep, not spin. The pace itself
// is measured in game_bench.cpp.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "bench/bench_support.h"
#include "pc/machine.h"

namespace syn::bench {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One iteration is a second's worth of passes at the pace.
void BM_KeyWaitingCpuShare(benchmark::State& state) {
  RealTimeFrontEnd front_end;
  auto pc = std::make_unique<Machine>(front_end);
  constexpr int64_t kPasses = 1'000'000 / Console::kKeyPollQuantumUs;
  const double cpu_start = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int64_t i = 0; i < kPasses; ++i) {
      benchmark::DoNotOptimize(pc->console.KeyPressed());
      benchmark::DoNotOptimize(pc->console.GetTime());
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double share = (CpuSeconds() - cpu_start) / took.count();
  state.counters["cpu_share"] = share;
  state.SetLabel("key waiting with a clock reading a pass, " + std::to_string(kPasses) +
                 " passes a second: " + Fixed(100.0 * share, 1) + " % of a core");
}
BENCHMARK(BM_KeyWaitingCpuShare)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace syn::bench
