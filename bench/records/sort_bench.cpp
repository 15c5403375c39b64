/*
 * Times sort_list on a work list beside std::sort on a vector, both ordering 30,000 rows by their
 * text. The rows come from unsorted_rows, whose fixed seed gives both sides the same data. Each
 * iteration first puts back the unsorted order with the clock stopped, so that the sort alone is
 * timed.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "common/layout.h"
#include "platform/machine.h"
#include "ratios.h"
#include "records/work_list.h"
#include "support/temporary_directory.h"

namespace sw::bench {
namespace {

/// As a report sorts them: an entity, then the text to sort by.
struct SortRow {
  FixedText<35> entity;
  FixedText<32> text;
};

std::vector<SortRow> unsorted_rows() {
  std::mt19937 random(1);
  std::vector<SortRow> rows(30'000);
  // Only the text is set. The 35 bytes of the entity are carried along as weight, which makes 35 +
  // 32 = 67 bytes a row.
  for (SortRow& row : rows) row.text = format_text("Label %08X", static_cast<unsigned>(random()));
  return rows;
}

void work_list_sort(benchmark::State& state) {
  const test::TemporaryDirectory drive;
  platform::use_private_machine(drive.path());
  const std::vector<SortRow> rows = unsorted_rows();
  records::WorkList list;
  bool ok = create_list(list, sizeof(SortRow), 4000) == Status::ok;
  for (auto _ : state) {
    state.PauseTiming();
    // The index starts again at 0 in each iteration, so the unsorted rows go over the places that
    // the last sort left in order.
    for (int index = 0; const SortRow& row : rows) ok &= list_put(list, index++, view_of(row)) == Status::ok;
    state.ResumeTiming();
    ok &= sort_list(list, {.offset = offsetof(SortRow, text), .length = sizeof(SortRow::text)}) == Status::ok;
  }
  // A failure anywhere in the loop clears ok for good. Reporting it as an error keeps the run out
  // of the table and makes the program exit with 1.
  if (!ok) state.SkipWithError("the list failed");
}
BENCHMARK(work_list_sort)->Unit(benchmark::kMillisecond);

void standard_sort(benchmark::State& state) {
  const std::vector<SortRow> unsorted = unsorted_rows();
  std::vector<SortRow> rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows = unsorted;
    state.ResumeTiming();
    // Compares all 32 bytes of the field as unsigned bytes, the same field that sort_list is given
    // by offset and length.
    std::sort(rows.begin(), rows.end(), [](const SortRow& a, const SortRow& b) {
      return std::memcmp(&a.text, &b.text, sizeof a.text) < 0;
    });
  }
}
BENCHMARK(standard_sort)->Unit(benchmark::kMillisecond);

const bool row =
    add_row(Ratio{"sort_list, 30,000 records of 67 bytes / std::sort", "work_list_sort", "standard_sort", 4});

}  // namespace
}  // namespace sw::bench
