#pragma once

#include "reportdef/request.h"

namespace sw::repwrite {

/// Add stores the second list combined with the third under the first name, unless that leaves no entry.
/// Modify combines the first list with the second, or sorts it by name. Every failure is shown.
[[nodiscard]] Status entity_list_set_operation(const reportdef::ReportRequest& request);

}  // namespace sw::repwrite
