// Runs what `reportdef::load_report_definition` has loaded: a stored report, or an action on an entity list.
#pragma once

#include "report/driver.h"
#include "reportdef/request.h"

namespace sw::report {

/// Asks the questions of an entity-list action and runs the report. For Add and Modify it then stores the
/// list that the request names first, but only after a run that came to its end, and for Add only when it
/// has entries. Lists are read by their names: the current record buffer plays no part.
/// `ok`, `cancelled`, or the status of a failure that has been shown.
[[nodiscard]] Status run_report(reportdef::ReportWorkArea& area, const reportdef::ReportRequest& request);

}  // namespace sw::report
