// The pace of key waiting on the real clock: the round's polling loop must
// make the same number of passes a second on every computer, without
// burning a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "bench/bench_support.h"
#include "platform/machine.h"

namespace syn::bench {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One iteration is a second's worth of polls (4,000 at the pace); the figure
// is the calls a second achieved and the processor time they took.
void BM_KeyPollPace(benchmark::State& state, bool read_clock) {
  RealTimeFrontEnd front_end;
  auto pc = std::make_unique<Machine>(front_end);
  constexpr int64_t kCalls = 1'000'000 / Console::kKeyPollQuantumUs;
  for (int i = 0; i < 8; ++i) pc->console.KeyPressed();  // settle the pace
  const double cpu_start = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int64_t i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(pc->console.KeyPressed());
      if (read_clock) benchmark::DoNotOptimize(pc->console.GetTime());
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double cpu = CpuSeconds() - cpu_start;
  const double calls = static_cast<double>(kCalls) * static_cast<double>(state.iterations());
  const double per_second = calls / took.count();
  state.counters["calls_per_s"] = per_second;
  state.counters["cpu_share"] = cpu / took.count();
  state.SetLabel(std::string(read_clock ? "key waiting with a clock reading" : "key waiting alone") + ": " +
                 Fixed(per_second, 0) + " calls a second (pace " +
                 std::to_string(1'000'000 / Console::kKeyPollQuantumUs) + "), " +
                 Fixed(100.0 * cpu / took.count(), 1) + "% of a core");
}
BENCHMARK_CAPTURE(BM_KeyPollPace, alone, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_KeyPollPace, with_clock, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace syn::bench
