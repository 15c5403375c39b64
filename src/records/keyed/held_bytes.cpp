/*
 * Keeps two kinds of sorted map: bare byte ranges, and runs that carry their bytes. Entries of a
 * map are disjoint, so they are in order of their ends too, and a search takes `upper_bound` and
 * steps back at most one entry. Ranges merge as soon as they touch, runs only when they share a
 * byte. The journal asks `uncovered` for the gaps first and closes them with `add_range` after.
 */
#include "records/keyed/held_bytes.h"

#include <algorithm>

namespace sw::records::keyed {
namespace {

/// The first entry that ends at or after `position`, so that it touches or follows it.
template <class Map, class End>
auto first_reaching(Map& map, std::uint64_t position, End end_of) {
  auto place = map.upper_bound(position);
  if (place != map.begin() && end_of(*std::prev(place)) >= position) --place;
  return place;
}

std::uint64_t end_of_held(const HeldBytes::value_type& run) { return run.first + run.second.size(); }
std::uint64_t end_of_range(const Ranges::value_type& range) { return range.second; }

}  // namespace

void add_range(Ranges& ranges, std::uint64_t start, std::uint64_t end) {
  auto place = first_reaching(ranges, start, end_of_range);
  // Swallows each range that overlaps or touches the new one. With 0-10 and 20-30 present, adding
  // 10-20 erases both and leaves 0-30.
  while (place != ranges.end() && place->first <= end) {
    start = std::min(start, place->first);
    end = std::max(end, place->second);
    place = ranges.erase(place);
  }
  ranges.emplace(start, end);
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> uncovered(const Ranges& ranges, std::uint64_t start,
                                                               std::uint64_t end) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> gaps;
  for (auto place = first_reaching(ranges, start, end_of_range); place != ranges.end() && start < end;
       ++place) {
    // A range that starts past `end` has its gap cut off there, and `start` then moves beyond
    // `end`, which stops the loop and the tail check below. For 50-150 against 0-90 and 100-200
    // the one gap is 90-100.
    if (place->first > start) gaps.emplace_back(start, std::min(end, place->first));
    start = std::max(start, place->second);
  }
  if (start < end) gaps.emplace_back(start, end);
  return gaps;
}

// Runs that only touch stay apart, so that rewriting one record never copies its neighbours.
void hold(HeldBytes& held, std::uint64_t position, std::string_view bytes) {
  std::uint64_t start = position;
  std::uint64_t end = position + bytes.size();
  auto place = held.upper_bound(position);
  if (place != held.begin() && end_of_held(*std::prev(place)) > position) --place;
  // A write inside one run replaces as many bytes as it brings, so the run keeps its length and
  // the map its shape.
  if (place != held.end() && place->first <= position && end_of_held(*place) >= end) {
    place->second.replace(position - place->first, bytes.size(), bytes);
    return;
  }
  std::vector<std::pair<std::uint64_t, std::string>> joined;
  while (place != held.end() && place->first < end) {
    start = std::min(start, place->first);
    end = std::max(end, end_of_held(*place));
    joined.emplace_back(place->first, std::move(place->second));
    place = held.erase(place);
  }
  // The zeros never survive: every joined run overlaps the new bytes, so together they fill the
  // run. Old bytes go in first so that the new ones win. A run at 100-110 and a write at 105-115
  // give 15 bytes from 100, the last 10 of them new.
  std::string run(end - start, '\0');
  for (const auto& [at, old] : joined) run.replace(at - start, old.size(), old);
  run.replace(position - start, bytes.size(), bytes);
  held.emplace(start, std::move(run));
}

// Touching is no overlap: a run at 0-10 doesn't count for position 10.
bool overlaps(const HeldBytes& held, std::uint64_t position, std::size_t size) {
  const auto next = held.upper_bound(position);
  if (next != held.begin() && end_of_held(*std::prev(next)) > position) return true;
  return next != held.end() && next->first < position + size;
}

void cover(const HeldBytes& held, std::uint64_t position, std::span<char> bytes) {
  const std::uint64_t end = position + bytes.size();
  for (auto place = first_reaching(held, position, end_of_held); place != held.end() && place->first < end;
       ++place) {
    const std::uint64_t from = std::max(position, place->first);
    const std::uint64_t to = std::min(end, end_of_held(*place));
    // The first run found may end exactly at `position`, which leaves nothing to copy.
    if (from < to) place->second.copy(&bytes[from - position], to - from, from - place->first);
  }
}

}  // namespace sw::records::keyed
