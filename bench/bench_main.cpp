// The benchmark program: Google Benchmark's runner, with a reporter that
// prints each benchmark's figure (its label) on one line, and the usual
// table on standard error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "bench/bench_support.h"

namespace syn::bench {

std::string Fixed(double value, int decimals) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << value;
  return out.str();
}

namespace {

class FigureReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override { return table_.ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    table_.ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::cout << run.benchmark_name() << ": failed: " << run.error_message << std::endl;
      } else if (!run.report_label.empty()) {
        std::cout << run.report_label << std::endl;
      }
    }
  }
  void Finalize() override { table_.Finalize(); }

  FigureReporter() {
    table_.SetOutputStream(&std::cerr);
    table_.SetErrorStream(&std::cerr);
  }

 private:
  benchmark::ConsoleReporter table_{benchmark::ConsoleReporter::OO_None};
};

}  // namespace
}  // namespace syn::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  syn::bench::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
