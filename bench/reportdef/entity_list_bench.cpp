// How the union of two stored entity lists grows with their length.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "empty_project.h"
#include "platform/drive.h"
#include "ratios.h"
#include "reportdef/entity_list.h"

namespace sw::bench {
namespace {

using reportdef::Continuations;

/// A selection leaves a list in order of name. Each entity's relationship record is stored when a list first
/// names it, so shuffled lists also scatter the writes of their union over the dictionary.
enum class Order : unsigned { by_name = 1, shuffled = 2654435761 };

// Stores the elements from up to, but not including, to. After the first failure good stays false,
// so the remaining appends and the store are skipped.
bool store_elements(std::string_view name, int from, int to, Order order) {
  records::WorkList list;
  bool good = reportdef::create_entity_list(list) == Status::ok;
  for (int number = from; number < to; ++number) {
    // With the factor 1, the numbers 1 and 2 give 00000001 and 00000002, in order. With the other
    // factor the product wraps at 32 bits and they give 9E3779B1 and 3C6EF362, so the second sorts
    // first. Both factors are odd, so no two numbers share a name.
    const dictionary::EntityKey key{{"ELE"},
                                    {format_text("Element %08X", number * static_cast<unsigned>(order))}};
    good = good && list_append(list, view_of(key)) == Status::ok;
  }
  return good && reportdef::store_entity_list(name, list, Continuations::numbered) == Status::ok;
}

// Reads the list's first record and loads the whole list from it, then sorts. The stored order may
// be a shuffled one, and the merge is to get both lists in order.
bool load_sorted(std::string_view name, records::WorkList& list) {
  reportdef::EntityListRecord first;
  return reportdef::create_entity_list(list) == Status::ok && read_entity_list(name, first) == Status::ok &&
         load_entity_list(first, list) == Status::ok && reportdef::sort_entity_list(list) == Status::ok;
}

void unite_lists(benchmark::State& state, Order order) {
  const int count = static_cast<int>(state.range(0));
  const EmptyProject project;
  // The lists overlap by a tenth of the count. For 3,000, A holds 0 to 1,799 and B holds 1,500 to
  // 2,999, so 300 elements are in both and the union has to come to exactly 3,000.
  bool good = project.open && store_elements("A", 0, count * 6 / 10, order) &&
              store_elements("B", count / 2, count, order);
  for (auto _ : state) {
    records::WorkList a, b, both;
    // Loading, sorting, merging and storing are all timed. The count at the end fails if an
    // element is lost or one of the shared ones is kept twice.
    good = good && load_sorted("A", a) && load_sorted("B", b) &&
           reportdef::create_entity_list(both) == Status::ok &&
           reportdef::merge_entity_lists(a, b, records::MergeMode::set_union, both) == Status::ok &&
           reportdef::store_entity_list("Both", both, Continuations::numbered) == Status::ok &&
           list_count(both) == count;
  }
  if (!good) state.SkipWithError("the union failed");
}

// One iteration, so the timed store of "Both" is the first under that name in its project.
void both_sizes(benchmark::internal::Benchmark* run) {
  run->Arg(3'000)->Arg(30'000)->Iterations(1)->Unit(benchmark::kMillisecond);
}
// The second argument becomes part of the name, as in "unite_lists/by_name/30000", which
// add_growth_row relies on.
BENCHMARK_CAPTURE(unite_lists, by_name, Order::by_name)->Apply(both_sizes);
BENCHMARK_CAPTURE(unite_lists, shuffled, Order::shuffled)->Apply(both_sizes);

// The limit of 15 for ten times the entities leaves room for the sort, whose work grows a little
// faster than the length, but not for growth with its square, which would give 100.
bool add_growth_row(const std::string& lists, const std::string& name) {
  return add_row(Ratio{"entity lists: union of " + lists + ", stored: 30,000 entities / 3,000",
                       name + "/30000", name + "/3000", 15});
}

const bool rows = add_growth_row("two lists in order", "unite_lists/by_name") &&
                  add_growth_row("two shuffled lists", "unite_lists/shuffled");

}  // namespace
}  // namespace sw::bench
