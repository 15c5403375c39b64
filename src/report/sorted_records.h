// Holds what a report has selected until it can be written in order.
#pragma once

#include <string>

#include "records/work_list.h"
#include "report/input.h"

namespace sw::report {

/// Each key is a prefix that leads back to its record, then the sort text. Entities are read again from their
/// places in the dictionary, and screen data by their keys.
struct SortedRecords {
  std::size_t prefix_length = 0;
  records::WorkList keys;
  records::WorkList records;  ///< Open only for the records that can't be read again.
  std::string key;
};

// Each gives `ok` or `reported`, unless it says otherwise.

[[nodiscard]] Status start_sorted_records(SortedRecords& sorted, const ReportInput& input);

/// Takes the stream's current record.
[[nodiscard]] Status add_sorted_record(SortedRecords& sorted, const ReportInput& input);

[[nodiscard]] Status sort_records(SortedRecords& sorted);

/// Makes a record the stream's current one again. A failed read of the dictionary gives its status, unshown.
[[nodiscard]] Status fetch_sorted_record(SortedRecords& sorted, int index, ReportInput& input);

[[nodiscard]] Status close_sorted_records(SortedRecords& sorted);

}  // namespace sw::report
