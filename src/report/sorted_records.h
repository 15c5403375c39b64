// Holds what a report has selected until it can be written in order.
#pragma once

#include <string>

#include "records/work_list.h"
#include "report/input.h"

namespace sw::report {

/// Entities and screen data are held as keys, and read again.
struct SortedRecords {
  std::size_t prefix_length = 0;  ///< Of a key: the record's own key, or its number in `records`.
  records::WorkList keys;
  records::WorkList records;  ///< Open only for user data and relationships.
  std::string key;
};

// Each gives `ok` or `reported`, unless it says otherwise.

[[nodiscard]] Status start_sorted_records(SortedRecords& sorted, const reportdef::ReportWorkArea& area,
                                          const ReportInput& input);

/// Takes the stream's current record.
[[nodiscard]] Status add_sorted_record(SortedRecords& sorted, const ReportInput& input);

[[nodiscard]] Status sort_records(SortedRecords& sorted);

/// Makes a record the stream's current one again. A failed read of the dictionary gives its status, unshown.
[[nodiscard]] Status fetch_sorted_record(SortedRecords& sorted, int index, ReportInput& input);

[[nodiscard]] Status close_sorted_records(SortedRecords& sorted);

}  // namespace sw::report
