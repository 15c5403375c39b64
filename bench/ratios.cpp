/*
 * Runs the registered benchmarks, keeps their results by name and prints a table of measured
 * values against their limits. The rows come from add_row, called while the constants beside the
 * benchmarks are initialised, so they are there before main prints. A Recorder collects the runs
 * as the library reports them, and print_table then looks up each row in it. The exit status tells
 * of benchmarks that failed, not of targets that were missed.
 */
#include "ratios.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <vector>

namespace sw::bench {
namespace {

// One list for each type of row, made on first use. This lets add_row be called from the
// initialisers of other source files, whatever order those run in.
template <class Row>
std::vector<Row>& rows() {
  static std::vector<Row> declared;
  return declared;
}

/// Shows the runs as usual and keeps them, by the benchmark's name and arguments.
struct Recorder : benchmark::ConsoleReporter {
  Recorder() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      const benchmark::BenchmarkName& name = run.run_name;
      failed = failed || run.error_occurred;
      if (!run.error_occurred) {
        // The key leaves out suffixes such as the iteration count: "report_summary" with the
        // argument 30000 is kept as "report_summary/30000". A later report under the same key
        // replaces the earlier one.
        runs.insert_or_assign(name.function_name + (name.args.empty() ? "" : "/" + name.args), run);
      }
    }
  }

  // The accumulated time is in seconds over all iterations, whatever unit the benchmark displays.
  // A name without a run throws, so print_table asks for it first.
  [[nodiscard]] double seconds(const std::string& name) const {
    const Run& run = runs.at(name);
    return run.real_accumulated_time / static_cast<double>(run.iterations);
  }

  std::map<std::string, Run> runs;
  bool failed = false;
};

void print_row(const std::string& work, double measured, double at_most) {
  std::printf("| %-72s | %8.2f | ", work.c_str(), measured);
  if (at_most == 0) {
    std::printf("%7s | %-6s |\n", "", "");
  } else {
    std::printf("%7g | %-6s |\n", at_most, measured <= at_most ? "met" : "missed");
  }
}

void print_table(const Recorder& recorder) {
  std::printf("\n| %-72s | measured | at most | target |\n|---|---:|---:|---|\n", "work");
  for (const Ratio& row : rows<Ratio>()) {
    // A row is left out when either benchmark was filtered away on the command line or failed.
    if (!recorder.runs.contains(row.ours) || !recorder.runs.contains(row.peer)) continue;
    print_row(row.work, recorder.seconds(row.ours) / recorder.seconds(row.peer), row.at_most);
  }
  for (const Figure& row : rows<Figure>()) {
    if (!recorder.runs.contains(row.benchmark)) continue;
    print_row(row.work, recorder.runs.at(row.benchmark).counters.at(row.counter).value, row.at_most);
  }
}

}  // namespace

bool add_row(Ratio ratio) {
  rows<Ratio>().push_back(std::move(ratio));
  return true;
}

bool add_row(Figure figure) {
  rows<Figure>().push_back(std::move(figure));
  return true;
}

// Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the sum
// needs both.
double heap_megabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

}  // namespace sw::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sw::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  sw::bench::print_table(recorder);
  return recorder.failed ? 1 : 0;
}
