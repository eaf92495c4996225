/*
 * Holds the registered measurements, runs those that the program's first argument may select, and
 * prints their figures. Measurement objects at namespace scope fill the registry before main
 * stores the wanted prefix, which both MayBeWanted and Report consult. The timing helpers return
 * seconds and leave other units to the caller.
 */
#include "bench/figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/allocator.h"
#include "core/log.h"
#include "core/process_state.h"

namespace quennath::bench {
namespace {

struct Run {
  std::multimap<std::string, std::function<void()>> Measurements;
  std::string Wanted;
};

// A local static is built on first use, so Measurement objects in other source files can register
// whatever the order of static initialisation.
Run& ThisRun() {
  static Run run;
  return run;
}

class Timings : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<BenchmarkReporter::Run>& runs) override {
    for (const auto& run : runs) {
      // Repetitions also produce aggregate runs such as the mean, which must not enter the median.
      if (run.run_type == BenchmarkReporter::Run::RT_Iteration)
        secondsPerCall_.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    }
  }

  Seconds Typical() const { return Seconds{Median(secondsPerCall_)}; }

 private:
  std::vector<double> secondsPerCall_;
};

/// False when a measurement failed.
bool MeasureWanted() {
  bool allMeasured = true;
  for (const auto& [prefix, measure] : ThisRun().Measurements) {
    if (!MayBeWanted(prefix)) continue;
    try {
      measure();
    } catch (...) {
      log::Failure("Measuring " + prefix, std::current_exception());
      allMeasured = false;
    }
    ProcessState::Reset();
  }
  return allMeasured;
}

}  // namespace

Measurement::Measurement(std::string prefix, std::function<void()> measure) {
  ThisRun().Measurements.emplace(std::move(prefix), std::move(measure));
}

bool MayBeWanted(std::string_view prefix) {
  // Matches both ways: wanting rules.bot_cancel_ms must reach the measurement registered as
  // rules.bot_cancel_, and so must wanting just rules.
  return prefix.starts_with(ThisRun().Wanted) || ThisRun().Wanted.starts_with(prefix);
}

void Report(std::string_view name, double value) {
  if (!name.starts_with(ThisRun().Wanted)) return;
  fmt::print("{} {:.4g}\n", name, value);
  std::fflush(stdout);
}

Seconds TimePerCall(const std::function<void()>& work) {
  const auto loop = [&work](benchmark::State& state) {
    while (state.KeepRunning()) work();
  };
  benchmark::RegisterBenchmark("work", loop)->UseRealTime()->MinTime(0.1)->Repetitions(5);
  Timings timings;
  benchmark::RunSpecifiedBenchmarks(&timings);
  // The registered loop refers to this call's work, so it must be gone before a later call runs
  // the benchmarks.
  benchmark::ClearRegisteredBenchmarks();
  return timings.Typical();
}

Seconds TimeOnce(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  // With an even count this is the upper of the middle two: four values give the third. An empty
  // list throws.
  return values.at(values.size() / 2);
}

}  // namespace quennath::bench

int main(int argc, char** argv) {
  quennath::ShapeTheAllocator();
  quennath::bench::ThisRun().Wanted = argc > 1 ? argv[1] : "";
  int noArguments = 1;
  benchmark::Initialize(&noArguments, argv);
  return quennath::bench::MeasureWanted() ? 0 : 1;
}
