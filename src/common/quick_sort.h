#pragma once

namespace sw::inline common {

/// Sorts the positions `first` to `last`. The order in which it leaves equal keys shows in reports, so no
/// other sort can take its place.
template <class Compare, class Swap>
void quick_sort_range(int first, int last, Compare& compare, Swap& swap) {
  while (first < last) {
    int low = first;
    int high = last;
    int pivot = (first + last) / 2;
    while (low <= high) {
      while (low < last && compare(low, pivot) < 0) ++low;
      while (high > first && compare(pivot, high) < 0) --high;
      if (low > high) break;
      swap(low, high);
      if (pivot == low || pivot == high) pivot = low + high - pivot;
      ++low;
      --high;
    }
    if (high - first < last - low) {
      quick_sort_range(first, high, compare, swap);
      first = low;
    } else {
      quick_sort_range(low, last, compare, swap);
      last = high;
    }
  }
}

/// Sorts the positions 0 to count - 1. `compare(a, b)` is negative when position a belongs before b.
template <class Compare, class Swap>
void quick_sort(int count, Compare compare, Swap swap) {
  quick_sort_range(0, count - 1, compare, swap);
}

}  // namespace sw::inline common
