// The record layer beside SQLite and LMDB, on records with the dictionary's two keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/layout.h"
#include "ratios.h"
#include "stores.h"

namespace sw::bench {
namespace {

constexpr int record_count = 100'000;

/// In an order that is neither that of their names nor that of their ids.
const std::vector<StoredRecord>& all_records() {
  // Made once, on the first call, so each store gets the same records in the same order.
  static const std::vector<StoredRecord> records = [] {
    std::mt19937 random(1);
    std::vector<StoredRecord> made(record_count);
    for (int id = 1; StoredRecord & record : made) {
      // The id at the end keeps names apart even when two random numbers are equal, which matters
      // because the SQLite and LMDB stores refuse a duplicate name. The longest text, for id
      // 100000, takes 2 + 8 + 8 + 1 + 6 = 25 bytes of the field's 34.
      record.name = format_text("\1\7ELEMENT %08X %d", static_cast<unsigned>(random()), id);
      record.id = id++;
    }
    std::ranges::shuffle(made, random);
    return made;
  }();
  return records;
}

template <class Store>
void fill(Store& store) {
  for (const StoredRecord& record : all_records()) store.add(record);
  store.commit();
}

template <class Store>
void add(benchmark::State& state) {
  // Called only for its effect: the shared records are built now, so that they count neither in
  // the time nor in the growth of the heap.
  all_records();
  const double heap_before = heap_megabytes();
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner block ends the store's life while the clock is stopped, so neither opening nor
      // closing it is timed.
      Store store;
      state.ResumeTiming();
      fill(store);
      state.PauseTiming();
      // Read while the store is still alive, after the commit. Each iteration overwrites the
      // value, so the last one is reported.
      state.counters["heap"] = heap_megabytes() - heap_before;
    }
    state.ResumeTiming();
  }
}

template <class Store>
void find(benchmark::State& state) {
  Store store;
  fill(store);
  std::vector<std::pair<FixedText<34>, std::uint32_t>> wanted;
  for (const StoredRecord& record : all_records()) wanted.emplace_back(record.name, record.id);
  // A second shuffle, with another seed, so that the lookups don't follow the order in which the
  // records were added.
  std::ranges::shuffle(wanted, std::mt19937(2));
  StoredRecord found;
  for (auto _ : state) {
    for (const auto& [name, id] : wanted) {
      store.find(name.view(), found);
      check(found.id == id);
    }
  }
}

// The count is compared with the number of records added, so a walk that stops early fails instead
// of looking fast.
template <class Store>
void walk(benchmark::State& state) {
  Store store;
  fill(store);
  for (auto _ : state) check(store.walk() == record_count);
}

// Registers one operation for all three stores. The work's name becomes part of the benchmark's,
// as in "keyed_find", and the rows below rely on these names. The last statement has no semicolon,
// so that the use of the macro supplies it.
#define SW_COMPARE(work, iterations)                                                                        \
  BENCHMARK(work<KeyedStore>)->Name("keyed_" #work)->Iterations(iterations)->Unit(benchmark::kMillisecond); \
  BENCHMARK(work<SqliteStore>)                                                                              \
      ->Name("sqlite_" #work)                                                                               \
      ->Iterations(iterations)                                                                              \
      ->Unit(benchmark::kMillisecond);                                                                      \
  BENCHMARK(work<LmdbStore>)->Name("lmdb_" #work)->Iterations(iterations)->Unit(benchmark::kMillisecond)

SW_COMPARE(find, 4);
SW_COMPARE(walk, 4);
SW_COMPARE(add, 2);

// A row without a fourth value prints its ratio and no verdict. For the heap row, the plain
// records alone would take 100,000 * 400 bytes, about 38 MB, if they were all held in memory.
const bool rows =
    add_row(Ratio{"keyed file: find by name and read / SQLite", "keyed_find", "sqlite_find", 0.4}) &&
    add_row(Ratio{"keyed file: find by name and read / LMDB", "keyed_find", "lmdb_find"}) &&
    add_row(Ratio{"keyed file: walk in key order / SQLite", "keyed_walk", "sqlite_walk", 1.0}) &&
    add_row(Ratio{"keyed file: walk in key order / LMDB", "keyed_walk", "lmdb_walk"}) &&
    add_row(Ratio{"keyed file: add 100,000, then commit / SQLite", "keyed_add", "sqlite_add", 1.0}) &&
    add_row(Ratio{"keyed file: add 100,000, then commit / LMDB", "keyed_add", "lmdb_add"}) &&
    add_row(Figure{"keyed file: heap in use with 100,000 records, MB", "keyed_add", "heap", 64});

}  // namespace
}  // namespace sw::bench
