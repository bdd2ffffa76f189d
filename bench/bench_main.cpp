// The benchmark program: Google Benchmark's runner with a reporter that, after
// the table, sets the reporting check against the append of its line made the
// way a stream writer makes it at its cheapest (the stream given a buffer of
// its own: open, write, close and one seek), which shows what the report costs
// besides writing its line. The reporting check may cost at most
// REPORT_RATIO_LIMIT times that append. The bare append (no buffer of its own)
// is shown beside it.
// Exit status: 0 when all is well, 1 when a benchmark ended in an error (a
// count other than expected, a leak), 3 when the ratio is above the limit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/measured.h"

namespace {

constexpr double REPORT_RATIO_LIMIT = 1.2;
constexpr int EXIT_BENCHMARK_ERROR = 1;
constexpr int EXIT_ABOVE_RATIO_LIMIT = 3;
constexpr const char* REPORTING_CHECK = "BM_Check_Idle_Player_Reported";
constexpr const char* BARE_APPEND = "BM_Bare_Append_Of_The_Report_Line";
constexpr const char* BUFFERED_APPEND = "BM_Bare_Append_With_A_Stream_Buffer";

double Median_Of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The console table as usual; besides, the real time per iteration (in
// nanoseconds) of every repetition by benchmark, or the median the runner
// computed when it hands over aggregates only; and whether any benchmark
// ended in an error.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed_ = true;
      if (run.error_occurred || run.iterations == 0) continue;
      const double nanoseconds =
          run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
      Timing& timing = timings_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) timing.repetitions.push_back(nanoseconds);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        timing.median = nanoseconds;
        timing.median_of = run.repetitions;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints the ratios; the program's exit status.
  int Verdict() const {
    const Timing* check = Find(REPORTING_CHECK);
    const Timing* append = Find(BARE_APPEND);
    const Timing* buffered = Find(BUFFERED_APPEND);
    if (check == nullptr || buffered == nullptr) {
      std::printf("\nreporting check / buffered append: not measured in this run\n");
      return failed_ ? EXIT_BENCHMARK_ERROR : 0;
    }
    const double ratio = check->Median() / buffered->Median();
    const bool within = ratio <= REPORT_RATIO_LIMIT;
    std::printf("\nreporting check / buffered append: %.3f\n", ratio);
    std::printf(
        "  median real time of %lld and %lld interleaved runs: %.0f ns / %.0f ns (limit %.2f): "
        "%s\n",
        static_cast<long long>(check->Runs()), static_cast<long long>(buffered->Runs()),
        check->Median(), buffered->Median(), REPORT_RATIO_LIMIT,
        within ? "within the limit" : "ABOVE THE LIMIT");
    if (append != nullptr) {
      std::printf("reporting check / bare append (no stream buffer): %.3f (%.0f ns / %.0f ns)\n",
                  check->Median() / append->Median(), check->Median(), append->Median());
    }
    if (failed_) std::printf("a benchmark ended in an error (see above)\n");
    if (failed_) return EXIT_BENCHMARK_ERROR;
    return within ? 0 : EXIT_ABOVE_RATIO_LIMIT;
  }

 private:
  struct Timing {
    std::vector<double> repetitions;
    double median = 0.0;
    int64_t median_of = 0;
    double Median() const { return median_of > 0 ? median : Median_Of(repetitions); }
    int64_t Runs() const {
      return median_of > 0 ? median_of : static_cast<int64_t>(repetitions.size());
    }
  };

  const Timing* Find(const char* name) const {
    const auto found = timings_.find(name);
    if (found == timings_.end() || found->second.Runs() == 0) return nullptr;
    return &found->second;
  }

  std::map<std::string, Timing> timings_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Colours only on a terminal, as the runner's own reporter does.
  const int colour = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : 0;
  RatioReporter reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(
      benchmark::ConsoleReporter::OO_Tabular | colour));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const bench::Measured_Calls calls = bench::Measured_Call_Counts();
  std::printf(
      "measured calls: %llu active checks, %llu reporting checks, %llu bare appends, "
      "%llu buffered appends\n",
      static_cast<unsigned long long>(calls.active_checks),
      static_cast<unsigned long long>(calls.reporting_checks),
      static_cast<unsigned long long>(calls.bare_appends),
      static_cast<unsigned long long>(calls.buffered_appends));
  std::printf("measured crowd checks: %llu\n",
              static_cast<unsigned long long>(bench::Measured_Crowd_Checks()));
  return reporter.Verdict();
}
