// The table that `make bench` prints. A row compares two benchmarks of the same run.
#pragma once

#include <cstddef>
#include <string>

namespace sw::bench {

/// The time of `ours` over the time of `peer`, both by the names of their benchmarks.
struct Ratio {
  std::string work;
  std::string ours;
  std::string peer;
  double at_most = 0;  ///< 0 for a row that is there for scale.
};

/// A counter that a benchmark reports.
struct Figure {
  std::string work;
  std::string benchmark;
  std::string counter;
  double at_most = 0;
};

/// Both give true, so that they can initialise a constant beside the benchmarks.
bool add_row(Ratio ratio);
bool add_row(Figure figure);

/// The heap in use now, in megabytes.
double heap_megabytes();

}  // namespace sw::bench
