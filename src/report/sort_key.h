// The text by which the selected records of a report are put in order.
#pragma once

#include <string>
#include <string_view>

#include "reportdef/work_area.h"

namespace sw::report {

/// Of the sort fields up to the first empty slot. 0 for a report that is not sorted.
std::size_t sort_text_length(const reportdef::ReportWorkArea& area);

/// Appends a text without NULs in which characters sort as they are shown, and numbers and dates by value.
/// `ok`, or `reported` when a sort field follows an empty slot.
[[nodiscard]] Status build_sort_key(const reportdef::ReportWorkArea& area, std::string_view record,
                                    std::string& key);

}  // namespace sw::report
