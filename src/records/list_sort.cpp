// The keys are sorted in memory, and then each record is moved once.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "common/layout.h"
#include "common/quick_sort.h"
#include "records/errors.h"
#include "records/work_list.h"

namespace sw::records {
namespace {

/// The keys of a list, end to end, in a form whose bytes sort in the wanted order.
struct SortKeys {
  std::size_t length = 0;
  std::string bytes;

  [[nodiscard]] int compare(int a, int b) const {
    return std::memcmp(bytes.data() + a * length, bytes.data() + b * length, length);
  }
};

std::size_t sortable_length(const SortKeySpec& spec, std::size_t record_size) {
  const bool binary = spec.type == SortKeySpec::Type::binary;
  if (binary && spec.length != 1 && spec.length != 2 && spec.length != 4) return 0;
  return std::min(spec.length, record_size - std::min(spec.offset, record_size));
}

void make_sortable(const SortKeySpec& spec, std::span<char> key) {
  constexpr char sign_bit = '\x80';
  if (spec.type == SortKeySpec::Type::text) {
    std::ranges::fill(key.subspan(until_nul(as_text(key)).size()), '\0');
  } else if (key.size() > 1) {
    std::ranges::reverse(key);
    key.front() ^= sign_bit;
  }
  if (!spec.ascending) std::ranges::transform(key, key.begin(), [](char byte) -> char { return ~byte; });
}

Status read_keys(const WorkList& list, const SortKeySpec& spec, SortKeys& keys) {
  std::string record(list_record_size(list), '\0');
  keys.length = sortable_length(spec, record.size());
  keys.bytes.reserve(list_count(list) * keys.length);
  for (int index = 0; index < list_count(list); ++index) {
    if (const Status status = list_get(list, index, record); status != Status::ok) return status;
    const std::span<char> key = slice(std::span(record), spec.offset, keys.length);
    make_sortable(spec, key);
    keys.bytes += as_text(key);
  }
  return Status::ok;
}

/// For each index, the index of the record that belongs there.
std::vector<int> sorted_order(const SortKeys& keys, int count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  if (std::ranges::is_sorted(order, [&](int a, int b) { return keys.compare(a, b) < 0; })) return order;
  quick_sort(
      count, [&](int a, int b) { return keys.compare(order[a], order[b]); },
      [&](int a, int b) { std::swap(order[a], order[b]); });
  return order;
}

/// Follows each cycle of the order, with its first record put aside.
Status rearrange(WorkList& list, std::vector<int> order) {
  std::string aside(list_record_size(list), '\0');
  std::string record = aside;
  Status status = Status::ok;
  for (int start = 0; start < list_count(list) && status == Status::ok; ++start) {
    if (order[start] != start) status = list_get(list, start, aside);
    for (int target = start; order[target] != target && status == Status::ok;) {
      const int source = std::exchange(order[target], target);
      if (source != start) status = list_get(list, source, record);
      if (status == Status::ok) status = list_put(list, target, source == start ? aside : record);
      target = source;
    }
  }
  return status;
}

}  // namespace

Status sort_list(WorkList& list, const SortKeySpec& key) {
  if (!list) return last_status() = report_system_error(no_list_error, last_status());
  if (list_count(list) < 2) return last_status() = Status::ok;
  Status status = Status::ok;
  const Status allocated = alloc_or_report(out_of_memory_error, [&] {
    SortKeys keys;
    status = read_keys(list, key, keys);
    if (status == Status::ok) status = rearrange(list, sorted_order(keys, list_count(list)));
  });
  return last_status() = allocated == Status::ok ? status : allocated;
}

}  // namespace sw::records
